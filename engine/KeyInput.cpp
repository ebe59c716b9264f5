/*
 * Steps each key's state word from its previous value and the key's present state.
 */
#include "engine/KeyInput.h"

KeyInput g_keyInput;

int g_keyLButton, g_keyRButton, g_keyEscape;
int g_keyLeft, g_keyUp, g_keyRight, g_keyDown;
int g_keyDebugGate;
int g_key0, g_key1, g_key2, g_key3, g_key4, g_key5, g_key6, g_key7, g_key8, g_key9;
int g_keyA, g_keyB, g_keyC, g_keyE, g_keyG, g_keyH, g_keyI, g_keyJ, g_keyK, g_keyL, g_keyM,
    g_keyN, g_keyO, g_keyP, g_keyQ, g_keyR, g_keyS, g_keyT, g_keyU, g_keyV, g_keyW, g_keyX,
    g_keyY, g_keyZ;
int g_keyF1, g_keyF2, g_keyF3, g_keyF4, g_keyF5, g_keyF6;

// Down for three polls, then up for two, gives 1, 3, 3, 2, 0. Only an idle word becomes pressed:
// down straight after released gives held.
int KeyInput::next(int word, bool down) {
  if (down) return word == kKeyIdle ? kKeyPressed : kKeyHeld;
  return (word == kKeyPressed || word == kKeyHeld) ? kKeyReleased : kKeyIdle;
}

void KeyInput::poll(platform::Key key, int* word) {
  const bool down = platform::hasHost() && platform::host().pollKey(key);
  *word = next(*word, down);
}
