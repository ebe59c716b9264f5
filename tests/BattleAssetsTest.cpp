// The battle's resources: the animation catalogue's file names, what a battle loads (arena by
// term, portraits, stances, frame counts, bars, sounds, music, button tables) and frees, and
// the data kit's battle pictures.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "battle/FighterAnimationCatalogue.h"
#include "engine/CdAudio.h"
#include "engine/DataPath.h"
#include "engine/SpriteFile.h"
#include "tests/BattleTestSupport.h"
#include "tests/SteerDraws.h"

namespace {

// Pins which files a battle asks for, what the data kit writes for them, and what a load puts into
// the scene and a release takes out. The first two tests need no battle: they call the catalogue's
// static functions and read a small kit back from a temporary folder. The other three run on the
// BattleTest fixture and share the globals g_battleScene, g_titleScene, ManData and g_soundSlots.
// In these the order matters: the meeting, records, switches and steered draws have to stand
// before the load that reads them.
TEST(FighterAnimationCatalogue, FileNamesOfBothSides) {
  using C = FighterAnimationCatalogue;
  // freesSecond is checked apart from the names because it does not follow from them: the strikes,
  // actions 8 to 11, expect true even where both names are empty.
  struct Case {
    const char* what;
    FighterAnimationFiles files;
    const char* body;
    // Either a second body file, as in the right side's run-up, or a strike's effect from 02-004;
    // empty when there is none.
    const char* second;
    bool freesSecond;
  };
  // A body name is the side, two digits of fighter, two of action and one of variant: R03061 is
  // right, fighter 3, action 6, variant 1. An effect name is the weapon kind and a two-digit
  // level, so SR_203 is kind 2, level 3. In these rows sword and fist bodies take the level as
  // their variant (R02093, L21086), while hidden weapon and ninjutsu bodies stay at 1 (R02101,
  // L04111).
  const Case cases[] = {
      {"player 3's stance", C::rightAction(3, 6, 2, 1), "Data\\02-002\\R03061.Zy", "", false},
      {"player 3 runs up with a fist", C::rightAction(3, 7, 2, 1), "Data\\02-002\\R03073.Zy",
       "Data\\02-002\\R03074.Zy", true},
      {"player 1 runs up with a fist", C::rightAction(1, 7, 2, 1), "Data\\02-002\\R01072.Zy",
       "Data\\02-002\\R01074.Zy", true},
      {"player 4 runs up with a sword", C::rightAction(4, 7, 1, 1), "Data\\02-002\\R04071.Zy",
       "Data\\02-002\\R04073.Zy", true},
      {"a right fist strike of level 3", C::rightAction(2, 9, 2, 3), "Data\\02-002\\R02093.Zy",
       "Data\\02-004\\SR_203.Zy", true},
      {"a right hidden weapon of level 4", C::rightAction(2, 10, 3, 4), "Data\\02-002\\R02101.Zy",
       "Data\\02-004\\SR_304.Zy", true},
      {"a right guard", C::rightAction(4, 5, 4, 1), "Data\\02-002\\R04051.Zy", "", false},
      {"character 9 runs up", C::leftAction(9, 7, 1, 2, 1), "Data\\02-003\\L09071.Zy", "", false},
      {"character 2 runs up with a fist", C::leftAction(2, 7, 1, 2, 1), "Data\\02-003\\L02072.Zy",
       "", false},
      {"character 15 never runs up", C::leftAction(15, 7, 1, 3, 1), "", "", false},
      {"character 17 dodges a ranged blow", C::leftAction(17, 1, 1, 4, 1),
       "Data\\02-003\\L17011.Zy", "", false},
      {"character 17 dodges a sword", C::leftAction(17, 1, 2, 4, 1), "Data\\02-003\\L17012.Zy", "",
       false},
      {"a reaction of no variant", C::leftAction(17, 2, 3, 4, 1), "", "", false},
      {"character 11 guards against melee", C::leftAction(11, 5, 2, 2, 1),
       "Data\\02-003\\L11052.Zy", "", false},
      {"character 11 loses on points", C::leftAction(11, 3, 2, 2, 1), "Data\\02-003\\L11031.Zy",
       "", false},
      {"the ronin's sword of level 6", C::leftAction(21, 8, 1, 1, 6), "Data\\02-003\\L21086.Zy",
       "Data\\02-004\\SL_106.Zy", true},
      {"a strike of another school", C::leftAction(5, 11, 1, 4, 1), "", "", true},
      {"a player's ninjutsu", C::leftAction(4, 11, 1, 4, 5), "Data\\02-003\\L04111.Zy",
       "Data\\02-004\\SL_405.Zy", true},
      {"a level out of range", C::rightAction(1, 8, 1, 7), "", "", true},
      {"an action out of range", C::rightAction(1, 12, 1, 1), "", "", false},
      {"a fighter out of range", C::leftAction(23, 6, 1, 1, 1), "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.files.body, c.body);
    EXPECT_EQ(c.files.second, c.second);
    EXPECT_EQ(c.files.freesSecond, c.freesSecond);
  }
  EXPECT_EQ(C::rightPortraitFile(4), "Data\\02-001\\R-04-001.Zy");
  EXPECT_EQ(C::leftPortraitFile(22), "Data\\02-001\\L-22-001.Zy");
  // The count alone would accept the wrong strike, so the second check ties it to the school: kind
  // 2 has to own action 7 + 2 = 9.
  for (int c = 5; c <= 22; ++c) {
    int strikes = 0;
    for (int a = 8; a <= 11; ++a) strikes += C::leftHasStrike(c, a) ? 1 : 0;
    EXPECT_EQ(strikes, 1) << "character " << c << " has its school's strike only";
    EXPECT_TRUE(C::leftHasStrike(c, 7 + C::schoolKind(c)));
  }
}

TEST(BattleKit, WritesEveryFileTheCatalogueNamesWithTheCountsTheBattleReliesOn) {
  const std::vector<std::string> paths = datakit::battleAnimationPaths();
  std::map<std::string, int> perFolder;
  // Eleven characters are the folder without its trailing backslash: 4 for Data, 1 for the
  // separator, 6 for 02-002.
  for (const std::string& p : paths) ++perFolder[p.substr(0, 11)];
  // A folder without files would read as 0 here, since operator[] adds the missing key, and the
  // check fails normally.
  EXPECT_EQ(perFolder["Data\\02-002"], 94);
  EXPECT_EQ(perFolder["Data\\02-003"], 340);
  EXPECT_EQ(perFolder["Data\\02-004"], 48);
  // Exact counts for these two, lower bounds for the strikes and the hit. The stance's 12 comes
  // back in the load test below as leftBodyFrames.
  EXPECT_EQ(datakit::kitBodyFrames(FighterAction::kStance), 12);
  EXPECT_EQ(datakit::kitBodyFrames(FighterAction::kLoseOnPoints), 8);
  EXPECT_GE(datakit::kitBodyFrames(FighterAction::kStrikeSword), 8);
  EXPECT_GE(datakit::kitBodyFrames(FighterAction::kStrikeFist), 8);
  EXPECT_GE(datakit::kitBodyFrames(FighterAction::kHit), 7);

  // One fighter of each side, full size: every file reads back with its counts.
  TempDataRoot root(false);
  datakit::BattleKitOptions o;
  // The same options go to the writer and to battleAnimationPaths, so the list read back names
  // just these two fighters' files; the portraits checked further down are theirs too.
  o.leftFighters = {13};
  o.rightFighters = {3};
  ASSERT_TRUE(datakit::writeBattleKit(root.path().string(), o));
  // Nothing cached before the kit was written may answer the reads below.
  datapath::clearCache();
  for (const std::string& p : datakit::battleAnimationPaths(o)) {
    const auto bytes = datapath::readFile(p, datapath::FileKind::kSprite);
    ASSERT_TRUE(bytes.has_value()) << p;
    const auto file = SpriteFile::fromBytes(*bytes, p);
    ASSERT_NE(file, nullptr) << p;
    const bool effect = p.find("02-004") != std::string::npos;
    // The two digits before the variant are the action: the last six characters of L13061.Zy are
    // 061.Zy, giving 6. An effect name has no action there (SR_203.Zy would give 20), hence the 0.
    const int action = effect ? 0 : std::stoi(p.substr(p.size() - 6, 2));
    EXPECT_EQ(file->frameCount(), effect ? datakit::kKitEffectFrames : datakit::kitBodyFrames(action))
        << p;
    // Every frame fits the screen where the battle draws it (an effect doubled).
    const SpriteFrameInfo& f = file->frame(1).info;
    // With the doubling, an effect frame may be at most 320 by 240.
    EXPECT_LE(f.width * (effect ? 2 : 1), 640) << p;
    EXPECT_LE(f.height * (effect ? 2 : 1), 480) << p;
  }
  for (const char* p : {"Data\\02-001\\F01-01.Zn", "Data\\02-001\\015.Zn", "Data\\02-001\\004.Zn",
                        "Data\\02-001\\L-13-001.Zy", "Data\\02-001\\R-03-001.Zy"}) {
    const auto bytes = datapath::readFile(p, datapath::FileKind::kSprite);
    ASSERT_TRUE(bytes.has_value()) << p;
    EXPECT_NE(SpriteFile::fromBytes(*bytes, p), nullptr) << p;
  }
  const auto sprite = [](const char* p) {
    return SpriteFile::fromBytes(*datapath::readFile(p, datapath::FileKind::kSprite), p);
  };
  const auto arena = sprite("Data\\02-001\\F05-01.Zn");
  EXPECT_EQ(arena->frameCount(), 3);
  EXPECT_EQ(arena->frame(1).info.width, 640);
  EXPECT_EQ(arena->frame(1).info.height, 480);
  EXPECT_EQ(sprite("Data\\02-001\\015.Zn")->frameCount(), 72);
  EXPECT_EQ(sprite("Data\\02-001\\016.Zn")->frameCount(), 36);
  EXPECT_EQ(sprite("Data\\02-001\\004.Zn")->frameCount(), 22);
  EXPECT_GE(sprite("Data\\02-001\\005.Zn")->frame(1).info.width, 100);
}

// Which file a slot holds.
std::string slotFile(int slot) {
  // An empty slot gives an empty name, so a failed load shows up as a mismatch and not as a null
  // dereference.
  const SpriteFile* image = g_battleScene.sprites.image(slot);
  return image == nullptr ? "" : image->name();
}

TEST_F(BattleTest, TheArenaIsDrawnForTheTerm) {
  // The drawn number is the index, so the order of both lists counts: term 2 with draw 2 has to
  // load F04-01.Zn. The lists share no arena.
  const char* const term1[2] = {"F03", "F07"};
  const char* const later[8] = {"F01", "F02", "F04", "F05", "F06", "F08", "F09", "F10"};
  for (int term = 1; term <= 3; ++term) {
    const int n = term == 1 ? 2 : 8;
    for (int draw = 0; draw < n; ++draw) {
      SCOPED_TRACE(testing::Message() << "term " << term << " draw " << draw);
      resetBattleScene();
      g_titleScene.term = term;
      meeting(5, 1);
      // loadAssets is called directly here, not through frame(), so the tick is brought up to the
      // host's clock by hand.
      g_frameTick = host.tickMs();
      // Each pair is the size of the draw and the result it is to give.
      steer::draws({{n, draw}});
      g_battleScene.loadAssets();
      const std::string arena = std::string("Data\\02-001\\") +
                                (term == 1 ? term1[draw] : later[draw]) + "-01.Zn";
      EXPECT_EQ(slotFile(BattleSlot::kBackground), arena);
    }
  }
}

TEST_F(BattleTest, ALoadFillsEverySlotAndStartsTheBarsFromTheRecords) {
  meeting(9, 3);
  ManData[3].hp = 600;
  ManData[3].maxHp = 900;
  ManData[3].anger = 7;
  ManData[3].maxAnger = 0;
  ManData[9].hp = 45;
  ManData[9].maxHp = 90;
  // This first frame does the load, so the records above have to be set before it; the bars'
  // targets are taken from them.
  frame();
  const BattleScene& b = g_battleScene;
  for (int slot = 0; slot < BattleSlot::kCount; ++slot) {
    EXPECT_NE(b.sprites.image(slot), nullptr) << "slot " << slot;
  }
  EXPECT_EQ(slotFile(BattleSlot::kLeftPortrait), "Data\\02-001\\L-09-001.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightPortrait), "Data\\02-001\\R-03-001.Zy");
  // Action 06 is the stance. A load puts it into the effect slots as well as the body slots, which
  // is why both frame counts below are 12.
  EXPECT_EQ(slotFile(BattleSlot::kLeftBody), "Data\\02-003\\L09061.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kLeftEffect), "Data\\02-003\\L09061.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightBody), "Data\\02-002\\R03061.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kRightEffect), "Data\\02-002\\R03061.Zy");
  EXPECT_EQ(slotFile(BattleSlot::kUnused14), "Data\\02-001\\014.Zn");
  EXPECT_EQ(b.leftBodyFrames, 12);
  EXPECT_EQ(b.rightEffectFrames, 12);
  EXPECT_EQ(b.rightHpBarPending, 66) << "600 of 900, truncated";
  EXPECT_EQ(ManData[3].maxAnger, 1) << "a maximum of 0 becomes 1 in the record";
  // 7 * 100 / 1: the percentage is not capped at 100.
  EXPECT_EQ(b.rightAngerBarPending, 700);
  EXPECT_EQ(b.leftHpBarPending, 50);
  // The button tables.
  EXPECT_EQ(b.rightCommandButtons[3].x, 301);
  EXPECT_EQ(b.rightCommandButtons[3].y, 406);
  EXPECT_EQ(b.rightCommandButtons[3].normalFrame, 10);
  EXPECT_EQ(b.leftCommandButtons[0].x, 291);
  EXPECT_EQ(b.leftListButtons[2].y, 190);
  EXPECT_EQ(b.rightListButtons[7].x, 362);
  EXPECT_EQ(b.rightListButtons[7].pressedFrame, 6);
  // Sound on: seven entries, four of them loaded.
  for (int e = 0; e <= BattleSound::kLast; ++e) ASSERT_NE(g_soundSlots[e], nullptr) << e;
  EXPECT_EQ(g_soundSlots[BattleSound::kHover]->path, "Data\\Wav-G\\08.Wav");
  EXPECT_EQ(g_soundSlots[BattleSound::kUnplayed]->path, "Data\\Wav-G\\38.Wav");
  // An entry can exist with its path slot filled and no voices loaded.
  EXPECT_TRUE(g_soundSlots[BattleSound::kSwing]->voices.empty());
  // Freed: every slot and sound, whatever the sound switch says by then.
  g_titleScene.soundOn = 0;
  // A release that asked the sound switch first would leave the entries made at load in
  // g_soundSlots.
  g_battleScene.release();
  for (int slot = 0; slot < BattleSlot::kCount; ++slot) EXPECT_EQ(b.sprites.image(slot), nullptr);
  for (int e = 0; e <= BattleSound::kLast; ++e) EXPECT_EQ(g_soundSlots[e], nullptr) << e;
  EXPECT_EQ(b.redrawPage, 1);
  EXPECT_EQ(b.assetsLoaded, 0);
  EXPECT_EQ(b.surfacesReady, 0);
  // Sound off at load: no sound object is made.
  frame();
  // The switch is still off from above, and the release emptied the slots, so an entry found here
  // could only come from this load.
  for (int e = 0; e <= BattleSound::kLast; ++e) EXPECT_EQ(g_soundSlots[e], nullptr) << e;
}

TEST_F(BattleTest, MusicIsDrawnOncePerBattleAndOnlyWithMusicOn) {
  meeting(5, 1);
  frame();
  EXPECT_EQ(g_battleScene.musicChosen, 0) << "music off: no tune is drawn";
  g_battleScene.release();
  g_titleScene.musicOn = 1;
  g_frameTick = host.tickMs();
  // The pairs follow the load's own order: first the arena, one of two, then the tune, one of
  // three. A drawn 2 becomes choice 3, because musicChoice counts from 1 while musicTracks is
  // indexed from 0.
  steer::draws({{2, 0}, {3, 2}});
  g_battleScene.loadAssets();
  EXPECT_EQ(g_battleScene.musicChosen, 1);
  EXPECT_EQ(g_battleScene.musicChoice, 3);
  EXPECT_EQ(g_battleScene.musicTracks[2].cdTrack, 11);
  EXPECT_EQ(g_battleScene.musicTracks[2].startTick, g_frameTick);
  // A load within the same battle keeps the tune (a release ends the battle: its assets only).
  g_battleScene.freeAssets();
  // A tune drawn again would now be choice 1, so the 3 below shows that the earlier choice was
  // kept.
  steer::draws({{2, 0}, {3, 0}});
  g_battleScene.loadAssets();
  EXPECT_EQ(g_battleScene.musicChoice, 3);
  // The CD player is a global that outlives this test, so it is closed here.
  g_cdAudio.close();
}

}  // namespace
