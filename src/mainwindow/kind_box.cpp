/*
 * Fills the kind box with its fixed items, whose order Selection() counts on, and calls the
 * owner's callback just before the list opens.
 */
#include "mainwindow/kind_box.h"

namespace mainwindow {

KindBox::KindBox(QWidget* parent, const QString& objectName, QRect geometry, std::function<void()> opened)
    : QComboBox(parent), opened_(std::move(opened)) {
    setObjectName(objectName);
    setGeometry(geometry);
    setAccessibleName(QStringLiteral("用户类型"));
    addItems({kCombinedItem, kRecommendedItem, kSubUsersItem, kRegionalItem});
}

void KindBox::showPopup() {
    if (opened_) opened_();
    QComboBox::showPopup();
}

}  // namespace mainwindow
