#pragma once
// The payment windows' drop-down lists: a box that shows a text of its own, whatever items it has
// (none until the window fills them as its list opens), and opens its list on a click on the text.
#include <QIcon>
#include <QStringList>

#include "ui/choice_box.h"

namespace payment {

class ListBox : public ui::ChoiceBox {
    Q_OBJECT
  public:
    ListBox(QWidget* parent, const QString& objectName, QRect geometry, const QString& accessibleName);

    QString Text() const { return currentText(); }
    // Shows the text; the item holding it, if any, becomes the current one.
    void SetText(const QString& text);
    // Replaces the items, each with the icon; the text shown stays.
    void SetItems(const QStringList& texts, const QIcon& icon = {});

    void showPopup() override;

  signals:
    // The list is about to open: the moment to fill or rebuild its items.
    void aboutToOpen();
};

}  // namespace payment
