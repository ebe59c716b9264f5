// The board cards: each card's effect on whoever steps on it, and the notice that shows it, run
// through the board: the effect and the sound in the first frame, more than 2000 ms of notice,
// more than 2000 ms of leaving, then the card landing is done.
#include <gtest/gtest.h>

#include <cstring>

#include "game/BoardCardScene.h"
#include "tests/MenuTestSupport.h"
#include "tests/SteerDraws.h"

namespace {

// Each case runs applyBoardCard on a fresh record of character 2. A card's loss is taken in full
// only when hp is above it: the bomb costs 30, so 31 becomes 1, while 30 becomes 5. An hp already
// below 5 stays as it is, so 4 is not raised to 5.
TEST(BoardCardEffects, HurtingCardsLeaveAtLeastFiveLifeAndTheThunderGodSetsOffTheThunder) {
  struct Case {
    int card;
    int hpBefore;
    int hpAfter;
  };
  const Case cases[] = {
      {CardKind::kRoadblock, 50, 50},    {CardKind::kEarthDragon, 21, 1},
      {CardKind::kEarthDragon, 12, 5},   {CardKind::kEarthDragon, 4, 4},
      {CardKind::kBomb, 31, 1},          {CardKind::kBomb, 30, 5},
      {CardKind::kThunderGod, 51, 1},    {CardKind::kThunderGod, 50, 5},
      {CardKind::kThunderGod, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "card " << c.card << " at " << c.hpBefore);
    // The flag is global, so it is cleared before each card; otherwise a thunder god case would
    // make the next one look as if it had set the flag.
    g_boardScene.thunderEffectActive = 0;
    CharacterRecord r = initialCharacterRecord(2);
    r.hp = c.hpBefore;
    applyBoardCard(r, c.card);
    EXPECT_EQ(r.hp, c.hpAfter);
    EXPECT_EQ(g_boardScene.thunderEffectActive, c.card == CardKind::kThunderGod ? 1 : 0);
  }
  g_boardScene.thunderEffectActive = 0;
}

// The steered draw out of 4 is the index into abilities of the one that changes. With drawn = 2,
// the war god lifts strength from 50 to 51 and leaves the other three at 50.
TEST(BoardCardEffects, TheGodsChangeADrawnAbilityAndTheMoney) {
  uint8_t CharacterRecord::*const abilities[4] = {&CharacterRecord::attack,
                                                  &CharacterRecord::intelligence,
                                                  &CharacterRecord::strength,
                                                  &CharacterRecord::speed};
  for (int drawn = 0; drawn < 4; ++drawn) {
    SCOPED_TRACE(drawn);
    CharacterRecord r = initialCharacterRecord(2);
    for (auto a : abilities) r.*a = 50;
    steer::draws({{4, drawn}});
    applyBoardCard(r, CardKind::kWarGod);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.*abilities[i], i == drawn ? 51 : 50);
    r.money = 5000;
    // Each card makes its own draw, so it is steered again. The same ability is hit, which takes
    // 51 back to 50 and leaves all four equal for the check.
    steer::draws({{4, drawn}});
    applyBoardCard(r, CardKind::kMisfortuneGod);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r.*abilities[i], 50);
    EXPECT_EQ(r.money, 4000);
  }
  // At the ends: 99 does not rise, 0 does not fall, and the money goes to 0 at 1000 or less.
  CharacterRecord r = initialCharacterRecord(2);
  r.attack = 99;
  steer::draws({{4, 0}});
  applyBoardCard(r, CardKind::kWarGod);
  EXPECT_EQ(r.attack, 99);
  // The abilities are uint8_t, so taking 1 from 0 without a floor would wrap to 255.
  r.attack = 0;
  r.money = 1000;
  steer::draws({{4, 0}});
  applyBoardCard(r, CardKind::kMisfortuneGod);
  EXPECT_EQ(r.attack, 0);
  EXPECT_EQ(r.money, 0);
  // The wealth god pays 1500 under the money rule.
  r.money = 100;
  applyBoardCard(r, CardKind::kWealthGod);
  EXPECT_EQ(r.money, 1600);
  // At this amount the 1500 is not added: the money stays at 900000000.
  r.money = 900000000;
  applyBoardCard(r, CardKind::kWealthGod);
  EXPECT_EQ(r.money, 900000000);
  // No such card.
  const CharacterRecord before = r;
  // Numbers on either side of the card kinds must leave the whole record as it was, which the byte
  // comparison checks.
  applyBoardCard(r, 0);
  applyBoardCard(r, 8);
  EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
}

