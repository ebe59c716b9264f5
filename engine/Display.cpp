#include "engine/Display.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/FrameShortcuts.h"
#include "engine/PixelKernels.h"

Display g_display;
uint16_t* g_lockedPixels = nullptr;
int g_lockedPitch = 0;

platform::Layout Display::requestedLayout = platform::Layout::Rgb565;

namespace {
bool validSlot(int id) {
  assert(id >= 0 && id < kSurfaceCount);
  return id >= 0 && id < kSurfaceCount;
}
}  // namespace

namespace {

int64_t area(const Rect& r) { return int64_t{r.width()} * r.height(); }

// The rectangle holding both, when it holds no more pixels than the two.
bool together(const Rect& a, const Rect& b, Rect& both) {
  both = Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
  return area(both) <= area(a) + area(b);
}

}  // namespace

void mergeRects(std::vector<Rect>& rects) {
  size_t kept = 0;
  for (size_t i = 0; i < rects.size(); ++i) {
    const Rect r = rects[i];
    if (r.width() <= 0 || r.height() <= 0) continue;
    Rect both;
    size_t k = 0;
    while (k < kept && !together(rects[k], r, both)) ++k;
    if (k == kept) {
      rects[kept++] = r;
      continue;
    }
    rects[k] = both;
    // The one that grew may now go with another kept before.
    for (size_t j = 0; j < kept;) {
      if (j == k || !together(rects[std::min(j, k)], rects[std::max(j, k)], both)) {
        ++j;
        continue;
      }
      const size_t first = std::min(j, k), second = std::max(j, k);
      rects[first] = both;
      std::copy(rects.begin() + static_cast<std::ptrdiff_t>(second + 1),
                rects.begin() + static_cast<std::ptrdiff_t>(kept),
                rects.begin() + static_cast<std::ptrdiff_t>(second));
      --kept;
      k = first;
      j = 0;
    }
  }
  rects.resize(kept);
}

Surface16::Surface16(int w, int h, int pitch)
    : width(w), height(h), pitchBytes(pitch), pixels(static_cast<size_t>(h) * (pitch / 2), 0) {
  touch();
}

void Surface16::touch() {
  static uint64_t lastVersion = 0;
  version = ++lastVersion;
  contentTag = 0;
}

bool Surface16::holdsBlack() const {
  if (blackCheckedVersion_ != version) {
    blackCheckedVersion_ = version;
    holdsBlack_ = false;
    for (int y = 0; y < height && !holdsBlack_; ++y) {
      holdsBlack_ = pixels::anyBlack(row(y), static_cast<size_t>(width));
    }
  }
  return holdsBlack_;
}

Display::Display() { std::fill(std::begin(showsPixelsOf_), std::end(showsPixelsOf_), -1); }

void Surface16::fill(uint16_t value) {
  touch();
  std::fill(pixels.begin(), pixels.end(), value);
}

bool Display::init() {
  if (isOpen()) return true;
  const platform::Layout layout = requestedLayout;
  if (!platform::host().openScreen(g_screenWidth, g_screenHeight, layout, "蒼嶺塾院")) return false;
  pixelFormat = layout == platform::Layout::Rgb565 ? kPixelFormatRgb565 : kPixelFormatRgb555;
  backBuffer = std::make_unique<Surface16>(g_screenWidth, g_screenHeight, kSurfacePitchBytes);
  return true;
}

void Display::present() {
  if (!isOpen()) return;
  settleBackBuffer();
  frameUnseen_ = false;
  // What the next told copy may build on: this frame, when nothing unnoted wrote over it.
  const bool clean = copyTracked_ && locksAfterCopy_ == static_cast<int>(notedAfterCopy_.size());
  presentedSerial_ = clean ? nextChanges_.serial : 0;
  presentedVersion_ = backBuffer->version;
  presentedNoted_.swap(notedAfterCopy_);
  notedAfterCopy_.clear();
  endCopyTracking();
  nextChanges_.told = false;
  platform::host().present(backBuffer->pixels.data(), backBuffer->pitchBytes);
}

uint16_t Display::packColor(int format, int red, int green, int blue) {
  const uint32_t r = static_cast<uint32_t>(red), g = static_cast<uint32_t>(green),
                 b = static_cast<uint32_t>(blue);
  if (format == kPixelFormatRgb555) return static_cast<uint16_t>((r << 10) | (g << 5) | b);
  if (format == kPixelFormatRgb565) return static_cast<uint16_t>((r << 11) | (g << 5) | b);
  return 0;
}

