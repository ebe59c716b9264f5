// Key and mouse-button polling: each poll turns the key's up/down state into a state word
// that tells a fresh press from a held key.
#pragma once

#include "platform/Host.h"

enum KeyState : int {
  kKeyIdle = 0,
  kKeyPressed = 1,
  kKeyReleased = 2,
  kKeyHeld = 3,
};

class KeyInput {
 public:
  // Advances *word from the key's state at this poll: down, or tapped since its last poll
  // (a press and release shorter than a frame reads as down for this one poll).
  void poll(platform::Key key, int* word);
  // The state-word transition: the word after a poll that found the key down or up.
  static int next(int word, bool down);
};

extern KeyInput g_keyInput;

// One state word per key; a word changes only when a scene polls it.
extern int g_keyLButton, g_keyRButton, g_keyEscape;
extern int g_keyLeft, g_keyUp, g_keyRight, g_keyDown;
extern int g_keyDebugGate;  // Right Alt
extern int g_key0, g_key1, g_key2, g_key3, g_key4, g_key5, g_key6, g_key7, g_key8, g_key9;
extern int g_keyA, g_keyB, g_keyC, g_keyE, g_keyG, g_keyH, g_keyI, g_keyJ, g_keyK, g_keyL,
    g_keyM, g_keyN, g_keyO, g_keyP, g_keyQ, g_keyR, g_keyS, g_keyT, g_keyU, g_keyV, g_keyW,
    g_keyX, g_keyY, g_keyZ;
extern int g_keyF1, g_keyF2, g_keyF3, g_keyF4, g_keyF5, g_keyF6;
