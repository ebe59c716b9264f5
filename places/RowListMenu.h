// The shape the item menu and the equipment menu share: a panel with a list of five rows and two
// scroll arrows, over the board's last frame. Every frame the menu rebuilds the shared list
// g_menuList for the character whose turn it is, gives the rows the frames of the entries from
// listOffset on, and runs the buttons; a hovered row shows its item's three menu lines. A row
// whose entry is empty is not drawn and takes no press. The right button or Esc held closes the
// menu; listOffset is kept from one opening to the next.
#pragma once

#include "engine/SpriteSet.h"
#include "engine/TimerSet.h"
#include "engine/UiButton.h"

struct MenuListEntry;

constexpr int kMenuRows = 5;
constexpr int kMenuScrollUp = 0;
constexpr int kMenuScrollDown = 1;
constexpr int kMenuFirstRow = 2;
constexpr int kMenuButtons = kMenuFirstRow + kMenuRows;

class RowListMenu {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int leaving = 0;
  int returnSceneId = 0;
  int listCount = 0;   // entries in the list built this frame
  int listOffset = 0;  // list index shown in the first row
  int redrawBackground = 1;
  TimerSet timers;    // timer 1: the 250 ms press feedback
  SpriteSet sprites;  // 0 the panel, 1 the arrows, 2 the rows
  UiButton buttons[kMenuButtons];  // the two arrows, then rows 1-5
  ButtonFeedback feedback;  // hover and click latches, and the press showing

  // The board's call, every frame while the menu is open: (1, 4).
  void update(int entryArgument, int returnSceneId);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void layoutButtons();
  void handleInput();
  void draw();
  void runPanel(int surface);

  // The list entry row r (0-4) shows, empty past the list's end.
  const MenuListEntry& rowEntry(int row) const;

 protected:
  explicit RowListMenu(const char* const (&pictures)[3]);
  virtual ~RowListMenu() = default;
  RowListMenu(const RowListMenu&) = delete;
  RowListMenu& operator=(const RowListMenu&) = delete;

  // Rebuilds g_menuList for the mover and sets listCount.
  virtual void rebuildList() = 0;
  // The menu's own texts over the rows (counts, worn pieces), on the locked surface 8; hovered
  // is the row under the mouse (0-4), or -1.
  virtual void printPanelTexts(int hovered) = 0;
  // A row's action, 250 ms after its press.
  virtual void chooseRow(const MenuListEntry& entry) = 0;

 private:
  void giveRowsTheirFrames();
  const char* const (&pictures_)[3];
};