uint16_t Display::packColor(int red, int green, int blue) const {
  return packColor(pixelFormat, red, green, blue);
}

void Display::clearBackBuffer(int red, int green, int blue) {
  if (!isOpen()) return;
  if (pixelFormat != kPixelFormatRgb555 && pixelFormat != kPixelFormatRgb565) return;
  const uint16_t value = packColor(red, green, blue);
  if (g_frameShortcuts) {
    clearPending_ = true;
    pendingClearValue_ = value;
    frameUnseen_ = platform::hasHost() && !platform::host().nextFrameSeen();
    return;
  }
  backBuffer->fill(value);
  notePadding(true, value);
}

void Display::settleBackBuffer() {
  if (!clearPending_) return;
  clearPending_ = false;
  if (backBuffer && !frameUnseen_) {
    backBuffer->fill(pendingClearValue_);
    notePadding(true, pendingClearValue_);
  }
}

// The back buffer's rows past its right edge, which no copy writes, get the fill a copy stood in
// for.
void Display::fillPadding(uint16_t value) {
  const size_t w = static_cast<size_t>(backBuffer->width);
  const size_t pitch = static_cast<size_t>(backBuffer->pitchBytes / 2);
  notePadding(true, value);
  if (pitch <= w) return;
  if (pitch - w == 16) {
    // The display's own row length: sixteen pixels a row, in two stores.
    uint16_t row[16];
    std::fill(std::begin(row), std::end(row), value);
    uint16_t* padding = backBuffer->row(0) + w;
    for (int y = 0; y < backBuffer->height; ++y, padding += pitch) std::memcpy(padding, row, sizeof row);
    return;
  }
  for (int y = 0; y < backBuffer->height; ++y) {
    std::fill(backBuffer->row(y) + w, backBuffer->row(y) + pitch, value);
  }
}

Surface16& Display::backBufferPixels() {
  settleBackBuffer();
  notePadding(false, 0);  // the caller may write anywhere
  endCopyTracking();
  return *backBuffer;
}

void Display::stretchToBackBuffer(const Surface16& source, const Rect& sourceRect,
                                  const Rect& targetRect, bool keyed) {
  if (!isOpen()) return;
  const bool told = nextChanges_.told;
  nextChanges_.told = false;
  endCopyTracking();
  if (frameUnseen_) {
    backBuffer->touch();
    return;
  }
  const Rect whole{0, 0, backBuffer->width, backBuffer->height};
  const bool oneToOne = !keyed && sourceRect == whole && targetRect == whole &&
                        source.width >= whole.right && source.height >= whole.bottom;
  if (told && oneToOne) {
    if (!copyChangesOnly(source)) {
      clearPending_ = false;
      fillPadding(pendingClearValue_);
      stretchBlit(source, sourceRect, *backBuffer, targetRect, keyed);
    }
    copyTracked_ = true;
    return;
  }
  // A straight copy that writes every pixel of the buffer from inside its source leaves
  // nothing of the fill to see.
  const bool covers = !keyed && targetRect.left <= 0 && targetRect.top <= 0 &&
                      targetRect.right >= backBuffer->width &&
                      targetRect.bottom >= backBuffer->height && sourceRect.left >= 0 &&
                      sourceRect.top >= 0 && sourceRect.right <= source.width &&
                      sourceRect.bottom <= source.height && sourceRect.width() > 0 &&
                      sourceRect.height() > 0;
  if (covers) {
    clearPending_ = false;
    fillPadding(pendingClearValue_);
  } else {
    settleBackBuffer();
  }
  stretchBlit(source, sourceRect, *backBuffer, targetRect, keyed);
}

void Display::nextCopyChanges(uint64_t serial, uint64_t since, bool all,
                              const std::vector<Rect>& changed) {
  if (!g_frameShortcuts) return;
  nextChanges_.told = true;
  nextChanges_.serial = serial;
  nextChanges_.since = since;
  nextChanges_.all = all;
  nextChanges_.rects.assign(changed.begin(), changed.end());
}

void Display::noteBackBufferDrawing(const Rect& r) {
  if (copyTracked_) notedAfterCopy_.push_back(r);
}

void Display::endCopyTracking() {
  copyTracked_ = false;
  locksAfterCopy_ = 0;
  notedAfterCopy_.clear();
}

