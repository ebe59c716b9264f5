// The screen: a 640 x 480 16-bit back buffer and 101 numbered off-screen surfaces in which the
// scenes compose their pages, all in our own memory. Presenting hands the back buffer to the
// platform layer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Host.h"

constexpr int g_screenWidth = 640;
constexpr int g_screenHeight = 480;

enum PixelFormat : int {
  kPixelFormatOther = 0,
  kPixelFormatPalette8 = 1,
  kPixelFormatRgb555 = 2,
  kPixelFormatBgr555 = 3,
  kPixelFormatRgb565 = 4,
  kPixelFormatBgr565 = 5,
  kPixelFormatRgb24 = 6,
  kPixelFormatBgr24 = 7,
  kPixelFormatRgb32 = 8,
  kPixelFormatBgr32 = 9,
};

enum SurfaceId : int {
  kSurfaceMovie = 1,
  kSurfaceBoardBackground = 2,
  kSurfaceBoardFrame = 3,
  kSurfacePage = 7,
  kSurfaceFrame = 8,
  kSurfaceRulesScroll = 9,
  kSurfaceSnapshot = 100,
};
constexpr int kSurfaceCount = 101;

// A rectangle as left, top, right, bottom (right and bottom exclusive).
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

// For copies of the list's rectangles, where a pixel copied twice or a pixel copied that did not
// need it change nothing: leaves out the empty ones and puts two rectangles together as the one
// that holds both while it holds no more pixels than the two (one holding the other, equal ones,
// two nearly the same), until no two go together; the first of two takes their place.
void mergeRects(std::vector<Rect>& rects);

// 16-bit pixels with a row length in bytes that may exceed width * 2.
struct Surface16 {
  int width = 0;
  int height = 0;
  int pitchBytes = 0;
  std::vector<uint16_t> pixels;

  // Changes with every write that goes through the display (a lock, a fill, a copy into it);
  // no two surfaces ever share a value, so (surface, version) names one state of its pixels.
  uint64_t version = 0;
  // A name its writer gave the pixels as they are now; every later write (any touch) clears it,
  // and it goes with the pixels when a slot hands them over.
  uint64_t contentTag = 0;

  Surface16(int w, int h, int pitch);
  void touch();
  // Whether the visible pixels hold black (0) anywhere: worked out once per version.
  bool holdsBlack() const;
  // Whether the pixels as they are now are known to hold no black (without looking).
  bool knownWithoutBlack() const { return blackCheckedVersion_ == version && !holdsBlack_; }
  // For a writer that knows it left no black in the visible pixels: the answer for them as they
  // are now, without looking.
  void noteWithoutBlack() {
    blackCheckedVersion_ = version;
    holdsBlack_ = false;
  }

 private:
  mutable uint64_t blackCheckedVersion_ = 0;
  mutable bool holdsBlack_ = true;

 public:
  uint16_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * (pitchBytes / 2); }
  const uint16_t* row(int y) const {
    return pixels.data() + static_cast<size_t>(y) * (pitchBytes / 2);
  }
  void fill(uint16_t value);
};

// Row length of every surface the display makes: wider than the picture on purpose, so that
// no drawing code can get away with assuming width * 2.
constexpr int kSurfacePitchBytes = 1312;

class Display {
 public:
  Rect workRect{0, 0, g_screenWidth, g_screenHeight};
  int pixelFormat = kPixelFormatOther;
  std::unique_ptr<Surface16> backBuffer;
  std::unique_ptr<Surface16> surfaces[kSurfaceCount];

  // The layout the display asks for at start-up (the headless runner can choose 5-5-5).
  static platform::Layout requestedLayout;

  // Opens the screen (the platform layer hides the system pointer); false when it cannot.
  bool init();
  Display();
  bool isOpen() const { return backBuffer != nullptr; }
  void present();
  // With the frame's shortcuts on, the fill waits until something draws on the back buffer
  // or presents it, and is left out when a straight copy covers the whole buffer first.
  void clearBackBuffer(int red, int green, int blue);
  // The back buffer with every waiting fill done: for code that writes its pixels itself.
  Surface16& backBufferPixels();
  // A stretched copy onto the back buffer (stretchBlit), which may stand in for the waiting
  // fill when it covers the whole buffer.
  void stretchToBackBuffer(const Surface16& source, const Rect& sourceRect, const Rect& targetRect,
                           bool keyed);
  void lockBackBuffer();
  void unlockBackBuffer();
  // With the frame's shortcuts on, a scene that composes whole frames tells the next stretched
  // copy onto the back buffer where its frame (numbered serial) can differ from the one it
  // numbered since: when that frame was the last one presented, copied 1:1 over the whole
  // buffer, and nothing but drawings noted below wrote on the buffer after it, only those
  // rectangles (and the noted drawings of the frame before) are copied again. all: anywhere.
  void nextCopyChanges(uint64_t serial, uint64_t since, bool all, const std::vector<Rect>& changed);
  // A drawing onto the back buffer after the frame's copy (the mouse cursor): where it wrote.
  void noteBackBufferDrawing(const Rect& r);
  // Every lock of a surface or the back buffer counts here: a scene that tells where it drew
  // checks that it told of every lock it took.
  uint64_t locksTaken() const { return locksTaken_; }
  void prepareSurface(int id);
  void createSurface(int id);
  void setColorKey(int id);
  void clearSurface(int id);
  void lockSurface(int id);
  void unlockSurface(int id);
  void releaseSurface(int id);
  void blitToBackBuffer(int id);
  void blitSurface(int sourceId, int targetId);
  // The same copy leaving the rectangle leftOut of the target as it is: for a caller that
  // writes every pixel of it itself before anything reads the target.
  void blitSurfaceAround(int sourceId, int targetId, const Rect& leftOut);
  void releaseAll();
  // With the frame's shortcuts: the name of a slot's own pixels (0 for none), and naming them.
  uint64_t ownPixelsTag(int id) const;
  void tagOwnPixels(int id, uint64_t tag);
  // For a target whose own pixels are known to be the source's (without black) but for the
  // rectangles given: the copy of blitSurfaceAround, made of those rectangles only.
  void restoreAround(int sourceId, int targetId, const Rect& leftOut, const std::vector<Rect>& rects);

