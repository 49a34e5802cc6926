#pragma once
// What a screen reader and UI automation meet in the sort toggle: a toggle button named 排序 whose
// value and description are its order (升序/降序), checked while ascending, with a press action
// that flips it as a click does.
class QAccessibleInterface;
class QObject;
class QString;

namespace ui {

// The accessibility factory for ui::SortToggle (installed once by the first toggle).
QAccessibleInterface* SortToggleAccessible(const QString& className, QObject* object);

}  // namespace ui
