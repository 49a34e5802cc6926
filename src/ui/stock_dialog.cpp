/*
 * Copies a dialog's title and the given part names into accessible names, skipping null controls.
 */
#include "ui/stock_dialog.h"

namespace ui {

void NameStockDialog(QWidget* dialog, std::initializer_list<StockPart> parts) {
    dialog->setAccessibleName(dialog->windowTitle());
    for (const StockPart& part : parts)
        if (part.control) part.control->setAccessibleName(part.name);
}

}  // namespace ui
