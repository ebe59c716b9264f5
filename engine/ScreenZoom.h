// The opening and closing zoom of the full-screen scenes: one shared rectangle size, grown from
// the middle of the screen to full size when a scene opens and shrunk again when it closes,
// with the page stretched into it.
#pragma once

// 640 x 480 means an opening is complete, 0 x 0 a closing.
class ScreenZoom {
 public:
  int width = 0;
  int height = 0;

  // One step of the opening: 4 x 3 larger (each side capped at the screen), then the source
  // rectangle of the surface stretched into the zoom rectangle of the back buffer.
  void zoomInStep(int left, int top, int right, int bottom, int sourceSurface);
  // One step of the closing: 4 x 3 smaller (floored at 0), then the same stretch.
  void zoomOutStep(int left, int top, int right, int bottom, int sourceSurface);
  // Scaled copy (nearest neighbour, no colour key) of the source rectangle into the back-buffer
  // rectangle from (x, y) of size width x height, clipped to the screen.
  static void stretchToBackBuffer(int x, int y, int width, int height, int left, int top,
                                  int right, int bottom, int sourceSurface);

  // The zoom keys of a full-screen scene, with the scene's own skip flag. Opening: the left
  // button held grows the zoom by 8 x 6 more this frame; right button or Escape pressed sets
  // skipZoom, which grows it 8 x 6 every frame until it is full and then clears. Closing: the
  // same with 10 x 10 less, down to 0 x 0.
  void handleOpeningKeys(int& skipZoom);
  void handleClosingKeys(int& skipZoom);

  bool openingComplete() const;
  bool closingComplete() const;

 private:
  void grow(int dw, int dh);
  void shrink(int dw, int dh);
  void present(int ox, int oy, int left, int top, int right, int bottom, int sourceSurface) const;
};

extern ScreenZoom g_screenZoom;
