#include "platform/web/web_frontend.h"

#include <cstring>
#include <emscripten.h>

#include "platform/machine/host_wait.h"
#include "platform/machine/machine.h"
#include "platform/video/font.h"
#include "platform/video/render.h"
#include "platform/video/screen_state.h"
#include "platform/web/web_keys.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Flags of a queued keyboard event (page/pre.js).
constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kCaps = 8, kNum = 16, kScroll = 32, kRightShift = 64,
              kTyped = 128;
// The key name of the page's mark among the keys it types.
constexpr std::string_view kMark = "\x01";

// clang-format off
EM_JS(void, web_show, (const uint8_t* rgba, int width, int height, int border), {
    Module.lanternaShow(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, border);
});

// The next queued keyboard event: its key and code as "key\ncode" into
// `text`, its flags returned; -1 when none is queued, -2 when the next is
// one the page types for the viewer and the program is not `ready` for it.
EM_JS(int, web_next_key, (char* text, int size, int ready), {
    const q = Module.lanternaKeys;
    if (!q || !q.length) return -1;
    if ((q[0].flags & 128) && !ready) return -2;
    const e = q.shift();
    stringToUTF8(e.key + "\n" + e.code, text, size);
    return e.flags;
});

// The page's mark among its typed keys is reached: the screen's picture
// then, as web_show() gives it.
EM_JS(void, web_marked, (const uint8_t* rgba, int size), {
    if (Module.lanternaMarked) Module.lanternaMarked(HEAPU8.slice(rgba, rgba + size));
});

// The page's oldest request, moved aside until web_page_done() answers
// it; its length, or -1 when there is none.
EM_JS(int, web_page_request_size, (), {
    const q = Module.lanternaJobs;
    return q && q.length ? lengthBytesUTF8(q[0].text) : -1;
});

EM_JS(void, web_page_request, (char* text, int size), {
    Module.lanternaJob = Module.lanternaJobs.shift();
    stringToUTF8(Module.lanternaJob.text, text, size);
});

EM_JS(void, web_page_done, (const char* answer), {
    const job = Module.lanternaJob;
    Module.lanternaJob = null;
    job.resolve(UTF8ToString(answer));
});

// The page's timed shot (Module.lanternaShotAt, as the headless script's
// `shot NAME at SECONDS`): its seconds, or -1 when none is asked for.
EM_JS(double, web_shot_seconds, (), {
    const s = Module.lanternaShotAt;
    return s && !s.done ? s.seconds : -1;
});

EM_JS(void, web_shot, (const uint8_t* rgba, int size), {
    const s = Module.lanternaShotAt;
    s.done = true;
    s.resolve(HEAPU8.slice(rgba, rgba + size));
});

// Every key the page's keyboard gave the program, as its PC code, once
// the page keeps a log of them (Module.lanternaKeyLog = []).
EM_JS(void, web_key_taken, (int ch, int scan, int shift), {
    if (Module.lanternaKeyLog) Module.lanternaKeyLog.push({ ch: ch, scan: scan, shift: shift });
});
// clang-format on

PageJob g_page_job = nullptr;

}  // namespace

void set_page_job(PageJob job) { g_page_job = job; }

void WebFrontEnd::serve_page() {
    for (int size; (size = web_page_request_size()) >= 0;) {
        std::string request(size_t(size) + 1, '\0');
        web_page_request(request.data(), size + 1);
        request.resize(size_t(size));
        const std::string answer =
            g_page_job ? g_page_job(request) : "the page's work is not built in";
        web_page_done(answer.c_str());
    }
}

WebFrontEnd::WebFrontEnd(Machine& m)
    : machine_(&m),
      font_(&Font::system()),
      picture_(size_t(kPictureWidth) * kPictureHeight, 0),
      rgba_(picture_.size(), 0) {
    pacer_.open(m);
    m.set_live_modifiers(true);
    m.set_held_modifiers(0);
}

WebFrontEnd::~WebFrontEnd() {
    machine_->set_live_modifiers(false);
    if (machine_->frontend() == this) machine_->attach(nullptr);
}

bool WebFrontEnd::blink_phase() const { return (pacer_.tick() / kBlinkTicks) % 2 == 0; }

