// Keys into a machine on the simulated clock while the routine under test
// runs: a typist that runs a script of the headless front end (keys and
// expects), and a feeder that hands over a list of keys one at a time.
// Should the routine still wait for a key when they have run out, both
// note it and press Enter, which ends every widget, so a faulty test fails
// instead of hanging.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"
#include "support/keys.h"

namespace test_support {

// Runs a script of the headless front end.
class Typist {
public:
    Typist(platform::Machine& m, const std::string& script) {
        platform::Headless::Options options;
        options.on_end = [this, &m](platform::Headless&, const platform::HeadlessEnd& end) {
            ended_ = true;
            message_ = end.message;
            m.push_key(keys::kEnter);
        };
        headless_ = std::make_unique<platform::Headless>(m, options);
        std::string error;
        parsed_ = headless_->run(script, error);
        EXPECT_TRUE(parsed_) << error;
    }
    // True when the routine asked for more keys than the script held, or
    // an expect failed (message() tells which).
    bool ran_out() const { return ended_; }
    const std::string& message() const { return message_; }

private:
    std::unique_ptr<platform::Headless> headless_;
    bool parsed_ = false;
    bool ended_ = false;
    std::string message_;
};

// A front end that hands over the next key whenever the program waits on
// an empty keyboard, calling `before` first (to look at or change the
// screen at that moment). When its keys run out it presses Enter.
class KeyFeeder : public platform::FrontEnd {
public:
    using Hook = std::function<void(platform::Machine&, int index)>;
    KeyFeeder(platform::Machine& m, std::deque<platform::KeyEvent> keys, Hook before = {})
        : m_(m), keys_(std::move(keys)), before_(std::move(before)) {
        m_.set_simulated(true);
        m_.attach(this);
    }
    ~KeyFeeder() override {
        if (m_.frontend() == this) m_.attach(nullptr);
    }
    // Runs at every idle step, as a watcher of the screen.
    void watch(std::function<void(platform::Machine&)> each) { each_ = std::move(each); }
    void idle(platform::Machine& m) override {
        if (each_) each_(m);
        // Only a key poll that found nothing gets the next key.
        const bool key_poll = m.keyboard_last_polled() == m.now() && m.keyboard_polled_empty();
        m.advance(1e-3);
        if (!key_poll || m.keys_waiting() > 0) return;
        if (before_) before_(m, handed_);
        ++handed_;
        if (keys_.empty()) {
            ran_out_ = true;
            m.push_key(keys::kEnter);
            return;
        }
        m.push_key(keys_.front());
        keys_.pop_front();
    }
    void present(platform::Machine&) override {}
    bool ran_out() const { return ran_out_; }
    int handed() const { return handed_; }

private:
    platform::Machine& m_;
    std::deque<platform::KeyEvent> keys_;
    Hook before_;
    std::function<void(platform::Machine&)> each_;
    int handed_ = 0;
    bool ran_out_ = false;
};

}  // namespace test_support