bool Display::copyChangesOnly(const Surface16& source) {
  if (!g_frameShortcuts || nextChanges_.all || presentedSerial_ == 0 ||
      nextChanges_.since != presentedSerial_ || backBuffer->version != presentedVersion_ ||
      !clearPending_) {
    return false;
  }
  // The buffer holds the frame told before, as presented: its fill is covered as before (and its
  // padding, which no copy or drawing since wrote, holds it already when it is the same).
  clearPending_ = false;
  if (!paddingHolds_ || paddingValue_ != pendingClearValue_) fillPadding(pendingClearValue_);
  backBuffer->touch();
  auto copy = [&](const Rect& r) {
    const int left = std::clamp(r.left, 0, backBuffer->width);
    const int right = std::clamp(r.right, left, backBuffer->width);
    const int top = std::clamp(r.top, 0, backBuffer->height);
    const int bottom = std::clamp(r.bottom, top, backBuffer->height);
    if (top < bottom) {
      pixels::copyRows(backBuffer->row(top) + left, static_cast<size_t>(backBuffer->pitchBytes / 2),
                       source.row(top) + left, static_cast<size_t>(source.pitchBytes / 2),
                       static_cast<size_t>(right - left), static_cast<size_t>(bottom - top));
    }
  };
  for (const Rect& r : nextChanges_.rects) copy(r);
  for (const Rect& r : presentedNoted_) copy(r);
  return true;
}

// The lock stack: every lock pushes its surface (null for an empty slot, so that nothing is
// drawn into the surface locked before it), every unlock takes the topmost entry of its
// surface off, and the top entry is what g_lockedPixels and g_lockedPitch publish. A caller's
// own lock therefore comes back when a nested lock (the developer text) ends.
void Display::publishTopLock() {
  Surface16* top = lockStack_.empty() ? nullptr : lockStack_.back();
  g_lockedPixels = top != nullptr ? top->pixels.data() : nullptr;
  g_lockedPitch = top != nullptr ? top->pitchBytes : 0;
}

void Display::pushLock(Surface16* s) {
  ++locksTaken_;
  if (s != nullptr) s->touch();
  lockStack_.push_back(s);
  publishTopLock();
}

void Display::popLock(Surface16* s) {
  if (s != nullptr) s->touch();
  for (auto it = lockStack_.rbegin(); it != lockStack_.rend(); ++it) {
    if (*it == s) {
      lockStack_.erase(std::next(it).base());
      break;
    }
  }
  publishTopLock();
}

void Display::forgetLocks(const Surface16* s) {
  if (s == nullptr) return;
  std::replace(lockStack_.begin(), lockStack_.end(), const_cast<Surface16*>(s),
               static_cast<Surface16*>(nullptr));
  publishTopLock();
}

// A slot that goes away (or takes another surface) shows its own pixels first, and every slot
// that showed them takes its own back.
void Display::forgetSlot(int id) {
  if (!anyHandedOver_) return;
  takeBackFrom(id);
  takeBack(id, false);
  updateHandedOver();
}

void Display::lockBackBuffer() {
  settleBackBuffer();
  notePadding(false, 0);
  if (copyTracked_) ++locksAfterCopy_;
  pushLock(backBuffer.get());
}

void Display::unlockBackBuffer() { popLock(backBuffer.get()); }

void Display::prepareSurface(int id) {
  createSurface(id);
  setColorKey(id);
  clearSurface(id);
}

void Display::createSurface(int id) {
  if (!validSlot(id) || surfaces[id]) return;
  surfaces[id] = std::make_unique<Surface16>(g_screenWidth, g_screenHeight, kSurfacePitchBytes);
}

void Display::setColorKey(int id) {
  // Every surface copy is keyed on black already; nothing to record.
  (void)validSlot(id);
}

void Display::clearSurface(int id) {
  if (!validSlot(id)) return;
  if (anyHandedOver_) {
    takeBackFrom(id);
    takeBack(id, true);
  }
  if (Surface16* s = surfaces[id].get()) s->fill(0);
}

void Display::lockSurface(int id) {
  if (!validSlot(id)) return;
  pushLock(surface(id));
}

void Display::unlockSurface(int id) {
  if (validSlot(id)) popLock(surfaces[id].get());
}

void Display::releaseSurface(int id) {
  if (!validSlot(id) || !surfaces[id]) return;
  forgetSlot(id);
  forgetLocks(surfaces[id].get());
  surfaces[id].reset();
}

