#include "ui/sort_toggle_accessible.h"

#include <QAccessibleWidget>

#include "ui/sort_toggle.h"

namespace ui {
namespace {

class AccessibleSortToggle : public QAccessibleWidget {
  public:
    explicit AccessibleSortToggle(SortToggle* toggle) : QAccessibleWidget(toggle, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = toggle()->Order() == "ASC";
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value || t == QAccessible::Description)
            return SortToggle::OrderName(toggle()->Order());
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() || actionName == toggleAction())
            toggle()->Flip();
        else
            QAccessibleWidget::doAction(actionName);
    }

  private:
    SortToggle* toggle() const { return static_cast<SortToggle*>(widget()); }
};

}  // namespace

QAccessibleInterface* SortToggleAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(SortToggle::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessibleSortToggle(static_cast<SortToggle*>(object));
    return nullptr;
}

}  // namespace ui
