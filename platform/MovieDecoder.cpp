#include "platform/MovieDecoder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/FfmpegFileInput.h"
#include "platform/MovieFfmpeg.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace platform {

namespace {

constexpr int kStreamRate = 44100;
// Sound is kept this far ahead of the picture in the stream voice: more than the longest gap
// between two frames while a movie plays.
constexpr int64_t kSoundLeadMs = 300;
// Sound that drifts further than this from the picture's clock is cut or padded back into step.
constexpr int64_t kSoundSlackMs = 60;
// Decoded sound waiting for the voice: more than this (a badly interleaved file) is dropped.
constexpr size_t kMaxPendingSoundFrames = 60 * kStreamRate;
// Picture packets read ahead of their decoding (while looking for sound) at most.
constexpr size_t kMaxQueuedPicturePackets = 512;
// Pictures decoded in one update at most when catching up, so a machine that cannot decode
// in real time still runs frames.
constexpr int kMaxDecodesPerUpdate = 32;
constexpr int64_t kDefaultPictureMs = 40;
// A picture stamped further than this from the one before it (and further than this many
// picture steps) marks a jump in the timestamps.
constexpr int64_t kMinTimestampJumpMs = 1000;
constexpr int64_t kJumpPictures = 8;

using namespace ffmpeg;

struct ResamplerFreer {
  void operator()(SwrContext* s) const { swr_free(&s); }
};

// FFmpeg's own complaints go to the debug output instead of the terminal.
void forwardLog(void* avcl, int level, const char* fmt, va_list args) {
  if (level > AV_LOG_ERROR || !hasHost()) return;
  char line[1024];
  int printPrefix = 1;
  av_log_format_line2(avcl, level, fmt, args, line, sizeof line, &printPrefix);
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!text.empty()) host().debugLog("ffmpeg: " + text);
}

void routeLogOnce() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_callback(forwardLog); });
}

// The full-range ("J") formats of the JPEG decoders, as their plain counterparts: the range is
// told to the scaler separately.
AVPixelFormat plainFormat(AVPixelFormat f, bool& fullRange) {
  switch (f) {
    case AV_PIX_FMT_YUVJ420P: fullRange = true; return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_YUVJ422P: fullRange = true; return AV_PIX_FMT_YUV422P;
    case AV_PIX_FMT_YUVJ444P: fullRange = true; return AV_PIX_FMT_YUV444P;
    case AV_PIX_FMT_YUVJ440P: fullRange = true; return AV_PIX_FMT_YUV440P;
    case AV_PIX_FMT_YUVJ411P: fullRange = true; return AV_PIX_FMT_YUV411P;
    default: return f;
  }
}

CodecPtr openCodec(const AVStream* stream, std::string* why) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) {
    *why = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
    return nullptr;
  }
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx) {
    *why = "out of memory";
    return nullptr;
  }
  int r = avcodec_parameters_to_context(ctx.get(), stream->codecpar);
  if (r >= 0) {
    ctx->thread_count = 1;  // decoding stays on the game thread
    ctx->pkt_timebase = stream->time_base;
    r = avcodec_open2(ctx.get(), codec, nullptr);
  }
  if (r < 0) {
    *why = std::string("cannot start the ") + codec->name + " decoder: " + errorText(r);
    return nullptr;
  }
  return ctx;
}

}  // namespace

struct MovieDecoder::Impl {
  std::string path;
  Layout layout = Layout::Rgb565;
  int outWidth = 0;
  int outHeight = 0;

  std::unique_ptr<FileInput> input;
  AVFormatContext* format = nullptr;  // the input's
  CodecPtr video;
  CodecPtr audio;
  int videoIndex = -1;
  int audioIndex = -1;
  PacketPtr packet;
  std::deque<PacketPtr> picturePackets;  // read while looking for sound, not decoded yet
  FramePtr ahead;  // the next picture, decoded, not shown yet
  FramePtr due;    // the picture to show in this update
  FramePtr soundFrame;
  ScalerPtr scaler;
  std::unique_ptr<SwrContext, ResamplerFreer> resampler;

