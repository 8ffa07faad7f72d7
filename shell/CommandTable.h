#pragma once

#include <QString>
#include <span>

class CMainFrame;
class CProfileSet;

// One row of the main menu's command table: a popup, its end, a separator, a menu item, or a
// toolbar button that has no menu item. The table is the one place that says, for every
// command, its menu text, its status-bar prompt and caption, what it opens and what greys it;
// the menu 128, the command strings and the frame's update handlers are all built from it.
struct CommandRow
{
    enum Kind : unsigned char
    {
        Popup,
        EndPopup,
        Separator,
        Item,
        Button // toolbar only
    };
    // Who runs the command.
    enum Handler : unsigned char
    {
        OpenView, // the frame opens a new window of the view's template
        Frame,    // a handler of the main frame of its own
        Function, // a function of the screen's subsystem; greyed while there is none yet
        Routed    // the active view, its document or the framework
    };
    // When the command is greyed besides its rights.
    enum Flags : unsigned
    {
        WhileOpen = 1,       // a window titled with the caption is open
        WhileOpenPage = 2,   // the same, a " - Page n" suffix of the title ignored
        WhileCheckRuns = 4,  // the open-ended absence check runs
        Always = 8,          // never available
        RemovedWithout = 16, // the item leaves the menu when its condition fails (frame decides)
        Stays = 32,          // opens no window, writes nothing: runs without asking for the login
    };

    Kind kind = Item;
    unsigned id = 0;
    const char* text = nullptr;    // menu text with '&' and "\t<accelerator>"
    const char* prompt = nullptr;  // status-bar prompt; null when the command has no string
    const char* caption = nullptr; // window title and tooltip
    unsigned captionId = 0;        // a string of its own holding the caption (no prompt)
    Handler handler = Routed;
    const char* view = nullptr; // view class of the template the command opens
    void (*function)(CMainFrame&) = nullptr;
    const char* pendingTable = nullptr;
    const char* pendingString = nullptr;
    bool allEmployees = false; // pending number 0
    bool CProfileSet::*right = nullptr;
    bool CProfileSet::*right2 = nullptr; // either right greys
    int CProfileSet::*screenRight = nullptr;
    bool screenRightHiddenOrReadOnly = false; // greys on 1 or 2 rather than on any non-zero
    unsigned flags = 0;

    // The row with one member changed; the builders below read as the table's columns.
    template <class T, class V> constexpr CommandRow With(T CommandRow::*member, V value) const
    {
        CommandRow r = *this;
        r.*member = value;
        return r;
    }
    constexpr CommandRow Opens(const char* viewClass) const
    {
        return With(&CommandRow::handler, OpenView).With(&CommandRow::view, viewClass);
    }
    // Runs a function of the screen's subsystem, which opens viewClass (null: a dialog). Until
    // that subsystem gives the function, the frame opens viewClass itself once its screen is
    // built; a command with neither stays greyed.
    constexpr CommandRow Calls(const char* viewClass, void (*fn)(CMainFrame&) = nullptr) const
    {
        return With(&CommandRow::handler, Function)
            .With(&CommandRow::view, viewClass)
            .With(&CommandRow::function, fn);
    }
    constexpr CommandRow ByFrame() const { return With(&CommandRow::handler, Frame); }
    constexpr CommandRow Table(const char* table) const { return With(&CommandRow::pendingTable, table); }
    constexpr CommandRow Mode(const char* mode) const { return With(&CommandRow::pendingString, mode); }
    constexpr CommandRow AllEmployees() const { return With(&CommandRow::allEmployees, true); }
    constexpr CommandRow CaptionString(unsigned stringId) const
    {
        return With(&CommandRow::captionId, stringId);
    }
    constexpr CommandRow Right(bool CProfileSet::*first, bool CProfileSet::*second = nullptr) const
    {
        return With(&CommandRow::right, first).With(&CommandRow::right2, second);
    }
    constexpr CommandRow ScreenRight(int CProfileSet::*screen, bool hiddenOrReadOnly = false) const
    {
        return With(&CommandRow::screenRight, screen)
            .With(&CommandRow::screenRightHiddenOrReadOnly, hiddenOrReadOnly);
    }
    constexpr CommandRow Grey(unsigned more) const { return With(&CommandRow::flags, flags | more); }
    constexpr CommandRow Harmless() const { return With(&CommandRow::flags, flags | Stays); }

    // The string resource id that holds the caption (the command's own unless it has none).
    unsigned CaptionStringId() const { return captionId ? captionId : id; }
    // The command's string: "prompt\ncaption"; empty when it has none.
    QString CommandString() const;
    // Whether the command opens a window or writes, so that the user's login is asked before it
    // runs: every menu item and button but those the table marks Stays.
    bool NeedsLogin() const { return (kind == Item || kind == Button) && !(flags & Stays); }
    // Whether the access profile denies the command; a null profile denies nothing.
    bool DeniedBy(const CProfileSet* profile) const;
};

namespace CommandTable {

// Every row, in menu order; the toolbar-only commands last.
std::span<const CommandRow> Rows();
// The row of a command (a menu item or a button); null when the table has none.
const CommandRow* Find(unsigned id);
// Adds the command strings and menu 128 to the resources once; later calls do nothing.
void Install();

} // namespace CommandTable
