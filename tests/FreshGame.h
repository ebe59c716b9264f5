// startFreshGame() puts everything a test can touch back as a new run of the program finds it:
// the character records, the game-progress globals, the item table, the board's squares, view
// and camera, every scene (board, title, movies, battle, events, shop, conversations, reward
// box, exam introductions, item use, the four command-bar menus, the two endings) with its
// between-frame state, the settings, the shared timers, the key words, the random state, the
// shell's loop, the display, cursor, sound slots, music and movie player, and the scene manager.
// Every test that touches game state starts with it (HeadlessTest calls it), so the suite passes
// in one process in any order.
#pragma once

void startFreshGame();
