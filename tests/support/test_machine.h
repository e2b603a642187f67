// The headless machine of a test: a PC of its own on the simulated clock,
// installed as the program's machine (pc()) for the test, with at most one
// front end attached (a key feeder, the headless front end...), which goes
// before the machine does. A restart makes a fresh machine in the same
// place, so references to the machine stay good.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "components/toolkit.h"
#include "platform/machine/machine.h"
#include "support/screen.h"

namespace test_support {

class TestMachine {
public:
    explicit TestMachine(platform::Adapter adapter = platform::Adapter::cga) { restart(adapter); }
    ~TestMachine() { detach(); }
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    // A fresh machine in place of the old one (and its front end).
    platform::Machine& restart(platform::Adapter adapter = platform::Adapter::cga) {
        detach();
        scope_.reset();
        machine_.reset();
        machine_.emplace(adapter);
        scope_.emplace(*machine_);
        machine_->set_simulated(true);
        return *machine_;
    }
    // A front end made as FrontEnd(machine, args...), in place of the one
    // attached before.
    template <class FrontEnd, class... Args>
    FrontEnd& attach(Args&&... args) {
        detach();
        auto front = std::make_shared<FrontEnd>(*machine_, std::forward<Args>(args)...);
        front_ = front;
        return *front;
    }
    void detach() { front_.reset(); }

    platform::Machine& get() const { return *machine_; }
    platform::Machine& operator*() const { return *machine_; }
    platform::Machine* operator->() const { return &*machine_; }

private:
    mutable std::optional<platform::Machine> machine_;
    std::optional<platform::MachineScope> scope_;
    std::shared_ptr<void> front_;
};

// A test on a machine of its own (`m`, colour adapter), with the toolkit's
// state as at the start of a run, and readers of its text screen.
class MachineTest : public ::testing::Test {
protected:
    MachineTest() { components::toolkit() = components::ToolkitState{}; }

    std::string Text(int row, int col, int count) const { return Text(m, row, col, count); }
    static std::string Text(const platform::Machine& on, int row, int col, int count) {
        return test_support::Text(on, row, col, count);
    }
    int Attr(int row, int col) const { return Attr(m, row, col); }
    static int Attr(const platform::Machine& on, int row, int col) {
        return test_support::Attr(on, row, col);
    }

    TestMachine machine_;
    platform::Machine& m = *machine_;
};

}  // namespace test_support
