// The window's host events: keys, text, modifiers and locks, resizing,
// closing; and the idle wait between them.
#include <SDL2/SDL.h>

#include "platform/machine/machine.h"
#include "platform/window/window.h"
#include "platform/window/window_wait.h"

namespace platform {

namespace {

// For this long after a key the screen is looked at on every idle call,
// so that the key's effect is shown as soon as the program has drawn it.
constexpr auto kKeyEagerness = std::chrono::milliseconds(100);
// The longest an idle call waits for a host event, in milliseconds: about
// a millisecond, so that a program watching the clock sees it move
// smoothly; once nothing has happened for a while (no key, no change of
// the picture or the speaker), longer, so that a program waiting at a
// still screen costs almost nothing. Host events end any wait at once.
constexpr int kIdleWaitMs = 1;
constexpr int kQuietWaitMs = 10;
constexpr auto kQuietAfter = std::chrono::seconds(1);
// SDL makes some events itself (a signal's quit, key repeat): it is pumped
// this often as well as whenever the display's socket has data.
constexpr auto kPumpInterval = std::chrono::milliseconds(16);
constexpr auto kQuietPumpInterval = std::chrono::milliseconds(100);

// Status byte 2 bit of a key that the BIOS shows while it is held.
uint8_t held_bit(int sym) {
    switch (sym) {
    case SDLK_LCTRL: return 0x01;
    case SDLK_LALT: return 0x02;
    case SDLK_SCROLLLOCK: return 0x10;
    case SDLK_NUMLOCKCLEAR: return 0x20;
    case SDLK_CAPSLOCK: return 0x40;
    case SDLK_INSERT: return 0x80;
    default: return 0;
    }
}

}  // namespace

void Window::idle(Machine& m) {
    if (!window_) {
        SDL_Delay(kIdleWaitMs);
        return;
    }
    auto now = std::chrono::steady_clock::now();
    if (now - last_update_ >= kFrameInterval || now - last_key_ < kKeyEagerness || dirty_) {
        uint64_t before = frames_;
        update(m);
        // Drawing talks to the display, which may queue events on the way.
        if (frames_ != before) pump_due_ = true;
    }
    bool quiet = now - last_activity_.load() >= kQuietAfter;
    int wait_ms = quiet ? kQuietWaitMs : kIdleWaitMs;
    if (event_fd_ < 0) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait_ms)) {
            handle(m, e);
            pump(m);
        }
        return;
    }
    if (pump_due_ || now - last_pump_ >= (quiet ? kQuietPumpInterval : kPumpInterval)) pump(m);
    if (window_ && wait_readable(event_fd_, wait_ms)) pump(m);
}

void Window::pump(Machine& m) {
    last_pump_ = std::chrono::steady_clock::now();
    pump_due_ = false;
    if (close_pending_ && !aside_) {
        close_pending_ = false;
        close_requested(m);
    }
    SDL_Event e;
    while (window_ && SDL_PollEvent(&e)) handle(m, e);
    keys_.flush();
    deliver_keys(m);
}

void Window::deliver_keys(Machine& m) {
    std::vector<KeyEvent> keys = keys_.take();
    if (keys.empty()) return;
    if (aside_) {
        for (const KeyEvent& k : keys)
            if (k.ch == 3) stop_asked_ = true;  // Ctrl+C
        return;
    }
    for (const KeyEvent& k : keys) m.push_key(k);
    last_key_ = std::chrono::steady_clock::now();
}

void Window::handle(Machine& m, const SDL_Event& e) {
    // Keys go out before a later event changes the locks they depend on.
    deliver_keys(m);
    switch (e.type) {
    case SDL_QUIT:
        close_requested(m);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            close_requested(m);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released elsewhere are never seen: count nothing as held.
            m.set_held_modifiers(0);
            m.poke(0x40, bios::kb_status2, uint8_t(m.peek(0x40, bios::kb_status2) & 0x0C));
            break;
        default:
            dirty_ = true;  // exposed, resized, shown, restored...
            break;
        }
        break;
    case SDL_KEYDOWN: {
        last_activity_ = std::chrono::steady_clock::now();
        uint16_t mod = e.key.keysym.mod;
        SDL_Keycode sym = e.key.keysym.sym;
        follow_modifiers(m, mod);
        set_held_key(m, sym, true);
        if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT)) {
            if (!e.key.repeat) toggle_fullscreen();
            break;
        }
        // The keypad follows the machine's Num Lock, which the program may
        // have switched itself.
        uint16_t num = (m.peek(0x40, bios::kb_status1) & kb1::num) ? KMOD_NUM : 0;
        keys_.key_down(sym, uint16_t((mod & ~KMOD_NUM) | num));
        break;
    }
    case SDL_KEYUP:
        follow_modifiers(m, e.key.keysym.mod);
        set_held_key(m, e.key.keysym.sym, false);
        break;
    case SDL_TEXTINPUT:
        keys_.text(e.text.text);
        break;
    default:
        break;
    }
}

// Shift, Ctrl and Alt as really held; the lock toggles follow the host's
// whenever the host's change.
void Window::follow_modifiers(Machine& m, uint16_t mod) {
    m.set_held_modifiers(shift_bits(mod));
    int locks = ((mod & KMOD_CAPS) ? kb1::caps : 0) | ((mod & KMOD_NUM) ? kb1::num : 0) |
                ((mod & KMOD_SCROLL) ? kb1::scroll : 0);
    if (locks == host_locks_) return;
    for (uint8_t bit : {kb1::caps, kb1::num, kb1::scroll}) {
        bool now = (locks & bit) != 0;
        if (host_locks_ < 0 || now != ((host_locks_ & bit) != 0)) m.set_lock(bit, now);
    }
    host_locks_ = locks;
}

void Window::set_held_key(Machine& m, int sym, bool down) {
    uint8_t bit = held_bit(sym);
    if (!bit) return;
    uint8_t s2 = m.peek(0x40, bios::kb_status2);
    m.poke(0x40, bios::kb_status2, down ? uint8_t(s2 | bit) : uint8_t(s2 & ~bit));
}

void Window::close_requested(Machine& m) {
    if (aside_) {
        close_pending_ = stop_asked_ = true;
        return;
    }
    if (closing_) return;
    closing_ = true;
    m.request_quit();
    if (on_close_) on_close_();
    closing_ = false;
}

}  // namespace platform
