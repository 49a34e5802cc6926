/*
 * Helpers shared by windows: a title label, a grid's columns and the F5 key.
 */
#include "finance/window_parts.h"

#include "ui/controls.h"

namespace finance {

QLabel* MakeTitleLabel(QWidget* window, const QString& text) {
    QLabel* title = ui::MakeLabel(window, QStringLiteral("标签_标题"), text, QRect(24, 10, 400, 32));
    // font() hands out a copy to change, so the label keeps its old font until setFont below.
    QFont font = title->font();
    font.setPixelSize(18);
    font.setBold(true);
    title->setFont(font);
    // The title runs under the window's title buttons: clicks go through it to them.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    return title;
}

void AddColumns(ui::Grid* grid, std::initializer_list<ColumnSpec> columns) {
    for (const ColumnSpec& column : columns) grid->AddColumn(QString::fromUtf8(column.title), column.width);
}

bool HandleRefreshKey(QKeyEvent* event, bool allowed, const std::function<void()>& refresh) {
    if (event->key() != Qt::Key_F5) return false;
    // The repeats of a held F5 and a press while not allowed are taken too; only the refresh is
    // left out.
    event->accept();
    if (!event->isAutoRepeat() && allowed) refresh();
    return true;
}

}  // namespace finance