bool WebFrontEnd::take_keys(Machine& m, bool deliver) {
    bool stop = false;
    char text[128];
    for (;;) {
        // A key the page types for the viewer goes in only when the
        // program waits for one, as the headless typist's do.
        const bool ready = deliver && m.keys_waiting() == 0 && m.keyboard_polled_empty();
        const int flags = web_next_key(text, int(sizeof text), ready ? 1 : 0);
        if (flags < 0) break;
        const std::string_view both(text);
        const size_t cut = both.find('\n');
        WebKey k{.key = both.substr(0, cut),
                 .code = cut == std::string_view::npos ? std::string_view() : both.substr(cut + 1),
                 .shift = (flags & kShift) != 0,
                 .ctrl = (flags & kCtrl) != 0,
                 .alt = (flags & kAlt) != 0,
                 .caps = (flags & kCaps) != 0};
        if (flags & kTyped) {
            if (k.key == kMark) {
                update(m, true);
                convert_picture();
                web_marked(reinterpret_cast<const uint8_t*>(rgba_.data()), int(rgba_.size() * 4));
            } else if (auto key = translate_web_key(k)) {
                m.push_key(*key);
            }
            continue;
        }
        m.set_held_modifiers(uint8_t((flags & kRightShift ? kb1::right_shift
                                      : flags & kShift    ? kb1::left_shift
                                                          : 0) |
                                     (k.ctrl ? kb1::ctrl : 0) | (k.alt ? kb1::alt : 0)));
        // The program may set the machine's locks itself: the browser's
        // are followed only when they change.
        const int locks = (k.caps ? kb1::caps : 0) | (flags & kNum ? kb1::num : 0) |
                          (flags & kScroll ? kb1::scroll : 0);
        for (uint8_t bit : {kb1::caps, kb1::num, kb1::scroll})
            if (host_locks_ < 0 || ((host_locks_ ^ locks) & bit))
                m.set_lock(bit, (locks & bit) != 0);
        host_locks_ = locks;
        if (k.key.empty()) continue;  // a modifier's change only
        if (is_break_key(k)) stop = true;
        if (!deliver) continue;
        if (auto key = translate_web_key(k)) {
            m.push_key(*key);
            web_key_taken(key->ch, key->scan, key->shift);
            if (web_shot_seconds() >= 0) shot_from_ = m.read_clock();
        }
    }
    return stop;
}

void WebFrontEnd::convert_picture() {
    for (size_t i = 0; i < picture_.size(); ++i) {
        const uint32_t p = picture_[i];
        rgba_[i] = 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    }
}

void WebFrontEnd::update(Machine& m, bool now) {
    const bool blink = blink_phase();
    if (watch_.changed(m, blink)) {
        render_picture(m, *font_, picture_, blink);
        pending_ = true;
    }
    const auto start = Clock::now();
    if (pending_ && (now || start - last_present_ >= kFrameInterval)) {
        convert_picture();
        web_show(reinterpret_cast<const uint8_t*>(rgba_.data()), kPictureWidth, kPictureHeight,
                 int(border_colour(m)));
        pending_ = false;
        last_present_ = start;
        ++frames_;
    }
}

void WebFrontEnd::idle(Machine& m) {
    if (pacer_.pass(m)) return;
    serve_page();
    take_keys(m, true);
    update(m, false);
    double wait = pacer_.longest_wait();
    if (watch_.blinks()) wait = std::min(wait, pacer_.until_tick(kBlinkTicks));
    if (pending_) {
        const double since = std::chrono::duration<double>(Clock::now() - last_present_).count();
        wait = std::min(wait, std::max(0.0, 1.0 / 60 - since));
    }
    host_wait_for_event(wait);
    serve_page();
    take_keys(m, true);
    take_timed_shot(m);
    update(m, false);
    pacer_.waited();
}

void WebFrontEnd::take_timed_shot(Machine& m) {
    if (shot_from_ < 0) return;
    const double seconds = web_shot_seconds();
    if (seconds < 0) {
        shot_from_ = -1;
        return;
    }
    if (m.read_clock() < shot_from_ + seconds - 1e-9) return;
    // As the headless shots: the blink phase on.
    render_picture(m, *font_, picture_, true);
    convert_picture();
    web_shot(reinterpret_cast<const uint8_t*>(rgba_.data()), int(rgba_.size() * 4));
    shot_from_ = -1;
    watch_.forget();  // the next update renders the phase of its own
}

void WebFrontEnd::present(Machine& m) {
    take_timed_shot(m);
    update(m, true);
}

// Keys typed before the player starts still reach the program.
void WebFrontEnd::suspend(Machine& m) {
    update(m, true);
    take_keys(m, true);
    aside_ = true;
}

bool WebFrontEnd::aside(Machine& m) {
    if (!aside_) return false;
    return take_keys(m, false);
}

void WebFrontEnd::resume(Machine& m) {
    if (!aside_) return;
    take_keys(m, false);
    aside_ = false;
    update(m, true);
}

}  // namespace platform
