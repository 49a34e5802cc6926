/*
 * Keeps the text shown by the box independent of its items, so they can be filled or replaced just
 * as the list opens.
 */
#include "payment/list_box.h"

#include <QAbstractItemView>

namespace payment {

ListBox::ListBox(QWidget* parent, const QString& objectName, QRect geometry, const QString& accessibleName)
    : ChoiceBox(parent, objectName, geometry) {
    setAccessibleName(accessibleName);
    view()->setAccessibleName(accessibleName);  // the open list reads as the box it belongs to
}

void ListBox::SetText(const QString& text) {
    // With no match findText gives -1, which deselects. Selecting changes the shown text, so
    // setEditText comes last.
    setCurrentIndex(findText(text, Qt::MatchExactly));
    setEditText(text);
}

void ListBox::SetItems(const QStringList& texts, const QIcon& icon) {
    // Read before clear() empties it; the blocker keeps the refill from signalling a choice.
    const QString shown = Text();
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& text : texts) addItem(icon, text);
    SetText(shown);
}

void ListBox::showPopup() {
    emit aboutToOpen();
    ChoiceBox::showPopup();
}

}  // namespace payment
