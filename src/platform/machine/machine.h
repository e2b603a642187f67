// The emulated PC: memory map (video memory, BIOS data), video state,
// keyboard buffer, clock, timer channel 2 and speaker gate.
//
// The programs above drive it exactly as they would drive the real machine:
// they poke cells into B800h, poll the keyboard, read the tick count and
// write to ports 42h, 43h and 61h. A front end (headless, terminal, window)
// is attached to turn it into something a person sees, hears and types into.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class FrontEnd;
class Dos;

enum class Adapter { cga, mono, hercules };

// Video modes by their BIOS numbers.
enum class VideoMode : uint8_t {
    text40 = 1,  // 40 x 25 colour text (drawn as 80 x 25 cells of double width)
    text80 = 3,  // 80 x 25 colour text
    cga320 = 4,  // 320 x 200 four colours
    cga640 = 6,  // 640 x 200 two colours
    mono80 = 7,  // 80 x 25 monochrome text (B000h)
};

// One key as the BIOS keyboard service returns it, with the shift state
// (status byte 1, bits 0-3: right Shift, left Shift, Ctrl, Alt) it was
// typed with.
struct KeyEvent {
    uint8_t ch = 0;     // character code, 0 for an extended key
    uint8_t scan = 0;   // scan code
    uint8_t shift = 0;  // bits 0-3 of keyboard status byte 1
};

// A change of the speaker: the channel 2 divisor and the two gate bits of
// port 61h (bit 0 timer gate, bit 1 speaker data), from time `t` on.
struct SpeakerChange {
    double t = 0;          // seconds of machine time (monotonic, not wrapped)
    uint16_t divisor = 0;  // 0 stands for 65536, as on the timer chip
    uint8_t gate = 0;      // port 61h bits 0-1
};

// BIOS data area offsets (segment 0040h) that the programs use.
namespace bios {
constexpr uint16_t equipment = 0x10;
constexpr uint16_t kb_status1 = 0x17;
constexpr uint16_t kb_status2 = 0x18;
constexpr uint16_t video_mode = 0x49;
constexpr uint16_t cursor_type = 0x60;  // word: end line (low), start line (high)
constexpr uint16_t crtc_base = 0x63;    // word
}  // namespace bios

namespace kb1 {  // keyboard status byte 1 bits
constexpr uint8_t right_shift = 0x01, left_shift = 0x02, ctrl = 0x04, alt = 0x08;
constexpr uint8_t scroll = 0x10, num = 0x20, caps = 0x40, insert = 0x80;
}  // namespace kb1

constexpr double kTicksPerSecond = 1193180.0 / 65536.0;  // 18.2065
constexpr uint32_t kTicksPerDay = 0x1800B0;              // 1,573,040
constexpr double kPitClock = 1193180.0;

struct Cursor {
    int row = 0;        // 0-24
    int col = 0;        // 0-79
    uint8_t start = 6;  // start scan line (bit 5 set: hidden, as on the CRTC)
    uint8_t stop = 7;   // stop scan line
    bool visible = true;
};

class Machine {
public:
    // A PC with the given display adapter and a real clock.
    explicit Machine(Adapter adapter = Adapter::cga);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    static Adapter adapter_from_environment();

    // ---- memory ------------------------------------------------------
    // Any segment:offset address. B800h-BFFFh is the 16 KiB colour video
    // memory (mirrored), B000h-B7FFh the 4 KiB monochrome memory (mirrored),
    // 0040h the BIOS data area; the rest is ordinary memory. A Hercules card
    // answers at B800h too once bit 1 of its configuration switch (port
    // 3BFh) is set, as the programs that give it the colour card's memory
    // do; the graphics modes then show that memory.
    uint8_t peek(uint16_t seg, uint16_t off) const;
    void poke(uint16_t seg, uint16_t off, uint8_t v);
    uint16_t peekw(uint16_t seg, uint16_t off) const;
    void pokew(uint16_t seg, uint16_t off, uint16_t v);

