// The drawing rules written as the plain loops that say them, one pixel at a time: the sprite
// blitters, text, and the copies between surfaces. The fast drawing of the game must give
// exactly their pixels (the tests compare the two on random pictures, in both pixel layouts and
// at every clip); the rare cases the fast code leaves alone (a scrolled window blended on every
// step-th column) are drawn by them.
#pragma once

#include <cstdint>

class SpriteFile;
class FontRenderer;
struct Surface16;
struct Rect;

namespace reference {

// The blitters of the sprite set, with its arguments.
void draw(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels);
void drawPart(int frame, int x, int y, int mode, int left, int top, int width, int height,
              const SpriteFile* image, uint16_t* pixels);
void drawScrolled(int frame, int srcX, int srcY, int mode, int step, const SpriteFile* image,
                  uint16_t* pixels);
// Only the screen pixels within the rectangle, when one is given.
void drawThroughMask(int frame, int srcX, int srcY, int step, const SpriteFile* image,
                     int maskFrame, int maskX, int maskY, const SpriteFile* maskImage,
                     uint16_t* pixels, const Rect* within = nullptr);
void drawRle(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels);
void drawRleZeroKey(int frame, int x, int y, int mode, const SpriteFile* image, uint16_t* pixels);
void drawRleScaled(int frame, int x, int y, int mode, int scale, const SpriteFile* image,
                   uint16_t* pixels);

// A formatted text in the font's colour and shadow flag, into a 640 x 480 surface.
void drawText(const FontRenderer& font, uint16_t* pixels, int pitchBytes, int pixelFormat, int x,
              int y, const char* text);

// The copies of the display.
void keyedCopy(const Surface16& source, Surface16& target);
void stretchBlit(const Surface16& source, const Rect& sourceRect, Surface16& target,
                 const Rect& targetRect, bool keyed);

}  // namespace reference