  // What the scaler was set up for.
  int scalerWidth = 0, scalerHeight = 0, scalerFormat = -1;

  bool haveAhead = false;
  int64_t aheadMs = 0;      // stream time of the picture ahead
  int64_t dueMs = 0;        // stream time of the picture to show
  bool anyStamp = false;
  int64_t lastStampMs = 0;  // stream time of the picture decoded last
  int64_t stampShiftMs = 0;  // the jumps in the file's picture timestamps so far
  int64_t pictureStepMs = kDefaultPictureMs;
  int64_t firstPictureMs = 0;  // stream time at which the movie's clock reads 0
  bool demuxDone = false;
  bool videoFlushed = false;
  bool videoDone = false;

  bool started = false;
  uint32_t startTick = 0;
  int64_t shownMs = -1;
  long shown = 0;
  long skipped = 0;

  // Resampled sound not yet handed to the voice, and the stream time (in 44100 Hz frames) of
  // its first frame.
  std::vector<int16_t> sound;
  size_t soundRead = 0;  // in samples (two per frame)
  bool soundTimeKnown = false;
  int64_t soundFrameAt = 0;
  std::vector<int16_t> silence;

  bool pictureErrorLogged = false;
  bool soundErrorLogged = false;
  bool soundDropLogged = false;

  void note(bool& once, const std::string& what) {
    if (once) return;
    once = true;
    host().debugLog("movie " + path + ": " + what);
  }

  int64_t movieNow() const {
    return static_cast<int64_t>(static_cast<uint32_t>(host().tickMs() - startTick));
  }

  int64_t stampOf(const AVFrame* f) {
    const int64_t ts = f->best_effort_timestamp;
    int64_t ms = 0;
    if (ts != AV_NOPTS_VALUE) {
      ms = av_rescale_q(ts, format->streams[videoIndex]->time_base, AVRational{1, 1000}) -
           stampShiftMs;
    } else if (anyStamp) {
      ms = lastStampMs + pictureStepMs;
    }
    if (anyStamp) {
      // A picture far from where the frame rate puts the next one is a jump in the file's
      // timestamps, not a pause: the movie's clock follows it, and the picture comes one step
      // after the last (instead of the last being held for the length of the jump).
      const int64_t gap = ms - lastStampMs;
      const int64_t jump = std::max<int64_t>(kMinTimestampJumpMs, kJumpPictures * pictureStepMs);
      if (gap > jump || gap < -jump) {
        stampShiftMs += gap - pictureStepMs;
        ms = lastStampMs + pictureStepMs;
      }
      // Pictures never go back in time.
      ms = std::max(ms, lastStampMs);
    }
    anyStamp = true;
    lastStampMs = ms;
    return ms;
  }

  // Reads one packet: sound is decoded at once, pictures wait in their queue. At the end of
  // the file the sound decoder is flushed.
  void readPacket() {
    const int r = av_read_frame(format, packet.get());
    if (r < 0) {
      if (r != AVERROR_EOF) note(pictureErrorLogged, "read error: " + errorText(r));
      demuxDone = true;
      decodeSound(nullptr);
      return;
    }
    if (packet->stream_index == videoIndex) {
      PacketPtr queued(av_packet_alloc());
      if (queued) {
        av_packet_move_ref(queued.get(), packet.get());
        picturePackets.push_back(std::move(queued));
      }
    } else if (packet->stream_index == audioIndex) {
      decodeSound(packet.get());
    }
    av_packet_unref(packet.get());
  }

