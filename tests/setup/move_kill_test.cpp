// Reorganisation killed anywhere: a program relocating or deleting a
// slide of a 120-slide tray gets SIGKILL at moments spread evenly over
// the time a move takes; the next start finds the old tray or the new,
// slides, colours and record in step, in its own tray, and the journal
// gone. LANTERNA_MOVE_KILLS sets the number of kills a move (25).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/disk/dos.h"
#include "show_files/slide_move.h"
#include "tray_fixture.h"

using namespace lanterna;
using namespace setuptest;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the probe with these arguments in the current folder and gives its
// output (and its wait status in `status`); with `killAfter`, SIGKILL goes that long after it says
// "R"; `ran` receives the time from "R" to "D".
std::string Probe(const std::vector<std::string>& args,
                  std::optional<Clock::duration> killAfter = std::nullopt,
                  Clock::duration* ran = nullptr, int* status = nullptr) {
    int out[2];
    if (pipe(out) != 0) return "?";
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv = {const_cast<char*>(MOVE_KILL_PROBE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(MOVE_KILL_PROBE, argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string output;
    char c = 0;
    Clock::time_point ready{};
    while (read(out[0], &c, 1) == 1) {
        output += c;
        if (c == 'D' && ran) *ran = Clock::now() - ready;
        if (c != 'R') continue;
        ready = Clock::now();
        if (!killAfter) continue;
        while (Clock::now() - ready < *killAfter) {}
        kill(pid, SIGKILL);
    }
    close(out[0]);
    int ended = 0;
    waitpid(pid, &ended, 0);
    if (status) *status = ended;
    return output;
}

int Kills() {
    const char* text = std::getenv("LANTERNA_MOVE_KILLS");
    return text && std::atoi(text) > 0 ? std::atoi(text) : 25;
}

class MoveKill : public TrayRun {
protected:
    static constexpr int kSlides = 120;

    void Trays() {
        folder_.clear();
        Tray(3, "A");
        Tray(kSlides, "T");
    }
    // The files of tray A, which no move of T may touch.
    Folder TrayA() const {
        Folder a;
        for (const auto& [name, bytes] : Files())
            if (name[0] == 'A') a[name] = bytes;
        return a;
    }
    // Slides, colours and record of T in step, and nothing of the move
    // left: the start clears the temporary files a kill leaves.
    void ExpectInStep(const std::vector<std::string>& order, const std::string& what) {
        std::string colours;
        for (const std::string& slide : order)
            colours += " " + std::to_string(ColourOf(slide)) + " \r\n";
        EXPECT_EQ(ReadFile("T.CLR"), colours) << what;
        EXPECT_EQ(RecordedLastSlide("T"), int(order.size()) - 1) << what;
        for (const auto& [name, bytes] : Files()) {
            EXPECT_TRUE(name[0] == 'A' || name == "T.CLR" || name == "T.TIT" ||
                        (name.rfind("T.", 0) == 0 && std::stoi(name.substr(2)) < int(order.size())))
                << what << ": " << name;
        }
    }
};

}  // namespace

TEST_F(MoveKill, AKillAnywhereLeavesTheOldTrayOrTheNew) {
    const struct {
        const char* what;
        std::vector<std::string> args;
    } moves[] = {
        {"relocate 1 in front of 120", {"move", "1", "120"}},
        {"relocate 120 in front of 1", {"move", "120", "1"}},
        {"delete 1", {"delete", "1"}},
    };
    const int kills = Kills();
    for (const auto& move : moves) {
        Trays();
        const std::vector<std::string> old = Order("T");
        const Folder trayA = TrayA();
        Clock::duration takes{};
        ASSERT_EQ(Probe(move.args, std::nullopt, &takes), "RD") << move.what;
        const std::vector<std::string> planned = Order("T");
        ASSERT_NE(planned, old);
        std::map<std::string, int> outcomes;
        for (int k = 0; k < kills; ++k) {
            Trays();
            const auto after = takes * 12 * k / (10 * kills);
            Probe(move.args, after);
            int started = -1;
            const std::string notice = Probe({"start"}, std::nullopt, nullptr, &started);
            ASSERT_EQ(started, 0) << "the start after kill " << k;
            const std::vector<std::string> order = Order("T");
            const std::string what = std::string(move.what) + ", kill " + std::to_string(k);
            const bool asPlanned = order == planned;
            EXPECT_TRUE(asPlanned || order == old) << what << ": " << notice;
            ExpectInStep(order, what);
            EXPECT_EQ(TrayA(), trayA) << what;
            EXPECT_FALSE(fs::exists(platform::Dos::kJournalName)) << what;
            EXPECT_FALSE(fs::exists(kTransitFile)) << what;
            ++outcomes[notice.empty() ? (asPlanned ? "(done before the kill)" : "(not begun)")
                                      : notice];
        }
        std::cout << move.what << ", " << kills << " kills over "
                  << std::chrono::duration<double, std::milli>(takes).count() << " ms:";
        for (const auto& [outcome, count] : outcomes)
            std::cout << " " << outcome << " " << count << ";";
        std::cout << "\n";
        EXPECT_GT(outcomes["It is finished now."], 0)
            << move.what << ": no kill within the renames";
    }
}
