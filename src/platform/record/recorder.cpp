/*
 * Feeds a machine's screen and speaker into an encoder on one clock, recording time: machine time
 * since start() plus inserted_, the seconds of player music. Front-end calls reach observe(),
 * which sends changed pictures. Speaker changes pass from the listener through the renderer and
 * resampler into Mix, which send_sound() drains to the encoder. suspend() and resume() bracket a
 * player run, whose WAV files are added to Mix and move the clock on. After start(), an encoder
 * failure clears recording_ and keeps its reason in error_ for finish(), which otherwise completes
 * and commits the file.
 */
#include "platform/record/recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/audio/resampler.h"
#include "platform/audio/speaker_output.h"
#include "platform/audio/speaker_renderer.h"
#include "platform/audio/wav_file.h"
#include "platform/disk/host_files.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/render.h"

namespace platform::record {

namespace fs = std::filesystem;

// The sound track being made: the speaker's samples, written in order, and
// the player's music added at its place. Samples before the speaker's
// position are complete.
class Recorder::Mix : public audio::SampleSink {
public:
    int rate() const override { return kSampleRate; }
    // Samples are added rather than stored, because music may already lie at these positions.
    bool write(const float* s, size_t n) override {
        add(speaker_, s, n);
        speaker_ += int64_t(n);
        return true;
    }
    // `at` is an absolute sample position and must not be below base_, or the unsigned offset
    // wraps. With base_ 4800, `at` 5000 and n 100, the buffer grows to at least 300 samples and
    // indices 200 to 299 are summed into.
    void add(int64_t at, const float* s, size_t n) {
        const size_t from = size_t(at - base_);
        if (buffer_.size() < from + n) buffer_.resize(from + n, 0.0f);
        for (size_t i = 0; i < n; ++i) buffer_[from + i] += s[i];
    }
    int64_t speaker() const { return speaker_; }
    int64_t base() const { return base_; }
    // Hands the samples before `upto` (zeros where none were made) to `out`.
    template <typename Out>
    void take(int64_t upto, Out out) {
        // An `upto` at or before base_ gives n = 0: `out` gets an empty range and base_ stays.
        const size_t n = size_t(std::max<int64_t>(0, upto - base_));
        if (buffer_.size() < n) buffer_.resize(n, 0.0f);
        out(buffer_.data(), n);
        // Samples from `upto` on, such as music ahead of the speaker, move to the front and wait
        // for the next call.
        buffer_.erase(buffer_.begin(), buffer_.begin() + std::ptrdiff_t(n));
        base_ += int64_t(n);
    }

private:
    std::vector<float> buffer_;  // samples from base_ on
    // Absolute position of buffer_[0]; what lies before it has been handed out and can't be mixed
    // into any more.
    int64_t base_ = 0;
    int64_t speaker_ = 0;
};

namespace {

// The music folder for the player, made for one recorder.
std::string make_wav_folder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "lanterna-record-XXXXXX").string();
    if (ec) pattern = "/tmp/lanterna-record-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp rewrites the X's in place, so it needs a writable, terminated copy.
    name.push_back('\0');
    return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

constexpr size_t kStateHeader = 8;

}  // namespace

Recorder::Recorder(Machine& m, RecorderOptions options)
    : machine_(m), options_(std::move(options)) {
    headless_ = std::make_unique<Headless>(m, options_.headless);
    // Attached after the Headless is built, so that the recorder ends up as the machine's front
    // end.
    m.attach(this);
    wav_folder_ = make_wav_folder();
    // The player run by the program renders its music there.
    if (!wav_folder_.empty()) setenv("TRILLO_WAV", wav_folder_.c_str(), 1);
}

Recorder::~Recorder() {
    // The listener captures `this` and must not outlive the recorder.
    if (listener_) machine_.remove_speaker_listener(listener_);
    if (machine_.frontend() == this) machine_.attach(nullptr);
    remove_wav_folder();
}

// Clearing the name makes a second call do nothing, so finish(), abandon() and the destructor can
// each call it.
void Recorder::remove_wav_folder() {
    if (wav_folder_.empty()) return;
    unsetenv("TRILLO_WAV");
    std::error_code ec;
    fs::remove_all(wav_folder_, ec);
    wav_folder_.clear();
}

