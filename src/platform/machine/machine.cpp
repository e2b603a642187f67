#include "platform/machine/machine.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/disk/dos.h"
#include "platform/machine/frontend.h"
#include "platform/machine/host_wait.h"

namespace platform {

namespace {

double host_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double host_time_of_day() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

// Empty polls in a row before the front end is asked to idle.
constexpr int kIdleAfter = 32;
// Simulated time that one poll costs.
constexpr double kPollCost = 5e-6;
// Simulated time an idle step lets pass when no front end takes it.
constexpr double kIdleStep = 1e-3;

constexpr size_t kSpeakerLogLimit = 1 << 16;
constexpr double kSimulatedStart = 12 * 3600.0;

Machine* g_current = nullptr;

}  // namespace

Machine::Machine(Adapter adapter) : adapter_(adapter), ram_(0xA0000, 0) {
    real_start_ = host_seconds();
    tod_base_ = host_time_of_day();
    update_equipment();
    pokew(0x40, bios::crtc_base, adapter_ == Adapter::cga ? 0x3D4 : 0x3B4);
    set_mode(adapter_ == Adapter::cga ? VideoMode::text80 : VideoMode::mono80);
    dos_ = std::make_unique<Dos>(*this);
}

Machine::~Machine() {
    if (g_current == this) g_current = nullptr;
}

Adapter Machine::adapter_from_environment() {
    const char* v = std::getenv("LANTERNA_ADAPTER");
    if (!v) return Adapter::cga;
    std::string s(v);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    if (s == "mono") return Adapter::mono;
    if (s == "hercules") return Adapter::hercules;
    return Adapter::cga;
}

void Machine::update_equipment() {
    // Bits 4-5: 10 = 80 x 25 colour start-up mode, 11 = monochrome.
    uint8_t eq = bios_[bios::equipment] & ~0x30;
    eq |= adapter_ == Adapter::cga ? 0x20 : 0x30;
    bios_[bios::equipment] = eq;
}

// ---- memory -------------------------------------------------------------

// Only the installed card's memory answers: B800h on the colour card,
// B000h on the monochrome and Hercules cards, and B800h too on a Hercules
// card whose second page is switched on.
bool Machine::colour_memory() const {
    return adapter_ == Adapter::cga || (adapter_ == Adapter::hercules && (herc_config_ & 2) != 0);
}

uint8_t Machine::peek(uint16_t seg, uint16_t off) const {
    uint32_t a = ((uint32_t(seg) << 4) + off) & 0xFFFFF;
    bool colour = adapter_ == Adapter::cga;
    if (a >= 0xB8000 && a < 0xC0000) return colour_memory() ? cga_[(a - 0xB8000) & 0x3FFF] : 0xFF;
    if (a >= 0xB0000 && a < 0xB8000) return colour ? 0xFF : mono_[(a - 0xB0000) & 0x0FFF];
    if (a >= 0x400 && a < 0x500) return bios_[a - 0x400];
    if (a < ram_.size()) return ram_[a];
    return 0xFF;  // nothing answers there
}

void Machine::poke(uint16_t seg, uint16_t off, uint8_t v) {
    uint32_t a = ((uint32_t(seg) << 4) + off) & 0xFFFFF;
    bool colour = adapter_ == Adapter::cga;
    if (a >= 0xB8000 && a < 0xC0000) {
        if (colour_memory()) cga_[(a - 0xB8000) & 0x3FFF] = v;
    } else if (a >= 0xB0000 && a < 0xB8000) {
        if (!colour) mono_[(a - 0xB0000) & 0x0FFF] = v;
    } else if (a >= 0x400 && a < 0x500) {
        bios_[a - 0x400] = v;
    } else if (a < ram_.size()) {
        ram_[a] = v;
    }
}

uint16_t Machine::peekw(uint16_t seg, uint16_t off) const {
    return uint16_t(peek(seg, off) | (peek(seg, uint16_t(off + 1)) << 8));
}

void Machine::pokew(uint16_t seg, uint16_t off, uint16_t v) {
    poke(seg, off, uint8_t(v));
    poke(seg, uint16_t(off + 1), uint8_t(v >> 8));
}

// ---- video --------------------------------------------------------------

void Machine::set_mode(VideoMode m) {
    mode_ = m;
    bios_[bios::video_mode] = uint8_t(m);
    if (m == VideoMode::mono80) {
        for (size_t i = 0; i < mono_.size(); i += 2) {
            mono_[i] = ' ';
            mono_[i + 1] = 7;
        }
        set_cursor_shape(11, 12);
    } else if (m == VideoMode::text80 || m == VideoMode::text40) {
        for (size_t i = 0; i < cga_.size(); i += 2) {
            cga_[i] = ' ';
            cga_[i + 1] = 7;
        }
        set_cursor_shape(6, 7);
    } else {
        cga_.fill(0);
    }
    colour_select_ = m == VideoMode::cga640 ? 0x0F : (m == VideoMode::cga320 ? 0x20 : 0);
    cursor_.row = cursor_.col = 0;
    ++video_generation_;
}

void Machine::set_cursor_pos(int row, int col) {
    cursor_.row = std::clamp(row, 0, 24);
    cursor_.col = std::clamp(col, 0, 79);
    ++video_generation_;
}

void Machine::set_cursor_shape(uint8_t start, uint8_t stop) {
    cursor_.start = start;
    cursor_.stop = stop;
    cursor_.visible = (start & 0x20) == 0 && (start & 0x1F) <= stop;
    pokew(0x40, bios::cursor_type, uint16_t((start << 8) | stop));
    ++video_generation_;
}

// ---- keyboard -----------------------------------------------------------

void Machine::push_key(KeyEvent k) {
    uint8_t& s1 = bios_[bios::kb_status1];
    if ((s1 & kb1::caps) && std::isalpha(k.ch)) {
        k.ch = std::isupper(k.ch) ? uint8_t(std::tolower(k.ch)) : uint8_t(std::toupper(k.ch));
    }
    if (k.ch == 0 && k.scan == 82) {  // Ins flips the Insert toggle
        s1 ^= kb1::insert;
        lock_held_pending_ |= kb1::insert;
    }
    // The BIOS buffer holds 15 keys; a key that finds it full is lost with
    // a short beep, so a long paste cannot pile up stale keys.
    if (keys_.size() >= kKeyBufferKeys) {
        buffer_full_beep();
        return;
    }
    keys_.push_back(k);
}

void Machine::buffer_full_beep() {
    // Only when the speaker is quiet: the program's own tone is not cut.
    if ((port61_ & 3) != 0) return;
    refresh_clock();
    if (now_ < beep_until_) return;  // one beep for a burst of lost keys
    beep_until_ = now_ + kFullBeepSeconds;
    record_speaker({now_, kFullBeepDivisor, 3});
    record_speaker({beep_until_, divisor_, uint8_t(port61_ & 3)});
}

bool Machine::key_available() {
    bool have = !keys_.empty();
    poll(Poll::key, !have);
    return have;
}

bool Machine::key_take(KeyEvent& k) {
    bool have = !keys_.empty();
    if (have) {
        k = keys_.front();
        keys_.pop_front();
        if (!live_modifiers_) {
            uint8_t& s1 = bios_[bios::kb_status1];
            s1 = uint8_t((s1 & 0xF0) | (k.shift & 0x0F));
        }
    }
    poll(Poll::key, !have);
    return have;
}

void Machine::set_held_modifiers(uint8_t bits) {
    uint8_t& s1 = bios_[bios::kb_status1];
    s1 = uint8_t((s1 & 0xF0) | (bits & 0x0F));
}

void Machine::set_lock(uint8_t bit, bool on) {
    uint8_t& s1 = bios_[bios::kb_status1];
    bool was = (s1 & bit) != 0;
    if (was == on) return;
    s1 = on ? uint8_t(s1 | bit) : uint8_t(s1 & ~bit);
    lock_held_pending_ |= bit & 0xF0;
}

uint8_t Machine::read_kb_status1() {
    poll(Poll::port, true);
    return bios_[bios::kb_status1];
}

uint8_t Machine::read_kb_status2() {
    poll(Poll::port, true);
    uint8_t v = uint8_t(bios_[bios::kb_status2] | lock_held_pending_);
    lock_held_pending_ = 0;
    return v;
}

// ---- clock --------------------------------------------------------------

void Machine::refresh_clock() {
    if (!simulated_) now_ = host_seconds() - real_start_;
}

double Machine::time_of_day() {
    refresh_clock();
    double t = std::fmod(tod_base_ + now_, 86400.0);
    poll(Poll::clock, true);
    return t;
}

uint32_t Machine::ticks() {
    refresh_clock();
    double t = std::fmod(tod_base_ + now_, 86400.0);
    uint32_t n = uint32_t(t * kTicksPerSecond) % kTicksPerDay;
    bool same = n == last_tick_;
    last_tick_ = n;
    poll(Poll::clock, same);
    return n;
}

void Machine::set_time_of_day(double seconds) {
    refresh_clock();
    tod_base_ = std::fmod(seconds - now_, 86400.0);
    if (tod_base_ < 0) tod_base_ += 86400.0;
}

void Machine::set_simulated(bool on) {
    refresh_clock();
    if (on && !simulated_) {
        // A simulated clock starts at noon, so that headless runs do not
        // depend on the host's time of day.
        simulated_ = true;
        set_time_of_day(kSimulatedStart);
    }
    simulated_ = on;
    if (!on) real_start_ = host_seconds() - now_;
}

void Machine::advance(double seconds) {
    if (seconds <= 0) return;
    if (simulated_) {
        now_ += seconds;
    } else {
        host_wait(seconds);
        refresh_clock();
    }
}

// ---- frames -------------------------------------------------------------

void Machine::frame(double seconds) {
    refresh_clock();
    // On the real clock a frame that follows straight on the one before
    // starts when that one was to end: an animation keeps to its time
    // however late each wait wakes.
    const double late = now_ - frame_end_;
    const double until =
        (!simulated_ && late >= 0 && late < kFrameInterval ? frame_end_ : now_) + seconds;
    frame_end_ = until;
    const double due = last_frame_ + kFrameInterval;
    if (frontend_ && due <= until + 1e-9) {
        if (now_ < due) advance(due - now_);
        last_frame_ = now_;
        frontend_->present(*this);
        refresh_clock();
    }
    advance(until - now_);
}

// ---- idle rule ----------------------------------------------------------

void Machine::poll(Poll kind, bool empty) {
    if (simulated_)
        now_ += kPollCost;
    else
        refresh_clock();
    if (kind == Poll::key) {
        key_last_polled_ = now_;
        if (empty) {
            if (!key_polled_empty_) {
                key_polled_empty_ = true;
                key_idle_since_ = now_;
            }
        } else {
            key_polled_empty_ = false;
        }
    }
    if (!empty) {
        empty_polls_ = 0;
        return;
    }
    if (++empty_polls_ < kIdleAfter) return;
    if (frontend_) {
        frontend_->idle(*this);
    } else {
        advance(kIdleStep);
    }
}

// ---- ports --------------------------------------------------------------

void Machine::out(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x43:
        // Only channel 2 matters here; a control word for it restarts the
        // low/high byte sequence.
        if ((value & 0xC0) == 0x80) divisor_low_next_ = true;
        break;
    case 0x42:
        if (divisor_low_next_) {
            divisor_low_ = value;
            divisor_low_next_ = false;
        } else {
            divisor_ = uint16_t(divisor_low_ | (value << 8));
            divisor_low_next_ = true;
            speaker_changed();
        }
        break;
    case 0x61: {
        bool gate_changed = ((port61_ ^ value) & 3) != 0;
        port61_ = value;
        if (gate_changed) speaker_changed();
        break;
    }
    case 0x3D9: set_colour_select(value); break;
    case 0x3BF:  // the Hercules configuration switch: bit 1 switches on page 1
        if (adapter_ == Adapter::hercules) herc_config_ = value & 3;
        break;
    default: break;
    }
}

