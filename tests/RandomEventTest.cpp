// The random events: each event's change to the records, and the notice that shows it for about
// three seconds (effect and sound once, in its first frame) and then ends the plain-square
// landing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "data/RandomEventTexts.h"
#include "game/HostedScreens.h"
#include "tests/PlacesTestSupport.h"
#include "tests/SteerDraws.h"

namespace {

// Must agree with prepareRecords(): turn slot 2 holds character 2 + 1 = 3. If the two drift apart,
// m() reads a record that is not the one the events change.
constexpr int kMover = 3;

class RandomEventTest : public PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    prepareRecords();
  }
  // The turn order 1-8 with the mover in slot 2, everyone with the same values.
  static void prepareRecords() {
    // The full reset comes first because the loop below sets just some fields of characters 1 to
    // 8. Whatever a case changed elsewhere, such as an item count, goes back to its initial value
    // here.
    resetCharacterRecords();
    for (int slot = 0; slot < kTurnSlotCount; ++slot) g_turnOrder[slot] = slot + 1;
    g_lastTurnSlot = 7;
    g_turnSlot = 2;  // character 3
    for (int c = 1; c <= 8; ++c) {
      CharacterRecord& r = ManData[c];
      r.maxHp = 800;
      r.hp = 500;
      // Anger 40 of 100 leaves room both ways: + 50 gives 90 and - 30 gives 10, so neither plain
      // case touches a limit.
      r.maxAnger = 100;
      r.anger = 40;
      r.attack = r.intelligence = r.strength = r.speed = 50;
      r.money = 10000;
      r.experience = 300;
      // Differs from experience so that the two fields cannot be mistaken for each other: a gain
      // of 500 must give 800 here and 5800 there.
      r.totalExperience = 5300;
      r.I_23 = 0;
      r.I_24 = 0;
      // These two start at 2, not 0, so that stays() can see them cleared. It also tells setting
      // from adding: events 12 and 29 must leave 3, where adding to the 2 would leave 5.
      r.I_25 = 2;
      r.I_26 = 2;
    }
  }
  CharacterRecord& m() { return ManData[kMover]; }
  // One board frame's call of the overlay, then 16 ms.
  void frame(int event) {
    g_randomEventScene.update(BoardScene::mover(), event, kBoard);
    advance(16);
  }
  // White text pixels in the band of a text line of the notice.
  int textPixelsAt(int y) {
    // Reads the snapshot surface, so the count means something only after frame() has run the
    // notice.
    const Surface16* s = g_display.surface(kSurfaceSnapshot);
    const uint16_t white = g_display.packColor(255, 255, 255);
    int n = 0;
    // The text lines lie 20 pixels apart (399, 419, 439), so a band of 15 rows never reaches into
    // the next line.
    for (int py = y; py < y + 15; ++py) {
      // The columns run from the left edge of the text to just before x 500, where the portrait
      // begins. Each comparison adds 1 for a pixel that is exactly white and 0 for any other.
      for (int px = 158; px < 500; ++px) n += s->row(py)[px] == white;
    }
    return n;
  }
};