void Recorder::abandon() {
    recording_ = false;
    encoder_.reset();
    if (file_) file_->abandon();
    remove_wav_folder();
}

bool Recorder::failed(const std::string& why) {
    // The first reason is kept; later failures may only follow from it.
    if (error_.empty()) error_ = why;
    recording_ = false;
    return false;
}

bool Recorder::start(std::string& error) {
    const Font& font = options_.headless.font ? *options_.headless.font : Font::system();
    if (!font.loaded()) {
        error = Font::system_error().empty() ? "no font" : Font::system_error();
        return false;
    }
    if (wav_folder_.empty()) {
        error = "cannot make a folder for the player's music";
        return false;
    }
    file_ = std::make_unique<WholeFile>();
    if (int err = file_->begin(options_.output.path); err != 0) {
        error = options_.output.path + ": " + std::strerror(err);
        return false;
    }
    // Only the encoder's copy gets the temporary path; options_ keeps the final name for messages.
    EncoderOptions out = options_.output;
    out.path = file_->temp_path();
    encoder_ =
        options_.open_encoder ? options_.open_encoder(out, error) : Encoder::open(out, error);
    if (!encoder_) {
        file_->abandon();
        return false;
    }
    // Built from the sink upwards: the resampler writes to the Mix and the renderer to the
    // resampler.
    mix_ = std::make_unique<Mix>();
    resampler_ = audio::Resampler::create(double(kSampleRate) * audio::SpeakerOutput::kOversampling,
                                          *mix_, error);
    if (!resampler_) return false;
    // The speaker renders in recording time: program time moved on by the
    // music played so far.
    renderer_ = std::make_unique<audio::SpeakerRenderer>(
        *resampler_, 0.0, machine_.timer2_divisor(), machine_.speaker_gate());
    // Stays registered until the destructor, hence the recording_ test. A change at machine time
    // 12.5 with start_ 10 and inserted_ 3 is rendered at 5.5.
    listener_ = machine_.add_speaker_listener([this](const SpeakerChange& c) {
        if (!recording_) return;
        SpeakerChange shifted = c;
        shifted.t = c.t - start_ + inserted_;
        renderer_->change(shifted);
    });
    start_ = machine_.now();
    inserted_ = 0;
    have_picture_ = false;
    pixels_.assign(size_t(kPictureWidth) * kPictureHeight, 0);
    recording_ = true;
    // The opening picture, at time 0. An encoder failure here shows only in error_, which the
    // return below passes on.
    observe(machine_);
    return error_.empty() || (error = error_, false);
}

double Recorder::recorded_seconds() const {
    return recording_ ? machine_.now() - start_ + inserted_ : length_;
}

int64_t Recorder::frames() const { return encoder_ ? encoder_->frames() : frames_; }

// Returning true also replaces shown_, so a change is reported only once; call it only when ready
// to draw.
bool Recorder::screen_changed(const Machine& m) {
    const bool mono = m.mode() == VideoMode::mono80;
    const uint8_t* memory = mono ? m.mono_memory().data() : m.cga_memory().data();
    const size_t size = mono ? m.mono_memory().size() : m.cga_memory().size();
    const Cursor& c = m.cursor();
    const uint8_t header[kStateHeader] = {
        uint8_t(m.mode()),  m.colour_select(),   uint8_t(c.row), uint8_t(c.col), c.start, c.stop,
        uint8_t(c.visible), uint8_t(m.adapter())};
    // The size test comes first, so that memcmp never reads past the end of shown_.
    if (shown_.size() == kStateHeader + size &&
        std::memcmp(shown_.data(), header, kStateHeader) == 0 &&
        std::memcmp(shown_.data() + kStateHeader, memory, size) == 0)
        return false;
    shown_.assign(header, header + kStateHeader);
    shown_.insert(shown_.end(), memory, memory + size);
    return true;
}

void Recorder::send_sound(size_t upto) {
    mix_->take(int64_t(upto), [this](const float* s, size_t n) {
        if (!encoder_->sound(s, n)) failed(encoder_->error());
    });
}

