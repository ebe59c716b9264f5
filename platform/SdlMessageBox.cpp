/*
 * Shows a text with an OK button in a window of its own, drawn from the Unifont bitmap glyphs
 * rather than by the system's message box. The UTF-8 text is decoded to code points, split into
 * lines and measured against the glyphs found, which fixes the box size and the button's place.
 * The picture is painted once in memory and handed to a software renderer, then a blocking event
 * loop shows it until the box is answered. Failing to get glyphs, window, renderer or texture
 * returns false with nothing left open, so the caller can use another way to tell the user.
 */
#include "platform/SdlMessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace platform {

namespace {

constexpr const char* kUnifontHex = "/usr/share/unifont/unifont.hex";
constexpr int kGlyphHeight = 16;
constexpr int kLineHeight = 20;
constexpr int kMargin = 18;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
// Colours are 0xAARRGGBB, the layout of the ARGB8888 texture the canvas is copied into.
constexpr uint32_t kBackground = 0xFFE8E8E8u;
constexpr uint32_t kInk = 0xFF101010u;
constexpr uint32_t kButtonFace = 0xFFD0D0D0u;
constexpr uint32_t kButtonEdge = 0xFF606060u;

struct Glyph {
  int width = 8;
  std::array<uint16_t, kGlyphHeight> rows{};  // bit 15 is the leftmost pixel
};

// The code points of a UTF-8 text; bytes that are not UTF-8 become U+FFFD.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow; -1 marks one that cannot start a character. E4 BD
    // A0 gives extra = 2 and cp = 4, then 0x13D, then 0x4F60.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // A bad sequence skips one byte only, so a good character after it survives: C3 41 gives
    // U+FFFD, then 'A'.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

// The glyphs of the wanted code points from the unifont hex file ("XXXX:" and 32 or 64 hex
// digits a line). Empty when the file cannot be read.
std::map<char32_t, Glyph> readGlyphs(const std::set<char32_t>& wanted) {
  std::map<char32_t, Glyph> glyphs;
  std::ifstream in(kUnifontHex);
  std::string line;
  // Reading stops once every wanted glyph is found; a single character the font lacks makes it run
  // to the end of the file.
  while (in && glyphs.size() < wanted.size() && std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 6) continue;
    const char32_t cp = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    if (wanted.count(cp) == 0) continue;
    const std::string bits = line.substr(colon + 1);
    if (bits.size() != 32 && bits.size() != 64) continue;
    Glyph g;
    g.width = bits.size() == 32 ? 8 : 16;
    const size_t digits = bits.size() / kGlyphHeight;
    for (int y = 0; y < kGlyphHeight; ++y) {
      const auto row = static_cast<uint16_t>(std::stoul(bits.substr(y * digits, digits), nullptr, 16));
      // Narrow rows move to the high byte so that both widths start at bit 15: 0x18 becomes
      // 0x1800.
      g.rows[static_cast<size_t>(y)] = g.width == 8 ? static_cast<uint16_t>(row << 8) : row;
    }
    glyphs.emplace(cp, g);
  }
  return glyphs;
}

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, kBackground) {}
  // Clips to the canvas, so text or boxes reaching past an edge are cut off instead of writing
  // outside px_.
  void fill(int x, int y, int w, int h, uint32_t c) {
    for (int yy = std::max(0, y); yy < std::min(h_, y + h); ++yy) {
      for (int xx = std::max(0, x); xx < std::min(w_, x + w); ++xx) px_[static_cast<size_t>(yy) * w_ + xx] = c;
    }
  }
  // Returns the width drawn. A character without a glyph leaves a gap of 8 pixels.
  int text(const std::vector<char32_t>& line, int x, int y, const std::map<char32_t, Glyph>& glyphs) {
    int pen = x;
    for (char32_t cp : line) {
      auto it = glyphs.find(cp);
      if (it == glyphs.end()) {
        pen += 8;
        continue;
      }
      const Glyph& g = it->second;
      for (int gy = 0; gy < kGlyphHeight; ++gy) {
        for (int gx = 0; gx < g.width; ++gx) {
          if ((g.rows[static_cast<size_t>(gy)] >> (15 - gx)) & 1) fill(pen + gx, y + gy, 1, 1, kInk);
        }
      }
      pen += g.width;
    }
    return pen - x;
  }
  const uint32_t* pixels() const { return px_.data(); }

 private:
  int w_, h_;
  std::vector<uint32_t> px_;
};