  // The next picture in decoding order into out; false at the end of the pictures.
  bool decodePicture(AVFrame* out) {
    if (videoDone) return false;
    for (;;) {
      const int r = avcodec_receive_frame(video.get(), out);
      if (r == 0) return true;
      if (r == AVERROR_EOF) break;
      if (r != AVERROR(EAGAIN)) {
        note(pictureErrorLogged, "a picture cannot be decoded: " + errorText(r));
        break;
      }
      if (!picturePackets.empty()) {
        const int s = avcodec_send_packet(video.get(), picturePackets.front().get());
        picturePackets.pop_front();
        if (s < 0) note(pictureErrorLogged, "a picture cannot be decoded: " + errorText(s));
      } else if (!demuxDone) {
        readPacket();
      } else if (!videoFlushed) {
        videoFlushed = true;
        avcodec_send_packet(video.get(), nullptr);
      } else {
        break;
      }
    }
    videoDone = true;
    return false;
  }

  bool fetchAhead() {
    if (haveAhead || !decodePicture(ahead.get())) return haveAhead;
    aheadMs = stampOf(ahead.get());
    haveAhead = true;
    return true;
  }

  void takeAhead() {
    av_frame_unref(due.get());
    av_frame_move_ref(due.get(), ahead.get());
    dueMs = aheadMs;
    haveAhead = false;
  }

  void decodeSound(const AVPacket* p) {
    if (!audio) return;
    int r = avcodec_send_packet(audio.get(), p);
    if (r < 0 && r != AVERROR_EOF) {
      note(soundErrorLogged, "a piece of sound cannot be decoded: " + errorText(r));
      if (p != nullptr) return;
    }
    while ((r = avcodec_receive_frame(audio.get(), soundFrame.get())) == 0) {
      resample(soundFrame.get());
      av_frame_unref(soundFrame.get());
    }
    if (p == nullptr) resample(nullptr);  // what the resampler still holds
  }

  void resample(const AVFrame* f) {
    if (f != nullptr && !soundTimeKnown) {
      const int64_t ts = f->best_effort_timestamp;
      const int64_t ms =
          ts == AV_NOPTS_VALUE
              ? firstPictureMs
              : av_rescale_q(ts, format->streams[audioIndex]->time_base, AVRational{1, 1000});
      soundFrameAt = ms * kStreamRate / 1000;
      soundTimeKnown = true;
    }
    const int inFrames = f != nullptr ? f->nb_samples : 0;
    const int room = swr_get_out_samples(resampler.get(), inFrames);
    if (room <= 0) return;
    if ((sound.size() - soundRead) / 2 > kMaxPendingSoundFrames) {
      note(soundDropLogged, "sound far ahead of the pictures is dropped");
      return;
    }
    const size_t old = sound.size();
    sound.resize(old + static_cast<size_t>(room) * 2);
    uint8_t* out = reinterpret_cast<uint8_t*>(sound.data() + old);
    const int got = swr_convert(resampler.get(), &out, room,
                                f != nullptr ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                                inFrames);
    sound.resize(old + static_cast<size_t>(std::max(got, 0)) * 2);
  }

  // Movie time (in 44100 Hz frames) just after the sound decoded so far.
  int64_t soundEnd() const {
    return soundFrameAt - firstPictureMs * kStreamRate / 1000 +
           static_cast<int64_t>((sound.size() - soundRead) / 2);
  }

  // Keeps the voice kSoundLeadMs ahead, in step with the picture's clock.
  void feedSound(int64_t now) {
    if (!audio) return;
    const int64_t wanted = (now + kSoundLeadMs) * kStreamRate / 1000;
    while (!demuxDone && picturePackets.size() < kMaxQueuedPicturePackets &&
           (!soundTimeKnown || soundEnd() < wanted)) {
      readPacket();
    }
    if (!soundTimeKnown) return;
    Host& h = host();
    const int64_t queuedMs = h.streamQueuedMs();
    // The movie time (in frames) at which a frame queued now will sound.
    const int64_t nextPlay = (now + queuedMs) * kStreamRate / 1000;
    int64_t at = soundFrameAt - firstPictureMs * kStreamRate / 1000;
    int64_t available = static_cast<int64_t>((sound.size() - soundRead) / 2);
    const int64_t slack = kSoundSlackMs * kStreamRate / 1000;
    if (at < nextPlay - slack) {  // its time has passed (the game did not run for a while)
      const int64_t drop = std::min(available, nextPlay - at);
      soundRead += static_cast<size_t>(drop) * 2;
      soundFrameAt += drop;
      at += drop;
      available -= drop;
    }
    int64_t room = (kSoundLeadMs - queuedMs) * kStreamRate / 1000;
    if (room > 0 && available > 0 && at > nextPlay + slack) {  // its time has not come yet
      const int64_t gap = std::min(room, at - nextPlay);
      silence.assign(static_cast<size_t>(gap) * 2, 0);
      h.queueStream(silence.data(), static_cast<size_t>(gap), false);
      room -= gap;
    }
    const int64_t n = std::min(room, available);
    if (n > 0) {
      h.queueStream(sound.data() + soundRead, static_cast<size_t>(n), false);
      soundRead += static_cast<size_t>(n) * 2;
      soundFrameAt += n;
    }
    if (soundRead > 0 && soundRead * 2 >= sound.size()) {
      sound.erase(sound.begin(), sound.begin() + static_cast<long>(soundRead));
      soundRead = 0;
    }
  }