bool sameRecord(const CharacterRecord& a, const CharacterRecord& b) {
  // Compares the whole record as bytes, so a change in a field that no case names still counts as
  // a difference.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// One row of the table. The test runs setUp if there is one, copies the mover's record, applies
// the event and hands both states to check, which must therefore never be null.
struct EventCase {
  int event;
  const char* what;
  std::function<void(CharacterRecord&)> setUp;  // on the mover, before the event
  std::function<void(const CharacterRecord& before, const CharacterRecord& after)> check;
  // The expected return value of applyRandomEvent(). It is 1 only when life was above the event's
  // threshold: event 11 returns 1 for 500 cut to 400, but 0 for 50 lowered to 10, although life
  // changed there too.
  int lifeCut = 0;
  // At -1 no draw is steered. The draws in the table, 0, 7, 9 and 20, lead to items 43, 50, 52 and
  // 63.
  int itemDraw = -1;  // the random item the event draws: 43 + this
};

// Looks at the mover's record alone; a case that cares about other characters has to read ManData
// itself.
void same(const CharacterRecord& before, const CharacterRecord& after) {
  EXPECT_TRUE(sameRecord(before, after));
}

// The wait is held in I_23, and taking it up also drops I_25 and I_26 from the 2 that
// prepareRecords() gave them to 0.
void stays(int turns, const CharacterRecord&, const CharacterRecord& after) {
  EXPECT_EQ(after.I_23, turns);
  EXPECT_EQ(after.I_25, 0);
  EXPECT_EQ(after.I_26, 0);
}

void equipmentLost(const CharacterRecord& before, const CharacterRecord& after) {
  EXPECT_EQ(after.armourDefence, 0);
  EXPECT_EQ(after.armourId, 0);
  EXPECT_EQ(after.weaponId, 0);
  // The four bonuses are tested as one sum; wearEquipment() makes it 22 before the event.
  EXPECT_EQ(after.swordBonus + after.fistBonus + after.ninjutsuBonus + after.hiddenWeaponBonus, 0);
  EXPECT_EQ(after.weaponKind, before.weaponKind) << "the fighting style stays";
  EXPECT_EQ(after.itemCount[5].count, before.itemCount[5].count) << "nothing owned is lost";
}

// Gives the worn fields values other than 0, so that their loss can be seen. Weapon 5 is also
// counted as owned, which lets equipmentLost() tell taking equipment off from losing the item.
void wearEquipment(CharacterRecord& r) {
  r.weaponId = 5;
  r.swordBonus = 22;
  r.armourId = 30;
  r.armourDefence = 3;
  r.itemCount[5].count = 1;
}

using R = CharacterRecord;
// Built on the first call and kept for later ones. The rows fill EventCase by position, so a row
// with an item draw has to write out its lifeCut of 0 first. Limits get rows of their own, with
// the value that just reaches or passes them.
const std::vector<EventCase>& eventCases() {
  static const std::vector<EventCase> cases = {
      {1, "life above 100 is cut to 100", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.hp, 100); }, 1},
      {1, "100 or less: nothing", [](R& r) { r.hp = 100; }, same, 0},
      {2, "nothing happens", nullptr, same},
      {3, "intelligence - 1", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.intelligence, 49); }},
      {3, "intelligence 0 stays", [](R& r) { r.intelligence = 0; }, same},
      {4, "attack + 1", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.attack, 51); }},
      {4, "attack 99 stays", [](R& r) { r.attack = 99; }, same},
      {5, "strength + 1", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.strength, 51); }},
      {5, "strength 99 stays", [](R& r) { r.strength = 99; }, same},
      {6, "each of the eight pays 1000, the mover gains 8000",
       nullptr, [](const R&, const R& a) {
         // The mover is one of the eight and pays as well: 10000 - 1000 + 8000 = 17000.
         EXPECT_EQ(a.money, 17000);
         EXPECT_EQ(ManData[1].money, 9000);
         EXPECT_EQ(ManData[8].money, 9000);
         EXPECT_EQ(ManData[9].money, initialCharacterRecord(9).money) << "not in the turn order";
       }},
      {6, "one with 600 pays what it has", [](R&) { ManData[5].money = 600; },
       [](const R&, const R&) { EXPECT_EQ(ManData[5].money, 0); }},
      {7, "stay 5", nullptr, [](const R& b, const R& a) { stays(5, b, a); }},
      {8, "no battles for five turns", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.I_24, 5); }},
      {9, "life back to full", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.hp, 800); }},
      {10, "stay 5", nullptr, [](const R& b, const R& a) { stays(5, b, a); }},
      {11, "life above 100: - 100", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.hp, 400); }, 1},
      {11, "life 50: left at 10", [](R& r) { r.hp = 50; }, [](const R&, const R& a) { EXPECT_EQ(a.hp, 10); }},
      {11, "life 7 stays 7", [](R& r) { r.hp = 7; }, same},
      {12, "three automatic throws", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.I_25, 3); }},
      {13, "money - 5000", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.money, 5000); }},
      {13, "3000: to 0", [](R& r) { r.money = 3000; }, [](const R&, const R& a) { EXPECT_EQ(a.money, 0); }},
      {14, "an owned item is lost", [](R& r) { r.itemCount[50].count = 2; },
       [](const R&, const R& a) { EXPECT_EQ(a.itemCount[50].count, 1); }, 0, 7},
      {14, "an item not owned: nothing", [](R& r) { r.itemCount[50].count = 0; }, same, 0, 7},
      {15, "everyone gains 1000, then the mover pays 8000",
       nullptr, [](const R&, const R& a) {
         // The mover gains with the rest: 10000 + 1000 - 8000 = 3000. The row that starts at 5000
         // pins the order: 6000 - 8000 stops at 0, whereas paying first would stop at 0 and then
         // add 1000.
         EXPECT_EQ(a.money, 3000);
         EXPECT_EQ(ManData[1].money, 11000);
       }},
      {15, "exactly 8000 before: 1000 left", [](R& r) { r.money = 8000; },
       [](const R&, const R& a) { EXPECT_EQ(a.money, 1000); }},
      {15, "5000 before: to 0", [](R& r) { r.money = 5000; },
       [](const R&, const R& a) { EXPECT_EQ(a.money, 0); }},
      {16, "anger + 50", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.anger, 90); }},
      {16, "anger 60 of 100: full", [](R& r) { r.anger = 60; },
       [](const R&, const R& a) { EXPECT_EQ(a.anger, 100); }},
      {17, "stay 3", nullptr, [](const R& b, const R& a) { stays(3, b, a); }},
      {18, "life above 100: - 100", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.hp, 400); }, 1},
      {18, "life 30: left at 10", [](R& r) { r.hp = 30; }, [](const R&, const R& a) { EXPECT_EQ(a.hp, 10); }},
      {19, "the equipment worn is lost", wearEquipment, equipmentLost},
      {20, "anger - 30", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.anger, 10); }},
      {20, "anger 20: to 0", [](R& r) { r.anger = 20; }, [](const R&, const R& a) { EXPECT_EQ(a.anger, 0); }},
      {21, "poison for the others",
       [](R&) {
         // Two victims with little life try the lower limit, while the others keep their 500.
         ManData[1].hp = 150;
         ManData[2].hp = 15;
       },
       [](const R& b, const R& a) {
         EXPECT_EQ(a.hp, b.hp) << "the mover is spared";
         // The poison takes 200 but leaves at least 20: 500 becomes 300, and 150 becomes 20.
         // Character 2, already below 20 with 15, must be neither hurt further nor raised to 20.
         EXPECT_EQ(ManData[1].hp, 20);
         EXPECT_EQ(ManData[2].hp, 15);
         EXPECT_EQ(ManData[4].hp, 300);
       }},
      {22, "attack + 2", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.attack, 52); }},
      {22, "attack 98: 99", [](R& r) { r.attack = 98; }, [](const R&, const R& a) { EXPECT_EQ(a.attack, 99); }},
      {23, "every ability - 1, none below 0", [](R& r) { r.speed = 0; },
       [](const R&, const R& a) {
         // Three abilities fall from 50 while speed starts at 0, so one row shows both the loss
         // and the lower limit.
         EXPECT_EQ(a.attack, 49);
         EXPECT_EQ(a.intelligence, 49);
         EXPECT_EQ(a.strength, 49);
         EXPECT_EQ(a.speed, 0);
       }},
      {24, "one more of a random item", nullptr,
       [](const R& b, const R& a) { EXPECT_EQ(a.itemCount[63].count, b.itemCount[63].count + 1); }, 0, 20},
      {24, "owned 200 times: no more", [](R& r) { r.itemCount[63].count = 200; }, same, 0, 20},
      {25, "stay 3", nullptr, [](const R& b, const R& a) { stays(3, b, a); }},
      {26, "experience + 500", nullptr,
       [](const R&, const R& a) {
         // Both counters must grow by the same 500: 300 to 800 and 5300 to 5800.
         EXPECT_EQ(a.experience, 800);
         EXPECT_EQ(a.totalExperience, 5800);
       }},
      {27, "life above 200: - 200", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.hp, 300); }, 1},
      {27, "life 100: left at 20", [](R& r) { r.hp = 100; }, [](const R&, const R& a) { EXPECT_EQ(a.hp, 20); }},
      {28, "money + 3000", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.money, 13000); }},
      {28, "900,000,000: no gain", [](R& r) { r.money = 900000000; }, same},
      {29, "three extra moves", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.I_26, 3); }},
      {30, "intelligence + 2", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.intelligence, 52); }},
      {30, "intelligence 98 stays", [](R& r) { r.intelligence = 98; }, same},
      {31, "every ability + 1, none above 99", [](R& r) { r.attack = 99; },
       [](const R&, const R& a) {
         // Attack starts at 99 and must stay there, while the other three rise from 50 in the same
         // event.
         EXPECT_EQ(a.attack, 99);
         EXPECT_EQ(a.intelligence, 51);
         EXPECT_EQ(a.strength, 51);
         EXPECT_EQ(a.speed, 51);
       }},
      {32, "speed + 1", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.speed, 51); }},
      {33, "no battles for five turns", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.I_24, 5); }},
      {34, "the equipment worn is lost", wearEquipment, equipmentLost},
      {35, "experience + 200", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.totalExperience, 5500); }},
      {36, "money - 2000", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.money, 8000); }},
      {36, "1500: to 0", [](R& r) { r.money = 1500; }, [](const R&, const R& a) { EXPECT_EQ(a.money, 0); }},
      {37, "money - 3000", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.money, 7000); }},
      {38, "attack - 1", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.attack, 49); }},
      {39, "anger + 50", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.anger, 90); }},
      {40, "stay 3", nullptr, [](const R& b, const R& a) { stays(3, b, a); }},
      {41, "money + 5000", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.money, 15000); }},
      {42, "intelligence + 1", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.intelligence, 51); }},
      {43, "three automatic throws", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.I_25, 3); }},
      {44, "one more of a random item", nullptr,
       [](const R& b, const R& a) { EXPECT_EQ(a.itemCount[43].count, b.itemCount[43].count + 1); }, 0, 0},
      {44, "owned 199 times: one more", [](R& r) { r.itemCount[43].count = 199; },
       [](const R&, const R& a) { EXPECT_EQ(a.itemCount[43].count, 200); }, 0, 0},
      {45, "one extra move", nullptr, [](const R&, const R& a) { EXPECT_EQ(a.I_26, 1); }},
      {46, "one more of a random item", nullptr,
       [](const R& b, const R& a) { EXPECT_EQ(a.itemCount[52].count, b.itemCount[52].count + 1); }, 0, 9},
  };
  return cases;
}

