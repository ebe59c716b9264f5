// Sprite files (".Zn" raw pixels, ".Zy" run-length pixels) and the sprite sets that load them
// and draw their frames into the locked surface.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

enum SpriteMode : int { kSpriteKeyed = 0, kSpriteAlpha = 1 };
enum SpriteScale : int {
  kScaleNone = 0,
  kScaleDoubleWidth = 1,
  kScaleDoubleHeight = 2,
  kScaleDouble = 3,
};
constexpr int kSpriteSlotCount = 30;

// What a frame's header says, once checked against the file.
struct SpriteFrameInfo {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  bool hasAlpha = false;
};

// A whole sprite file in memory, its frames indexed and checked when it was read.
class SpriteFile;
struct Rect;

struct SpriteSlot {
  std::unique_ptr<SpriteFile> image;
};

class SpriteSet {
 public:
  SpriteSlot slots[kSpriteSlotCount];

  SpriteSet();
  ~SpriteSet();
  SpriteSet(const SpriteSet&) = delete;
  SpriteSet& operator=(const SpriteSet&) = delete;

  // Reads a file (a game path, Big5) into a slot, freeing what the slot held. A file that is
  // missing or holds nothing ends the program through the error box; a damaged one is named on
  // stderr: without a usable first frame the slot stays empty, frames cut off are dropped, and
  // frames whose size does not match their pixel data are kept but do not draw whole.
  void load(int slot, const char* path);
  // The same for a picture a screen cannot do without: a damaged file (a frame cut off or not
  // whole) ends the program through the error box, as a missing one does.
  void loadRequired(int slot, const char* path);
  void unload(int slot);
  void unloadAll();
  // The slot's image, or null.
  const SpriteFile* image(int slot) const;

  static int frameCount(const SpriteFile* image);
  // The header of a frame (clamped like the blitters do), or null for no image.
  static const SpriteFrameInfo* frameInfo(const SpriteFile* image, int frame);

  // The blitters draw into pixels, a 640 x 480 surface whose row length is g_lockedPitch.
  static void draw(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels);
  static void drawPart(int frame, int x, int y, int mode, int left, int top, int width, int height,
                       const SpriteFile* image, uint16_t* pixels);
  static void drawScrolled(int frame, int srcX, int srcY, int mode, int step,
                           const SpriteFile* image, uint16_t* pixels);
  static void drawThroughMask(int frame, int srcX, int srcY, int step, const SpriteFile* image,
                              int maskFrame, int maskX, int maskY, const SpriteFile* maskImage,
                              uint16_t* pixels);
  // The same, drawing only the screen pixels within the rectangle (the rest are left): where the
  // target already shows the frame's window, blending it over itself changes nothing, so that
  // only the places drawn over since need it.
  static void drawThroughMask(int frame, int srcX, int srcY, int step, const SpriteFile* image,
                              int maskFrame, int maskX, int maskY, const SpriteFile* maskImage,
                              uint16_t* pixels, const Rect& within);
  static void drawRle(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels);
  static void drawRleZeroKey(int frame, int x, int y, int mode, const SpriteFile* image,
                             uint16_t* pixels);
  static void drawRleScaled(int frame, int x, int y, int mode, int scale, const SpriteFile* image,
                            uint16_t* pixels);
};