void Recorder::observe(Machine& m, bool now) {
    if (!recording_) return;
    const double t = m.now() - start_ + inserted_;
    // Sound goes out in batches of at least 4800 samples, a tenth of a second.
    if (mix_->speaker() - mix_->base() >= kSampleRate / 10) send_sound(size_t(mix_->speaker()));
    // Must come before screen_changed(): a change skipped here is still unrecorded in shown_ and
    // is found next time. The 1e-9 lets a step exactly one interval later pass despite rounding.
    if (!now && have_picture_ && t - last_picture_ < options_.min_interval - 1e-9) return;
    if (!screen_changed(m)) return;
    const Font& font = options_.headless.font ? *options_.headless.font : Font::system();
    render_picture(m, font, pixels_, true);
    // A change that shows nothing new (the cursor of a graphics screen) is no picture.
    if (have_picture_ && pixels_ == shown_pixels_) return;
    shown_pixels_ = pixels_;
    if (!encoder_->picture(pixels_, t)) {
        failed(encoder_->error());
        return;
    }
    have_picture_ = true;
    last_picture_ = t;
}

void Recorder::idle(Machine& m) {
    if (options_.cue) options_.cue(m);
    observe(m);
    headless_->idle(m);
}

void Recorder::present(Machine& m) {
    observe(m, !options_.limit_presents);
    headless_->present(m);
}

void Recorder::suspend(Machine& m) {
    if (!recording_) return;
    // The picture that stays up while the player plays, however soon it
    // came after the last one.
    observe(m, true);
    // The speaker up to the player's start, so that its music follows.
    renderer_->render_until(m.now() - start_ + inserted_);
}

void Recorder::resume(Machine& m) {
    if (!recording_) return;
    // Comes first because it raises inserted_: a 3 second tune moves the render target below by 3
    // seconds while the machine's clock stands still.
    add_player_music();
    // The speaker through the music, so that the track goes out as it is made.
    renderer_->render_until(m.now() - start_ + inserted_);
    send_sound(size_t(mix_->speaker()));
}

void Recorder::add_player_music() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(wav_folder_, ec))
        if (entry.path().extension() == ".wav") files.push_back(entry.path());
    // Directory order is unspecified; the files are laid end to end in name order.
    std::sort(files.begin(), files.end());
    if (files.empty()) return;
    ++player_runs_;
    for (const fs::path& file : files) {
        std::vector<float> samples;
        int rate = 0;
        std::string error;
        const bool read = audio::read_wav(file.string(), samples, rate, error);
        // Removed even if unreadable, so that the next run doesn't pick it up again.
        fs::remove(file, ec);
        // Nothing is converted here: a file at another rate is skipped and adds no time.
        if (!read || rate != kSampleRate || samples.empty()) continue;
        // Recomputed for each file, since the one before moved inserted_ on. At t = 1.5 the music
        // starts at sample 72000; 96000 samples then add 2 seconds.
        const double t = machine_.now() - start_ + inserted_;
        mix_->add(std::max<int64_t>(mix_->base(), std::llround(t * kSampleRate)), samples.data(),
                  samples.size());
        inserted_ += double(samples.size()) / kSampleRate;
    }
}

bool Recorder::finish(std::string& error) {
    if (!recording_) {
        error = error_.empty() ? "not recording" : error_;
        abandon();
        return false;
    }
    // Taken while recording_ is still set; afterwards recorded_seconds() returns length_.
    const double t = recorded_seconds();
    length_ = t;
    remove_wav_folder();
    // The renderer must reach `t` before the resampler is flushed, and both before the last
    // samples are taken from the Mix.
    renderer_->render_until(t);
    resampler_->finish();
    recording_ = false;
    // The track ends with the pictures: the resampler's ring-out is cut.
    send_sound(size_t(std::llround(t * kSampleRate)));
    // A failure in send_sound() is known only from error_, so that is tested before the encoder is
    // finished.
    if (!error_.empty() || !encoder_->finish(t)) {
        error = error_.empty() ? encoder_->error() : error_;
        abandon();
        return false;
    }
    frames_ = encoder_->frames();
    // The encoder goes before commit(), so that it no longer holds the file when it takes its
    // final name.
    encoder_.reset();
    if (int err = file_->commit(); err != 0) {
        error = options_.output.path + ": " + std::strerror(err);
        return false;
    }
    return true;
}

}  // namespace platform::record
