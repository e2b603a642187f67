// The journal of a relocation or deletion: a move stopped at any point is
// put right for its own tray, as it was or as it was meant to be, slides,
// colours and the record's LastSlide together; a journal that is not whole
// is no journal; one another program holds is left alone.
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/notice.h"
#include "platform/disk/dos.h"
#include "platform/machine/machine.h"
#include "setup/reorganize.h"
#include "setup/setup_menu_actions.h"
#include "show/run_menu.h"
#include "show_files/slide_move.h"
#include "support/interrupted_move.h"
#include "tray_fixture.h"

using namespace lanterna;
using namespace setuptest;

namespace {

const std::string kJournal = platform::Dos::kJournalName;

class MoveJournal : public TrayRun {
protected:
    // The plan the reorganise actions make for the tray T of `slides`
    // slides, its colours following `order`, the slides as meant to be.
    static SlideMove Plan(bool relocate, int slides, int x, int y,
                          const std::vector<std::string>& order) {
        SlideMove move =
            relocate ? PlanRelocation("T", slides - 1, x, y) : PlanDeletion("T", slides - 1, x);
        move.colours = order.empty() ? SlideMove::Colours::deleted : SlideMove::Colours::rewritten;
        for (const std::string& slide : order) move.newColours.push_back(ColourOf(slide));
        return move;
    }
    // Slides, colours and record of tray T in step with `order`, and
    // nothing else in the folder but them.
    void ExpectTray(const std::vector<std::string>& order, const std::string& what) {
        EXPECT_EQ(Order("T"), order) << what;
        std::set<std::string> names = {"T.TIT"};
        for (size_t i = 0; i < order.size(); ++i) names.insert(NumberedFileName("T", int(i)));
        if (!order.empty()) {
            names.insert("T.CLR");
            std::string colours;
            for (const std::string& slide : order)
                colours += " " + std::to_string(ColourOf(slide)) + " \r\n";
            EXPECT_EQ(ReadFile("T.CLR"), colours) << what;
        }
        std::set<std::string> found;
        for (const auto& [name, bytes] : Files()) found.insert(name);
        EXPECT_EQ(found, names) << what;
        EXPECT_EQ(RecordedLastSlide("T"), std::max(int(order.size()) - 1, 0)) << what;
    }
};

const std::vector<std::string> kFive = {"S1", "S2", "S3", "S4", "S5"};

const struct MoveCase {
    const char* what;
    bool relocate;
    int slides, x, y;
    std::vector<std::string> order;  // as meant to be
} kMoves[] = {
    {"relocate 5 in front of 2", true, 5, 5, 2, {"S1", "S5", "S2", "S3", "S4"}},
    {"relocate 1 in front of 5", true, 5, 1, 5, {"S2", "S3", "S4", "S1", "S5"}},
    {"relocate 2 in front of 3", true, 5, 2, 3, kFive},
    {"delete 2", false, 5, 2, 0, {"S1", "S3", "S4", "S5"}},
    {"delete 5", false, 5, 5, 0, {"S1", "S2", "S3", "S4"}},
    {"delete the only slide", false, 1, 1, 0, {}},
};

}  // namespace

