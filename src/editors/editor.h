// The page editor's own state and its steps: the window, the page buffer,
// the cursor, the block, the storage, the undo snapshot, the pages, the
// lock states and the files, all created afresh for one use of the editor.
// The screen is the master copy of the text: block, erase and undo work on
// the screen and then read the rows back into the buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/page_buffer.h"

namespace lanterna::editor {

// Attributes of the frame and its labels, of marked cells and of the help.
constexpr int kFrameAttr = 4, kLabelAttr = 14, kHintAttr = 10, kMarkAttr = 112;

enum Mode { kIndexPages = 1, kMusic = 2, kScreenObject = 3 };

// The frame rectangle the caller passed; the text rows lie inside it.
struct Window {
    int Top = 1, Bottom = 25, Left = 1, Right = 80;
    int RowWidth = kRowWidth;
    int FirstRow() const { return Top + 1; }
    int LastRow() const { return Bottom - 1; }
};

struct Cursor {
    int Row = 0;
    int Column = kFirstColumn;
};

// The marked rectangle in screen rows and columns; all 0 when none.
struct Block {
    int BlockLeft = 0, BlockRight = 0, BlockTop = 0, BlockBottom = 0;
    bool Marked() const { return BlockTop > 0; }
    void Unmark() { *this = Block{}; }
};

// The stored block: its characters by the screen row they came from.
struct Storage {
    std::vector<std::string> StorageRows;
    bool Stored = false;
    bool ShownStored = false;  // what the storage label shows
};

// MEMCOPY's segment for the program's own data.
constexpr int kProgramData = -1;

// The single-level undo: the whole text screen with the cursor and page.
struct UndoSnapshot {
    static constexpr int kScreenBytes = 4000;
    std::array<uint8_t, kScreenBytes> Image{};
    int Row = 0, Column = 0;
    int UndoPage = 0, UndoPagesInUse = 0;
};

struct Pages {
    int CurrentPage = 1;
    int PagesInUse = 0;
    int DocRecords = 0;
    std::string PageUnit;
};

// The keyboard's toggles as last read (the Insert state is the keyboard's
// own toggle) and whether a Shift key was held for the key of this turn.
struct LockStates {
    bool InsertOn = true, CapsOn = false, NumOn = false, ScrollOn = false;
    bool ShiftHeld = false;
};

// The names derived from FileName and the state of the document file.
struct DocumentFiles {
    std::string Base;
    std::string WorkFile;      // Base + ".TMP": the pages while the editor runs
    std::string DocumentFile;  // Base + ".INX" or ".MUS"; "" in object mode
    bool WorkOpen = false;
    bool DocumentOpen = false;
    bool DocumentEmpty = false;  // deleted when the editor ends
    bool FromSaveFile = false;   // the edits were taken back from TEMPTEMP.TMP
};

// File channels of the editor (the tray record keeps channel 1).
constexpr int kWorkChannel = 5, kDocumentChannel = 6, kSaveChannel = 7;
// The name a document is written under before it replaces the old one.
inline const std::string kSaveFile = "TEMPTEMP.TMP";

class Editor {
public:
    Editor(int top, int bottom, int left, int right, int editAttr, int editMode,
           std::string& fileName, uint16_t screenSeg, std::string& objectText);

    Window window;
    int EditAttr;
    int EditMode;
    std::string& FileName;
    uint16_t ScreenSeg;
    std::string& ObjectText;

    PageBuffer buffer;
    Cursor cursor;
    Block block;
    Storage storage;
    UndoSnapshot snapshot;
    Pages pages;
    LockStates locks;
    DocumentFiles files;
    bool Leaving = false;

    int FirstRow() const { return window.FirstRow(); }
    int LastRow() const { return window.LastRow(); }

    // ---- frame and status labels (editor_frame.cpp) ----
    void DrawFrame();
    void ShowRowCol();
    void ShowPageNumber();
    void PollLockStates();
    void ShowStorageMark();
    void ShowLockLabels(bool insert, bool caps, bool num, bool scroll);

    // ---- rows and pages (editor_pages.cpp) ----
    void ClearPage();
    int StorePage(int n);
    int LoadPage(int n);
    void ReadBackRows();
    void RedrawRows(int first);
    void ShowChangedRows();
    void CursorAfterText();
    void RewrapPage();
    void LayOut(std::string& text);
    void PlaceCursor();
    void ShowCursor(bool visible);

    // ---- the key loop and the cursor keys (editor_keys.cpp) ----
    void KeyTurn();

    // ---- text-changing keys (editor_typing.cpp) ----
    void TypingStep(const std::string& key);
    void EnterStep();
    void BackspaceStep();
    void TabStep();
    void DelKey();

    // ---- page jump (jump_page.cpp) ----
    void JumpPage();

    // ---- blocks, storage and erase keys (editor_blocks.cpp) ----
    bool ShiftedKey(const std::string& key);
    void MarkRight();
    void MarkDown();
    void StoreAndErase();
    void EraseBlock();
    void StoreOrPaste();
    void CentreCursor();
    void EraseToLineStart();
    void EraseToLineEnd();
    void EraseToTop();
    void EraseToBottom();

    // ---- undo and help (editor_undo.cpp, editor_help.cpp) ----
    void TakeSnapshot();
    void Undo();
    void Help();
    void ShowHelp();

    // ---- documents (open_document.cpp, close_document.cpp) ----
    bool OpenDocument();
    bool ReadMusic(const std::string& file);
    // The edits of a save that never took its place (a TEMPTEMP.TMP that
    // no running program holds), offered back in place of the document.
    bool OfferSaveFile();
    void CloseDocument();
    bool SaveQuestion();
    // A question in a box over the text, two lines; true for Y or Enter.
    bool Question(const std::string& first, const std::string& second);
    bool SaveDocument();
    void EndFiles();
    // The notice of a file that cannot be written (or read), over the
    // editor's screen, which then comes back as it was.
    void FileNotice(const std::string& name, int error, bool writing = true);
};

}  // namespace lanterna::editor
