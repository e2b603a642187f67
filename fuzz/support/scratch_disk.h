// The emulated PC of a fuzz target and its disk: one machine for the whole
// process, on the simulated clock and installed as the program's machine
// (pc()), and one scratch folder made once per process (under $TMPDIR, else
// /tmp) and removed at exit. An input's files are written there; ScratchCwd
// makes the folder the current directory (the Dos's current directory) for
// the one input and goes back afterwards, so paths given to libFuzzer stay
// good.
#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "support/check.h"

namespace fuzz {

class ScratchDisk {
public:
    static ScratchDisk& get() {
        // Never destroyed: the machine outlives every input, and nothing
        // runs after exit that could use it.
        static ScratchDisk* disk = new ScratchDisk;
        return *disk;
    }

    platform::Machine& machine() { return machine_; }
    platform::Dos& dos() { return machine_.dos(); }
    const std::filesystem::path& path() const { return dir_; }

    void write(const std::string& name, std::string_view bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) Fail("cannot write to the scratch folder");
    }
    std::optional<std::string> read(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    // Removes every file of the folder, and closes every channel.
    void clear() {
        dos().close_all_channels();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec))
            std::filesystem::remove_all(e.path(), ec);
    }

private:
    ScratchDisk() : scope_(machine_) {
        machine_.set_simulated(true);
        const char* tmp = std::getenv("TMPDIR");
        std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/lanterna_fuzz_XXXXXX";
        if (!mkdtemp(templ.data())) Fail("cannot make the scratch folder");
        dir_ = templ;
        static std::filesystem::path* at_exit = nullptr;
        at_exit = &dir_;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*at_exit, ec);
        });
    }

    platform::Machine machine_{platform::Adapter::cga};
    platform::MachineScope scope_;
    std::filesystem::path dir_;
};

// The scratch folder as the current directory while it lives.
class ScratchCwd {
public:
    ScratchCwd() : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (back_ < 0 || ::chdir(ScratchDisk::get().path().c_str()) != 0)
            Fail("cannot enter the scratch folder");
    }
    ~ScratchCwd() {
        if (::fchdir(back_) != 0) Fail("cannot leave the scratch folder");
        ::close(back_);
    }
    ScratchCwd(const ScratchCwd&) = delete;
    ScratchCwd& operator=(const ScratchCwd&) = delete;

private:
    int back_;
};

}  // namespace fuzz
