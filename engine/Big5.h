// Text encodings: the game's texts are Big5 at run time; the source, the window system and
// the file system speak UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace big5 {

// Converts; characters the target cannot hold become '?'. ok (if given) says whether every
// character converted.
std::string toUtf8(std::string_view big5Text, bool* ok = nullptr);
std::string fromUtf8(std::string_view utf8Text, bool* ok = nullptr);

// A Big5 lead byte: the next byte belongs to the same character (and may be 0x5C or a letter).
inline bool isLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

}  // namespace big5
