/*
 * Configures controls that the window has already made, then hands them to a PagedList built over
 * them; the F5 handling is an event filter that sees the window's key presses before the window's
 * own handlers do.
 */
#include "ui/window_parts.h"

#include <QKeyEvent>

#include "ui/controls.h"

namespace ui {
namespace {

// Watches the window's key presses for F5; owned by the window.
class RefreshKey : public QObject {
  public:
    RefreshKey(QWidget* window, std::function<bool()> allowed, std::function<void()> refresh)
        : QObject(window), allowed_(std::move(allowed)), refresh_(std::move(refresh)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F5) return false;
        key->accept();
        // Holding F5 sends repeats that are swallowed here, so one hold refreshes at most once;
        // allowed_ is asked again at each fresh press.
        if (!key->isAutoRepeat() && allowed_()) refresh_();
        return true;
    }

  private:
    std::function<bool()> allowed_;
    std::function<void()> refresh_;
};

}  // namespace

void SetUpGrid(Grid* grid, const QString& accessibleName, const std::vector<Column>& columns) {
    grid->setAccessibleName(accessibleName);
    for (const Column& column : columns) grid->AddColumn(QString::fromUtf8(column.title), column.width);
}

PagedList* MakePagedList(QWidget* window, core::ListState& state, const PagedList::Parts& parts,
                         const ListDesign& design, QueryBuilder query) {
    SetUpGrid(parts.grid, design.gridName, design.columns);
    parts.hint->setAlignment(Qt::AlignCenter);
    parts.hint->setWordWrap(true);
    parts.hint->raise();  // over the grid, in front of it
    if (design.exportButton) {
        design.exportButton->setAccessibleName(kExportName);
        design.exportButton->setToolTip(design.exportTip);
    }
    return new PagedList(window, state, parts, std::move(query), design.timerName);
}

// Changes a copy of the heading's current font, so its family is kept.
void StyleHeading(QLabel* heading, int pixelSize) {
    QFont font = heading->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    heading->setFont(font);
}

// The window, as parent, deletes the filter. After a second call the newer filter runs first and
// takes F5, so the older refresh no longer runs.
void AddRefreshKey(QWidget* window, std::function<bool()> allowed, std::function<void()> refresh) {
    new RefreshKey(window, std::move(allowed), std::move(refresh));
}

}  // namespace ui