    std::array<uint8_t, 16384>& cga_memory() { return cga_; }
    const std::array<uint8_t, 16384>& cga_memory() const { return cga_; }
    std::array<uint8_t, 4096>& mono_memory() { return mono_; }
    const std::array<uint8_t, 4096>& mono_memory() const { return mono_; }

    // ---- video state -------------------------------------------------
    Adapter adapter() const { return adapter_; }
    VideoMode mode() const { return mode_; }
    // BIOS set mode: clears the video memory of the mode, resets the cursor.
    void set_mode(VideoMode m);
    // The installed card's 80 x 25 text mode: colour text on the colour
    // card, monochrome on the others.
    VideoMode text_mode() const {
        return adapter_ == Adapter::cga ? VideoMode::text80 : VideoMode::mono80;
    }
    // Colour-select register (port 3D9h): text/320 modes: bits 0-3 border and
    // background, bit 5 palette; 640 mode: bits 0-3 the foreground colour.
    uint8_t colour_select() const { return colour_select_; }
    void set_colour_select(uint8_t v) {
        colour_select_ = v;
        ++video_generation_;
    }
    // The text-mode border (overscan) colour, bits 0-3 of the colour select.
    uint8_t border() const { return colour_select_ & 0x0F; }
    const Cursor& cursor() const { return cursor_; }
    void set_cursor_pos(int row, int col);
    void set_cursor_shape(uint8_t start, uint8_t stop);  // start bit 5: hidden
    // Changes of video state (mode, colour select, cursor), counted so a
    // front end can tell that it must present again.
    uint64_t video_generation() const { return video_generation_; }

    // ---- keyboard ----------------------------------------------------
    // Front ends push keys as they arrive. Letters are inverted when Caps
    // Lock is on; Ins flips the Insert toggle.
    void push_key(KeyEvent k);
    // Keys the buffer holds; one more is dropped with a short beep.
    static constexpr size_t kKeyBufferKeys = 15;
    // BIOS keyboard service: a polling read. Returns false when empty.
    bool key_available();
    bool key_take(KeyEvent& k);
    size_t keys_waiting() const { return keys_.size(); }
    // True when a front end reports modifier keys as really held (window);
    // else the status shows the shift state of the last key taken.
    void set_live_modifiers(bool on) { live_modifiers_ = on; }
    bool live_modifiers() const { return live_modifiers_; }
    // Set the held-modifier bits 0-3 of status byte 1 (front ends that see them).
    void set_held_modifiers(uint8_t bits);
    // Set a lock toggle as the host reports it (window front end).
    void set_lock(uint8_t kb1_bit, bool on);
    // Status bytes read as the programs read them (a polling read).
    uint8_t read_kb_status1();
    uint8_t read_kb_status2();

    // ---- clock -------------------------------------------------------
    // Machine time in seconds since the machine started (monotonic).
    double now() const { return now_; }
    // The same, read from the clock first (the host's on the real clock;
    // now() is as of the last poll or wait).
    double read_clock() {
        refresh_clock();
        return now_;
    }
    // BIOS tick count since midnight and time of day in seconds; both wrap
    // at midnight. Polling reads.
    uint32_t ticks();
    double time_of_day();
    // Set the time of day (seconds since midnight), for tests.
    void set_time_of_day(double seconds);
    // Simulated clock: time only moves at polls and waits (headless); it
    // starts at 12:00:00.
    bool simulated() const { return simulated_; }
    void set_simulated(bool on);
    // Let time pass without a poll (simulated: jump; real: sleep).
    void advance(double seconds);

    // ---- ports -------------------------------------------------------
    void out(uint16_t port, uint8_t value);
    uint8_t in(uint16_t port);  // 3DAh status is a polling read
    uint16_t timer2_divisor() const { return divisor_; }
    uint8_t speaker_gate() const { return port61_ & 3; }
    // Every change of the speaker, in order. Listeners (audio, WAV) are
    // called as changes happen; the log keeps them for tests.
    const std::vector<SpeakerChange>& speaker_log() const { return speaker_log_; }
    void clear_speaker_log() { speaker_log_.clear(); }
    using SpeakerListener = std::function<void(const SpeakerChange&)>;
    int add_speaker_listener(SpeakerListener l);
    void remove_speaker_listener(int id);

