#include "engine/PreparedFrame.h"

#include <algorithm>

#include "engine/SpriteDraw.h"
#include "engine/SpriteFile.h"

namespace {

// Stretches of fully opaque pixels at least this long are copied; shorter ones stay in the
// blended run around them (blending an opaque pixel writes its colour too).
constexpr uint32_t kMinCopyRun = 16;

bool skipped(PrepareKey::Skip skip, uint8_t idx, bool single) {
  switch (skip) {
    case PrepareKey::Skip::kNone:
      return false;
    case PrepareKey::Skip::kIndex255:
      return idx == 255;
    case PrepareKey::Skip::kIndex0:
      return idx == 0;
    case PrepareKey::Skip::kIndexes0And255:
      return idx == 0 || idx == 255;
    case PrepareKey::Skip::kZeroRunsAnd255s:
      return rleTransparent(RleKey::kZeroRuns, idx, single);
  }
  return false;
}

// Collects the drawn pixels, handed over in raster order, into runs per row.
class RunBuilder {
 public:
  explicit RunBuilder(PreparedFrame& p) : p_(p) {
    p_.rowFirst.assign(static_cast<size_t>(p_.height) + 1, 0);
  }

  void add(int64_t row, int64_t col, uint16_t colour, uint8_t a) {
    continueAt(row, col);
    ++end_;
    p_.colours.push_back(colour);
    if (p_.key.alpha) p_.alpha.push_back(a);
  }

  // n drawn pixels side by side from (row, col): palette indexes idx, opacities a (or none).
  void addSpan(int64_t row, int64_t col, size_t n, const uint16_t* pal, const uint8_t* idx,
               const uint8_t* a) {
    if (n == 0) return;
    continueAt(row, col);
    end_ += static_cast<uint32_t>(n);
    const size_t at = p_.colours.size();
    p_.colours.resize(at + n);
    for (size_t i = 0; i < n; ++i) p_.colours[at + i] = pal[idx[i]];
    if (p_.key.alpha) {
      if (a != nullptr) {
        p_.alpha.insert(p_.alpha.end(), a, a + n);
      } else {
        p_.alpha.resize(p_.alpha.size() + n, 255);
      }
    }
  }

  // n pixels of one colour side by side from (row, col), fully opaque.
  void addRepeated(int64_t row, int64_t col, size_t n, uint16_t colour) {
    if (n == 0) return;
    continueAt(row, col);
    end_ += static_cast<uint32_t>(n);
    p_.colours.resize(p_.colours.size() + n, colour);
    if (p_.key.alpha) p_.alpha.resize(p_.alpha.size() + n, 255);
  }

  void finish() {
    moveTo(p_.height);
    p_.colours.shrink_to_fit();
    p_.alpha.shrink_to_fit();
    p_.runs.shrink_to_fit();
  }

 private:
  // The open run goes on at (row, col), or a new one starts there.
  void continueAt(int64_t row, int64_t col) {
    if (row != row_) moveTo(row);
    if (!open_ || end_ != col) {
      close();
      open_ = true;
      begin_ = end_ = static_cast<uint32_t>(col);
      offset_ = static_cast<uint32_t>(p_.colours.size());
    }
  }

  void moveTo(int64_t row) {
    close();
    for (int64_t r = row_ + 1; r <= row; ++r) {
      p_.rowFirst[static_cast<size_t>(r)] = static_cast<uint32_t>(p_.runs.size());
    }
    row_ = row;
  }

  void push(uint32_t begin, uint32_t end, bool blend) {
    if (begin < end) p_.runs.push_back({begin, end, offset_ + (begin - begin_), blend ? 1u : 0u});
  }

  // Ends the open run, split where long stretches of full opacity can be copied.
  void close() {
    if (!open_) return;
    open_ = false;
    if (!p_.key.alpha) {
      push(begin_, end_, false);
      return;
    }
    const uint8_t* a = p_.alpha.data() + offset_;
    uint32_t pending = begin_;  // start of pixels not yet put in a run
    uint32_t c = begin_;
    while (c < end_) {
      if (a[c - begin_] != 255) {
        ++c;
        continue;
      }
      uint32_t e = c;
      while (e < end_ && a[e - begin_] == 255) ++e;
      if (e - c >= kMinCopyRun) {
        push(pending, c, true);
        push(c, e, false);
        pending = e;
      }
      c = e;
    }
    // What is left blends, unless it is all opaque.
    bool opaque = true;
    for (uint32_t k = pending; k < end_ && opaque; ++k) opaque = a[k - begin_] == 255;
    push(pending, end_, !opaque);
  }

