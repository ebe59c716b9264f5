// The place events, run frame by frame as the board runs them: each place's change for enough
// money and too little, for a human who clicks and a computer that takes every offer by itself,
// the outcomes the cave, temple and castle draw, the lessons, and the timing to the close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/HostedScreens.h"
#include "tests/PlacesTestSupport.h"
#include "tests/SteerDraws.h"

namespace {

// Index of the one record the fixture's tests play with: prepareVisitor makes it the mover, and
// v() reads the same entry back for the checks.
constexpr int kVisitor = 6;
struct Point {
  int x, y;
};
// Also the point that answers a place offering only OK, such as the castle. No lies on the same
// row, 27 pixels to the right.
constexpr Point kYesAt{523, 438};
constexpr Point kNoAt{550, 438};
// The two arrival sounds. The table test counts how often each has been played to tell a good
// arrival from a bad one.
const std::string kGood = "Data\\Wav-G\\36.Wav";
const std::string kBad = "Data\\Wav-G\\34.Wav";

class PlaceEventTest : public PlacesTest {
 protected:
  void SetUp() override {
    PlacesTest::SetUp();
    prepareVisitor(true);
  }
  // Resets the records first, so that items and training from one case do not leak into the next.
  // The values leave room to move: hp 300 of 900 and anger 10 of 80 make a rest visible, and
  // abilities at 40 can still rise.
  static void prepareVisitor(bool human) {
    resetCharacterRecords();
    CharacterRecord& v = makeMover(kVisitor);
    // 1 makes the visitor a human, whose click is awaited; 0 makes it a computer, which accepts
    // after a delay.
    v.S_00 = human ? 1 : 0;
    v.maxHp = 900;
    v.hp = 300;
    v.maxAnger = 80;
    v.anger = 10;
    v.money = 10000;
    v.attack = v.intelligence = v.strength = v.speed = 40;
    // With the counters at 0 the next lesson counts as the first one, which fills them and raises
    // no ability.
    v.attackTraining = v.intelligenceTraining = v.strengthTraining = v.speedTraining = 0;
  }
  CharacterRecord& v() { return ManData[kVisitor]; }
  // The clock moves on after the update, so once this returns the frame just run lies at
  // g_frameTick - 16. The timing tests subtract 16 for that reason.
  void frame(int place) {
    g_placeEventScene.update(BoardScene::mover(), place, kBoard);
    advance(16);
  }
  // Puts up what the board would have set before the first frame. The event itself has to take
  // both down again, to a closed flag and kPhaseDone.
  void raise() {
    g_boardScene.placeEventOpen = 1;
    g_placePhase = kPhaseRunning;
  }
  // The left button over p: down for one frame, up in the next.
  void press(int place, Point p) {
    mouse(p.x, p.y, true);
    frame(place);
    mouse(p.x, p.y, false);
    frame(place);
  }
  // A whole visit: the first frame, then the visitor's answer (a human presses `answer`, a
  // computer none), then frames until the event has closed. Returns the frames it took.
  int visit(int place, const Point* answer) {
    raise();
    frame(place);
    if (answer != nullptr) press(place, *answer);
    // Counting starts here, after the opening frame and the two frames of a press.
    int frames = 0;
    // The limit of 500 frames is 8 seconds of game time. An event that never closes ends in the
    // failed expectation below instead of a hang.
    while (g_boardScene.placeEventOpen && frames < 500) {
      frame(place);
      ++frames;
    }
    EXPECT_EQ(g_boardScene.placeEventOpen, 0) << "the event closes";
    return frames;
  }
  // White text pixels in a band of the text bar.
  int textPixelsAt(int y) {
    const Surface16* s = g_display.surface(kSurfaceFrame);
    // Without the surface the count is 0, so a test that expects text fails instead of reading
    // through null.
    if (s == nullptr) return 0;
    const uint16_t white = g_display.packColor(255, 255, 255);
    int n = 0;
    for (int py = y; py < y + 15; ++py) {
      for (int px = 80; px < 500; ++px) n += s->row(py)[px] == white;
    }
    return n;
  }
};

struct PlaceCase {
  const char* what;
  int place;
  int money;
  bool yes;  // a human's answer: Yes (or OK) or No
  int outcome;  // for the cave, temple and castle: the outcome drawn (0: none)
  // Optional changes to the prepared visitor, made after the money is set and before the `before`
  // copy is taken.
  std::function<void(CharacterRecord&)> setUp;
  std::function<void(const CharacterRecord& before, const CharacterRecord& after)> check;
  bool good;  // the arrival's sound
};

// The check for a visit that must leave no trace: an offer declined for lack of money, one turned
// down, or an outcome that only shows text.
void unchanged(const CharacterRecord& b, const CharacterRecord& a) {
  EXPECT_EQ(a.money, b.money);
  EXPECT_EQ(a.hp, b.hp);
  EXPECT_EQ(a.anger, b.anger);
  EXPECT_EQ(a.attack + a.intelligence + a.strength + a.speed,
            b.attack + b.intelligence + b.strength + b.speed);
  EXPECT_EQ(a.attackTraining + a.intelligenceTraining + a.strengthTraining + a.speedTraining,
            b.attackTraining + b.intelligenceTraining + b.strengthTraining + b.speedTraining);
  for (int id = 0; id < 64; ++id) EXPECT_EQ(a.itemCount[id].count, b.itemCount[id].count) << id;
}

auto moneyIs(int32_t expected) {
  // The amount is captured by value because the check runs long after moneyIs has returned.
  return [expected](const CharacterRecord&, const CharacterRecord& a) { EXPECT_EQ(a.money, expected); };
}

using R = CharacterRecord;
// Prices must be exceeded, not just met: the inn declines at 1000 and leaves 1 of 1001. Money
// stays between 0 and 999,999,999: robbers taking 2000 from 1500 leave 0, and the castle's 3000 on
// top of 999,998,000 stops at the upper end.
TEST_F(PlaceEventTest, EachPlaceChangesTheVisitorAsItSaysForEnoughMoneyOrTooLittle) {
  const PlaceCase cases[] = {
      {"inn at exactly its price: declined", 4, 1000, true, 0, nullptr, unchanged, true},
      {"inn at 1001: a night's rest", 4, 1001, true, 0, nullptr,
       [](const R&, const R& a) {
         EXPECT_EQ(a.money, 1);
         EXPECT_EQ(a.hp, 900);
         EXPECT_EQ(a.anger, 80);
       }, true},
      {"inn turned down", 4, 5000, false, 0, nullptr, unchanged, true},
      {"restaurant at 500: declined", 5, 500, true, 0, nullptr, unchanged, true},
      {"restaurant at 501", 5, 501, true, 0, nullptr,
       [](const R&, const R& a) {
         EXPECT_EQ(a.money, 1);
         EXPECT_EQ(a.hp, 900);
         EXPECT_EQ(a.anger, 10) << "a meal does not calm";
       }, true},
      {"curio shop at 1001: one piece of equipment", 6, 1001, true, 0, nullptr,
       [](const R& b, const R& a) {
         EXPECT_EQ(a.money, 1);
         // The piece drawn is not steered here, so the gains over ids 1 to 42 are summed and must
         // come to exactly one.
         int gained = 0;
         for (int id = 1; id <= 42; ++id) gained += a.itemCount[id].count - b.itemCount[id].count;
         EXPECT_EQ(gained, 1);
       }, true},
      {"curio shop at 1000: declined", 6, 1000, true, 0, nullptr, unchanged, true},
      {"ninjutsu class at 2000: declined", 9, 2000, true, 0, nullptr, unchanged, true},
      {"ninjutsu class at 2001: the first lesson fills the counters", 9, 2001, true, 0, nullptr,
       [](const R& b, const R& a) {
         EXPECT_EQ(a.money, 1);
         EXPECT_EQ(a.intelligenceTraining, 10);
         EXPECT_EQ(a.speedTraining, 10);
         EXPECT_EQ(a.intelligence, b.intelligence);
       }, true},
      {"fist class, second lesson", 10, 5000, true, 0,
       [](R& r) { r.strengthTraining = r.attackTraining = 10; },
       [](const R& b, const R& a) {
         EXPECT_EQ(a.money, 3000);
         EXPECT_EQ(a.strength, b.strength + 1);
         EXPECT_EQ(a.attack, b.attack + 1);
         EXPECT_EQ(a.speed, b.speed);
       }, true},
      {"hidden-weapon class, speed at 99", 12, 5000, true, 0,
       [](R& r) {
         // Counters at 10 make this a later lesson. Speed is already at its top of 99 and stays
         // there with its counter, while strength still goes from 40 to 41.
         r.speedTraining = r.strengthTraining = 10;
         r.speed = 99;
       },
       [](const R& b, const R& a) {
         EXPECT_EQ(a.speed, 99);
         EXPECT_EQ(a.strength, b.strength + 1);
         EXPECT_EQ(a.speedTraining, 10);
       }, true},
      {"sword class", 13, 5000, true, 0, [](R& r) { r.attackTraining = r.intelligenceTraining = 10; },
       [](const R& b, const R& a) {
         EXPECT_EQ(a.attack, b.attack + 1);
         EXPECT_EQ(a.intelligence, b.intelligence + 1);
       }, true},
      {"robbers take 2000", 2, 5000, true, 0, nullptr, moneyIs(3000), false},
      {"robbers leave 1500 at 0", 2, 1500, true, 0, nullptr, moneyIs(0), false},
      {"ronin leave 1500 at 0", 11, 1500, true, 0, nullptr, moneyIs(0), false},
      {"academy pays 3000", 8, 5000, true, 0, nullptr, moneyIs(8000), true},
      {"castle outcome 1: + 1000", 7, 5000, true, 1, nullptr, moneyIs(6000), true},
      {"castle outcome 2 near the top: 999,999,999", 7, 999998000, true, 2, nullptr,
       moneyIs(999999999), true},
      {"castle outcome 3: - 4000", 7, 5000, true, 3, nullptr, moneyIs(1000), false},
      {"castle outcome 4 at 3000: 0", 7, 3000, true, 4, nullptr, moneyIs(0), false},
      {"temple outcome 1", 3, 5000, true, 1, nullptr, unchanged, true},
      {"temple outcome 2: nothing, and still good news", 3, 5000, true, 2, nullptr, unchanged, true},
      {"temple outcome 3", 3, 5000, true, 3, nullptr, unchanged, false},
      {"cave outcome 1, the item not owned: nothing lost", 1, 5000, true, 1, nullptr, unchanged,
       false},
      {"cave outcome 1, the item owned: one lost", 1, 5000, true, 1,
       [](R& r) { r.itemCount[50].count = 3; },
       [](const R&, const R& a) { EXPECT_EQ(a.itemCount[50].count, 2); }, false},
      {"cave outcome 2: one found", 1, 5000, true, 2, nullptr,
       [](const R&, const R& a) { EXPECT_EQ(a.itemCount[50].count, 1); }, true},
      {"cave outcome 2 at 255: stays 255", 1, 5000, true, 2, [](R& r) { r.itemCount[50].count = 255; },
       [](const R&, const R& a) { EXPECT_EQ(a.itemCount[50].count, 255); }, true},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    prepareVisitor(true);
    v().money = c.money;
    if (c.setUp) c.setUp(v());
    // Copied after setUp, so that the check sees only what the visit changed.
    const R before = v();
    // Plays add up over the whole test, so each case compares with the counts from just before its
    // visit.
    const int good = soundsPlayed(kGood);
    const int bad = soundsPlayed(kBad);
    // Draws count from 0 and outcomes from 1, hence the - 1: castle outcome 3 asks for a draw of
    // 2. They must be set before the visit, since the castle makes its change in the first frame.
    if (c.place == 1) steer::draws({{21, 7}, {2, c.outcome - 1}});  // item 50
    if (c.place == 3) steer::draws({{3, c.outcome - 1}});
    if (c.place == 7) steer::draws({{4, c.outcome - 1}});
    visit(c.place, c.yes ? &kYesAt : &kNoAt);
    c.check(before, v());
    EXPECT_EQ(soundsPlayed(kGood) - good, c.good ? 1 : 0);
    EXPECT_EQ(soundsPlayed(kBad) - bad, c.good ? 0 : 1);
    EXPECT_EQ(g_placePhase, kPhaseDone);
    // raise() does not touch this flag, so what one visit leaves in it is what the next one starts
    // with.
    EXPECT_EQ(g_placeOutcomeApplied, 0);
  }
}

TEST_F(PlaceEventTest, TheChangeIsMadeOnceAndTheResultShowsForMoreThanOneAndAHalfSeconds) {
  v().money = 5000;
  raise();
  frame(4);
  press(4, kYesAt);
  while (g_placeEventScene.phase == kPlaceArrival) frame(4);
  // The tick of the frame that left the arrival phase, from which the display time is measured.
  const uint32_t accepted = g_frameTick - 16;
  EXPECT_EQ(g_placeEventScene.phase, kPlaceAccepted);
  int frames = 0;
  while (g_placeEventScene.leaving == 0) {
    frame(4);
    ++frames;
    EXPECT_EQ(v().money, 4000) << "charged once";
    EXPECT_GT(textPixelsAt(380), 0) << "the accepted text";
  }
  EXPECT_GT(g_frameTick - 16 - accepted, 1500u);
  // The count starts one frame after the acceptance and ends on the first frame past 1500 ms. With
  // 16 ms frames that is 16 + 1504 = 1520, inside the limit of 1532.
  EXPECT_LE(g_frameTick - 16 - accepted, 16u + 1516u) << "counted from the first frame that shows it";
  // The phase is already back at its start when leaving is set, before the board's flag falls.
  EXPECT_EQ(g_placeEventScene.phase, kPlaceArrival);
  EXPECT_EQ(g_placeOutcomeApplied, 0);
  // The leave step: one frame of waiting, then the board's flag is down.
  frame(4);
  EXPECT_EQ(g_boardScene.placeEventOpen, 1);
  frame(4);
  EXPECT_EQ(g_boardScene.placeEventOpen, 0);
  EXPECT_EQ(g_placePhase, kPhaseDone);
  EXPECT_EQ(g_placeEventScene.assetsLoaded, 0);
  EXPECT_EQ(g_placeEventScene.character, 0);
}

TEST_F(PlaceEventTest, TheCastlesChangeIsThereInTheFirstArrivalFrameBeforeOK) {
  // A draw of 1 is outcome 2, which adds 3000 to the visitor's 10000.
  steer::draws({{4, 1}});
  raise();
  frame(7);
  EXPECT_EQ(v().money, 13000);
  EXPECT_GT(textPixelsAt(404), 0) << "its second line";
  // Another 640 ms without a click: the event must neither move on nor pay a second time.
  for (int i = 0; i < 40; ++i) frame(7);
  EXPECT_EQ(g_placeEventScene.phase, kPlaceArrival) << "a human's OK is awaited";
  EXPECT_EQ(v().money, 13000);
}

TEST_F(PlaceEventTest, AComputerVisitorTakesTheOfferByItselfAndAHumanMayStillSayNoForIt) {
  prepareVisitor(false);
  v().money = 5000;
  raise();
  const uint32_t start = g_frameTick;
  frame(4);
  while (g_placeEventScene.phase == kPlaceArrival) frame(4);
  const uint32_t took = g_frameTick - 16 - start;
  // The offer stands for more than 1750 ms before the computer takes it. The upper bound allows
  // three frames of 16 ms on top.
  EXPECT_GT(took, 1500u + 250u);
  EXPECT_LE(took, 1500u + 250u + 48u);
  while (g_boardScene.placeEventOpen) frame(4);
  EXPECT_EQ(v().money, 4000);
  EXPECT_EQ(v().hp, 900);

  // The next computer visitor is not left waiting; a human clicks No for this one.
  prepareVisitor(false);
  v().money = 5000;
  raise();
  frame(4);
  // The click comes within the first few frames, long before the computer would have accepted by
  // itself.
  press(4, kNoAt);
  while (g_boardScene.placeEventOpen) frame(4);
  EXPECT_EQ(v().money, 5000);
  // And the one after takes it again.
  prepareVisitor(false);
  v().money = 5000;
  // Fewer than 500 frames means the event closed without any click. The lesson's 2000 is then gone
  // from the 5000.
  EXPECT_LT(visit(9, nullptr), 500);
  EXPECT_EQ(v().money, 3000);
}

TEST_F(PlaceEventTest, OnlyPlacesOneToThirteenAndBoardCharactersHaveAnEvent) {
  // 0 and 14 lie just outside the valid range, 40 far beyond it. Each must close within its first
  // frame and load nothing, so that the board is not left waiting.
  for (int place : {0, 14, 40}) {
    raise();
    frame(place);
    EXPECT_EQ(g_boardScene.placeEventOpen, 0);
    EXPECT_EQ(g_placePhase, kPhaseDone);
    EXPECT_EQ(g_placeEventScene.assetsLoaded, 0);
  }
  EXPECT_TRUE(host.boxes().empty());
}

TEST_F(PlaceEventTest, TheBoardRunsTheEventThroughItsPlaceHook) {
  // The hook is given no place number; it works from the kind of place set here.
  g_boardScene.In_Stage_Flag = PlaceKind::kAcademy;
  raise();
  g_boardScene.runPlaceEventOverlay();
  EXPECT_EQ(g_hostedScreens[kHostedPlaceEvent].assetsLoaded(), 1);
  g_boardScene.placeEventOpen = 0;
  // The assets go in the hook call after the flag has fallen, so the board has to keep calling it
  // once the event is closed.
  g_boardScene.runPlaceEventOverlay();
  EXPECT_EQ(g_hostedScreens[kHostedPlaceEvent].assetsLoaded(), 0);
}

TEST(PlaceLessons, TheFirstLessonFillsTheCountersAndEachLaterOneRaisesBothAbilities) {
  // Zeroed, so the last check can show that the two abilities not taught, and their counters, were
  // never touched.
  CharacterRecord c{};
  c.attack = 50;
  c.intelligence = 98;
  giveLesson(c, Ability::kAttack, Ability::kIntelligence);
  EXPECT_EQ(c.attack, 50);
  EXPECT_EQ(c.attackTraining, 10);
  giveLesson(c, Ability::kAttack, Ability::kIntelligence);
  EXPECT_EQ(c.attack, 51);
  EXPECT_EQ(c.intelligence, 99);
  // The third lesson treats the two abilities separately: attack goes from 51 to 52, while
  // intelligence, at 99 since the second, stays and keeps its counter at 10.
  giveLesson(c, Ability::kAttack, Ability::kIntelligence);
  EXPECT_EQ(c.attack, 52);
  EXPECT_EQ(c.intelligence, 99);
  EXPECT_EQ(c.intelligenceTraining, 10);
  EXPECT_EQ(c.strength + c.speed + c.strengthTraining + c.speedTraining, 0);
}

}  // namespace
