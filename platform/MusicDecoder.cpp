/*
 * Decodes one audio stream of a file into interleaved 16-bit stereo at 44100 Hz, only as fast as
 * the caller asks for it. open builds the whole chain of input, decoder and resampler before the
 * object counts as open. After that read drives everything: it calls decodeMore, which pulls
 * packets through the decoder and convert into a buffer, and copies out of that buffer. What one
 * read leaves there is the start of the next, so the calls share state that nothing here locks.
 */
#include "platform/MusicDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/FfmpegFileInput.h"
#include "platform/Host.h"

namespace platform {

namespace {
constexpr int kOutRate = 44100;
}

struct MusicDecoder::Impl {
  // Destroyed after the destructor's body has run, so the decoder is freed while the input still
  // exists. format only points into it and is not freed here.
  std::unique_ptr<ffmpeg::FileInput> input;
  AVFormatContext* format = nullptr;  // the input's
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool inputDone = false;  // every packet sent (and the decoder flushed)
  bool ended = false;      // nothing more will come out
  std::vector<int16_t> pending;
  // Counts single int16 values, not stereo frames; it moves by two per frame, so left and right
  // never swap.
  size_t pendingPos = 0;

  ~Impl() {
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&resampler);
    avcodec_free_context(&codec);
  }

  // Appends the resampled samples of one decoded frame (or, with no frame, what the resampler
  // still holds).
  void convert(const AVFrame* f) {
    const int inSamples = f != nullptr ? f->nb_samples : 0;
    // An upper bound in frames, including what the resampler holds back. The buffer grows by that
    // much and is then cut to what really came: room for 1200 frames adds 2400 values, and if 1152
    // come, 2304 stay.
    const int room = swr_get_out_samples(resampler, inSamples);
    if (room <= 0) return;
    const size_t old = pending.size();
    pending.resize(old + static_cast<size_t>(room) * 2);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pending.data() + old)};
    const int got = swr_convert(resampler, out, room,
                                f != nullptr ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                                inSamples);
    pending.resize(old + static_cast<size_t>(std::max(got, 0)) * 2);
  }

  // Decodes until some samples are pending or the music has ended.
  void decodeMore() {
    // Goes round again when a frame gave no samples, since the resampler may keep the first ones
    // to itself.
    while (!ended && pendingPos >= pending.size()) {
      pending.clear();
      pendingPos = 0;
      const int r = avcodec_receive_frame(codec, frame);
      if (r == 0) {
        convert(frame);
        av_frame_unref(frame);
        continue;
      }
      if (r == AVERROR_EOF) {
        // The resampler's remainder is the tail of the music. It lands in pending although ended
        // is set next, and read still hands it out.
        convert(nullptr);
        ended = true;
        break;
      }
      if (r != AVERROR(EAGAIN)) {
        ended = true;
        break;
      }
      if (inputDone) {
        ended = true;
        break;
      }
      // End of file and a read error are treated alike: the null packet makes the decoder give up
      // the frames it still holds, then report the end.
      if (av_read_frame(format, packet) < 0) {
        avcodec_send_packet(codec, nullptr);
        inputDone = true;
        continue;
      }
      // Sent only after the decoder has asked for input, so it has room. Packets of other streams,
      // such as cover pictures, are dropped.
      if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
    }
  }
};

MusicDecoder::MusicDecoder() = default;
MusicDecoder::~MusicDecoder() = default;

bool MusicDecoder::isOpen() const { return impl_ != nullptr; }

void MusicDecoder::close() { impl_.reset(); }

bool MusicDecoder::open(const std::string& path, std::string* why) {
  close();
  // Tracks are opened on the decoder thread: the libraries' log level is set once, by the first.
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    if (!debugOutputEnabled()) av_log_set_level(AV_LOG_QUIET);
  });
  auto fail = [&](const char* reason) {
    if (why != nullptr && reason != nullptr) *why = reason;
    return false;
  };
  // Built aside and moved into impl_ only when complete; each early return frees what was made so
  // far and leaves the object closed.
  auto d = std::make_unique<Impl>();
  d->input = ffmpeg::FileInput::open(path, why);
  if (!d->input) return false;
  d->format = d->input->format();
  if (avformat_find_stream_info(d->format, nullptr) < 0) return fail("unreadable contents");
  const AVCodec* decoder = nullptr;
  d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
  if (d->stream < 0 || decoder == nullptr) return fail("no sound that can be decoded");
  d->codec = avcodec_alloc_context3(decoder);
  if (d->codec == nullptr) return fail("out of memory");
  if (avcodec_parameters_to_context(d->codec, d->format->streams[d->stream]->codecpar) < 0 ||
      avcodec_open2(d->codec, decoder, nullptr) < 0) {
    return fail("its decoder does not start");
  }
  // Some files give a channel count but no speaker layout, and the resampler needs one to mix to
  // stereo. The usual layout for that count is taken, mono if the count is missing too.
  if (d->codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
    const int channels = d->codec->ch_layout.nb_channels > 0 ? d->codec->ch_layout.nb_channels : 1;
    av_channel_layout_uninit(&d->codec->ch_layout);
    av_channel_layout_default(&d->codec->ch_layout, channels);
  }
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (swr_alloc_set_opts2(&d->resampler, &stereo, AV_SAMPLE_FMT_S16, kOutRate,
                          &d->codec->ch_layout, d->codec->sample_fmt, d->codec->sample_rate, 0,
                          nullptr) < 0 ||
      swr_init(d->resampler) < 0) {
    return fail("its sound cannot be resampled");
  }
  d->packet = av_packet_alloc();
  d->frame = av_frame_alloc();
  if (d->packet == nullptr || d->frame == nullptr) return fail("out of memory");
  impl_ = std::move(d);
  return true;
}

uint32_t MusicDecoder::durationMs() const {
  if (!impl_) return 0;
  const AVStream* s = impl_->format->streams[impl_->stream];
  int64_t ms = 0;
  if (s->duration != AV_NOPTS_VALUE && s->duration > 0) {
    // For example 441000 units of 1/44100 s become 10000 ms.
    ms = av_rescale_q(s->duration, s->time_base, AVRational{1, 1000});
  } else if (impl_->format->duration != AV_NOPTS_VALUE && impl_->format->duration > 0) {
    ms = impl_->format->duration / (AV_TIME_BASE / 1000);
  }
  return static_cast<uint32_t>(std::clamp<int64_t>(ms, 0, UINT32_MAX));
}

// With 600 frames pending and 1000 asked for, it takes the 600, decodes more and takes up to 400
// of those. A short count therefore means the end was reached.
size_t MusicDecoder::read(int16_t* out, size_t maxFrames) {
  if (!impl_) return 0;
  size_t written = 0;
  while (written < maxFrames) {
    impl_->decodeMore();
    const size_t have = (impl_->pending.size() - impl_->pendingPos) / 2;
    if (have == 0) break;
    const size_t take = std::min(have, maxFrames - written);
    std::copy_n(impl_->pending.begin() + static_cast<long>(impl_->pendingPos), take * 2,
                out + written * 2);
    impl_->pendingPos += take * 2;
    written += take;
  }
  return written;
}

}  // namespace platform