// Must advance exactly as Canvas::text does, 8 for a missing glyph included, or the box width and
// the centred label go wrong.
int lineWidth(const std::vector<char32_t>& line, const std::map<char32_t, Glyph>& glyphs) {
  int w = 0;
  for (char32_t cp : line) {
    auto it = glyphs.find(cp);
    w += it == glyphs.end() ? 8 : it->second.width;
  }
  return w;
}

}  // namespace

bool showUnifontMessageBox(const std::string& captionUtf8, const std::string& textUtf8,
                           SDL_Window* owner) {
  // Each trailing line feed would otherwise add an empty row to the box.
  std::string text = textUtf8;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::vector<std::vector<char32_t>> lines(1);
  for (char32_t cp : codePoints(text)) {
    if (cp == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(cp);
    }
  }
  const std::vector<char32_t> ok = codePoints("OK");
  // The button's label needs its glyphs too, even when the text itself has neither letter.
  std::set<char32_t> wanted(ok.begin(), ok.end());
  for (const auto& l : lines) wanted.insert(l.begin(), l.end());
  const std::map<char32_t, Glyph> glyphs = readGlyphs(wanted);
  if (glyphs.empty()) return false;

  int textWidth = 0;
  for (const auto& l : lines) textWidth = std::max(textWidth, lineWidth(l, glyphs));
  // Two lines, the wider 100 pixels, give width max(136, 220) = 220 and height 18 + 40 + 18 + 26 +
  // 18 = 120, with the button at x = 70, y = 76.
  const int width = std::max(textWidth + 2 * kMargin, 220);
  const int textHeight = static_cast<int>(lines.size()) * kLineHeight;
  const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;
  const SDL_Rect button{(width - kButtonWidth) / 2, kMargin + textHeight + kMargin, kButtonWidth,
                        kButtonHeight};

  SDL_Window* box = SDL_CreateWindow(captionUtf8.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
  if (box == nullptr) return false;
  if (owner != nullptr) SDL_SetWindowModalFor(box, owner);
  SDL_Renderer* renderer = SDL_CreateRenderer(box, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture = renderer == nullptr ? nullptr
                                             : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                 SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) {
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(box);
    return false;
  }
  Canvas canvas(width, height);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The 2 centres a 16-pixel glyph in its 20-pixel line.
    canvas.text(lines[i], kMargin, kMargin + static_cast<int>(i) * kLineHeight + 2, glyphs);
  }
  canvas.fill(button.x, button.y, button.w, button.h, kButtonEdge);
  // Inset by one pixel, the face leaves the edge colour showing as a border.
  canvas.fill(button.x + 1, button.y + 1, button.w - 2, button.h - 2, kButtonFace);
  canvas.text(ok, button.x + (button.w - lineWidth(ok, glyphs)) / 2, button.y + (button.h - kGlyphHeight) / 2,
              glyphs);
  SDL_UpdateTexture(texture, nullptr, canvas.pixels(), width * 4);

  // SdlHost hides the cursor when it opens the screen; the box needs it for the button and puts
  // the earlier state back at the end.
  const int cursorShown = SDL_ShowCursor(SDL_QUERY);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_RaiseWindow(box);
  const Uint32 boxId = SDL_GetWindowID(box);
  bool quitAsked = false;
  // Drawing again after each event repairs the box when it was covered. Events for other windows
  // are taken from the queue here and dropped.
  for (bool done = false; !done;) {
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event e;
    if (SDL_WaitEvent(&e) == 0) break;
    switch (e.type) {
      case SDL_QUIT:
        quitAsked = true;
        done = true;
        break;
      case SDL_WINDOWEVENT:
        done = e.window.windowID == boxId && e.window.event == SDL_WINDOWEVENT_CLOSE;
        break;
      case SDL_MOUSEBUTTONUP: {
        const SDL_Point p{e.button.x, e.button.y};
        // Window coordinates match canvas pixels one to one, so the button's rectangle can be
        // tested directly.
        done = e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT &&
               SDL_PointInRect(&p, &button);
        break;
      }
      case SDL_KEYDOWN:
        done = e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER ||
               e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_SPACE;
        break;
      default:
        break;
    }
  }
  SDL_ShowCursor(cursorShown);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(box);
  // The loop has consumed the quit request, so it is queued again for SdlHost::pumpEvents to turn
  // into a Close event.
  if (quitAsked) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  return true;
}

}  // namespace platform