  void draw(const AVFrame* f, uint16_t* pixels, int pitchBytes) {
    if (pixels == nullptr) return;
    bool fullRange = f->color_range == AVCOL_RANGE_JPEG;
    const AVPixelFormat source = plainFormat(static_cast<AVPixelFormat>(f->format), fullRange);
    const AVPixelFormat target = layout == Layout::Rgb555 ? AV_PIX_FMT_RGB555 : AV_PIX_FMT_RGB565;
    const int key = static_cast<int>(source) * 2 + (fullRange ? 1 : 0);
    if (!scaler || scalerWidth != f->width || scalerHeight != f->height || scalerFormat != key) {
      scaler.reset(sws_getContext(f->width, f->height, source, outWidth, outHeight, target,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr));
      if (!scaler) {
        note(pictureErrorLogged, "a picture of an unusable size or format");
        return;
      }
      const int* coefficients = sws_getCoefficients(
          f->colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : f->colorspace);
      sws_setColorspaceDetails(scaler.get(), coefficients, fullRange ? 1 : 0, coefficients, 1, 0,
                               1 << 16, 1 << 16);
      scalerWidth = f->width;
      scalerHeight = f->height;
      scalerFormat = key;
    }
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(pixels), nullptr, nullptr, nullptr};
    int pitches[4] = {pitchBytes, 0, 0, 0};
    sws_scale(scaler.get(), f->data, f->linesize, 0, f->height, planes, pitches);
  }

  bool openSound(std::string* why) {
    const AVStream* stream = format->streams[audioIndex];
    audio = openCodec(stream, why);
    if (!audio) return false;
    AVChannelLayout in{};
    if (audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC ||
        av_channel_layout_check(&audio->ch_layout) == 0) {
      av_channel_layout_default(&in, audio->ch_layout.nb_channels);
    } else {
      av_channel_layout_copy(&in, &audio->ch_layout);
    }
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* s = nullptr;
    int r = swr_alloc_set_opts2(&s, &stereo, AV_SAMPLE_FMT_S16, kStreamRate, &in,
                                audio->sample_fmt, audio->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    resampler.reset(s);
    if (r >= 0) r = swr_init(resampler.get());
    if (r < 0) {
      *why = "cannot resample its sound: " + errorText(r);
      audio.reset();
      resampler.reset();
      return false;
    }
    soundFrame.reset(av_frame_alloc());
    return soundFrame != nullptr;
  }
};

MovieDecoder::MovieDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MovieDecoder::~MovieDecoder() {
  if (impl_->started && hasHost()) host().queueStream(nullptr, 0, true);
}

