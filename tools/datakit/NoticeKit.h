// The pictures that the board's notices and the places share, for the data kit: the portraits
// of the characters, the two text boxes, the continue icon (with the place events' yes and no
// buttons in the same sheet) and the unrolling scroll of the term-start notice and the rules
// scroll.
#pragma once

#include <string>
#include <vector>

namespace datakit {

// "Data\07-001\NN-001.Zn": four poses of one size, drawn at y 320 or 321 above the bottom.
constexpr int kPortraitFrames = 4;
constexpr int kPortraitWidth = 140;
constexpr int kPortraitHeight = 159;
// "Data\07-001\010.Zn" (speaker on the left) and "011.Zn" (on the right), drawn at y 296.
constexpr int kTextBoxWidth = 640;
constexpr int kTextBoxHeight = 184;
// "Data\04-001\D-001.Zn": frames 1-4 the continue icon, 7-9 the "no" button and 10-12 the
// "yes" button (normal, hover, pressed).
constexpr int kContinueIconFrames = 4;
constexpr int kButtonSheetFrames = 12;
constexpr int kButtonSize = 26;
// "Data\06-000\A-001.Zn": the scroll unrolling over 28 full-screen frames; the last one is open.
constexpr int kScrollFrames = 28;

// The portraits of the given characters (1-20 when none are given), each in the character's
// board colour with its name. The writers return the errors, one per line, or "".
std::string writePortraits(const std::string& root, const std::vector<int>& characters = {});
std::string writeTextBoxes(const std::string& root);
std::string writeContinueIcon(const std::string& root);
std::string writeScrollAnimation(const std::string& root);
// All of the above.
bool writeNoticeKit(const std::string& root);

}  // namespace datakit