class BoardCardTest : public MenuTest {
 protected:
  // The mover stepped on a card of this kind, as the board raises the notice.
  void stepOn(int card) {
    BoardScene::takeSnapshot();
    MS_Play_08 = card;
    g_cardPhase = kPhaseRunning;
    g_boardScene.boardCardOpen = 1;
  }
};

TEST_F(BoardCardTest, TheNoticeAppliesTheCardAtOnceAndShowsItForAboutFourSeconds) {
  struct Case {
    int card;
    const char* sound;
  };
  const Case cases[] = {{CardKind::kBomb, "sound Data\\Wav-G\\34.Wav"},
                        {CardKind::kWealthGod, "sound Data\\Wav-G\\36.Wav"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    human().hp = 80;
    human().money = 0;
    // Earlier plays of the same sound may already be counted, so the check is on the increase.
    const int sounds = count(c.sound);
    stepOn(c.card);
    const uint32_t first = g_frameTick;
    frame();
    EXPECT_EQ(human().hp, c.card == CardKind::kBomb ? 50 : 80) << "the effect, in the first frame";
    EXPECT_EQ(human().money, c.card == CardKind::kWealthGod ? 1500 : 0);
    EXPECT_EQ(count(c.sound), sounds + 1);
    ASSERT_TRUE(frameUntil([] { return g_boardCardScene.leaving == 1; }, 400));
    // By the time frameUntil returns, the tick has moved on by a 16 ms frame, so 16 is taken off
    // to get the frame that set leaving. 125 frames make exactly 2000 ms, which is not enough; the
    // 126th gives 2016.
    const uint32_t leaving = g_frameTick - 16;
    EXPECT_GT(leaving - first, 2000u);
    EXPECT_LE(leaving - first, 2016u);
    ASSERT_TRUE(frameUntil([] { return g_boardScene.boardCardOpen == 0; }, 400));
    const uint32_t closed = g_frameTick - 16;
    EXPECT_GT(closed - leaving, 2000u);
    EXPECT_LE(closed - leaving, 2032u);
    EXPECT_EQ(g_cardPhase, kPhaseDone);
    EXPECT_EQ(human().hp, c.card == CardKind::kBomb ? 50 : 80) << "applied once";
    EXPECT_EQ(human().money, c.card == CardKind::kWealthGod ? 1500 : 0);
    // The notice must put its own flags back, because the next case opens the same scene object
    // with another card and expects its effect to be applied.
    EXPECT_EQ(g_boardCardScene.assetsLoaded, 0);
    EXPECT_EQ(g_boardCardScene.effectApplied, 0);
    g_cardPhase = kPhaseIdle;
    frames(60);
  }
}

// The thunder god takes 50 of the 200 life and raises the thunder flag in the notice's first
// frame. The flag must outlast the notice, since the thunder is run by the board's own frame, and
// drop only afterwards.
TEST_F(BoardCardTest, TheThunderPlaysOnTheBoardOnceTheNoticeHasClosed) {
  human().hp = 200;
  stepOn(CardKind::kThunderGod);
  frame();
  EXPECT_EQ(g_boardScene.thunderEffectActive, 1);
  EXPECT_EQ(human().hp, 150);
  ASSERT_TRUE(frameUntil([] { return g_boardScene.boardCardOpen == 0; }, 400));
  EXPECT_EQ(g_boardScene.thunderEffectActive, 1) << "the board's frame was paused";
  EXPECT_TRUE(frameUntil([] { return g_boardScene.thunderEffectActive == 0; }, 400));
}

TEST_F(BoardCardTest, NoCardClosesTheNoticeAtOnceWithNoEffect) {
  const CharacterRecord before = human();
  // With the phase idle before the notice opens, closing it must leave the phase alone instead of
  // marking a landing as done.
  g_cardPhase = kPhaseIdle;
  BoardScene::takeSnapshot();
  MS_Play_08 = 0;
  g_boardScene.boardCardOpen = 1;
  frame();
  EXPECT_EQ(g_boardScene.boardCardOpen, 0);
  EXPECT_EQ(g_cardPhase, kPhaseIdle) << "no card landing was running";
  EXPECT_EQ(std::memcmp(&before, &human(), sizeof before), 0);
}

}  // namespace