Surface16* Display::surface(int id) {
  if (!validSlot(id)) return nullptr;
  // The caller may write: the slot shows its own pixels, and no other slot shows them.
  if (anyHandedOver_) {
    takeBack(id, false);
    takeBackFrom(id);
  }
  return surfaces[id].get();
}

const Surface16* Display::surfaceToRead(int id) {
  if (!validSlot(id)) return nullptr;
  if (anyHandedOver_ && showsPixelsOf_[id] >= 0) return surfaces[showsPixelsOf_[id]].get();
  return surfaces[id].get();
}

void Display::takeBack(int id, bool overwritten) {
  const int from = showsPixelsOf_[id];
  if (from < 0) return;
  showsPixelsOf_[id] = -1;
  Surface16* own = surfaces[id].get();
  const Surface16* shown = surfaces[from].get();
  if (!overwritten && own != nullptr && shown != nullptr) {
    std::copy(shown->pixels.begin(), shown->pixels.end(), own->pixels.begin());
  }
  if (own != nullptr) own->touch();
}

void Display::updateHandedOver() {
  anyHandedOver_ = std::any_of(std::begin(showsPixelsOf_), std::end(showsPixelsOf_),
                               [](int v) { return v >= 0; });
}

void Display::takeBackFrom(int id) {
  for (int other = 0; other < kSurfaceCount; ++other) {
    if (showsPixelsOf_[other] == id) takeBack(other, false);
  }
  updateHandedOver();
}

bool Display::handOver(int sourceId, int targetId) {
  Surface16* source = surfaces[sourceId].get();
  Surface16* target = surfaces[targetId].get();
  if (!g_frameShortcuts || source == nullptr || target == nullptr || source == target) {
    return false;
  }
  if (source->width != target->width || source->height != target->height ||
      source->pitchBytes != target->pitchBytes || source->width < g_screenWidth ||
      source->height < g_screenHeight) {
    return false;
  }
  // Pixels that a lock has published stay where they are.
  for (const Surface16* locked : lockStack_) {
    if (locked == source || locked == target) return false;
  }
  if (source->holdsBlack()) return false;
  // The target's old pixels go to the source, which shows the target's from now on.
  const uint64_t sourceTag = source->contentTag;
  const uint64_t targetTag = target->contentTag;
  std::swap(source->pixels, target->pixels);
  source->touch();
  target->touch();
  source->contentTag = targetTag;
  target->contentTag = sourceTag;
  showsPixelsOf_[sourceId] = targetId;
  anyHandedOver_ = true;
  return true;
}

void Display::bindSurface(int id, std::unique_ptr<Surface16> s) {
  if (!validSlot(id)) return;
  forgetSlot(id);
  forgetLocks(surfaces[id].get());
  surfaces[id] = std::move(s);
}

std::unique_ptr<Surface16> Display::unbindSurface(int id) {
  if (!validSlot(id)) return nullptr;
  forgetSlot(id);
  forgetLocks(surfaces[id].get());
  return std::move(surfaces[id]);
}

void Display::keyedCopy(const Surface16& source, Surface16& target, const Rect& leftOut) {
  const int w = std::min({source.width, target.width, g_screenWidth});
  const int h = std::min({source.height, target.height, g_screenHeight});
  if (w <= 0 || &source == &target) return;
  target.touch();
  // The columns left out, cut to the copy.
  const int left = std::clamp(leftOut.left, 0, w);
  const int right = std::clamp(leftOut.right, left, w);
  // A source known to hold no black is copied as it stands: the key would change nothing.
  void (*const copyRow)(uint16_t*, const uint16_t*, size_t) =
      source.knownWithoutBlack() ? pixels::copy : pixels::keyedCopy;
  for (int y = 0; y < h; ++y) {
    uint16_t* t = target.row(y);
    const uint16_t* s = source.row(y);
    if (y < leftOut.top || y >= leftOut.bottom || left == right) {
      copyRow(t, s, static_cast<size_t>(w));
      continue;
    }
    copyRow(t, s, static_cast<size_t>(left));
    copyRow(t + right, s + right, static_cast<size_t>(w - right));
  }
}

