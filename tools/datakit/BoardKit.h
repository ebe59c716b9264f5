// The board's pictures for the data kit: the panels, buttons, dice, card icons and thunder, the
// notice pictures the board loads with them, and the 220 animation sheets of the characters.
// (The board pictures of the three terms, the pick map and the maps come with the board map.)
#pragma once

#include <string>
#include <vector>

namespace datakit {

// Frames per facing in every demo sheet; a sheet holds four facings.
constexpr int kDemoSheetFramesPerFacing = 4;
// Size of a sheet frame: the board draws it 33 left of and 120 above the square's anchor, so the
// figure stands on the middle of its square.
constexpr int kSheetFrameWidth = 130;
constexpr int kSheetFrameHeight = 136;

// The name whose placeholder hue is character's colour on the board (1-20): the colour of its
// sheets and of its portraits.
std::string characterColourKey(int character);
// What the demo's pictures call a character: its short name, as its speaker line gives it
// ("伊藤"), for characters 1-20; its full name as its record starts ("森本健司"), for 1-22;
// its fighting style ("刀技"). Empty for any other character.
std::string characterShortName(int character);
std::string characterFullName(int character);
std::string characterStyleName(int character);

// Images 2-25 of the board (all but the board picture and the pick map). Returns the errors, one
// per line, or an empty string.
std::string writeBoardPictures(const std::string& root);
// "Data\08-001\01-01.Zy" to "Data\08-001\20-11.Zy": the sheets of the given animation states
// (all eleven by default) of characters 1-20.
std::string writeCharacterSheets(const std::string& root, const std::vector<int>& states = {});
// Both of the above (tests may ask for fewer sheets).
bool writeBoardKit(const std::string& root, const std::vector<int>& states = {});

// The states the board sets: standing, walking, walking invisible, throwing.
inline const std::vector<int>& boardAnimationStates() {
  static const std::vector<int> states = {1, 3, 4, 10};
  return states;
}

}  // namespace datakit
