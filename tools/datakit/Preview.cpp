/*
 * Renders text or one sprite frame with the engine's own drawing code, without a window, and saves
 * the screen as a PNG. Both entry points pass their drawing as a lambda to a shared wrapper, which
 * installs a headless host, enters the data directory, runs the lambda, presents the frame, writes
 * the picture and undoes the setup. The display, the font, the host and the working directory are
 * process-wide, so two previews must not overlap.
 */
#include "tools/datakit/Preview.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Big5.h"
#include "engine/DataPath.h"
#include "engine/Display.h"
#include "engine/FatalDataError.h"
#include "engine/FontRenderer.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "platform/HeadlessHost.h"
#include "tools/datakit/Placeholder.h"

namespace datakit {

namespace {

// Runs f with a headless screen open and the working directory at root.
template <class F>
std::string withHeadlessScreen(const std::string& root, const std::string& pngPath, F f) {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return "no working directory";
  // Made absolute before the chdir, or a relative name would land under root: from /a, "o.png"
  // becomes /a/o.png.
  const std::string out = (!pngPath.empty() && pngPath[0] == '/') ? pngPath : std::string(cwd) + "/" + pngPath;
  if (chdir(root.c_str()) != 0) return "cannot enter " + root;
  datapath::clearCache();
  platform::HeadlessHost host;
  platform::setHost(&host);
  std::string error;
  try {
    if (!g_display.init()) {
      error = "no screen";
    } else {
      f();
      g_display.present();
      if (!host.writeLastFramePng(out)) error = "cannot write " + out;
    }
  } catch (const FatalDataError& e) {
    error = std::string("cannot open ") + big5::toUtf8(e.what());
  }
  // Reached after success and failure alike. The host is a local object, so its global pointer
  // must be cleared before this function returns.
  g_display.releaseAll();
  platform::setHost(nullptr);
  if (chdir(cwd) != 0) error = "cannot return to " + std::string(cwd);
  return error;
}

}  // namespace

std::string previewText(const std::string& root, const std::vector<std::string>& linesUtf8,
                        const std::string& pngPath) {
  return withHeadlessScreen(root, pngPath, [&] {
    g_font.loadFonts();
    g_display.clearBackBuffer(4, 8, 12);
    int y = 8;
    for (const std::string& line : linesUtf8) {
      g_font.print(8, y, 255, 255, 255, 1, "%s", big5::fromUtf8(line).c_str());
      y += 20;
    }
  });
}

std::string previewSprite(const std::string& file, int frame, const std::string& pngPath) {
  // Read here, before the wrapper runs, so the path counts from the caller's directory; passing
  // "." below then keeps that directory.
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read " + file;
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string why;
  std::unique_ptr<SpriteFile> image = SpriteFile::fromBytes(std::move(bytes), file, &why);
  if (image == nullptr) return file + " is not a usable sprite file: " + why;
  const bool rle = defaultKindOf(file) == SpriteKind::kRle;
  return withHeadlessScreen(".", pngPath, [&] {
    Surface16& back = g_display.backBufferPixels();
    for (int y = 0; y < back.height; ++y) {
      for (int x = 0; x < back.width; ++x) {
        // Tiles are 16 pixels wide: pixel (0, 0) gets 14, 28, 14 and pixel (16, 0) gets 20, 40,
        // 20.
        const int v = ((x / 16 + y / 16) % 2) ? 20 : 14;
        back.row(y)[x] = g_display.packColor(v, v * 2, v);
      }
    }
    g_display.lockBackBuffer();
    if (rle) {
      SpriteSet::drawRle(frame, 0, 0, kSpriteAlpha, image.get(), g_lockedPixels);
    } else {
      SpriteSet::draw(frame, 0, 0, kSpriteAlpha, image.get(), g_lockedPixels);
    }
    g_display.unlockBackBuffer();
  });
}

}  // namespace datakit
