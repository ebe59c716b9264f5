/*
 * Draws test-card pictures in memory, encodes them as MJPEG beside a PCM tone and muxes both into
 * an AVI file. writeMovie drives the work: it opens the encoders on a shared Muxer, writes the
 * header, then for each picture number has drawPicture repaint one Canvas, converts that to YUV
 * and encodes it, followed by the stretch of sound that belongs to it. Encoders must be open
 * before the header, and drained before the trailer. Failures travel back as text in Muxer's error
 * and then in the caller's why. writeCorruptMovie builds on a finished file, overwriting its
 * picture data in place.
 */
#include "tools/datakit/MovieWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "tools/datakit/FontBuilder.h"
#include "tools/datakit/Unifont.h"

#include "platform/MovieFfmpeg.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace datakit {

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// An RGB picture to draw the movie's frames on.
class Canvas {
 public:
  // Pixels are packed R, G, B with no padding between rows, so a row is w * 3 bytes; writeMovie
  // passes that same pitch to the scaler.
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 3) {}
  int width() const { return w_; }
  int height() const { return h_; }
  const uint8_t* data() const { return px_.data(); }
  void set(int x, int y, Rgb c) {
    // Clipping here lets shapes, text and outlines run over the border without checks of their
    // own.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  // x1 and y1 are exclusive, so a rectangle with x1 <= x0 draws nothing.
  void fillRect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) set(x, y, c);
    }
  }
  void fillCircle(int cx, int cy, int radius, Rgb c) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
      for (int x = cx - radius; x <= cx + radius; ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) set(x, y, c);
      }
    }
  }
  // Text with a dark outline, so it reads over any background.
  void text(const std::string& utf8, int x, int y, int scale, Rgb c) {
    // The outline is the text drawn nine times, shifted by up to one pixel each way; the coloured
    // text has to come last, to cover the middle.
    const Rgb shadow{16, 16, 24};
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        drawUnifontText(utf8, x + dx, y + dy, scale, [&](int px, int py) { set(px, py, shadow); });
      }
    }
    drawUnifontText(utf8, x, y, scale, [&](int px, int py) { set(px, py, c); });
  }
  // Runs the drawing routine with a plot function that does nothing, just for the width it
  // returns, so measuring and drawing agree.
  int textWidth(const std::string& utf8, int scale) {
    return drawUnifontText(utf8, 0, 0, scale, [](int, int) {});
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

// Picture n of a movie: a sky gradient, a circle crossing the picture, a square bouncing, the
// label, the picture's number and a progress bar along the bottom.
void drawPicture(Canvas& c, const MovieSpec& spec, int n) {
  const int w = c.width(), h = c.height();
  for (int y = 0; y < h; ++y) {
    // t runs from 0 on the top row to 255 on the bottom one, so the colour goes from (24, 40, 110)
    // to (66, 125, 195) and stays within a byte.
    const int t = y * 255 / std::max(1, h - 1);
    const Rgb sky{static_cast<uint8_t>(24 + t / 6), static_cast<uint8_t>(40 + t / 3),
                  static_cast<uint8_t>(110 + t / 3)};
    c.fillRect(0, y, w, y + 1, sky);
  }
  // Runs from 0 on the first picture to 1 on the last; the max keeps a one-picture movie from
  // dividing by zero. The circle goes left to right over two sine waves, the square right to left
  // in three bounces. At 320 x 192 the unit is 24, so the circle's centre moves from x 24 to 296
  // and the square's left edge from 272 to 24.
  const double phase = static_cast<double>(n) / std::max(1, spec.frames - 1);
  const int unit = std::max(4, std::min(w, h) / 8);
  const int cx = static_cast<int>(unit + phase * (w - 2 * unit));
  const int cy = static_cast<int>(h * 0.55 + std::sin(phase * 6.28318 * 2) * h * 0.2);
  c.fillCircle(cx, cy, unit, Rgb{230, 80, 50});
  const int sx = static_cast<int>(w - unit * 2 - phase * (w - unit * 3));
  const int bounce = static_cast<int>(std::fabs(std::sin(phase * 6.28318 * 1.5)) * (h * 0.4));
  const int sy = h - unit * 2 - bounce - h / 10;
  c.fillRect(sx, sy, sx + unit, sy + unit, Rgb{250, 210, 60});
  const int scale = w >= 240 ? 2 : 1;
  const int labelW = c.textWidth(spec.label, scale);
  c.text(spec.label, (w - labelW) / 2, h / 12, scale, Rgb{255, 255, 255});
  const std::string number = std::to_string(n + 1) + "/" + std::to_string(spec.frames);
  c.text(number, w - c.textWidth(number, 1) - 4, h / 12 + 16 * scale + 2, 1, Rgb{200, 230, 255});
  const int barH = std::max(2, h / 24);
  c.fillRect(0, h - barH, w, h, Rgb{40, 40, 60});
  // Counts the current picture as done, so the bar is full on the last one: with 60 pictures and a
  // width of 320 it grows from 5 pixels to 320.
  c.fillRect(0, h - barH, (n + 1) * w / std::max(1, spec.frames), h, Rgb{120, 255, 120});
}

// Freeing the context does not close its file, so the file is closed first. pb is still null when
// an error comes before avio_open.
struct OutputCloser {
  void operator()(AVFormatContext* oc) const {
    if (oc->pb != nullptr) avio_closep(&oc->pb);
    avformat_free_context(oc);
  }
};
using namespace platform::ffmpeg;

class Muxer {
 public:
  std::unique_ptr<AVFormatContext, OutputCloser> out;
  PacketPtr packet{av_packet_alloc()};
  std::string error;

  // Sends one frame (null: the end) through the encoder into the file.
  bool encode(AVCodecContext* ctx, AVStream* stream, const AVFrame* frame) {
    // One frame may yield no packet or several, so packets are taken until the encoder wants more
    // input (EAGAIN) or, after the null frame, has run dry (EOF). Both count as success.
    int r = avcodec_send_frame(ctx, frame);
    if (r < 0) return fail("encode", r);
    while ((r = avcodec_receive_packet(ctx, packet.get())) == 0) {
      // The muxer may replace the stream's time base when the header is written, so timestamps are
      // converted from the encoder's units for each packet.
      av_packet_rescale_ts(packet.get(), ctx->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This call takes over the packet's data and leaves the packet blank, which is why one
      // packet serves the whole movie.
      r = av_interleaved_write_frame(out.get(), packet.get());
      if (r < 0) return fail("write", r);
    }
    return r == AVERROR(EAGAIN) || r == AVERROR_EOF || fail("encode", r);
  }
  bool fail(const char* what, int code) {
    error = std::string(what) + ": " + errorText(code);
    return false;
  }
};

CodecPtr openEncoder(AVCodecID id, Muxer& mux, AVStream** stream, auto setUp) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (codec == nullptr) {
    mux.error = std::string("no encoder for ") + avcodec_get_name(id);
    return nullptr;
  }
  *stream = avformat_new_stream(mux.out.get(), nullptr);
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (*stream == nullptr || !ctx) {
    mux.error = "out of memory";
    return nullptr;
  }
  // Size, rate and formats must be set before avcodec_open2, as must the global header flag. The
  // stream's parameters are copied only afterwards, because opening can fill in more of them.
  setUp(ctx.get());
  if (mux.out->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int r = avcodec_open2(ctx.get(), codec, nullptr);
  if (r >= 0) r = avcodec_parameters_from_context((*stream)->codecpar, ctx.get());
  if (r < 0) {
    mux.fail(codec->name, r);
    return nullptr;
  }
  (*stream)->time_base = ctx->time_base;
  return ctx;
}

}  // namespace

bool writeMovie(const std::string& filePath, const MovieSpec& spec, std::string* why) {
  auto failed = [&](const std::string& e) {
    if (why != nullptr) *why = e;
    return false;
  };
  if (spec.width <= 0 || spec.height <= 0 || spec.fps <= 0 || spec.frames <= 0) {
    return failed("bad movie size");
  }
  std::error_code ec;
  const std::filesystem::path p(filePath);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);

  Muxer mux;
  AVFormatContext* raw = nullptr;
  int r = avformat_alloc_output_context2(&raw, nullptr, "avi", filePath.c_str());
  if (r < 0 || raw == nullptr || !mux.packet) return failed("no AVI muxer: " + errorText(r));
  // From here mux owns the context, so each early return below also closes and frees it.
  mux.out.reset(raw);

  AVStream* videoStream = nullptr;
  CodecPtr video;
  // The picture stream is created first and so becomes stream 0. Its chunks are then named "00dc",
  // the name writeCorruptMovie looks for.
  if (spec.pictures) {
    video = openEncoder(AV_CODEC_ID_MJPEG, mux, &videoStream, [&](AVCodecContext* c) {
      c->width = spec.width;
      c->height = spec.height;
      // One tick is one picture, so a picture's number serves as its timestamp.
      c->time_base = AVRational{1, spec.fps};
      c->framerate = AVRational{spec.fps, 1};
      c->pix_fmt = AV_PIX_FMT_YUVJ420P;
      c->color_range = AVCOL_RANGE_JPEG;
      // Asks for a fixed quality instead of a bit rate. The value is in lambda units and is copied
      // to each picture before it is encoded.
      c->flags |= AV_CODEC_FLAG_QSCALE;
      c->global_quality = FF_QP2LAMBDA * 3;
    });
    if (!video) return failed(mux.error);
  }
  AVStream* soundStream = nullptr;
  CodecPtr sound;
  if (spec.toneHz > 0) {
    sound = openEncoder(AV_CODEC_ID_PCM_S16LE, mux, &soundStream, [&](AVCodecContext* c) {
      c->sample_fmt = AV_SAMPLE_FMT_S16;
      c->sample_rate = spec.soundRate;
      av_channel_layout_default(&c->ch_layout, spec.soundChannels);
      // One tick is one sample, so the running sample count serves as the timestamp.
      c->time_base = AVRational{1, spec.soundRate};
    });
    if (!sound) return failed(mux.error);
  }

  r = avio_open(&mux.out->pb, filePath.c_str(), AVIO_FLAG_WRITE);
  if (r < 0) return failed("cannot create " + filePath + ": " + errorText(r));
  r = avformat_write_header(mux.out.get(), nullptr);
  if (r < 0) return failed("header: " + errorText(r));

  Canvas canvas(spec.width, spec.height);
  FramePtr picture(av_frame_alloc());
  FramePtr samples(av_frame_alloc());
  ScalerPtr toYuv;
  if (video) {
    picture->format = AV_PIX_FMT_YUVJ420P;
    picture->width = spec.width;
    picture->height = spec.height;
    if (av_frame_get_buffer(picture.get(), 0) < 0) return failed("out of memory");
    // Plain 4:2:0 with the JPEG range is what the J format holds.
    toYuv.reset(sws_getContext(spec.width, spec.height, AV_PIX_FMT_RGB24, spec.width,
                               spec.height, AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr,
                               nullptr));
    if (!toYuv) return failed("no colour conversion");
    const int* bt601 = sws_getCoefficients(SWS_CS_ITU601);
    // Both sides are marked full range (the 1 after each table), matching the encoder's JPEG
    // range; limited range would shift the contrast. 1 << 16 is 1.0 in fixed point, leaving
    // contrast and saturation unchanged.
    sws_setColorspaceDetails(toYuv.get(), bt601, 1, bt601, 1, 0, 1 << 16, 1 << 16);
  }

  // The length comes from the picture count even when the file has sound only: 60 pictures at 15 a
  // second and 22050 Hz give 88200 samples.
  const int64_t totalSamples = static_cast<int64_t>(spec.frames) * spec.soundRate / spec.fps;
  int64_t samplesWritten = 0;
  for (int n = 0; n < spec.frames; ++n) {
    if (video) {
      drawPicture(canvas, spec, n);
      // The encoder may still hold a reference to the last picture's buffer; this gives the frame
      // a buffer of its own before it is overwritten.
      if (av_frame_make_writable(picture.get()) < 0) return failed("out of memory");
      const uint8_t* src[1] = {canvas.data()};
      const int srcPitch[1] = {spec.width * 3};
      sws_scale(toYuv.get(), src, srcPitch, 0, spec.height, picture->data, picture->linesize);
      picture->pts = n;
      // The jump is cut to whole ticks: 250 ms at 10 pictures a second adds 2, so picture 10 is
      // stamped 12. The sound's timestamps are not moved.
      if (spec.jumpAt > 0 && n >= spec.jumpAt) {
        picture->pts += static_cast<int64_t>(spec.jumpMs) * spec.fps / 1000;
      }
      picture->quality = video->global_quality;
      if (!mux.encode(video.get(), videoStream, picture.get())) return failed(mux.error);
    }
    if (sound) {
      // The sound up to the end of this picture: the tone, faded in and out at the ends.
      const int64_t until = static_cast<int64_t>(n + 1) * spec.soundRate / spec.fps;
      // Taking the difference from a running total keeps rounding from adding up: at 22050 Hz and
      // 12 pictures a second the counts alternate between 1837 and 1838.
      const int count = static_cast<int>(until - samplesWritten);
      if (count <= 0) continue;
      // Drops the previous buffer and resets the fields, so format, rate, count and layout are set
      // again each time.
      av_frame_unref(samples.get());
      samples->format = AV_SAMPLE_FMT_S16;
      samples->sample_rate = spec.soundRate;
      samples->nb_samples = count;
      if (av_channel_layout_copy(&samples->ch_layout, &sound->ch_layout) < 0 ||
          av_frame_get_buffer(samples.get(), 0) < 0) {
        return failed("out of memory");
      }
      auto* out = reinterpret_cast<int16_t*>(samples->data[0]);
      // A fiftieth of a second, 441 samples at 22050 Hz. The edge below is the distance to the
      // nearer end of the whole tone, so joins between pictures are not faded.
      const int fade = spec.soundRate / 50;
      for (int i = 0; i < count; ++i) {
        const int64_t k = samplesWritten + i;
        double v = std::sin(6.28318530718 * spec.toneHz * static_cast<double>(k) / spec.soundRate);
        const int64_t edge = std::min(k, totalSamples - 1 - k);
        if (edge < fade) v *= static_cast<double>(std::max<int64_t>(edge, 0)) / fade;
        for (int ch = 0; ch < spec.soundChannels; ++ch) {
          out[i * spec.soundChannels + ch] = static_cast<int16_t>(v * 9000);
        }
      }
      samples->pts = samplesWritten;
      samplesWritten = until;
      if (!mux.encode(sound.get(), soundStream, samples.get())) return failed(mux.error);
    }
  }
  // A null frame drains what the encoder still holds; this has to precede the trailer, which
  // completes the file.
  if (video && !mux.encode(video.get(), videoStream, nullptr)) return failed(mux.error);
  if (sound && !mux.encode(sound.get(), soundStream, nullptr)) return failed(mux.error);
  r = av_write_trailer(mux.out.get());
  if (r < 0) return failed("trailer: " + errorText(r));
  return true;
}

