// The window's host events: keys, text, modifiers and locks, resizing,
// closing; and the idle wait between them.
#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/machine/machine.h"
#include "platform/window/window.h"
#include "platform/window/window_wait.h"

namespace platform {

namespace {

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

// The wait lasts until a host event comes or the pacer's longest wait is
// over, or until the next blink phase while something blinks, or the end
// of the frame interval while a change waits to be shown.
void Window::idle(Machine& m) {
    if (pacer_.pass(m)) return;
    double wait = pacer_.longest_wait();
    if (!window_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        pacer_.waited();
        return;
    }
    uint64_t before = frames_;
    update(m);
    // Drawing talks to the display, which may queue events on the way;
    // keys among them go to the program before any wait.
    if (frames_ != before) pump_due_ = true;
    if (pump_due_) {
        size_t keys = m.keys_waiting();
        pump(m);
        if (m.keys_waiting() > keys) {
            pacer_.waited();
            return;
        }
    }
    if (watch_.blinks() && !options_.fixed_blink) wait = std::min(wait, pacer_.until_tick(kBlinkTicks));
    if (dirty_ || changed_.w > 0) {
        double left = std::chrono::duration<double>(
                          kFrameInterval - (std::chrono::steady_clock::now() - last_present_))
                          .count();
        wait = std::min(wait, std::max(left, 0.0));
    }
    if (event_fd_ < 0) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, int(std::ceil(wait * 1000)))) handle(m, e);
    } else {
        wait_readable(event_fd_, wait);
    }
    pacer_.waited();
    // Whatever ended the wait (the display's data, a signal that SDL
    // turns into a quit, the time), SDL's events are looked at.
    if (window_) pump(m);
}

void Window::pump(Machine& m) {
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
}

void Window::handle(Machine& m, const SDL_Event& e) {
    // Keys go out before a later event changes the locks they depend on.
    deliver_keys(m);
    switch (e.type) {
    case SDL_QUIT: close_requested(m); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: close_requested(m); break;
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
    case SDL_TEXTINPUT: keys_.text(e.text.text); break;
    default: break;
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
