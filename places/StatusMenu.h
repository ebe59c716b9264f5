// The status menu, the first of the command bar's menus: the record of the character whose
// turn it is, and four plus buttons that spend its ability points on attack, intelligence,
// speed and strength. It draws over the board's last frame while BoardScene::openMenu is
// kBoardMenuStatus, and closes when the player holds the right button or Esc. The plus buttons
// need no timer: they act in the frame of the press.
#pragma once

#include "places/CommandBarMenu.h"

constexpr int kStatusPlusButtons = 4;

class StatusMenu : public CommandBarMenu {
 public:
  StatusMenu();

  UiButton buttons[kStatusPlusButtons];

  void layoutButtons() override;
  void runPanel(int surface) override;

 protected:
  std::span<UiButton> buttonTable() override { return buttons; }
};

extern StatusMenu g_statusMenu;