void Display::blitToBackBuffer(int id) {
  const Surface16* s = surfaceToRead(id);
  if (s == nullptr || !isOpen()) return;
  endCopyTracking();
  if (frameUnseen_) {
    backBuffer->touch();
    return;
  }
  if (clearPending_ && s->width >= backBuffer->width && s->height >= backBuffer->height) {
    // The waiting fill and the copy in one pass: the fill shows only where the page is black.
    clearPending_ = false;
    backBuffer->touch();
    const size_t w = static_cast<size_t>(backBuffer->width);
    for (int y = 0; y < backBuffer->height; ++y) {
      pixels::keyedCopyOverFill(backBuffer->row(y), s->row(y), pendingClearValue_, w);
    }
    fillPadding(pendingClearValue_);
    return;
  }
  keyedCopy(*s, backBufferPixels());
}

void Display::blitSurface(int sourceId, int targetId) { blitSurfaceAround(sourceId, targetId, Rect{}); }

void Display::blitSurfaceAround(int sourceId, int targetId, const Rect& leftOut) {
  if (!validSlot(sourceId) || !validSlot(targetId) || sourceId == targetId) return;
  if (!surfaces[sourceId] || !surfaces[targetId]) return;
  if (anyHandedOver_) {
    // Whatever shows the target's pixels takes its own back before they change.
    takeBackFrom(targetId);
    if (showsPixelsOf_[targetId] >= 0) {
      // A source without black overwrites every visible pixel of the target.
      const Surface16* s = surfaceToRead(sourceId);
      const bool whole = !s->holdsBlack() &&
                         s->width >= g_screenWidth && s->height >= g_screenHeight;
      takeBack(targetId, whole);
      updateHandedOver();
    }
  }
  // Only the snapshot is made by handing pixels over: its source (the composed frame) is drawn
  // anew before it changes, while other copies (a background into a frame) are drawn over.
  if (targetId == kSurfaceSnapshot && showsPixelsOf_[sourceId] < 0 && leftOut.width() <= 0 &&
      handOver(sourceId, targetId)) {
    return;
  }
  const Surface16* s = surfaceToRead(sourceId);
  keyedCopy(*s, *surfaces[targetId], leftOut);
}

uint64_t Display::ownPixelsTag(int id) const {
  if (!validSlot(id) || !surfaces[id] || !g_frameShortcuts) return 0;
  return surfaces[id]->contentTag;
}

void Display::tagOwnPixels(int id, uint64_t tag) {
  if (!validSlot(id) || !surfaces[id] || !g_frameShortcuts) return;
  if (showsPixelsOf_[id] >= 0) return;  // it shows another slot's pixels, not its own
  surfaces[id]->contentTag = tag;
}

void Display::restoreAround(int sourceId, int targetId, const Rect& leftOut,
                            const std::vector<Rect>& rects) {
  if (!validSlot(sourceId) || !validSlot(targetId) || sourceId == targetId) return;
  if (!surfaces[sourceId] || !surfaces[targetId]) return;
  if (anyHandedOver_) {
    takeBackFrom(targetId);
    // Its own pixels are what the caller builds on: another slot's shown is dropped uncopied.
    takeBack(targetId, true);
    updateHandedOver();
  }
  const Surface16& s = *surfaceToRead(sourceId);
  Surface16& t = *surfaces[targetId];
  t.touch();
  const int w = std::min({s.width, t.width, g_screenWidth});
  const int h = std::min({s.height, t.height, g_screenHeight});
  const size_t sPitch = static_cast<size_t>(s.pitchBytes / 2), tPitch = static_cast<size_t>(t.pitchBytes / 2);
  auto copy = [&](int left, int right, int top, int bottom) {
    if (left >= right || top >= bottom) return;
    pixels::copyRows(t.row(top) + left, tPitch, s.row(top) + left, sPitch,
                     static_cast<size_t>(right - left), static_cast<size_t>(bottom - top));
  };
  const bool leavesOut = leftOut.left < leftOut.right && leftOut.top < leftOut.bottom;
  for (const Rect& r : rects) {
    const int left = std::clamp(r.left, 0, w);
    const int right = std::clamp(r.right, left, w);
    const int top = std::clamp(r.top, 0, h);
    const int bottom = std::clamp(r.bottom, top, h);
    if (!leavesOut) {
      copy(left, right, top, bottom);
      continue;
    }
    // Above and below the rectangle left out whole; beside it on its rows.
    const int outTop = std::clamp(leftOut.top, top, bottom);
    const int outBottom = std::clamp(leftOut.bottom, outTop, bottom);
    copy(left, right, top, outTop);
    copy(left, std::min(right, leftOut.left), outTop, outBottom);
    copy(std::max(left, leftOut.right), right, outTop, outBottom);
    copy(left, right, outBottom, bottom);
  }
}

