// One-pixel lines and rectangle outlines drawn into a numbered surface. Each line locks the
// surface itself, and every line is clipped to the surface.
#pragma once

#include <cstdint>

class LineDrawer {
 public:
  uint16_t color555 = 0;
  uint16_t color565 = 0;

  // Pixels x1 to x2 - 1 of row y; nothing when x2 is not past x1.
  void drawHLine(int y, int x1, int x2, int red, int green, int blue, int surface);
  // Rows y1 to y2 - 1 of column x; nothing when y2 is not past y1.
  void drawVLine(int x, int y1, int y2, int red, int green, int blue, int surface);
  // The verticals at x1 and x2 over y1..y2-1, then the horizontals at y1 and y2 over
  // x1..x2-1: the corner (x2, y2) stays undrawn.
  void drawRect(int x1, int y1, int x2, int y2, int red, int green, int blue, int surface);

 private:
  void setColor(int red, int green, int blue);
  // The colour for the display's pixel format, false in formats that are not drawn.
  bool colorForDisplay(uint16_t& out) const;
};

extern LineDrawer g_lineDrawer;
