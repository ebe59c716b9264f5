/*
 * Converts between Big5 and UTF-8 through iconv, with one loop serving both directions. A sequence
 * that iconv refuses becomes one '?', clears ok, and the loop goes on behind it. If the converter
 * cannot be opened, the input comes back unchanged with ok false.
 */
#include "engine/Big5.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace big5 {

namespace {

std::string convert(const char* to, const char* from, std::string_view in, bool* ok) {
  if (ok != nullptr) *ok = true;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (ok != nullptr) *ok = false;
    return std::string(in);
  }
  std::string out;
  std::vector<char> buf(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  while (srcLeft > 0) {
    char* dst = buf.data();
    size_t dstLeft = buf.size();
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf.data(), static_cast<size_t>(dst - buf.data()));
    if (r == static_cast<size_t>(-1)) {
      // The output so far is already appended and src has moved on, so the next pass resumes with
      // an empty buffer.
      if (errno == E2BIG) continue;
      // An invalid or unconvertible sequence: skip one character's worth and mark it.
      if (ok != nullptr) *ok = false;
      out.push_back('?');
      size_t skip = 1;
      if (std::string_view(from) == "UTF-8") {
        unsigned char c = static_cast<unsigned char>(*src);
        // The first byte gives the length: 0xE5 skips three bytes, so one character leaves one
        // '?'.
        skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      } else if (isLeadByte(static_cast<unsigned char>(*src)) && srcLeft >= 2) {
        skip = 2;
      }
      // Keeps a cut-off last character from wrapping the unsigned srcLeft.
      skip = std::min(skip, srcLeft);
      src += skip;
      srcLeft -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string toUtf8(std::string_view big5Text, bool* ok) {
  return convert("UTF-8", "BIG5", big5Text, ok);
}

std::string fromUtf8(std::string_view utf8Text, bool* ok) {
  return convert("BIG5", "UTF-8", utf8Text, ok);
}

}  // namespace big5
