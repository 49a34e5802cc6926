#pragma once
// A screen reader connects before the program and keeps its own picture of the windows, brought up
// to date only by the program's accessibility events. Qt tells it when a widget is shown, but not
// that a window, or a control made inside a window already read, has come into being: the reader
// never learns of the exit question or of any window opened later. The announcer tells it, for
// every window of the program (skinned, Qt's own dialogs) and every control made after its window
// first showed, and gives the skinned windows the roles a reader expects: a window of its own is a
// frame, a window opened over another a dialog, the message box an alert whose description is what
// it says.
#include <QAccessible>

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace ui {

// Installs the announcer and the skinned windows' roles once; every SkinnedWindow calls it.
void AnnounceNewWindows();

// Tells readers that the alert `box` (now visible) has something to say: the Alert event, which
// Windows' readers take, and, since the AT-SPI bridge drops that event, a box that was already
// showing shows itself once more (the "showing" state a reader presents an alert on).
void AnnounceAlert(QWidget* box, bool wasShowing);

// The role a skinned window is read with (see above); its property kAccessibleRole overrides it.
inline constexpr char kAccessibleRole[] = "accessibleRole";
QAccessibleInterface* SkinnedWindowAccessible(const QString& className, QObject* object);

}  // namespace ui
