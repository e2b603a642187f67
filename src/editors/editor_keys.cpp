// One turn of the editor's key loop: the key table in its order, the
// cursor keys, and the fall-through to the lock states, the shifted keys
// and typing.
#include <array>
#include <string>

#include "components/keys.h"
#include "components/services.h"
#include "editors/editor.h"

namespace lanterna::editor {

namespace {

namespace keys = components::keys;

// Keys of the editor that the shared vocabulary has no name for.
const std::string kCtrlJ = "\n";
// A control key arrives as one character, while the extended keys below are built from their scan
// codes.
const std::string kCtrlU = "\x15";
const std::string kAltH = keys::Extended(35);
const std::string kCtrlHome = keys::Extended(119);
const std::string kCtrlEnd = keys::Extended(117);
const std::string kCtrlPgUp = keys::Extended(132);
const std::string kCtrlPgDn = keys::Extended(118);

void Buzz() { components::ERRBUZZ(); }

void Home(Editor& e) {
    // There is no return after the buzz; the assignment then leaves the column as it was.
    if (e.cursor.Column == kFirstColumn) Buzz();
    e.cursor.Column = kFirstColumn;
}

void Up(Editor& e) {
    if (e.cursor.Row == e.FirstRow())
        Buzz();
    else
        --e.cursor.Row;
}

void PgUp(Editor& e) {
    if (e.cursor.Row == e.FirstRow()) Buzz();
    e.cursor.Row = e.FirstRow();
}

void Left(Editor& e) {
    if (e.cursor.Column == kFirstColumn)
        Buzz();
    else
        --e.cursor.Column;
}

// The cursor may stand at kPastColumn, one beyond the last text column, but goes no further and
// does not wrap to the next row.
void Right(Editor& e) {
    if (e.cursor.Column == kPastColumn)
        Buzz();
    else
        ++e.cursor.Column;
}

void End(Editor& e) {
    // A row with 10 characters of text puts the cursor at kFirstColumn + 10, just after the last
    // one.
    const int after = e.buffer.TextLength(e.cursor.Row) + kFirstColumn;
    if (e.cursor.Column == after) Buzz();
    e.cursor.Column = after;
}

void Down(Editor& e) {
    if (e.cursor.Row == e.LastRow())
        Buzz();
    else
        ++e.cursor.Row;
}

void PgDn(Editor& e) {
    if (e.cursor.Row == e.LastRow()) Buzz();
    e.cursor.Row = e.LastRow();
}

struct KeyAction {
    // Compared as a whole string, so an extended key matches only when both of its characters do.
    const std::string& key;
    void (*action)(Editor&);
    // Whether KeyTurn refreshes the row and column display after the action.
    bool showRowCol;
};

// Compared in this order; the first match acts.
const std::array<KeyAction, 20> kKeyTable = {{
    {keys::Enter, [](Editor& e) { e.EnterStep(); }, true},
    {keys::Esc, [](Editor& e) { e.CloseDocument(); }, false},
    {kCtrlPgDn, [](Editor& e) { e.EraseToBottom(); }, false},
    {kCtrlPgUp, [](Editor& e) { e.EraseToTop(); }, false},
    {keys::Backspace, [](Editor& e) { e.BackspaceStep(); }, true},
    {keys::Tab, [](Editor& e) { e.TabStep(); }, true},
    {kCtrlJ, [](Editor& e) { e.JumpPage(); }, true},
    {kCtrlU, [](Editor& e) { e.Undo(); }, true},
    {kAltH, [](Editor& e) { e.Help(); }, false},
    {keys::Home, Home, true},
    {kCtrlHome, [](Editor& e) { e.EraseToLineStart(); }, false},
    {keys::Up, Up, true},
    {keys::PgUp, PgUp, true},
    {keys::Left, Left, true},
    {keys::Right, Right, true},
    {keys::End, End, true},
    {kCtrlEnd, [](Editor& e) { e.EraseToLineEnd(); }, false},
    {keys::Down, Down, true},
    {keys::PgDn, PgDn, true},
    {keys::Del, [](Editor& e) { e.DelKey(); }, false},
}};

}  // namespace

// Does one pass without waiting for a key. The actions change cursor only as data; the screen's
// cursor follows at the end of the turn.
void Editor::KeyTurn() {
    std::string key;
    components::KEYPOLL(key);
    bool consumed = false;
    for (const KeyAction& entry : kKeyTable) {
        if (key != entry.key) continue;
        entry.action(*this);
        // An action may have set Leaving, and then the display is left alone.
        if (entry.showRowCol && !Leaving) ShowRowCol();
        consumed = true;
        break;
    }
    if (!consumed) {
        // Runs on turns without a key as well, and comes before TypingStep, which picks insert or
        // overwrite from locks.InsertOn.
        PollLockStates();
        // ShiftedKey has the first chance at the key; only what it turns down is typed.
        if (!key.empty() && !ShiftedKey(key)) TypingStep(key);
    }
    if (Leaving) return;
    // The mark is redrawn only when the storage state differs from the one last shown.
    if (storage.Stored != storage.ShownStored) ShowStorageMark();
    // Comes last, after whatever drawing the turn has done.
    PlaceCursor();
}

}  // namespace lanterna::editor