TEST_F(RandomEventTest, EachEventChangesTheRecordsAsItSays) {
  // One element more than the last event number, so that an event number can be used as the index
  // directly.
  std::vector<bool> covered(kLastRandomEvent + 1, false);
  for (const EventCase& c : eventCases()) {
    SCOPED_TRACE(testing::Message() << "event " << c.event << ": " << c.what);
    prepareRecords();  // every case from the same records
    if (c.setUp) c.setUp(m());
    // Copied by value after setUp, so the case's own preparation is not taken for an effect of the
    // event.
    const CharacterRecord before = m();
    // Has to be steered before the event is applied, since the event makes the draw while it runs.
    if (c.itemDraw >= 0) steer::draws({{21, c.itemDraw}});
    EXPECT_EQ(applyRandomEvent(c.event), c.lifeCut);
    c.check(before, m());
    covered[static_cast<size_t>(c.event)] = true;
  }
  // Fails for an event number without a row, so a newly added event needs its case in the table.
  for (int e = kFirstRandomEvent; e <= kLastRandomEvent; ++e) EXPECT_TRUE(covered[e]) << e;
}

TEST_F(RandomEventTest, NumbersThatAreNoEventChangeNothing) {
  // The numbers just below and just above the valid range, and a negative one.
  for (int event : {0, 47, -3}) {
    const CharacterRecord before = m();
    EXPECT_EQ(applyRandomEvent(event), 0);
    EXPECT_TRUE(sameRecord(before, m()));
  }
}