uint8_t Machine::in(uint16_t port) {
    switch (port) {
    case 0x61: return port61_;
    case 0x3DA:
    case 0x3BA: {
        // The status port of the installed card: retrace bits (0 and 3)
        // flip at every read; on the Hercules card bit 7 (vertical sync)
        // flips too, which is how the card is told apart.
        bool colour_port = port == 0x3DA;
        if (colour_port != (adapter_ == Adapter::cga)) return 0xFF;
        // A status read costs time but never idles: the Hercules probe reads
        // the port 16,384 times on a monochrome card and must not sleep.
        status_toggle_ ^= 0x09;
        if (simulated_) now_ += kPollCost;
        uint8_t v = status_toggle_;
        if (adapter_ == Adapter::hercules && status_toggle_) v |= 0x80;
        return v;
    }
    default: return 0xFF;
    }
}

void Machine::speaker_changed() {
    refresh_clock();
    record_speaker({now_, divisor_, uint8_t(port61_ & 3)});
}

void Machine::record_speaker(const SpeakerChange& c) {
    // The log is for tests; a long run keeps only its recent part.
    if (speaker_log_.size() >= kSpeakerLogLimit)
        speaker_log_.erase(speaker_log_.begin(), speaker_log_.begin() + kSpeakerLogLimit / 2);
    speaker_log_.push_back(c);
    for (auto& [id, l] : listeners_) l(c);
}

int Machine::add_speaker_listener(SpeakerListener l) {
    listeners_.emplace_back(next_listener_, std::move(l));
    return next_listener_++;
}

void Machine::remove_speaker_listener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

Dos& Machine::dos() { return *dos_; }

// ---- the current machine ------------------------------------------------

Machine& pc() {
    if (!g_current) {
        static Machine fallback(Adapter::cga);
        g_current = &fallback;
    }
    return *g_current;
}

void set_pc(Machine* m) { g_current = m; }

Machine* MachineScope::current() { return g_current; }

}  // namespace platform
