/*
 * Drives the setup menu's colour action with scripted keys and checks what reaches the screen, the
 * speaker and T.CLR. The fixture's Tray writes a small show, and Run presses S, feeds the given
 * keys and calls a hook with the machine and a key index, which is how the tests look at the
 * screen between two keys. What the action leaves behind is read back from the colour file, the
 * menu's return value and ColourLoop, the flag that makes the action repeat. The last test enters
 * the menu directly with that flag already set, so no S is pressed there.
 */
#include <filesystem>
#include <string>

#include "app/menu_positions.h"
#include "app/startup_facts.h"
#include "components/basic.h"
#include "setup/setup_menu.h"
#include "setup_fixture.h"
#include "show_files/current_show.h"

using namespace lanterna;
using namespace setuptest;

namespace {

class SlideColour : public SetupRun {
protected:
    // A tray "T" of `slides` slides (only the first two have files).
    void Tray(int slides) {
        // The show's name has to be T, because the action finds its files through it. The record
        // gets slides - 1, as slide files count from 000: a tray of 2 slides ends at T.001.
        current_show().ShowName = "T";
        WriteTray("T", slides - 1);
        WriteFile("T.000", SlideBytes(1));
        if (slides > 1) WriteFile("T.001", SlideBytes(2));
    }
    // Action S from the setup menu.
    int Run(std::deque<platform::KeyEvent> keys, test_support::KeyFeeder::Hook before = {}) {
        // S goes in front, so hook index 0 is S and index 1 is the first key the test gave. The
        // indices in the hooks below all count this way.
        keys.push_front(Ch('S'));
        Keys(std::move(keys), std::move(before));
        int menuReturn = FALSE;
        SetupMenu(startup().SetupMenuItems, menuReturn);
        EXPECT_FALSE(RanOut()) << "the colour action asked for more keys than given";
        return menuReturn;
    }
};

// The field has as many underscores as the slide count has digits, and the frame grows with it.
// The cases sit on both sides of each change of width: 9 and 10, 99 and 100, 999 and 1000.
TEST_F(SlideColour, NumberPromptFitsTheLargestSlideNumber) {
    struct Case {
        int slides;
        std::string field;
        int promptColumn;
    } cases[] = {{9, "_", 3},     {10, "__", 3},   {99, "__", 3},
                 {100, "___", 2}, {999, "___", 2}, {1000, "____", 3}};
    for (auto& c : cases) {
        Start();
        Tray(c.slides);
        // The checks sit inside the hook, so they would pass unnoticed if the prompt never came
        // up; this flag proves that they ran.
        bool seen = false;
        EXPECT_EQ(Run({kEsc},
                      [&](platform::Machine& m, int index) {
                          if (index != 1) return;
                          seen = true;
                          // The text " View Slide #" takes 13 columns from column 35, so the field
                          // starts at column 48. The right corner stands at 50 + w: column 51 for
                          // one digit, 54 for four.
                          const int w = int(c.field.size());
                          EXPECT_EQ(Text(m, 21, 35, 13 + w), " View Slide #" + c.field) << c.slides;
                          EXPECT_EQ(Attr(m, 21, 35), 12) << c.slides;
                          EXPECT_EQ(Attr(m, 21, 48), 13) << c.slides;
                          EXPECT_EQ(Text(m, 20, 33, 1), "\xD5") << c.slides;
                          EXPECT_EQ(Text(m, 20, 50 + w, 1), "\xB8") << c.slides;
                          EXPECT_EQ(Attr(m, 20, 33), 15) << c.slides;
                          EXPECT_EQ(Text(m, 23, 1, 1), "\xD5") << c.slides;
                          EXPECT_EQ(Text(m, 25, 80, 1), "\xBE") << c.slides;
                          const std::string prompt = "Enter a Number between 1 and " +
                                                     std::to_string(c.slides) +
                                                     " then Press [Enter].   Press [Esc] to Abort.";
                          EXPECT_EQ(Text(m, 24, c.promptColumn, int(prompt.size())), prompt)
                              << c.slides;
                          EXPECT_EQ(Attr(m, 24, c.promptColumn), 14) << c.slides;
                      }),
                  TRUE);
        EXPECT_TRUE(seen) << c.slides;
        EXPECT_EQ(menu_positions().ColourLoop, FALSE) << c.slides;
    }
}

TEST_F(SlideColour, NumberOutOfRangeOrEmptyAsksAgain) {
    Tray(2);
    int prompts = 0;
    // With two slides, 3 is refused with a beep, the bare Enter asks again silently, 0 is refused
    // with a second beep, and Esc leaves.
    EXPECT_EQ(Run(std::deque{Ch('3'), kEnter, kEnter, Ch('0'), kEnter, kEsc},
                  [&](platform::Machine& m, int) {
                      if (m.mode() == platform::VideoMode::text80 &&
                          Text(m, 21, 35, 13) == " View Slide #")
                          ++prompts;
                  }),
              TRUE);
    EXPECT_EQ(Beeps(), 2) << "3 and 0 are out of range; an empty answer is not";
    EXPECT_EQ(machine_->mode(), platform::VideoMode::text80);
}

// The file has a line for slide 1 only, so slide 2 starts in colour 7. Counting S as 0, index 3 is
// the first colour digit, 6 is Esc after Enter has applied 12, and 7 is the answer to the save
// question.
TEST_F(SlideColour, ChoosingAndSavingAColour) {
    Tray(2);
    WriteFile("T.CLR", "5\r\n");
    uint8_t applied = 0;
    bool panel = false, question = false;
    const int menuReturn = Run(std::deque{Ch('2'), kEnter, Ch('1'), Ch('2'), kEnter, kEsc, Ch('y')},
                               [&](platform::Machine& m, int index) {
                                   if (index == 3) {
                                       EXPECT_EQ(m.mode(), platform::VideoMode::cga640);
                                       EXPECT_EQ(m.colour_select(), 7)
                                           << "the slide's own colour first";
                                       panel = GraphicsText(m, 24, 3, "Choose Color 1 to 15: 7_") &&
                                               GraphicsText(m, 24, 66, "[Esc] to Exit") &&
                                               GraphicsText(m, 2, 4, "Slide # 2");
                                   }
                                   if (index == 6) applied = m.colour_select();
                                   if (index == 7)
                                       question = GraphicsText(m, 12, 30, "Save Color 12 [Y/N]?");
                               });
    EXPECT_EQ(menuReturn, TRUE);
    EXPECT_TRUE(panel);
    EXPECT_TRUE(question);
    EXPECT_EQ(applied, 12);
    EXPECT_EQ(ReadFile("T.CLR"), "5\r\n12\r\n") << "every slide's colour alone on its line";
    EXPECT_EQ(menu_positions().ColourLoop, TRUE) << "the action comes back after the main menu";
    EXPECT_EQ(machine_->mode(), platform::VideoMode::text80);
}

// Each case edits the colour of slide 1, whose line holds 4, then presses Esc and answers N. The
// applied colour and the typed one are checked apart: after 1 2 Enter, Backspace and 4 the screen
// still has 12 while the question offers 14. A digit that would pass 15 is refused, so 2 then 3
// stays 2.
TEST_F(SlideColour, DigitRulesOfTheColourEntry) {
    struct Case {
        const char* name;
        std::deque<platform::KeyEvent> keys;  // after the slide number
        int applied;                          // colour select at the end
        int beeps, buzzes;
        const char* shown;  // the colour in the save question
    } cases[] = {
        {"1 2 Enter", {Ch('1'), Ch('2'), kEnter}, 12, 0, 0, "12"},
        {"2 then 3 beeps", {Ch('2'), Ch('3'), kEnter}, 2, 1, 0, "2"},
        {"0 first beeps", {Ch('0'), kEnter}, 0, 1, 0, "0"},
        {"Enter alone applies 0", {kEnter}, 0, 0, 0, "0"},
        {"Esc alone asks about the table's colour", {}, 4, 0, 0, "4"},
        {"third digit buzzes", {Ch('1'), Ch('5'), Ch('5'), kEnter}, 15, 0, 1, "15"},
        {"backspace with nothing buzzes", {kBackspace, Ch('9'), kEnter}, 9, 0, 1, "9"},
        {"backspace then another",
         {Ch('1'), Ch('3'), kBackspace, kBackspace, Ch('6'), kEnter},
         6,
         0,
         0,
         "6"},
        {"other key beeps before two digits",
         {Ch('x'), Ch('1'), Ch('1'), Ch('x'), kEnter},
         11,
         1,
         0,
         "11"},
        {"1 4 Esc asks about 14", {Ch('1'), Ch('2'), kEnter, kBackspace, Ch('4')}, 12, 0, 0, "14"},
    };
    for (auto& c : cases) {
        Start();
        Tray(2);
        WriteFile("T.CLR", " 4 \r\n 7 \r\n");
        int applied = -1;
        bool question = false;
        std::deque<platform::KeyEvent> keys =
            std::deque{Ch('1'), kEnter} + c.keys + std::deque{kEsc, Ch('N')};
        // S, the slide number and its Enter are indices 0 to 2, so the case's keys start at 3 and
        // Esc follows them. For three keys escAt is 6, and the question is on the screen at 7.
        const size_t escAt = 1 + 2 + c.keys.size();  // the S key comes first
        int buzzStart = 0;
        Run(keys, [&](platform::Machine& m, int index) {
            // Sounds made before the colour entry begins are left out of the buzz count.
            if (index == 3) buzzStart = int(m.speaker_log().size());
            if (size_t(index) == escAt) applied = m.colour_select();
            if (size_t(index) == escAt + 1)
                question =
                    GraphicsText(m, 12, 30, std::string("Save Color ") + c.shown + " [Y/N]?");
        });
        EXPECT_EQ(applied, c.applied) << c.name;
        EXPECT_EQ(Beeps(), c.beeps) << c.name;
        // The buzz is the speaker used without the warning sound's tone.
        int others = 0;
        uint16_t last = 0;
        const auto& log = machine_->speaker_log();
        // An entry counts when both low gate bits are on, its divisor is neither of the warning
        // tones, and it differs from the entry before.
        for (size_t i = size_t(buzzStart); i < log.size(); ++i) {
            if ((log[i].gate & 3) == 3 && log[i].divisor != 1327 && log[i].divisor != 1572 &&
                log[i].divisor != last)
                ++others;
            last = log[i].divisor;
        }
        // Only the presence of a buzz is compared, so the number in the buzzes column works as yes
        // or no.
        EXPECT_EQ(others > 0, c.buzzes > 0) << c.name;
        EXPECT_TRUE(question) << c.name;
        EXPECT_EQ(ReadFile("T.CLR"), " 4 \r\n 7 \r\n") << c.name << ": N writes nothing";
    }
}

TEST_F(SlideColour, TheTableKeepsTheColourLastAppliedWithEnter) {
    Tray(2);
    // Enter at the save question counts as yes. Backspace turns 12 into 1 and the 4 makes 14, but
    // without another Enter the table keeps 12. Slide 2 was not touched and gets 7.
    Run(std::deque{Ch('1'), kEnter, Ch('1'), Ch('2'), kEnter, kBackspace, Ch('4'), kEsc, kEnter});
    EXPECT_EQ(ReadFile("T.CLR"), "12\r\n7\r\n") << "14 was typed but never applied";
}

TEST_F(SlideColour, HerculesModeChangesNeitherScreenNorTable) {
    Tray(2);
    startup().HerculesMode = TRUE;
    int select = -1;
    // The answer is Y, so the file is really written; its two sevens show that the typed 12 did
    // not reach the table either.
    Run(std::deque{Ch('1'), kEnter, Ch('1'), Ch('2'), kEnter, kEsc, Ch('Y')},
        [&](platform::Machine& m, int index) {
            if (index == 6) select = m.colour_select();
        });
    EXPECT_EQ(select, 7) << "colour 7 as ViewSlide set it, not the 12 typed";
    EXPECT_EQ(ReadFile("T.CLR"), "7\r\n7\r\n");
}

}  // namespace

