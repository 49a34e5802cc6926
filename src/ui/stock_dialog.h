#pragma once
// Qt's own dialogs that the program opens (the file dialog, the colour dialog) leave their window
// unnamed and label some boxes only by a buddy label, which screen readers and UI automation do
// not take for a name. This names them.
#include <QString>
#include <QWidget>
#include <initializer_list>

namespace ui {

struct StockPart {
    QWidget* control;  // may be null: a native dialog has none of Qt's widgets
    QString name;
};

// Names `dialog` by its title and each part by its given name. Call it once the title is final.
void NameStockDialog(QWidget* dialog, std::initializer_list<StockPart> parts = {});

}  // namespace ui