std::unique_ptr<MovieDecoder> MovieDecoder::open(const std::string& filePath, Layout layout,
                                                 int maxWidth, int maxHeight, std::string* why) {
  routeLogOnce();
  std::string reason;
  auto impl = std::make_unique<Impl>();
  impl->path = filePath;
  impl->layout = layout;
  auto fail = [&](const std::string& r) {
    if (why != nullptr) *why = r;
    return std::unique_ptr<MovieDecoder>();
  };

  impl->input = FileInput::open(filePath, &reason);
  if (!impl->input) return fail(reason);
  AVFormatContext* raw = impl->input->format();
  impl->format = raw;
  int r = avformat_find_stream_info(raw, nullptr);
  if (r < 0) return fail("cannot read: " + errorText(r));

  impl->videoIndex = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (impl->videoIndex < 0) return fail("no picture stream");
  AVStream* videoStream = raw->streams[impl->videoIndex];
  impl->video = openCodec(videoStream, &reason);
  if (!impl->video) return fail(reason);
  const AVRational rate = av_guess_frame_rate(raw, videoStream, nullptr);
  if (rate.num > 0 && rate.den > 0) {
    impl->pictureStepMs = std::max<int64_t>(1, av_rescale(1000, rate.den, rate.num));
  }

  impl->audioIndex = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, impl->videoIndex, nullptr, 0);
  if (impl->audioIndex >= 0 && !impl->openSound(&reason)) {
    host().debugLog("movie " + filePath + ": plays without sound: " + reason);
    impl->audioIndex = -1;
  }
  for (unsigned i = 0; i < raw->nb_streams; ++i) {
    if (static_cast<int>(i) != impl->videoIndex && static_cast<int>(i) != impl->audioIndex) {
      raw->streams[i]->discard = AVDISCARD_ALL;
    }
  }

  impl->packet.reset(av_packet_alloc());
  impl->ahead.reset(av_frame_alloc());
  impl->due.reset(av_frame_alloc());
  if (!impl->packet || !impl->ahead || !impl->due) return fail("out of memory");

  if (!impl->fetchAhead()) return fail("no picture can be decoded");
  const AVFrame* first = impl->ahead.get();
  if (first->width <= 0 || first->height <= 0) return fail("the pictures have no size");
  impl->outWidth = std::min(first->width, maxWidth);
  impl->outHeight = std::min(first->height, maxHeight);
  impl->firstPictureMs = impl->aheadMs;
  return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(impl)));
}

int MovieDecoder::width() const { return impl_->outWidth; }
int MovieDecoder::height() const { return impl_->outHeight; }
bool MovieDecoder::hasSound() const { return impl_->audio != nullptr; }
int64_t MovieDecoder::pictureMs() const { return impl_->shownMs; }
long MovieDecoder::picturesShown() const { return impl_->shown; }
long MovieDecoder::picturesSkipped() const { return impl_->skipped; }

void MovieDecoder::start() {
  Impl& m = *impl_;
  m.started = true;
  m.startTick = host().tickMs();
  host().queueStream(nullptr, 0, true);
}

MovieDecoder::Step MovieDecoder::update(uint16_t* pixels, int pitchBytes) {
  Impl& m = *impl_;
  if (!m.started) start();
  int64_t now = m.movieNow();
  bool haveDue = false;
  for (int decodes = 0; decodes < kMaxDecodesPerUpdate; ++decodes) {
    if (!m.fetchAhead() || m.aheadMs - m.firstPictureMs > now) break;
    if (haveDue) ++m.skipped;
    m.takeAhead();
    haveDue = true;
  }
  if (!haveDue && m.haveAhead) {
    const int64_t early = m.aheadMs - m.firstPictureMs - now;
    host().waitMs(static_cast<uint32_t>(std::min<int64_t>(early, kMaxWaitMs)));
    now = m.movieNow();
    if (m.aheadMs - m.firstPictureMs <= now) {
      m.takeAhead();
      haveDue = true;
    }
  }
  Step step = Step::Ended;
  if (haveDue) {
    m.draw(m.due.get(), pixels, pitchBytes);
    m.shownMs = m.dueMs - m.firstPictureMs;
    ++m.shown;
    step = Step::NewPicture;
  } else if (m.haveAhead) {
    step = Step::SamePicture;
  }
  m.feedSound(now);
  return step;
}

}  // namespace platform