TEST_F(RandomEventTest, TheNoticeShowsForAboutThreeSecondsWithItsEffectAndSoundOnceThenEndsTheLanding) {
  g_boardScene.randomEventOpen = 1;
  // Set to running so that the change to done at the end can be seen.
  g_plainSquarePhase = kPhaseRunning;
  const uint32_t start = g_frameTick;
  frame(41);  // good news: +5000
  EXPECT_EQ(m().money, 15000) << "the effect comes in the first frame";
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\36.Wav"), 1);
  EXPECT_GT(textPixelsAt(419), 0) << "the status line";
  int frames = 1;
  // The notice lowers its own flag, which ends the loop. The bound of 1000 frames, or 16 seconds,
  // keeps a notice that never closes from hanging the test; the time check below then fails.
  while (g_boardScene.randomEventOpen && frames < 1000) {
    frame(41);
    ++frames;
  }
  // frame() moves the clock on after the update, so the 16 ms added after the closing update are
  // taken off again.
  const uint32_t shown = g_frameTick - 16 - start;
  EXPECT_GT(shown, 3000u);
  EXPECT_LT(shown, 3100u);
  EXPECT_EQ(m().money, 15000) << "once only";
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\36.Wav"), 1);
  EXPECT_EQ(g_plainSquarePhase, kPhaseDone);
  EXPECT_EQ(g_randomEventScene.assetsLoaded, 0) << "released";
  EXPECT_EQ(g_randomEventScene.eventNumber, 0);
  // This mark stops the effect from repeating in later frames. It must be back at 0, or the next
  // notice would skip its own effect.
  EXPECT_EQ(g_randomEventScene.effectApplied, 0);

  // The next notice, a bad one, starts afresh.
  g_boardScene.randomEventOpen = 1;
  g_plainSquarePhase = kPhaseRunning;
  frame(37);
  // 15000 - 3000: the second event took effect, on top of the money the first one left.
  EXPECT_EQ(m().money, 12000);
  EXPECT_EQ(soundsPlayed("Data\\Wav-G\\34.Wav"), 1);
}

