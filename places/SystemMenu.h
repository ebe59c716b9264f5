// The system menu, the fourth of the command bar's menus: the game speed, music and sound
// switches, loading and saving the three slots of the current mode, closing the menu and
// quitting the game. No key closes it, only its own buttons. A save says whether it went
// through; a load closes the menu whatever came of it, and after a good one the board shows the
// loaded game.
#pragma once

#include "places/CommandBarMenu.h"

// The buttons, by index.
constexpr int kSystemSpeed1 = 0;  // 0-2: speed 1-3
constexpr int kSystemMusicOn = 3;
constexpr int kSystemMusicOff = 4;
constexpr int kSystemSoundOn = 5;
constexpr int kSystemSoundOff = 6;
constexpr int kSystemLoad1 = 7;   // 7-9: load slots 1-3
constexpr int kSystemSave1 = 10;  // 10-12: save slots 1-3
constexpr int kSystemClose = 13;
constexpr int kSystemQuit = 14;
constexpr int kSystemButtonCount = 15;

class SystemMenu : public CommandBarMenu {
 public:
  SystemMenu();

  int saveMessageShown = 0;  // the message of savedSlot is printed every frame
  int savedSlot = 0;         // slot 1-3 of the last save
  int saveFailed = 0;        // that save could not be written
  UiButton buttons[kSystemButtonCount];

  void layoutButtons() override;
  // No key closes the system menu.
  void handleInput() override {}
  void runPanel(int surface) override;
  // The action of a button, 250 ms after its press.
  void act(int button);

 protected:
  std::span<UiButton> buttonTable() override { return buttons; }
  void finishFrame() override;
  void forgetShowing() override;
};

extern SystemMenu g_systemMenu;

// What the board redoes once a game was loaded in its frame: the term's board picture when the
// term changed, every character's sheet for its loaded state, the throw and walk at rest, the
// background drawn again, the board's shared timers afresh, and the loaded music switch.
void showLoadedGameOnBoard(int termBefore, int musicBefore);
