/*
 * Presents a bar chart to assistive technology as a list whose children are the bars. Qt gets a
 * ChartList for a BarChartView from the factory; the list creates BarItem objects when they are
 * first asked for, registers them in Qt's accessibility cache and keeps their ids. An item holds
 * just the view and an index, so after a chart change the same item describes whatever bar now has
 * that index.
 */
#include "finance/bar_chart_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "finance/bar_chart_view.h"

namespace finance {
namespace {

// One bar, read from the view each time, so it follows every new chart.
class BarItem : public QAccessibleInterface {
  public:
    BarItem(BarChartView* view, int index) : view_(view), index_(index) {}

    // The view pointer is a QPointer and turns null when the view is destroyed. An index beyond a
    // shorter new chart is also invalid: after going from 5 bars to 3, items 3 and 4 answer false
    // until a chart has enough bars again.
    bool isValid() const override { return view_ && index_ < view_->chart().bars.size(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        if (!isValid() || kind != QAccessible::Name) return {};
        return SpokenBar(view_->chart().bars[index_]);
    }

    QRect rect() const override {
        // The layout's bar count is checked apart from the chart's, because the rectangle is
        // looked up in the layout.
        if (!isValid() || index_ >= view_->places().bars.size()) return {};
        const QRect column = view_->places().Column(index_).toAlignedRect();
        return QRect(view_->mapToGlobal(column.topLeft()), column.size());
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid()) return state;
        state.invisible = !view_->isVisible();
        state.selected = view_->selectedBar() == index_;
        state.focused = state.selected && view_->hasFocus();
        return state;
    }

  private:
    QPointer<BarChartView> view_;
    int index_;
};

class ChartList : public QAccessibleWidget {
  public:
    explicit ChartList(BarChartView* view) : QAccessibleWidget(view, QAccessible::List) {}
    // Items are owned through their ids; deleting each interface also takes it out of Qt's cache.
    ~ChartList() override {
        for (const QAccessible::Id id : items_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(view()->chart().bars.size()); }

    QAccessibleInterface* child(int index) const override {
        // Also catches the -1 that childAt and focusChild pass on when there is no bar to name.
        if (index < 0 || index >= childCount()) return nullptr;
        // The items live in Qt's cache, like a view's cells, and go with the chart.
        while (items_.size() <= static_cast<std::size_t>(index))
            items_.push_back(QAccessible::registerAccessibleInterface(
                new BarItem(view(), static_cast<int>(items_.size()))));
        return QAccessible::accessibleInterface(items_[static_cast<std::size_t>(index)]);
    }

    // Stops at the current bar count, so items left over from a longer chart are not found.
    int indexOfChild(const QAccessibleInterface* item) const override {
        for (std::size_t i = 0; i < items_.size() && static_cast<int>(i) < childCount(); ++i)
            if (QAccessible::accessibleInterface(items_[i]) == item) return static_cast<int>(i);
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        return child(view()->places().BarAt(view()->mapFromGlobal(QPoint(x, y))));
    }

    QAccessibleInterface* focusChild() const override {
        return view()->hasFocus() ? child(view()->selectedBar()) : nullptr;
    }

    // The chart's title stands in only for a description that the base class leaves empty.
    QString text(QAccessible::Text kind) const override {
        const QString own = QAccessibleWidget::text(kind);
        return kind == QAccessible::Description && own.isEmpty() ? view()->chart().title : own;
    }

  private:
    BarChartView* view() const { return static_cast<BarChartView*>(widget()); }
    // Position equals bar index: asking an empty list for child 4 registers items 0 to 4. Mutable
    // because the const child() fills it.
    mutable std::vector<QAccessible::Id> items_;
};

// Returning null lets Qt go on looking for another interface for the object.
QAccessibleInterface* MakeChartList(const QString& className, QObject* object) {
    if (className == QLatin1String(BarChartView::staticMetaObject.className()) && object->isWidgetType())
        return new ChartList(static_cast<BarChartView*>(object));
    return nullptr;
}

}  // namespace

void InstallBarChartAccessibility() {
    // The static's initialiser runs on the first call only, so every view's constructor can call
    // this.
    static const bool installed = [] {
        QAccessible::installFactory(MakeChartList);
        return true;
    }();
    (void)installed;
}

}  // namespace finance
