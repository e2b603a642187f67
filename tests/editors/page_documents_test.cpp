// The editor's documents: index pages, music files and object text loaded
// and saved, the save question, the work file, and saves that fail.
#include <filesystem>
#include <optional>
#include <string>

#include "editor_fixture.h"
#include "platform/machine/machine.h"
#include "support/golden.h"

using namespace editortest;

namespace {

namespace fs = std::filesystem;

const platform::KeyEvent kJump = Key("Ctrl+J");
const platform::KeyEvent kEraseBelow = Key("Ctrl+PgDn");

// Jumps to page n and erases it from its top.
KeyList ErasePage(int n) {
    // PgUp and Home have to come before the erase key, which clears from the cursor down: from any
    // other place the start of the page would be left and the page would not count as blank.
    return K({kJump}) + Line(std::to_string(n)) + K({kPgUp, kHome, kEraseBelow});
}

class PageDocuments : public EditorTest {
protected:
    // Looks at the folder as the test's last run left it. fileName_ is read after Edit may have
    // cut its extension, so it gives the name the work file had.
    void TearDown() override {
        EXPECT_FALSE(Exists(fileName_ + ".TMP")) << "the work file is left";
        EXPECT_FALSE(Exists("TEMPTEMP.TMP")) << "the save file is left";
    }
};

TEST_F(PageDocuments, ANewIndexDocument) {
    struct {
        const char* name;
        KeyList keys, tail;
        // nullopt means that no file may exist. An empty file would not compare equal to it, so
        // one left behind from entry is caught.
        std::optional<std::string> file;
    } cases[] = {
        {"N removes the file made at entry", Typed("typed"), K({kEsc, Ch('N')}), std::nullopt},
        {"Esc at the question counts as N", Typed("typed"), K({kEsc, kEsc}), std::nullopt},
        {"nothing typed: no question, no file", {}, K({kEsc}), std::nullopt},
        {"Y after typing on page 1 writes one page", Typed("typed"), K({kEsc, Ch('Y')}),
         Page({"typed"})},
        {"Enter counts as Y", Typed("typed"), K({kEsc, kEnter}), Page({"typed"})},
    };
    for (const auto& c : cases) {
        Restart();
        bool made = false;
        // Runs when the screen is kept, before the closing keys can save or remove anything. It
        // refers to this pass's made and is therefore set anew for each case; made starts false,
        // so a hook that did not run fails the check too.
        atSeen_ = [&] { made = Exists("SHOW.INX") && ReadFile("SHOW.INX").empty(); };
        Edit(1, c.keys, c.tail);
        EXPECT_TRUE(made) << c.name << ": the file is made empty at entry";
        EXPECT_EQ(test_support::read_file("SHOW.INX"), c.file) << c.name;
        EXPECT_EQ(machine_->border(), 0) << c.name;
    }
}

TEST_F(PageDocuments, SaveQuestionScreen) {
    WriteFile("SHOW.INX", Page({"Index of the show"}));
    // The first list ends with Esc, so seen_ shows the question still waiting for its answer.
    Edit(1, K({kEsc}), K({Ch('x'), Ch('N')}));  // other keys are ignored
    EXPECT_TRUE(test_support::MatchesGolden("save_question", seen_.dump));
    EXPECT_EQ(ReadFile("SHOW.INX"), Page({"Index of the show"}));
}

TEST_F(PageDocuments, TrailingBlankPagesAreNotSaved) {
    // Pages have no marks of their own in the file and count by position. Blank pages at the end
    // can be dropped, but a blank page 2 must be written or "three" would move up to its place.
    // Jumping to page 4 makes a blank last page, and the file stays as it was.
    const std::string three = Page({"one"}) + Page({"two"}) + Page({"three"});
    struct {
        const char* name;
        KeyList keys;
        std::string saved;
    } cases[] = {
        {"pages 2 and 3 erased: one page", ErasePage(2) + ErasePage(3), Page({"one"})},
        {"a blank page between two stays", ErasePage(2),
         Page({"one"}) + Page({}) + Page({"three"})},
        {"a new page left blank", K({kJump}) + Line("4"), three},
    };
    for (const auto& c : cases) {
        Restart();
        WriteFile("SHOW.INX", three);
        Edit(1, c.keys, K({kEsc, Ch('Y')}));
        EXPECT_EQ(ReadFile("SHOW.INX"), c.saved) << c.name;
    }
}

// A save that fails keeps the old document, says which file and why, and
// brings the editor back with the edits on screen: once the way is free,
// the next Esc, Y saves them.
TEST_F(PageDocuments, AFailedSaveKeepsTheEdits) {
    for (const char* document : {"SHOW.INX", "SHOW.MUS"}) {
        Restart();
        const bool music = std::string(document) == "SHOW.MUS";
        const std::string old = music ? "V1 C4\r\n" : Page({"old"});
        WriteFile(document, old);
        fs::create_directory("TEMPTEMP.TMP");  // a folder in the way of the save file
        std::vector<std::string> notices;
        atSeen_ = [&] {
            notices = notices_;
            EXPECT_EQ(ReadFile(document), old) << document;
            fs::remove("TEMPTEMP.TMP");
        };
        Edit(music ? 2 : 1, Typed("new") + K({kEsc, Ch('Y')}), K({kEsc, Ch('Y')}));
        EXPECT_EQ(notices,
                  (std::vector<std::string>{"Cannot write " + std::string(document),
                                            "A folder named TEMPTEMP.TMP", "is in the way."}))
            << document;
        const std::string typed = music ? "NEW" : "new";  // music is typed in capitals
        EXPECT_NE(seen_.Row(1).find(typed), std::string::npos) << "the edits are back";
        EXPECT_NE(ReadFile(document).find(typed), std::string::npos) << document;
    }
}

// A save file left by a save that never took its place is offered back: Y
// takes its edits (a save then puts them in place and the save file goes),
// N the document as it is, and the save file stays.
TEST_F(PageDocuments, ALeftSaveFileIsOfferedBack) {
    const struct {
        const char* document;
        std::string old, left, saved;
    } cases[] = {
        {"SHOW.INX", Page({"old"}), Page({"left"}), Page({"left"})},
        {"SHOW.MUS", "V1 C4\r\n", "V1 E4\r\nV2\r\nV3\r\n", "V1 E4\r\n\r\nV2\r\n\r\nV3\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const int mode = std::string(c.document) == "SHOW.MUS" ? 2 : 1;
        for (const bool take : {true, false}) {
            Restart();
            WriteFile(c.document, c.old);
            WriteFile("TEMPTEMP.TMP", c.left);
            std::vector<std::string> asked;
            atSeen_ = [&] {
                asked = {test_support::Text(*machine_, TopOf(mode) + 3, 22, 37),
                         test_support::Text(*machine_, TopOf(mode) + 4, 22, 37)};
            };
            const char answer = take ? 'Y' : 'N';
            Edit(mode, {}, K({Ch(answer), kEsc, Ch(answer)}));
            EXPECT_EQ(asked[0].substr(0, 36), "Edits not saved are in TEMPTEMP.TMP.") << c.document;
            EXPECT_EQ(asked[1].substr(0, 29),
                      "Take them for " + std::string(c.document) + " [Y/N]?")
                << c.document;
            EXPECT_EQ(ReadFile(c.document), take ? c.saved : c.old) << c.document << " " << take;
            EXPECT_EQ(Exists("TEMPTEMP.TMP"), !take) << c.document << " " << take;
            fs::remove("TEMPTEMP.TMP");
        }
    }
}

// A work file that cannot be opened: the notice, and the editor returns
// without making the document.
TEST_F(PageDocuments, NoWorkFileNoEditing) {
    fs::create_directory("SHOW.TMP");
    // No keys are given because the editor has to return before it asks for one.
    Edit(1, {}, {});
    EXPECT_FALSE(Exists("SHOW.INX"));
    EXPECT_EQ(NoticeLine(), "Cannot write SHOW.TMP");
    // Removed here because TearDown looks for this very name.
    fs::remove("SHOW.TMP");
}

TEST_F(PageDocuments, FileNameLosesItsExtension) {
    Edit(1, Typed("x"), K({kEsc, Ch('Y')}), "SONG.TXT ");
    // The editor changes the caller's string: both the extension and the blank behind it are gone.
    EXPECT_EQ(fileName_, "SONG");
    EXPECT_TRUE(Exists("SONG.INX"));
    // The name stands in a field of eight with a blank on either side, between two frame
    // characters given as raw bytes: 12 cells in all.
    EXPECT_EQ(test_support::Text(*machine_, 1, 3, 12), "\xB5 SONG     \xC6");
}

// ---- music ------------------------------------------------------------------

TEST_F(PageDocuments, ANewMusicFile) {
    Edit(2, Typed("t120 c4 d4"), K({kEsc, Ch('Y')}), "TUNE");
    // The page of a new music file already starts with "V1 ", and the typing goes on behind it.
    EXPECT_EQ(seen_.Row(1), Padded("V1 T120 C4 D4"));  // Caps Lock on: capitals
    EXPECT_TRUE(test_support::MatchesGolden("music_frame", seen_.dump));
    // All three voices are written, those without notes as a bare label, with an empty line after
    // each one.
    EXPECT_EQ(ReadFile("TUNE.MUS"), "V1 T120 C4 D4\r\n\r\nV2\r\n\r\nV3\r\n\r\n");
    EXPECT_EQ(machine_->peek(0x40, 0x17) & platform::kb1::caps, 0);  // off again
}

TEST_F(PageDocuments, MusicReadBack) {
    struct {
        const char* name;
        std::string file;
        std::string voice1, voice2;
    } cases[] = {
        {"lines are joined without a blank", "V1 C D\r\nE F\r\n", "V1 C DE F", ""},
        {"each voice on its page", "V1 C\r\n\r\nV2 D\r\n\r\nv3 E\r\n", "V1 C", "V2 D"},
        {"runs of blanks in a voice before the last", "V1 A    B\r\nV2 C\r\n", "V1 A B", "V2 C"},
        {"the last voice only loses pairs of blanks", "V1 A    B  C\r\n", "V1 ABC", ""},
    };
    for (const auto& c : cases) {
        Restart();
        WriteFile("SHOW.MUS", c.file);
        // On page 2 the screen shows voice 2 at the top and voice 1 from screen row 14 on, so one
        // run checks both. The two are cleaned differently: four blanks shrink to one in a voice
        // that another follows, but vanish as two pairs in the last voice.
        Edit(2, K({kJump}) + Line("2"), K({kEsc, Ch('N')}));
        EXPECT_EQ(seen_.Row(1), Padded(c.voice2)) << c.name;
        EXPECT_EQ(test_support::Text(*machine_, 14, 2, 78), Padded(c.voice1)) << c.name;
        EXPECT_EQ(ReadFile("SHOW.MUS"), c.file) << c.name << ": N leaves the file as it was";
    }
}

// ---- object text ------------------------------------------------------------

TEST_F(PageDocuments, ObjectTextComesBackRewrapped) {
    objectText_ = "U10  R10";
    Edit(3, {}, K({kEsc}));
    // The pair of blanks is taken out, and the six characters left are filled up with blanks to
    // 624, which is 8 rows of 78. One Esc is enough to leave, as object text brings no save
    // question.
    EXPECT_EQ(objectText_, "U10R10" + std::string(618, ' '));
    EXPECT_TRUE(test_support::MatchesGolden("object_frame", seen_.dump));
    EXPECT_FALSE(Exists("SHOW.INX") || Exists("SHOW.MUS"));
}

}  // namespace