// The colour file (a link out of the folder) or the record (a folder)
// cannot be read while the colour action repeats: the notice names it, and
// the next entry of the setup menu waits for a key instead of repeating.
TEST_F(SlideColour, AFileThatCannotBeReadEndsTheLoop) {
    const struct {
        const char* file;
        void (*spoil)();
    } cases[] = {
        {"T.CLR", [] { std::filesystem::create_symlink("/proc/self/status", "T.CLR"); }},
        {"T.TIT",
         [] {
             // The record must go before a folder can take its name; a folder cannot be read as a
             // file.
             std::filesystem::remove("T.TIT");
             std::filesystem::create_directory("T.TIT");
         }},
    };
    for (const auto& c : cases) {
        Start();
        // The case before leaves a link or a folder under one of these names, which would get in
        // the way of the new tray.
        folder_.clear();
        Tray(2);
        c.spoil();
        menu_positions().ColourLoop = TRUE;
        const uint32_t start = machine_->ticks();
        int menuReturn = FALSE;
        // No keys are given: with ColourLoop set the menu must start the action by itself, and the
        // notice must end without a keypress.
        Keys({});
        SetupMenu(startup().SetupMenuItems, menuReturn);
        EXPECT_EQ(menuReturn, TRUE) << c.file;
        EXPECT_NE(Text(15, 23, 39).find(std::string("Cannot read ") + c.file), std::string::npos)
            << c.file << ": " << Text(15, 23, 39);
        EXPECT_EQ(menu_positions().ColourLoop, FALSE) << c.file;
        // Esc is the only key now. If the action repeated instead of waiting for it, a second
        // notice would raise the beep count above 1.
        Keys({kEsc});
        SetupMenu(startup().SetupMenuItems, menuReturn);
        EXPECT_EQ(menuReturn, FALSE) << c.file << ": Esc leaves the setup menu";
        EXPECT_FALSE(RanOut()) << c.file;
        EXPECT_EQ(Beeps(), 1) << c.file << ": one notice";
        // The clock runs at about 18.2 ticks a second, so the bound is 73.8 ticks, some 4 seconds
        // for both menu calls together. One notice of 3 seconds, about 55 ticks, fits; two would
        // not.
        EXPECT_LT(machine_->ticks() - start, 4 * 18.2 + 1) << c.file << ": the notice's 3 s";
    }
}
