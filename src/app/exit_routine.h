#pragma once
// The exit routine: the run's shared objects released in one fixed order when the program ends,
// whoever registered them. The wiring files register what their subsystems hold.
#include <functional>

namespace app {

// The order of release.
enum class ExitStep {
    QrModule = 1,         // the QR module lets no more events run during a scan
    UserListMenu,         // the main list's menu and its icons
    MessageViewDocument,  // the message view's document
    ListIcons,            // the icons of the message list
    ComposeDocument,      // the compose box's document
    QrAuxiliary,          // the QR module's helper objects
    ProductMenu,          // the product window's menu
    PaymentIcons,         // the icons of the top-up window
    QrRemaining,          // the QR module's other objects
    MessageBox,           // the program's message box
};

// Adds a release to a step; releases of one step run in the order they were added.
void AtExit(ExitStep step, std::function<void()> release);

// Runs every release once, step by step, and forgets them (the program end calls this once).
void RunExitSteps();

}  // namespace app