  // Packs red, green and blue (meant for 5-bit fields; larger values spill upwards) for the
  // pixel format in use. 0 in formats that are not drawn.
  uint16_t packColor(int red, int green, int blue) const;
  static uint16_t packColor(int format, int red, int green, int blue);

  // The surface in a slot, or null.
  Surface16* surface(int id);
  // The pixels a slot shows, for a copy that only reads them, or null.
  const Surface16* surfaceToRead(int id);
  // Puts a surface of any size into a slot (the movie's picture), replacing what is there.
  void bindSurface(int id, std::unique_ptr<Surface16> s);
  // Takes a slot's surface out without releasing it (the movie player takes its picture back).
  std::unique_ptr<Surface16> unbindSurface(int id);

  // Copies source rectangle to target rectangle with nearest-neighbour stretching
  // (target pixel dx samples source x = left + dx * srcW / dstW), clipped to both surfaces.
  // keyed: black source pixels leave the target unchanged.
  static void stretchBlit(const Surface16& source, const Rect& sourceRect, Surface16& target,
                          const Rect& targetRect, bool keyed);
  // Colour-keyed copy of a whole surface at (0, 0), leaving out the rectangle leftOut.
  static void keyedCopy(const Surface16& source, Surface16& target, const Rect& leftOut = Rect{});

 private:
  void pushLock(Surface16* s);
  void popLock(Surface16* s);
  // A surface that goes away stays on the lock stack as "no target" until its unlock.
  void forgetLocks(const Surface16* s);
  void publishTopLock();
  void settleBackBuffer();
  void fillPadding(uint16_t value);
  // What the back buffer's rows past its right edge hold: a value the last fill wrote there,
  // until something may have written there since (a lock of the buffer).
  void notePadding(bool holds, uint16_t value) {
    paddingHolds_ = holds;
    paddingValue_ = value;
  }
  bool paddingHolds_ = false;
  uint16_t paddingValue_ = 0;
  // A copy of a surface without black into another slot gives that slot the pixels themselves
  // (with the frame's shortcuts on): the source then shows the target's pixels until either
  // is written, and its own are brought back (or found to be overwritten whole) first.
  bool handOver(int sourceId, int targetId);
  // The slot's own pixels are what it shows again: copied back, or, when the caller is about
  // to overwrite every visible pixel, dropped.
  void takeBack(int id, bool overwritten);
  // Every slot that shows this slot's pixels takes its own back (before they change).
  void takeBackFrom(int id);
  void forgetSlot(int id);
  void updateHandedOver();
  int showsPixelsOf_[kSurfaceCount];
  bool anyHandedOver_ = false;
  std::vector<Surface16*> lockStack_;
  bool clearPending_ = false;
  // With the frame's shortcuts on, a frame nobody will see (the headless runner's frames that
  // it neither dumps nor hashes) composes no back buffer: its fill and its copies onto the back
  // buffer are left out, since the next frame's fill hides whatever it would have held.
  bool frameUnseen_ = false;
  uint16_t pendingClearValue_ = 0;
  // The changes told for the next copy, and what the back buffer holds since the last one.
  struct CopyChanges {
    bool told = false;
    uint64_t serial = 0;
    uint64_t since = 0;
    bool all = true;
    std::vector<Rect> rects;
  };
  CopyChanges nextChanges_;
  uint64_t locksTaken_ = 0;
  bool copyTracked_ = false;        // the buffer holds a told frame's 1:1 copy and noted drawings
  int locksAfterCopy_ = 0;          // back-buffer locks since that copy
  std::vector<Rect> notedAfterCopy_;
  uint64_t presentedSerial_ = 0;    // the told frame presented last, with nothing unnoted over it
  uint64_t presentedVersion_ = 0;   // the buffer's version when it was presented
  std::vector<Rect> presentedNoted_;
  // Copies the told rectangles of a whole-screen frame (cut to the buffer) over a buffer that
  // holds the frame told before it as presented: true when it could.
  bool copyChangesOnly(const Surface16& source);
  void endCopyTracking();
};

extern Display g_display;

// The surface locked last: its first pixel and its row length in bytes. Null and 0 when nothing
// is locked.
extern uint16_t* g_lockedPixels;
extern int g_lockedPitch;