  PreparedFrame& p_;
  int64_t row_ = 0;
  bool open_ = false;
  uint32_t begin_ = 0;
  uint32_t end_ = 0;
  uint32_t offset_ = 0;
};

void findDrawnBounds(PreparedFrame& p) {
  bool any = false;
  for (int r = 0; r < p.height; ++r) {
    const uint32_t first = p.rowFirst[static_cast<size_t>(r)];
    const uint32_t last = p.rowFirst[static_cast<size_t>(r) + 1];
    if (first == last) continue;
    // The runs of a row lie left to right.
    const int left = static_cast<int>(p.runs[first].begin);
    const int right = static_cast<int>(p.runs[last - 1].end);
    if (!any) {
      p.drawnLeft = left;
      p.drawnRight = right;
      p.drawnTop = r;
      any = true;
    }
    p.drawnLeft = std::min(p.drawnLeft, left);
    p.drawnRight = std::max(p.drawnRight, right);
    p.drawnBottom = r + 1;
  }
}

// Within a mask's row, drawn columns of opacity 0 up to this many in a row stay inside the blended
// run around them (blending them leaves the target); longer gaps are left out.
constexpr size_t kMaxMaskGap = 4;
// Stretches of this many drawn columns of opacity 255 or more are copied, not blended.
constexpr size_t kMinMaskCopy = 8;

// The runs of a mask's rows: its drawn columns whose opacity is not 0, in stretches that are
// copied (every drawn column opaque) or blended (with an opacity for every column of the run).
std::unique_ptr<PreparedFrame> buildMask(const SpriteFrame& f, const PrepareKey& key) {
  const int step = key.step;
  if (step < 1 || step > PreparedFrame::kMaxMaskStep || key.rowShift >= step ||
      key.columnPhase >= step) {
    return nullptr;
  }
  auto p = std::make_unique<PreparedFrame>();
  p->key = key;
  p->width = f.info.width;
  p->height = f.info.height;
  p->rowFirst.assign(static_cast<size_t>(p->height) + 1, 0);
  const size_t w = static_cast<size_t>(f.info.width);
  // The opacities of one row's drawn columns, the k-th at column first + k * step.
  std::vector<uint8_t> drawn;
  auto push = [&](size_t first, size_t k0, size_t k1, bool blend) {
    const uint32_t begin = static_cast<uint32_t>(first + k0 * step);
    const uint32_t end = static_cast<uint32_t>(first + (k1 - 1) * step + 1);
    PixelRun run{begin, end, 0, blend ? 1u : 0u};
    if (blend) {
      run.offset = static_cast<uint32_t>(p->alpha.size());
      p->alpha.resize(p->alpha.size() + (end - begin), 0);
      for (size_t k = k0; k < k1; ++k) p->alpha[run.offset + (k - k0) * step] = drawn[k];
    }
    p->runs.push_back(run);
  };
  for (size_t v = 0; v < static_cast<size_t>(p->height); ++v) {
    p->rowFirst[v] = static_cast<uint32_t>(p->runs.size());
    const size_t shift = (v + key.rowShift) % static_cast<size_t>(step);
    const size_t first = key.columnPhase + shift;
    const uint8_t* row = f.pixels + v * w;
    drawn.clear();
    for (size_t u = first; u < w; u += static_cast<size_t>(step)) drawn.push_back(row[u - shift]);
    // Stretches of drawn columns split by gaps of more than kMaxMaskGap zeros, each cut into
    // copied stretches of opacity 255 and the blended rest.
    for (size_t k = 0; k < drawn.size();) {
      if (drawn[k] == 0) {
        ++k;
        continue;
      }
      size_t e = k + 1, zeros = 0;
      for (; e < drawn.size() && zeros <= kMaxMaskGap; ++e) zeros = drawn[e] == 0 ? zeros + 1 : 0;
      e -= zeros;  // the stretch ends at its last opacity that is not 0
      size_t pending = k;
      for (size_t c = k; c < e;) {
        if (drawn[c] != 255) {
          ++c;
          continue;
        }
        size_t o = c;
        while (o < e && drawn[o] == 255) ++o;
        if (o - c >= kMinMaskCopy || (c == pending && o == e)) {
          if (pending < c) push(first, pending, c, true);
          push(first, c, o, step > 2);
          pending = o;
        }
        c = o;
      }
      if (pending < e) push(first, pending, e, true);
      k = e;
    }
  }
  p->rowFirst[static_cast<size_t>(p->height)] = static_cast<uint32_t>(p->runs.size());
  p->runs.shrink_to_fit();
  p->alpha.shrink_to_fit();
  findDrawnBounds(*p);
  return p;
}

}  // namespace

