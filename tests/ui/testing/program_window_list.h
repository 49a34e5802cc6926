#pragma once
// Every window of the program, one row each, for the tests that go over them all: how the agent
// opens it, its list (if it has one), whether Escape closes it, and what the scale test measures.
// A new window is one row of program_window_list.cpp; the scale, plain-text, keyboard, list-window,
// owned-window and long-session tests take their rows from this list.
#include <QList>
#include <QSize>
#include <QString>
#include <functional>

namespace testing_support {

// How the agent opens the window.
enum class Opening {
    AtStart,     // the login and main windows: the program shows them
    Toolbar,     // the main window's toolbar item `item`
    UserMenu,    // the user list's row menu item `item`, for the first user
    MainButton,  // the main window's button `button`
    Button,      // the button `button` of the window `from`
    Own,         // a way of its own (desktop_testing::OpenedWindows writes it out), from `from` if set
};

// What a window opened the ordinary way shows before it is measured.
enum class Ready {
    Shown,           // nothing to wait for
    ListLoaded,      // its paged list loaded
    PictureGone,     // its loading picture hidden
    PictureAndList,  // both
    ItemsListed,     // the list box `itemsBox` holds items once opened
};

enum class Escape {
    Closes,    // Escape closes it
    Stays,     // Escape leaves it open
    NotTried,  // another row's window (the same window in another state) or a question of its own
};

// The parts of a list of the paged-list pattern, by objectName, and its accessible grid name.
struct ListParts {
    const char* grid;
    const char* gridName;
    const char* hint;
    const char* picture;
    const char* sortToggle = "";    // empty: the list has none
    const char* exportButton = "";  // empty: the list has none
    const char* exportTip = "";
    bool refreshKey = false;  // F5 reloads it
};

struct ProgramWindow {
    const char* name;       // the tests' name for it (a row name)
    const char* className;  // the window's class, as Qt names it
    Opening opening;
    int item = 0;                // Toolbar or UserMenu: its entry's number (app/wire_<subsystem>.h)
    const char* caption = "";    // the entry's caption in the main window (toolbar, menu, button)
    const char* from = "";       // Button, Own: the window (by name) it is opened from
    const char* button = "";     // MainButton, Button: the button that opens it
    bool ownWay = false;         // opened by code of its own although it has an entry
    Ready ready = Ready::Shown;  // for a window opened the ordinary way
    const char* itemsBox = "";   // Ready::ItemsListed
    const ListParts* list = nullptr;
    Escape escape = Escape::Closes;
    int texts = 0;   // the scale test measures at least so many texts; 0: not in the sweep
    QSize design{};  // the window's design size, where the scale test checks it
};

// In the order the sweeps go over them (program_window_list.cpp: one row a window, so that a new
// row recompiles that file alone).
const QList<ProgramWindow>& EveryProgramWindow();

// The row of `name`; null when no window has that name.
inline const ProgramWindow* FindProgramWindow(const QString& name) {
    for (const ProgramWindow& window : EveryProgramWindow())
        if (name == QLatin1String(window.name)) return &window;
    return nullptr;
}

// The entry number of the window `name` (its row's `item`): the tests reach an entry through the
// registry, so that a subsystem's numbers (app/wire_<subsystem>.h) recompile its wiring and this
// list alone.
inline int EntryItem(const QString& name) {
    const ProgramWindow* window = FindProgramWindow(name);
    return window ? window->item : 0;
}

// The rows that pass `keep`, in the list's order.
inline QList<ProgramWindow> ProgramWindowsWhere(const std::function<bool(const ProgramWindow&)>& keep) {
    QList<ProgramWindow> kept;
    for (const ProgramWindow& window : EveryProgramWindow())
        if (keep(window)) kept << window;
    return kept;
}

// Every window the sweeps measure.
inline QList<ProgramWindow> SweptWindows() {
    return ProgramWindowsWhere([](const ProgramWindow& w) { return w.texts > 0; });
}

// The windows the agent opens straight from the main window: its toolbar, its row menu, its buttons.
inline QList<ProgramWindow> WindowsOfTheMainWindow() {
    return ProgramWindowsWhere([](const ProgramWindow& w) {
        return w.opening == Opening::Toolbar || w.opening == Opening::UserMenu ||
               w.opening == Opening::MainButton;
    });
}

// The windows whose Escape is tried, a window opened from another before its owner (Escape may
// hide the owner with it); those that stay, last.
inline QList<ProgramWindow> EscapeOrder() {
    QList<ProgramWindow> order;
    std::function<void(const ProgramWindow&)> add = [&](const ProgramWindow& window) {
        for (const ProgramWindow& opened : EveryProgramWindow())
            if (QLatin1String(opened.from) == QLatin1String(window.name)) add(opened);
        if (window.escape == Escape::Closes) order << window;
    };
    for (const ProgramWindow& window : EveryProgramWindow())
        if (!*window.from) add(window);
    order << ProgramWindowsWhere([](const ProgramWindow& w) { return w.escape == Escape::Stays; });
    return order;
}

}  // namespace testing_support