TEST_F(RandomEventTest, ALifeLossThatCutsNothingShowsNoStatusLine) {
  // Below the 100 that event 1 cuts to, so nothing is cut. That event has no ordinary status text,
  // only one for after a cut, and the status line must stay empty.
  m().hp = 90;
  g_boardScene.randomEventOpen = 1;
  frame(1);
  // Shows that the notice was drawn at all; without this, the 0 below would also pass on an empty
  // picture.
  EXPECT_GT(textPixelsAt(399), 0) << "the description";
  EXPECT_EQ(textPixelsAt(419), 0);
  EXPECT_EQ(m().hp, 90);
}

TEST_F(RandomEventTest, TwoLineEventsPutTheStatusOneLineLower) {
  g_boardScene.randomEventOpen = 1;
  // Event 22 has a continuation line at 419, which moves its status from there to 439.
  frame(22);
  EXPECT_GT(textPixelsAt(419), 0) << "the description's second line";
  EXPECT_GT(textPixelsAt(439), 0) << "the status";
}

TEST_F(RandomEventTest, EventZeroClosesAtOnceWithNoEffectAndTheLandingDone) {
  // Right Alt+6 in a fresh game raises the notice with MS_Play_07 still 0.
  for (int event : {0, 47}) {
    // Raised again in each pass, because the pass before has closed the notice and ended the
    // landing.
    g_boardScene.randomEventOpen = 1;
    g_plainSquarePhase = kPhaseRunning;
    const CharacterRecord before = m();
    frame(event);
    EXPECT_EQ(g_boardScene.randomEventOpen, 0);
    EXPECT_EQ(g_plainSquarePhase, kPhaseDone);
    EXPECT_TRUE(sameRecord(before, m()));
    EXPECT_EQ(g_randomEventScene.assetsLoaded, 0);
  }
  // Neither number may bring up a message box on the host.
  EXPECT_TRUE(host.boxes().empty());
}

TEST_F(RandomEventTest, TheBoardRunsTheNoticeThroughItsHostedRow) {
  g_boardScene.randomEventOpen = 1;
  g_plainSquarePhase = kPhaseRunning;
  // The board takes the event number from here instead of from an argument; event 28 adds 3000 to
  // the mover's 10000.
  MS_Play_07 = 28;
  g_boardScene.runRandomEventOverlay();
  EXPECT_EQ(m().money, 13000);
  EXPECT_EQ(g_hostedScreens[kHostedRandomEvent].assetsLoaded(), 1);
  // Lowered from outside, the board releases it.
  g_boardScene.randomEventOpen = 0;
  // With the flag down, the same call no longer runs the notice but frees what the hosted row had
  // loaded.
  g_boardScene.runRandomEventOverlay();
  EXPECT_EQ(g_hostedScreens[kHostedRandomEvent].assetsLoaded(), 0);
}

TEST_F(RandomEventTest, EveryEventHasATitleDescriptionAndStatusThatFitTheBox) {
  for (int e = kFirstRandomEvent; e <= kLastRandomEvent; ++e) {
    const RandomEventText& t = kRandomEventTexts[e];
    SCOPED_TRACE(t.title.utf8());
    EXPECT_FALSE(t.title.empty());
    // rfind() with position 0 can match only at the very start, so this tests for the prefix.
    EXPECT_EQ(std::string(t.description.utf8()).rfind("說明：", 0), 0u);
    const bool twoLines = e == 14 || e == 22 || e == 30 || e == 45;
    EXPECT_EQ(!t.continuation.empty(), twoLines);
    const bool lifeLoss = e == 1 || e == 11 || e == 18 || e == 27;
    EXPECT_EQ(!t.statusAfterCut.empty(), lifeLoss);
    // Event 1 is the one event that may lack a status; it has just the text for after a cut.
    EXPECT_EQ(t.status.empty(), e == 1);
    for (const GameText* line : {&t.description, &t.status, &t.statusAfterCut}) {
      if (line->empty()) continue;
      // The description passes here whatever it holds, as its own prefix was tested above; the two
      // status texts must carry theirs.
      EXPECT_EQ(std::string(line->utf8()).rfind("狀況：", 0) == 0 || line == &t.description, true);
      // Two spaces, then the line, must end before the portrait of the right side (x 500).
      EXPECT_LE(158 + 16 + static_cast<int>(line->big5String().size()) * 8, 500) << line->utf8();
    }
  }
}

}  // namespace