    // ---- frames --------------------------------------------------------
    // The shortest time between two frames: at most 60 a second.
    static constexpr double kFrameInterval = 1.0 / 60.0;
    // One frame of an animation: the screen as it is now stays for `seconds`
    // of machine time, and the front end presents it. A frame is presented
    // kFrameInterval after the one before at the earliest: within its time
    // when that is long enough, else not at all (the next one shows).
    void frame(double seconds);

    // ---- front end and idle rule ---------------------------------------
    void attach(FrontEnd* fe) { frontend_ = fe; }
    FrontEnd* frontend() const { return frontend_; }
    // Called by every polling read; `empty` tells that it found nothing to
    // do (an empty key poll, an unchanged tick count...). After a short run
    // of empty polls the front end is asked to idle.
    enum class Poll { key, clock, port };
    void poll(Poll kind, bool empty);
    // Time since the keyboard was last found non-empty or a key was taken,
    // in seconds of machine time (for the headless typist).
    double keyboard_idle_since() const { return key_idle_since_; }
    bool keyboard_polled_empty() const { return key_polled_empty_; }
    // Machine time of the latest key poll (equal to now() while a key poll
    // is asking the front end to idle).
    double keyboard_last_polled() const { return key_last_polled_; }
    // Ask the program to end (window closed, terminal hang-up, script end).
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // ---- disk --------------------------------------------------------
    Dos& dos();

private:
    void speaker_changed();
    // Logs a change and hands it to the listeners.
    void record_speaker(const SpeakerChange& c);
    void buffer_full_beep();
    static constexpr uint16_t kFullBeepDivisor = 1193;  // about 1000 Hz
    static constexpr double kFullBeepSeconds = 0.1;
    double beep_until_ = -1;
    void update_equipment();
    bool colour_memory() const;

    Adapter adapter_;
    std::array<uint8_t, 16384> cga_{};
    std::array<uint8_t, 4096> mono_{};
    std::array<uint8_t, 256> bios_{};
    std::vector<uint8_t> ram_;  // the rest of the first megabyte

    VideoMode mode_ = VideoMode::text80;
    uint8_t colour_select_ = 0;
    uint8_t herc_config_ = 0;  // port 3BFh, bits 0-1
    Cursor cursor_;
    uint64_t video_generation_ = 0;

    std::deque<KeyEvent> keys_;
    bool live_modifiers_ = false;
    uint8_t lock_held_pending_ = 0;  // status byte 2 bits shown until read once

    bool simulated_ = false;
    double now_ = 0;
    double tod_base_ = 0;    // time of day at now_ = 0
    double real_start_ = 0;  // host monotonic seconds at now_ = 0
    int empty_polls_ = 0;
    double key_idle_since_ = 0;
    bool key_polled_empty_ = false;
    double key_last_polled_ = -1;
    uint32_t last_tick_ = 0xFFFFFFFF;
    bool quit_requested_ = false;

    uint8_t port61_ = 0;
    uint16_t divisor_ = 0;
    bool divisor_low_next_ = true;
    uint8_t divisor_low_ = 0;
    uint8_t status_toggle_ = 0;
    std::vector<SpeakerChange> speaker_log_;
    std::vector<std::pair<int, SpeakerListener>> listeners_;
    int next_listener_ = 1;

    FrontEnd* frontend_ = nullptr;
    double last_frame_ = -1e9;  // machine time of the last frame presented
    double frame_end_ = -1e9;   // the time the last frame was to end at
    std::unique_ptr<Dos> dos_;

    void refresh_clock();
};

// The one machine the running program talks to. Programs and components
// reach it through `pc()`; tests install their own with MachineScope.
Machine& pc();
void set_pc(Machine* m);

class MachineScope {
public:
    explicit MachineScope(Machine& m) : prev_(current()) { set_pc(&m); }
    ~MachineScope() { set_pc(prev_); }
    MachineScope(const MachineScope&) = delete;
    MachineScope& operator=(const MachineScope&) = delete;

private:
    static Machine* current();
    Machine* prev_;
};

}  // namespace platform