// Stopped before its first rename the tray is as it was; anywhere after,
// the move is finished: between renames, before or after the "next" line,
// after the record, the colour file or the deleted slide went.
TEST_F(MoveJournal, AMoveStoppedAnywhereIsPutRight) {
    int points = 0;
    for (const MoveCase& c : kMoves) {
        const SlideMove move = Plan(c.relocate, c.slides, c.x, c.y, c.order);
        const size_t n = move.renames.size();
        const std::vector<std::string> old(kFive.begin(), kFive.begin() + c.slides);
        // The steps after the renames, as far as `tail` of them had got.
        const auto finishUpTo = [&](size_t tail) {
            if (tail >= 1) WriteRecordLastSlide("T.TIT", move.newLastSlide);
            if (tail >= 2 && !c.order.empty()) {
                EXPECT_EQ(StageColourFile("T.CLR", move.newColours, ColourForm::padded), 0);
                EXPECT_EQ(CommitSlideColours(), 0);
            }
            if (tail >= 3 && !c.relocate) fs::remove(kTransitFile);
            if (tail >= 3 && c.order.empty()) fs::remove("T.CLR");
        };
        for (size_t done = 0; done <= n; ++done) {
            for (bool marked : {false, true}) {
                // The "next" line goes in just before a relocation's last rename.
                if (marked != (c.relocate && done + 1 >= n)) continue;
                for (size_t tail = 0; tail < (done == n ? 4u : 1u); ++tail) {
                    const std::string what = std::string(c.what) + ", " + std::to_string(done) +
                                             " renames, tail " + std::to_string(tail) +
                                             (marked ? ", marked" : "");
                    folder_.clear();
                    Start();
                    Tray(c.slides);
                    test_support::LeaveInterruptedMove(move, done, marked);
                    finishUpTo(tail);
                    current_show().ShowName = "T";
                    const std::optional<MoveNotice> told = FinishInterruptedMove();
                    ASSERT_TRUE(told) << what;
                    EXPECT_EQ(told->first, std::string("T: a ") +
                                               (c.relocate ? "relocation" : "deletion") +
                                               " was interrupted.")
                        << what;
                    EXPECT_EQ(told->second,
                              done == 0 ? "The tray is as it was before." : "It is finished now.")
                        << what;
                    ExpectTray(done == 0 ? old : c.order, what);
                    EXPECT_EQ(current_show().ShowName, done > 0 && c.order.empty() ? "" : "T")
                        << what;
                    EXPECT_EQ(current_show().RenumberedShowName, "") << what;
                    EXPECT_FALSE(FinishInterruptedMove()) << what << ": the journal is gone";
                    ++points;
                }
            }
        }
    }
    EXPECT_EQ(points, 42);
}

// A journal cut short anywhere before its end line is no journal, and no
// rename was made under it; a "next" line cut short counts for nothing.
TEST_F(MoveJournal, OnlyAWholeJournalCounts) {
    const SlideMove move = Plan(true, 5, 5, 2, {"S1", "S5", "S2", "S3", "S4"});
    const std::string text = JournalText(move);
    SlideMove read;
    JournalProgress progress;
    for (size_t cut = 0; cut < text.size(); ++cut)
        EXPECT_FALSE(ParseJournal(text.substr(0, cut), read, progress)) << cut;
    ASSERT_TRUE(ParseJournal(text + "done 1\ndone 2\nnext 4", read, progress));
    EXPECT_EQ(progress.renamesDone, 2);
    EXPECT_EQ(JournalText(read), text);
    ASSERT_TRUE(ParseJournal(text + "next 4\nundo\n", read, progress));
    EXPECT_EQ(progress.renamesDone, 4);
    EXPECT_TRUE(progress.undoing);
    // A journal whose renames are not its operation's is not one either.
    std::string other = text;
    other.replace(other.find("T.003 T.004"), 11, "T.002 T.004");
    EXPECT_FALSE(ParseJournal(other, read, progress));
    // Unreadable, it is removed and the slides stay as they are.
    Tray(5);
    const Folder before = Files();
    test_support::write_file(kJournal, other);
    const std::optional<MoveNotice> told = FinishInterruptedMove();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->second, "it is removed; the slides stay as is.");
    EXPECT_EQ(Files(), before);
}

// A journal that a running program holds is its own: it is not touched,
// and no other move starts beside it.
TEST_F(MoveJournal, AJournalHeldByARunningProgramIsLeftAlone) {
    Tray(5);
    platform::Dos other(*machine_);
    ASSERT_EQ(other.begin_journal(JournalText(Plan(false, 5, 2, 0, {"S1", "S3", "S4", "S5"}))), 0);
    const Folder before = Files();
    EXPECT_FALSE(FinishInterruptedMove());
    MoveSlideFiles(5, 2);
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(Notice(), Centred("Cannot write " + kJournal) + "|" + Centred("Access is denied."));
    other.end_journal();
    EXPECT_FALSE(fs::exists(kJournal));
    MoveSlideFiles(5, 2);
    EXPECT_EQ(Order("T"), (std::vector<std::string>{"S1", "S5", "S2", "S3", "S4"}));
}