bool writeMovies(const std::string& root) {
  const std::string dir = root + "/Data/";
  MovieSpec opening;
  opening.label = "片頭動畫";  // the opening movie
  opening.toneHz = 440;
  MovieSpec closing = opening;
  closing.label = "片尾動畫";  // the closing movie
  closing.toneHz = 330;
  closing.frames = 45;
  return writeMovie(dir + "A01.Avi", opening) && writeMovie(dir + "A02.Avi", closing);
}

MovieSpec testMovieSpec() {
  MovieSpec s;
  s.width = 80;
  s.height = 60;
  s.fps = 10;
  s.frames = 20;
  s.label = "A01.Avi";
  s.toneHz = 440;
  s.soundRate = 8000;
  return s;
}

bool writeCorruptMovie(const std::string& filePath, std::string* why) {
  if (!writeMovie(filePath, testMovieSpec(), why)) return false;
  std::vector<uint8_t> bytes;
  {
    // The inner block closes the file before it is written again below.
    std::ifstream in(filePath, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Walk the chunks of the "movi" list: every picture chunk ("00dc") keeps its length and
  // loses its contents.
  auto word = [&](size_t at) {
    // Reads a little-endian 32-bit number, as AVI stores them; it does no bounds check, so callers
    // make sure four bytes follow.
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
  };
  const uint8_t movi[4] = {'m', 'o', 'v', 'i'};
  auto found = std::search(bytes.begin(), bytes.end(), std::begin(movi), std::end(movi));
  // The list's tag and length take the eight bytes before "movi", so a match nearer the start
  // cannot be a list.
  if (found == bytes.end() || found - bytes.begin() < 8) {
    if (why != nullptr) *why = "no movi list";
    return false;
  }
  const size_t listStart = static_cast<size_t>(found - bytes.begin());
  // The length counts from "movi" itself, hence the sum from listStart; the min keeps the walk
  // inside the file.
  const size_t end = std::min(bytes.size(), listStart + word(listStart - 4));
  int scrambled = 0;
  for (size_t at = listStart + 4; at + 8 <= end;) {
    const uint32_t size = word(at + 4);
    // Steps over only the tag, length and type of a nested list, so that the chunks inside it are
    // visited too.
    if (std::memcmp(&bytes[at], "LIST", 4) == 0) {
      at += 12;
      continue;
    }
    // The loop condition guarantees at + 8 <= end, so this subtraction cannot wrap around.
    if (size > end - at - 8) break;
    if (std::memcmp(&bytes[at], "00dc", 4) == 0) {
      // The filler bytes lie between 0x50 and 0x5F, so no 0xFF, which starts a JPEG marker, is
      // left in the picture.
      for (uint32_t k = 0; k < size; ++k) bytes[at + 8 + k] = static_cast<uint8_t>(0x5A ^ (k & 0x0F));
      ++scrambled;
    }
    // Chunks are padded to an even length, and the length field leaves the pad byte out: a size of
    // 5 moves on by 14.
    at += 8 + size + (size & 1);
  }
  if (scrambled == 0) {
    if (why != nullptr) *why = "no picture chunks";
    return false;
  }
  if (!writeFileBytes(filePath, bytes)) {
    if (why != nullptr) *why = "cannot write " + filePath;
    return false;
  }
  return true;
}

}  // namespace datakit
