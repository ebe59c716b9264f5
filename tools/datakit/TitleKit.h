// The title scene's pictures: the title picture, the main-menu buttons, the page background,
// the three panels, the players' pictures and the buttons of the mode and options pages.
#pragma once

#include <string>
#include <vector>

namespace datakit {

struct TitlePicture {
  const char* gamePath;
  int frames;
  int width;
  int height;
};

// The twelve files the title loads, in the order of its sprite slots, with the size of their
// frames as the title lays them out.
const std::vector<TitlePicture>& titlePictures();

// Writes them under root/Data. Returns an error message, or an empty string.
std::string writeTitlePictures(const std::string& root);

}  // namespace datakit