// Choosing a tray in the setup menu or the run menu finishes the journal
// for the tray it names, whichever tray is chosen, with its notice; the
// chosen tray is left as it is.
TEST_F(MoveJournal, ChoosingATrayFinishesTheJournalOfItsOwnTray) {
    const struct {
        const char* menu;
        void (*choose)();
    } menus[] = {{"setup", UseSnapshots}, {"run", ChooseRunTray}};
    for (const auto& menu : menus) {
        folder_.clear();
        Start();
        Tray(3, "A");
        Tray(5, "T");
        const SlideMove move = Plan(true, 5, 5, 2, {"S1", "S5", "S2", "S3", "S4"});
        test_support::LeaveInterruptedMove(move, 3, false);
        const Folder trayA = [&] {
            Folder a;
            for (const auto& [name, bytes] : Files())
                if (name[0] == 'A') a[name] = bytes;
            return a;
        }();
        Keys({kEnter});  // the picker's first tray, A
        menu.choose();
        EXPECT_EQ(current_show().ShowName, "A") << menu.menu;
        EXPECT_EQ(Notice(), Centred("T: a relocation was interrupted.") + "|" +
                                Centred("It is finished now."))
            << menu.menu;
        EXPECT_EQ(Order("T"), (std::vector<std::string>{"S1", "S5", "S2", "S3", "S4"}))
            << menu.menu;
        EXPECT_FALSE(fs::exists(kJournal)) << menu.menu;
        for (const auto& [name, bytes] : trayA) EXPECT_EQ(ReadFile(name), bytes) << name;
    }
}

// A move that cannot be finished (its colour file is read-only now) is
// undone: the tray as it was, the record's LastSlide too.
TEST_F(MoveJournal, AMoveThatCannotBeFinishedIsUndone) {
    for (const MoveCase& c : {kMoves[0], kMoves[3]}) {
        folder_.clear();
        Start();
        Tray(5);
        const SlideMove move = Plan(c.relocate, c.slides, c.x, c.y, c.order);
        test_support::LeaveInterruptedMove(move, 2, false);
        fs::permissions("T.CLR", fs::perms::owner_read | fs::perms::group_read);
        const std::optional<MoveNotice> told = FinishInterruptedMove();
        ASSERT_TRUE(told) << c.what;
        EXPECT_EQ(told->second, "It could not be finished: undone.") << c.what;
        fs::permissions("T.CLR", fs::perms::owner_all);
        ExpectTray(kFive, c.what);
    }
}

// A move taken back when it could not be finished, killed before its
// journal went: taken back to the end, even with every name in place
// after its "next" line.
TEST_F(MoveJournal, AMoveBeingUndoneIsUndone) {
    const SlideMove move = Plan(true, 5, 5, 2, {"S1", "S5", "S2", "S3", "S4"});
    for (size_t back : {size_t(0), size_t(2)}) {
        folder_.clear();
        Start();
        Tray(5);
        test_support::LeaveInterruptedMove(move, move.renames.size() - 1, true);
        for (size_t i = move.renames.size() - 1; i > back; --i)
            fs::rename(move.renames[i - 1].second, move.renames[i - 1].first);
        platform::Dos& dos = platform::pc().dos();
        std::string text;
        ASSERT_EQ(dos.take_journal(text), 0);
        ASSERT_EQ(dos.add_to_journal("undo\n"), 0);
        dos.leave_journal();
        const std::optional<MoveNotice> told = FinishInterruptedMove();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->second, "It is undone: the tray is as it was.") << back;
        ExpectTray(kFive, "undone from " + std::to_string(back));
    }
}
