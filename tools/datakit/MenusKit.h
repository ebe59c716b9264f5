// The pictures of the command bar's four menus and of the item-use overlay, for the data kit:
// the panels with the captions of the values the menus print over them, the plus buttons, the
// scroll arrows, the rows of every item, weapon and armour, the system menu's buttons, the
// pictures of the usable items and the remote dice's panel and faces. Every caption and button
// says in Traditional Chinese what it is, so that the menus can be played on the demo data.
#pragma once

#include <string>
#include <vector>

namespace datakit {

struct MenuPicture {
  const char* gamePath;
  int frames;
  int width;
  int height;
};

// Every file, with the number and size of its frames.
const std::vector<MenuPicture>& menuPictures();

// Writes them under root/Data. Returns the errors, one per line, or an empty string.
std::string writeMenuPictures(const std::string& root);

}  // namespace datakit
