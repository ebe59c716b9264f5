// A scene's release puts it back as it was constructed, whatever showing it cut short: every
// field one showing moves on (its step, its phase, its presses, its own timers) is back at its
// first value, and only what the game keeps from one showing to the next (animations, list
// scrolls, the knock-out round) stays.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "battle/BattleScene.h"
#include "game/BoardCardScene.h"
#include "game/FinalRankingScene.h"
#include "game/GameOverScene.h"
#include "game/RandomEventScene.h"
#include "game/RewardScene.h"
#include "game/TermIntroScene.h"
#include "places/ItemUseScene.h"
#include "places/PlaceEventScene.h"
#include "places/RulesScroll.h"
#include "places/ShopScene.h"
#include "places/SystemMenu.h"
#include "story/DialogueScene.h"
#include "story/ExamScene.h"
#include "tests/HeadlessFixture.h"

namespace {

// Both tests run the one helper below on the game's global scenes. It disturbs a scene, releases
// it and compares it with a second object fresh from the constructor, so the expected field values
// come from the class and are not typed in here.
class SceneReleaseTest : public HeadlessTest {
 protected:
  // The fields set as a showing part-way leaves them, a press showing on the first button, the
  // own timers running; then the release.
  // F: the class that declares the fields (the scene, or its fields' base).
  template <class S, class F = S>
  void expectReleasedAsBuilt(S& scene, std::initializer_list<int F::*> fields,
                             UiButton* buttons = nullptr, ButtonFeedback* feedback = nullptr) {
    // The reference is built beside the scene and never disturbed. A changed initial value in a
    // scene's class is followed here without an edit, provided release restores the new one.
    const auto built = std::make_unique<S>();
    // Adding 3 makes each field differ from its own first value whatever that is: 0 becomes 3, 1
    // becomes 4. A fixed value could match some field's first value and hide that release skipped
    // it.
    for (int F::*f : fields) scene.*f = (*built).*f + 3;
    if (buttons != nullptr) buttons->pressState = ButtonPressState::kShowingPressed;
    // The feedback points at the same button that shows the press, so release has two things to
    // undo: the button's state and this pointer.
    if (feedback != nullptr) feedback->pressing = buttons;
    // The requires test depends on S, so for a scene without a timers member this statement is
    // dropped and the helper still compiles. The tick has to come before the release, which is
    // what must stop the timer.
    if constexpr (requires { scene.timers; }) scene.timers.tick(1);
    scene.leaving = 1;
    scene.release();
    // n counts positions in the caller's list from 0: for the shop, "field 2" is skipZoom.
    // Reordering a list changes what the number means.
    int n = 0;
    for (int F::*f : fields) EXPECT_EQ(scene.*f, (*built).*f) << "field " << n++;
    // leaving is set and checked for every scene here, so callers don't list it.
    EXPECT_EQ(scene.leaving, 0);
    if (buttons != nullptr) {
      EXPECT_EQ(buttons->pressState, ButtonPressState::kIdle);
    }
    if (feedback != nullptr) {
      EXPECT_EQ(feedback->pressing, nullptr);
    }
    if constexpr (requires { scene.timers; }) {
      EXPECT_EQ(scene.timers.running[1], 0) << "the own timers stopped";
    }
  }
};

// The helper's checks don't stop the test, so one run covers all the scenes. The trace in each
// block names the scene, which the field number alone would not.
TEST_F(SceneReleaseTest, EveryOverlayAndPlaceStartsItsNextShowingAsANewOne) {
  {
    SCOPED_TRACE("item use");
    ItemUseScene& s = g_itemUseScene;
    expectReleasedAsBuilt(s, {&ItemUseScene::soundPlayed, &ItemUseScene::item,
                              &ItemUseScene::phase},
                          s.buttons, &s.feedback);
  }
  {
    SCOPED_TRACE("place event");
    PlaceEventScene& s = g_placeEventScene;
    expectReleasedAsBuilt(s,
                          {&PlaceEventScene::arrivalSoundPlayed, &PlaceEventScene::arrivalDone,
                           &PlaceEventScene::computerPressed, &PlaceEventScene::phase,
                           &PlaceEventScene::character, &PlaceEventScene::place},
                          s.buttons, &s.feedback);
  }
  {
    SCOPED_TRACE("shop");
    ShopScene& s = g_shopScene;
    expectReleasedAsBuilt(s, {&ShopScene::purchaseMade, &ShopScene::tab, &ShopScene::skipZoom,
                              &ShopScene::cartTotal},
                          s.buttons, &s.feedback);
    // An array doesn't fit the helper's list of int members, so the offsets are checked here,
    // after its release.
    for (int offset : s.scrollOffsets) EXPECT_EQ(offset, 0);
  }
  {
    SCOPED_TRACE("board card");
    expectReleasedAsBuilt(g_boardCardScene,
                          {&BoardCardScene::effectApplied, &BoardCardScene::character,
                           &BoardCardScene::cardKind, &BoardCardScene::side,
                           &BoardCardScene::pose});
  }
  {
    SCOPED_TRACE("random event");
    expectReleasedAsBuilt(g_randomEventScene,
                          {&RandomEventScene::effectApplied, &RandomEventScene::character,
                           &RandomEventScene::eventNumber, &RandomEventScene::side,
                           &RandomEventScene::pose, &RandomEventScene::lifeCut});
  }
  {
    SCOPED_TRACE("reward box");
    expectReleasedAsBuilt(g_rewardScene, {&RewardScene::character});
  }
  {
    SCOPED_TRACE("term notice");
    expectReleasedAsBuilt(g_termIntroScene, {&TermIntroScene::term});
  }
  {
    SCOPED_TRACE("conversation");
    expectReleasedAsBuilt(g_dialogueScene,
                          {&DialogueScene::term, &DialogueScene::step, &DialogueScene::chapter});
    // The step is a global outside the scene, so the reference object can't supply its value. It
    // starts at 1, not 0.
    EXPECT_EQ(g_openingStep, 1);
  }
  {
    SCOPED_TRACE("exam introduction");
    // Set before the helper is called, because the release happens inside it.
    g_examScene.reveals[1] = ExamReveal{1, 4};
    expectReleasedAsBuilt(g_examScene, {&ExamScene::term, &ExamScene::step});
    EXPECT_EQ(g_examScene.reveals[1].revealedRows, 0);
  }
  {
    SCOPED_TRACE("game over and final ranking");
    expectReleasedAsBuilt(g_gameOverScene, {&GameOverScene::drawPending});
    expectReleasedAsBuilt(g_finalRankingScene,
                          {&FinalRankingScene::pictureFrame, &FinalRankingScene::drawPending});
  }
  {
    SCOPED_TRACE("rules scroll");
    expectReleasedAsBuilt(g_rulesScroll, {&RulesScroll::fastForward, &RulesScroll::openState,
                                          &RulesScroll::game});
  }
  {
    SCOPED_TRACE("system menu");
    SystemMenu& s = g_systemMenu;
    expectReleasedAsBuilt(s, {&SystemMenu::saveMessageShown, &SystemMenu::savedSlot,
                              &SystemMenu::saveFailed},
                          s.buttons, &s.feedback);
  }
}

TEST_F(SceneReleaseTest, ABattleReleasedPartWayKeepsOnlyWhatGoesOnFromBattleToBattle) {
  BattleScene& b = g_battleScene;
  // These three outlast a release, so they must stay out of the list below, which demands first
  // values back.
  b.leftItemScroll = 2;
  b.knockOutRound = 4;
  b.leftFighter = 5;
  b.leftCommandButtons[0].pressState = ButtonPressState::kShowingPressed;
  b.buttonFeedback.pressing = &b.leftCommandButtons[0];
  // The class is named because a pointer to an inherited member has the type of the base that
  // declares it: &BattleScene::turn is an int BattleSceneFields::*.
  expectReleasedAsBuilt<BattleScene, BattleSceneFields>(
      b, {&BattleScene::decided, &BattleScene::skipZoom, &BattleScene::musicChosen,
          &BattleScene::turn, &BattleScene::leftCommand, &BattleScene::rightCommand,
          &BattleScene::leftItem, &BattleScene::rightItem, &BattleScene::leftAttackRunning,
          &BattleScene::rightSpecialRunning, &BattleScene::backgroundFrame,
          &BattleScene::rightHpBar, &BattleScene::clicked});
  EXPECT_EQ(b.leftCommandButtons[0].pressState, ButtonPressState::kIdle);
  EXPECT_EQ(b.buttonFeedback.pressing, nullptr);
  EXPECT_EQ(b.leftItemScroll, 2) << "the scrolls go on";
  EXPECT_EQ(b.knockOutRound, 4) << "never reset";
  EXPECT_EQ(b.leftFighter, 5) << "until the board writes the next battle";
}

}  // namespace