size_t PreparedFrame::bytes() const {
  return sizeof(PreparedFrame) + rowFirst.capacity() * sizeof(uint32_t) +
         runs.capacity() * sizeof(PixelRun) + colours.capacity() * sizeof(uint16_t) +
         alpha.capacity();
}

bool PreparedFrame::worthPreparing(const SpriteFrame& f) { return f.pixelCount() <= kMaxPixels; }

std::unique_ptr<PreparedFrame> PreparedFrame::build(const SpriteFrame& f, const PrepareKey& key) {
  if (key.coding == PrepareKey::Coding::kMask) {
    return f.rawUsable && worthPreparing(f) ? buildMask(f, key) : nullptr;
  }
  const uint16_t* pal = f.palette(key.pixelFormat);
  const bool raw = key.coding == PrepareKey::Coding::kRaw;
  if (pal == nullptr || !worthPreparing(f) || (raw && !f.rawUsable)) return nullptr;
  if (key.alpha && f.alpha == nullptr) return nullptr;
  auto p = std::make_unique<PreparedFrame>();
  p->key = key;
  p->width = f.info.width;
  p->height = f.info.height;
  RunBuilder runs(*p);
  const uint8_t* alpha = key.alpha ? f.alpha : nullptr;
  const int64_t w = f.info.width;
  if (raw) {
    auto drawnAt = [&](const uint8_t* row, const uint8_t* rowAlpha, int64_t c) {
      return (rowAlpha == nullptr || rowAlpha[c] != 0) && !skipped(key.skip, row[c], true);
    };
    // Room for exactly the drawn pixels: a large picture is not held twice while it is prepared.
    size_t count = 0;
    for (int64_t r = 0; r < f.info.height; ++r) {
      const uint8_t* row = f.pixels + r * w;
      const uint8_t* rowAlpha = alpha != nullptr ? alpha + r * w : nullptr;
      for (int64_t c = 0; c < w; ++c) count += drawnAt(row, rowAlpha, c) ? 1 : 0;
    }
    p->colours.reserve(count);
    if (key.alpha) p->alpha.reserve(count);
    for (int64_t r = 0; r < f.info.height; ++r) {
      const uint8_t* row = f.pixels + r * w;
      const uint8_t* rowAlpha = alpha != nullptr ? alpha + r * w : nullptr;
      auto drawn = [&](int64_t c) { return drawnAt(row, rowAlpha, c); };
      // Stretches of drawn pixels, each handed over whole.
      for (int64_t c = 0; c < w;) {
        if (!drawn(c)) {
          ++c;
          continue;
        }
        int64_t e = c + 1;
        while (e < w && drawn(e)) ++e;
        runs.addSpan(r, c, static_cast<size_t>(e - c), pal, row + c,
                     rowAlpha != nullptr ? rowAlpha + c : nullptr);
        c = e;
      }
    }
  } else {
    decodeRle(f, [&](int64_t row, int64_t col, int64_t count, uint8_t idx, bool single) {
      if (skipped(key.skip, idx, single)) return true;
      if (alpha == nullptr) {
        runs.addRepeated(row, col, static_cast<size_t>(count), pal[idx]);
        return true;
      }
      const uint8_t* a = alpha + row * w + col;
      for (int64_t i = 0; i < count; ++i) {
        if (a[i] != 0) runs.add(row, col + i, pal[idx], a[i]);
      }
      return true;
    });
  }
  runs.finish();
  findDrawnBounds(*p);
  return p;
}