void Display::releaseAll() {
  if (!isOpen()) return;
  for (auto& s : surfaces) s.reset();
  std::fill(std::begin(showsPixelsOf_), std::end(showsPixelsOf_), -1);
  anyHandedOver_ = false;
  lockStack_.clear();
  g_lockedPixels = nullptr;
  g_lockedPitch = 0;
  backBuffer.reset();
  notePadding(false, 0);
  nextChanges_.told = false;
  endCopyTracking();
  presentedSerial_ = 0;
  clearPending_ = false;
  frameUnseen_ = false;
  pixelFormat = kPixelFormatOther;
}

void Display::stretchBlit(const Surface16& source, const Rect& sourceRect, Surface16& target,
                          const Rect& targetRect, bool keyed) {
  const int srcW = sourceRect.width();
  const int srcH = sourceRect.height();
  const int dstW = targetRect.width();
  const int dstH = targetRect.height();
  if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
  target.touch();
  const int y0 = std::max(0, -targetRect.top);
  const int y1 = std::min(dstH, target.height - targetRect.top);
  const int x0 = std::max(0, -targetRect.left);
  const int x1 = std::min(dstW, target.width - targetRect.left);
  if (x0 >= x1) return;
  // The target columns as stretches that read consecutive source columns (the whole row when
  // the width does not change, a few long stretches when it changes a little), worked out once
  // per call; a stretch starting at -1 lies outside the source and is left alone.
  struct Stretch {
    int dx0, dx1, sx0;
  };
  static std::vector<Stretch> stretches;  // kept between calls: no allocation in the frame loop
  stretches.clear();
  bool allInside = true;
  if (srcW == dstW && sourceRect.left + x0 >= 0 && sourceRect.left + x1 <= source.width) {
    // The same width, wholly inside the source: one stretch, column for column.
    stretches.push_back({x0, x1, sourceRect.left + x0});
  }
  for (int dx = stretches.empty() ? x0 : x1; dx < x1; ++dx) {
    int sx = sourceRect.left + static_cast<int>(static_cast<int64_t>(dx) * srcW / dstW);
    if (sx < 0 || sx >= source.width) {
      sx = -1;
      allInside = false;
    }
    Stretch* last = stretches.empty() ? nullptr : &stretches.back();
    const bool follows = last != nullptr && ((sx < 0 && last->sx0 < 0) ||
                                             (sx >= 0 && last->sx0 >= 0 &&
                                              sx == last->sx0 + (dx - last->dx0)));
    if (follows) {
      last->dx1 = dx + 1;
    } else {
      stretches.push_back({dx, dx + 1, sx});
    }
  }
  const bool sameSurface = &source == &target;
  int lastSy = -1;
  const uint16_t* lastRow = nullptr;
  for (int dy = y0; dy < y1; ++dy) {
    const int sy = sourceRect.top + static_cast<int>(static_cast<int64_t>(dy) * srcH / dstH);
    if (sy < 0 || sy >= source.height) continue;
    const uint16_t* s = source.row(sy);
    uint16_t* t = target.row(targetRect.top + dy) + targetRect.left;
    // A row that repeats the source row of the one above (a picture stretched taller) is a
    // copy of that row, when nothing of it depended on what the target held.
    if (!keyed && !sameSurface && allInside && sy == lastSy && lastRow != nullptr) {
      pixels::copy(t + x0, lastRow + x0, static_cast<size_t>(x1 - x0));
      continue;
    }
    for (const Stretch& st : stretches) {
      if (st.sx0 < 0) continue;
      const uint16_t* from = s + st.sx0 - st.dx0;
      const size_t n = static_cast<size_t>(st.dx1 - st.dx0);
      if (sameSurface) {
        // The same surface: pixel by pixel, as the plain loop reads them.
        for (int dx = st.dx0; dx < st.dx1; ++dx) {
          if (!keyed || from[dx] != 0) t[dx] = from[dx];
        }
      } else if (keyed) {
        pixels::keyedCopy(t + st.dx0, from + st.dx0, n);
      } else if (n == 1) {
        t[st.dx0] = from[st.dx0];
      } else {
        pixels::copy(t + st.dx0, from + st.dx0, n);
      }
    }
    lastSy = sy;
    lastRow = t;
  }
}
