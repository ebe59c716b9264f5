/*
 * Checks the two pieces of per-frame input timing: the timers that measure milliseconds between
 * ticks, and the key words that step through idle, pressed, held and released. The timer tests
 * drive a local TimerSet through the global frame tick, so no real time passes. The key tests
 * first check the bare transition table, then the whole path: the host queues a key event,
 * pumpEvents takes it in, and poll moves the caller's word one step. A word therefore depends on
 * its previous value as well as on the key.
 */
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/KeyInput.h"
#include "engine/TimerSet.h"
#include "tests/HeadlessFixture.h"

namespace {

// The time reaches the timer through g_frameTick, so it must be set before tick is called.
void tickAt(TimerSet& t, int timer, uint32_t ms) {
  g_frameTick = ms;
  t.tick(timer);
}

TEST(TimerSet, ElapsedIsStrictlyMoreThanTheDelay) {
  TimerSet t;
  tickAt(t, 1, 1000);
  EXPECT_EQ(t.elapsed(1, 250), 0) << "the first tick only starts the timer";
  tickAt(t, 1, 1250);
  EXPECT_EQ(t.elapsed(1, 250), 0);
  // 1251 - 1000 = 251, the first difference above 250; the tick before gave exactly 250 and did
  // not count.
  tickAt(t, 1, 1251);
  EXPECT_EQ(t.elapsed(1, 250), 1);
  EXPECT_EQ(t.elapsed(1, 250), 1) << "elapsed only reads";
  t.reset(1);
  EXPECT_EQ(t.running[1], 0);
  EXPECT_EQ(t.elapsed(1, 0), 0);
}

TEST(TimerSet, OneTickNeverReportsElapsed) {
  TimerSet t;
  tickAt(t, 3, 5000);
  EXPECT_EQ(t.elapsed(3, 0), 0);
  EXPECT_EQ(t.elapsed(3, -1000), 1) << "start stands as latest: a zero difference";
}

TEST(TimerSet, StartPastTwoToTheThirtyFirstDoesNotEndAtOnce) {
  TimerSet t;
  // As a signed 32-bit number this start is negative, so the result must rest on the difference
  // between ticks, not on their sign.
  tickAt(t, 2, 0x80000010u);
  EXPECT_EQ(t.elapsed(2, 1000), 0);
  tickAt(t, 2, 0x80000010u + 1000);
  EXPECT_EQ(t.elapsed(2, 1000), 0);
  tickAt(t, 2, 0x80000010u + 1001);
  EXPECT_EQ(t.elapsed(2, 1000), 1);
}

TEST(TimerSet, DelayAcrossTheTickWrap) {
  TimerSet t;
  tickAt(t, 0, 0xFFFFFF00u);
  tickAt(t, 0, 0x00000100u);  // 512 ms later, after the 32-bit tick wrapped
  // Modulo 2^32, 0x100 - 0xFFFFFF00 is 0x200 = 512: more than 511, but not more than 512.
  EXPECT_EQ(t.elapsed(0, 511), 1);
  EXPECT_EQ(t.elapsed(0, 512), 0);
}

TEST(TimerSet, ResetAllClearsEveryTimer) {
  TimerSet t;
  for (int i = 0; i < kTimerCount; ++i) tickAt(t, i, 10);
  t.resetAll();
  for (int i = 0; i < kTimerCount; ++i) {
    // The OR is 0 only when all three fields are 0.
    EXPECT_EQ(t.start[i] | t.latest[i] | t.running[i], 0) << i;
  }
}

TEST(KeyStateTable, EveryTransition) {
  struct Case {
    int before;
    bool down;
    int after;
  };
  // Pressed is reached only from idle: a key down again right after released goes to held, so code
  // waiting for pressed misses that second press.
  const Case cases[] = {
      {kKeyIdle, true, kKeyPressed},     {kKeyIdle, false, kKeyIdle},
      {kKeyPressed, true, kKeyHeld},     {kKeyPressed, false, kKeyReleased},
      {kKeyReleased, true, kKeyHeld},    {kKeyReleased, false, kKeyIdle},
      {kKeyHeld, true, kKeyHeld},        {kKeyHeld, false, kKeyReleased},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyInput::next(c.before, c.down), c.after) << c.before << " " << c.down;
  }
}

class KeyPollTest : public HeadlessTest {};

TEST_F(KeyPollTest, FirstPollOfAKeyAlreadyDownReadsPressed) {
  host.pressKey(platform::Key::Escape);
  host.pumpEvents();
  int word = kKeyIdle;
  g_keyInput.poll(platform::Key::Escape, &word);
  EXPECT_EQ(word, kKeyPressed);
}

// No events are pumped between the polls: polling alone advances the word, so a second poll in a
// frame would hide the press from later readers.
TEST_F(KeyPollTest, SecondPollInOneFrameTurnsAPressIntoHeld) {
  host.pressKey(platform::Key::MouseLeft);
  host.pumpEvents();
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  EXPECT_EQ(g_keyLButton, kKeyPressed);
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  EXPECT_EQ(g_keyLButton, kKeyHeld);
}

TEST_F(KeyPollTest, ReleaseAndPressBetweenPollsReadsHeld) {
  host.pressKey(platform::Key::A);
  host.pumpEvents();
  g_keyInput.poll(platform::Key::A, &g_keyA);
  host.releaseKey(platform::Key::A);
  host.pressKey(platform::Key::A);
  // Both edges arrive in one pump, so the poll finds the key down with the word at pressed, and
  // the release leaves no mark.
  host.pumpEvents();
  g_keyInput.poll(platform::Key::A, &g_keyA);
  EXPECT_EQ(g_keyA, kKeyHeld);
}

TEST_F(KeyPollTest, ATapBetweenTwoPollsIsSeenOnceAsAPress) {
  // Pressed and released before the game polls again (a touchpad tap, a synthetic click).
  host.pressKey(platform::Key::MouseLeft);
  host.releaseKey(platform::Key::MouseLeft);
  host.pumpEvents();
  // The key is already up here, so the pressed word below must come from the remembered tap.
  EXPECT_FALSE(host.keyDown(platform::Key::MouseLeft));
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  EXPECT_EQ(g_keyLButton, kKeyPressed);
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  EXPECT_EQ(g_keyLButton, kKeyReleased) << "then released at the next poll";
  g_keyInput.poll(platform::Key::MouseLeft, &g_keyLButton);
  EXPECT_EQ(g_keyLButton, kKeyIdle) << "and the tap is used up";
  // A key held across polls reads as it always did: pressed, held, released.
  host.pressKey(platform::Key::Escape);
  host.pumpEvents();
  for (int expected : {kKeyPressed, kKeyHeld, kKeyHeld}) {
    g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
    EXPECT_EQ(g_keyEscape, expected);
  }
  host.releaseKey(platform::Key::Escape);
  host.pumpEvents();
  g_keyInput.poll(platform::Key::Escape, &g_keyEscape);
  EXPECT_EQ(g_keyEscape, kKeyReleased);
}

TEST_F(KeyPollTest, AnUnpolledWordKeepsItsState) {
  host.pressKey(platform::Key::RightAlt);
  host.pumpEvents();
  g_keyInput.poll(platform::Key::RightAlt, &g_keyDebugGate);
  ASSERT_EQ(g_keyDebugGate, kKeyPressed);
  host.releaseKey(platform::Key::RightAlt);
  host.pumpEvents();
  EXPECT_EQ(g_keyDebugGate, kKeyPressed) << "nobody polled it";
}

}  // namespace
