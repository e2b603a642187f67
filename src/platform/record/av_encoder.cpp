// The Encoder on libavformat and libavcodec: one video stream (and one
// sound stream for WebM and MP4), frames through avcodec_send_frame and
// avcodec_receive_packet, packets interleaved into the file.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/record/encoder.h"
#include "platform/video/render.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace platform::record {

namespace {

std::string av_text(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// How each format is written: the muxer, the codecs and their settings.
struct Recipe {
    const char* muxer;
    const char* video_codec;
    AVPixelFormat pixels;
    AVRational time_base;  // of the video codec; {0, 0}: one frame
    const char* audio_codec;
    int64_t audio_bit_rate;
};

// The video formats leave the time base at {0, 0}, and open_video() fills it in from the frame
// rate. GIF and APNG fix their own tick, 1/100 s and 1/1000 s, and their null audio codec keeps
// open() from adding a sound stream.
Recipe recipe(Format f) {
    switch (f) {
    case Format::webm: return {"webm", "libvpx-vp9", AV_PIX_FMT_YUV420P, {0, 0}, "libopus", 64000};
    case Format::mp4: return {"mp4", "libx264", AV_PIX_FMT_YUV420P, {0, 0}, "aac", 96000};
    case Format::gif: return {"gif", "gif", AV_PIX_FMT_PAL8, {1, 100}, nullptr, 0};
    case Format::apng: return {"apng", "apng", AV_PIX_FMT_PAL8, {1, 1000}, nullptr, 0};
    }
    return {};
}

// Encoder settings for pictures of a few flat colours with hard edges: a
// quality target rather than a bit rate, low enough that one-pixel strokes
// of text keep their edges; a key frame every ten seconds, since most
// frames repeat the one before.
void video_settings(Format f, AVCodecContext* c, AVDictionary** opts, int fps) {
    c->gop_size = fps * 10;
    if (f == Format::webm) {
        // With no bit rate, libvpx takes crf as a constant quality target; a rate set here would
        // act as a ceiling on it.
        c->bit_rate = 0;
        av_dict_set(opts, "deadline", "realtime", 0);
        av_dict_set(opts, "cpu-used", "8", 0);
        av_dict_set(opts, "crf", "12", 0);
        av_dict_set(opts, "row-mt", "1", 0);
    } else if (f == Format::mp4) {
        // One thread: x264's frame threads cost more CPU time than they
        // save on frames that mostly repeat.
        c->thread_count = 1;
        av_dict_set(opts, "preset", "superfast", 0);
        av_dict_set(opts, "tune", "animation", 0);
        av_dict_set(opts, "crf", "14", 0);
    }
}

// Turns timed pictures into one of two timelines. Video formats repeat the current picture at a
// fixed frame rate; paletted ones send a picture once its successor shows how long it lasted.
// Either way current_ holds a picture until the next picture() or finish() settles its end, so
// times are expected to rise. open() comes first, and finish() must follow the last picture, since
// the destructor frees everything but writes no trailer.
class AvEncoder : public Encoder {
public:
    explicit AvEncoder(const EncoderOptions& o) : o_(o), r_(recipe(o.format)) {}
    ~AvEncoder() override;

    bool open();
    bool picture(std::span<const uint32_t> pixels, double t) override;
    bool sound(const float* samples, size_t n) override;
    bool finish(double t) override;
    int64_t frames() const override { return frames_; }
    const std::string& error() const override { return error_; }

private:
    bool fail(const std::string& what, int code = 0) {
        error_ = code ? what + ": " + av_text(code) : what;
        return false;
    }
    bool open_video();
    bool open_sound();
    AVFrame* make_video_frame(std::span<const uint32_t> pixels);
    bool send(AVCodecContext* c, AVStream* st, AVFrame* frame);
    bool send_video_until(double t);
    bool send_picture_until(double t);
    bool send_sound_frame(const float* samples, size_t n);
    bool paletted() const { return r_.pixels == AV_PIX_FMT_PAL8; }
    // Seconds to the nearest tick: 1.234 s is 123 for GIF and 1234 for APNG. Meant for the
    // paletted formats, since the video recipes hold {0, 0}.
    int64_t ticks(double t) const {
        return int64_t(std::llround(t * r_.time_base.den / r_.time_base.num));
    }

    EncoderOptions o_;
    Recipe r_;
    std::string error_;
    AVFormatContext* oc_ = nullptr;
    bool header_written_ = false;
    AVCodecContext* video_ = nullptr;
    AVStream* video_st_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* audio_st_ = nullptr;
    SwsContext* sws_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* current_ = nullptr;  // the picture on show (video) or waiting (paletted)
    double current_t_ = 0;
    int64_t next_frame_ = 0;  // video: the next frame's number
    int64_t frames_ = 0;
    std::vector<uint32_t> scaled_;
    std::vector<float> pending_;  // sound samples not yet in a frame
    // Also the next sound frame's pts, as the sound time base is one sample; the sound track's
    // time is counted in samples, not taken from a clock.
    int64_t samples_sent_ = 0;
    bool finished_ = false;
};

// Also runs after an open() that failed halfway, as the libav free functions accept null. The
// streams belong to oc_ and go with it; the file is closed first because avformat_free_context()
// leaves pb open.
AvEncoder::~AvEncoder() {
    av_frame_free(&current_);
    av_packet_free(&packet_);
    sws_freeContext(sws_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (oc_) {
        if (oc_->pb) avio_closep(&oc_->pb);
        avformat_free_context(oc_);
    }
}

// The order matters: the streams must exist, with their codec parameters filled in, before the
// header is written. The file is opened after the encoders, so a missing encoder leaves no empty
// file behind.
bool AvEncoder::open() {
    av_log_set_level(AV_LOG_ERROR);
    int err = avformat_alloc_output_context2(&oc_, nullptr, r_.muxer, o_.path.c_str());
    if (err < 0 || !oc_) return fail(std::string("no ") + r_.muxer + " muxer", err);
    packet_ = av_packet_alloc();
    scaled_.resize(size_t(o_.width) * size_t(o_.height));
    if (!packet_ || !open_video()) return false;
    if (r_.audio_codec && !open_sound()) return false;
    if ((err = avio_open(&oc_->pb, o_.path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return fail("cannot write " + o_.path, err);
    AVDictionary* opts = nullptr;
    if (o_.format == Format::mp4) av_dict_set(&opts, "movflags", "+faststart", 0);
    // Sound and pictures come in program order: no delay before a packet is written.
    oc_->max_interleave_delta = 0;
    err = avformat_write_header(oc_, &opts);
    av_dict_free(&opts);
    if (err < 0) return fail("cannot start " + o_.path, err);
    header_written_ = true;
    return true;
}

bool AvEncoder::open_video() {
    const AVCodec* codec = avcodec_find_encoder_by_name(r_.video_codec);
    if (!codec) return fail(std::string("no ") + r_.video_codec + " encoder");
    video_st_ = avformat_new_stream(oc_, nullptr);
    video_ = avcodec_alloc_context3(codec);
    if (!video_st_ || !video_) return fail("out of memory");
    video_->width = o_.width;
    video_->height = o_.height;
    video_->pix_fmt = r_.pixels;
    video_->sample_aspect_ratio = {1, 1};
    video_->time_base = r_.time_base.num ? r_.time_base : AVRational{1, o_.fps};
    if (!paletted()) {
        video_->framerate = {o_.fps, 1};
        video_st_->avg_frame_rate = {o_.fps, 1};
        // Matches swscale's default conversion, BT.601 coefficients in limited range; other tags
        // would make players show shifted colours.
        video_->colorspace = AVCOL_SPC_SMPTE170M;
        video_->color_range = AVCOL_RANGE_MPEG;
    }
    video_st_->time_base = video_->time_base;
    // Muxers with this flag want the codec's setup data in the file header. It has to be set
    // before avcodec_open2(), which produces that data; the parameters are copied to the stream
    // afterwards.
    if (oc_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opts = nullptr;
    video_settings(o_.format, video_, &opts, o_.fps);
    int err = avcodec_open2(video_, codec, &opts);
    av_dict_free(&opts);
    if (err < 0) return fail(std::string("cannot open the ") + r_.video_codec + " encoder", err);
    if ((err = avcodec_parameters_from_context(video_st_->codecpar, video_)) < 0)
        return fail("video stream", err);
    if (!paletted()) {
        sws_ = sws_getContext(o_.width, o_.height, AV_PIX_FMT_BGR0, o_.width, o_.height,
                              AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
        if (!sws_) return fail("no colour conversion");
    }
    return true;
}

bool AvEncoder::open_sound() {
    const AVCodec* codec = avcodec_find_encoder_by_name(r_.audio_codec);
    if (!codec) return fail(std::string("no ") + r_.audio_codec + " encoder");
    audio_st_ = avformat_new_stream(oc_, nullptr);
    audio_ = avcodec_alloc_context3(codec);
    if (!audio_st_ || !audio_) return fail("out of memory");
    // Mono floating-point samples: planar and packed are the same for one channel.
    audio_->sample_fmt = AV_SAMPLE_FMT_NONE;
    // The list ends with AV_SAMPLE_FMT_NONE and the first float format wins; a null list or one
    // without floats leaves NONE, which the test below turns into an error.
    for (const AVSampleFormat* f = codec->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_FLT || *f == AV_SAMPLE_FMT_FLTP) {
            audio_->sample_fmt = *f;
            break;
        }
    if (audio_->sample_fmt == AV_SAMPLE_FMT_NONE)
        return fail(std::string(r_.audio_codec) + " takes no floating-point samples");
    audio_->sample_rate = o_.sample_rate;
    av_channel_layout_default(&audio_->ch_layout, 1);
    audio_->bit_rate = r_.audio_bit_rate;
    audio_->time_base = {1, o_.sample_rate};
    audio_st_->time_base = audio_->time_base;
    if (oc_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int err = avcodec_open2(audio_, codec, nullptr);
    if (err < 0) return fail(std::string("cannot open the ") + r_.audio_codec + " encoder", err);
    if ((err = avcodec_parameters_from_context(audio_st_->codecpar, audio_)) < 0)
        return fail("sound stream", err);
    return true;
}

AVFrame* AvEncoder::make_video_frame(std::span<const uint32_t> pixels) {
    AVFrame* f = av_frame_alloc();
    if (!f) return nullptr;
    f->format = r_.pixels;
    f->width = o_.width;
    f->height = o_.height;
    if (av_frame_get_buffer(f, 0) < 0) {
        av_frame_free(&f);
        return nullptr;
    }
    scale_picture(pixels, scaled_, o_.width, o_.height);
    if (paletted()) {
        std::vector<uint8_t> row(size_t(o_.width));
        // Row by row, because alignment padding may make linesize larger than the width.
        for (int y = 0; y < o_.height; ++y)
            palette_indices(std::span(scaled_).subspan(size_t(y) * size_t(o_.width), row.size()),
                            std::span(f->data[0] + size_t(y) * size_t(f->linesize[0]), row.size()));
        auto* palette = reinterpret_cast<uint32_t*>(f->data[1]);
        // A GIF's unused entries are transparent, which lets the encoder
        // mark the pixels a frame leaves as they were.
        const uint32_t unused = o_.format == Format::gif ? 0x00000000u : 0xFF000000u;
        for (int i = 0; i < 256; ++i)
            palette[i] = i < 16 ? 0xFF000000u | kCgaPalette[size_t(i)] : unused;
    } else {
        // Read as bytes on a little-endian host, 0x00RRGGBB is B, G, R, 0, the BGR0 layout given
        // to sws_getContext().
        const uint8_t* src[1] = {reinterpret_cast<const uint8_t*>(scaled_.data())};
        const int stride[1] = {o_.width * 4};
        sws_scale(sws_, src, stride, 0, o_.height, f->data, f->linesize);
    }
    return f;
}

// Hands over one frame, or null to drain the codec, then writes the packets that are ready. A
// frame may yield none or several, so EAGAIN (more input wanted) and EOF (drained) both count as
// success.
bool AvEncoder::send(AVCodecContext* c, AVStream* st, AVFrame* frame) {
    int err = avcodec_send_frame(c, frame);
    if (err < 0) return fail("encoding", err);
    for (;;) {
        err = avcodec_receive_packet(c, packet_);
        if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return true;
        if (err < 0) return fail("encoding", err);
        // The muxer may change the stream's time base when the header is written, so it is read
        // here for each packet: from 1/30 to 1/1000, pts 3 becomes 100.
        av_packet_rescale_ts(packet_, c->time_base, st->time_base);
        packet_->stream_index = st->index;
        // Takes over the packet's data and leaves packet_ blank, ready for the next round and for
        // the other stream.
        if ((err = av_interleaved_write_frame(oc_, packet_)) < 0)
            return fail("cannot write " + o_.path, err);
    }
}

// Video: frames up to (not including) time t show the current picture.
bool AvEncoder::send_video_until(double t) {
    // The 1e-6 absorbs rounding: if t * fps comes out a hair above 3, frames 0 to 2 are sent and
    // frame 3 is left for the next picture.
    while (current_ && double(next_frame_) < t * o_.fps - 1e-6) {
        current_->pts = next_frame_++;
        if (!send(video_, video_st_, current_)) return false;
        ++frames_;
    }
    return true;
}

// Paletted: the waiting picture, shown until `t`. A delay has 16 bits, so
// a picture that stays longer is repeated every kLongest ticks.
bool AvEncoder::send_picture_until(double t) {
    constexpr int64_t kLongest = 60000;
    // For a GIF picture shown from 0 to 1500 s, t is tick 150000: it is sent at ticks 0, 60000 and
    // 120000, and current_t_ ends at 1200 s, from which finish() works out the remaining 30000.
    for (;;) {
        current_->pts = ticks(current_t_);
        if (!send(video_, video_st_, current_)) return false;
        ++frames_;
        if (ticks(t) - ticks(current_t_) <= kLongest) return true;
        current_t_ += double(kLongest) * r_.time_base.num / r_.time_base.den;
    }
}

// The new picture is not encoded here; its arrival settles the end of the one before, which is
// sent now. Calls after finish() are accepted and ignored.
bool AvEncoder::picture(std::span<const uint32_t> pixels, double t) {
    if (finished_) return true;
    if (!current_) t = 0;  // the first picture opens the recording
    if (paletted()) {
        // A waiting picture that the new one replaces within the same
        // tick of the time base never shows.
        if (current_ && ticks(t) > ticks(current_t_) && !send_picture_until(t)) return false;
    } else if (!send_video_until(t)) {
        return false;
    }
    av_frame_free(&current_);
    current_ = make_video_frame(pixels);
    current_t_ = t;
    return current_ ? true : fail("out of memory");
}

bool AvEncoder::send_sound_frame(const float* samples, size_t n) {
    AVFrame* f = av_frame_alloc();
    if (!f) return fail("out of memory");
    f->format = audio_->sample_fmt;
    f->sample_rate = audio_->sample_rate;
    av_channel_layout_copy(&f->ch_layout, &audio_->ch_layout);
    f->nb_samples = int(n);
    bool ok = av_frame_get_buffer(f, 0) >= 0;
    if (ok) {
        std::copy(samples, samples + n, reinterpret_cast<float*>(f->data[0]));
        f->pts = samples_sent_;
        samples_sent_ += int64_t(n);
        ok = send(audio_, audio_st_, f);
    } else {
        fail("out of memory");
    }
    av_frame_free(&f);
    return ok;
}

// Collects samples until whole codec frames are there: with frames of 1024, 2500 pending samples
// give two frames and 452 stay for later. Without a sound stream the samples are dropped and the
// call succeeds.
bool AvEncoder::sound(const float* samples, size_t n) {
    if (!audio_ || finished_) return true;
    pending_.insert(pending_.end(), samples, samples + n);
    const size_t size = size_t(audio_->frame_size > 0 ? audio_->frame_size : 1024);
    size_t done = 0;
    bool ok = true;
    for (; ok && pending_.size() - done >= size; done += size)
        ok = send_sound_frame(pending_.data() + done, size);
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(done));
    return ok;
}

// Ends the last picture at t, drains the codecs and then writes the trailer. finished_ is set up
// front, so a second call reports the outcome without sending anything to a drained codec.
bool AvEncoder::finish(double t) {
    if (finished_) return error_.empty();
    finished_ = true;
    if (paletted()) {
        if (current_) {
            if (!send_picture_until(t)) return false;
            // No later picture gives the last one its length, so the muxer is told it, at least
            // one tick even when t is the picture's own time.
            const int64_t last = std::max<int64_t>(1, ticks(t) - ticks(current_t_));
            if (o_.format == Format::gif)
                av_opt_set_int(oc_->priv_data, "final_delay", last, 0);
            else
                av_opt_set_q(oc_->priv_data, "final_delay", AVRational{int(last), 1000}, 0);
        }
    } else if (!send_video_until(t)) {
        return false;
    }
    if (!send(video_, video_st_, nullptr)) return false;
    if (audio_) {
        if (!pending_.empty()) {
            const size_t size = size_t(audio_->frame_size > 0 ? audio_->frame_size : 1);
            const bool small_last =
                audio_->codec->capabilities &
                (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
            const size_t n = pending_.size();
            // Silence fills the last frame for codecs that need full ones: 452 samples left become
            // 1024. Other codecs take the 452 as they are.
            if (!small_last) pending_.resize(size, 0.0f);
            if (!send_sound_frame(pending_.data(), small_last ? n : size)) return false;
        }
        if (!send(audio_, audio_st_, nullptr)) return false;
    }
    int err = av_write_trailer(oc_);
    if (err < 0) return fail("cannot complete " + o_.path, err);
    // Closing writes out what is still buffered, so a full disk can show up here; it also sets pb
    // to null, which keeps the destructor from closing it again.
    if ((err = avio_closep(&oc_->pb)) < 0) return fail("cannot write " + o_.path, err);
    return true;
}

}  // namespace

// The error text is copied out before the failed encoder is destroyed; on success error is left as
// it was.
std::unique_ptr<Encoder> Encoder::open(const EncoderOptions& options, std::string& error) {
    auto e = std::make_unique<AvEncoder>(options);
    if (!e->open()) {
        error = e->error();
        return nullptr;
    }
    return e;
}

}  // namespace platform::record
