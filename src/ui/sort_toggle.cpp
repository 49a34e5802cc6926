#include "ui/sort_toggle.h"

namespace ui {
namespace {
const QString kAscPicture = QStringLiteral(":/lnldl/images/sort_asc.png");
const QString kDescPicture = QStringLiteral(":/lnldl/images/sort_desc.png");
}  // namespace

SortToggle::SortToggle(QWidget* parent, const QString& objectName, QPoint place)
    : PictureBox(parent, objectName, QRect(place, QSize(32, 32))) {
    ShowOrder("DESC");
    connect(this, &PictureBox::clicked, this, [this] {
        ShowOrder(Order() == "ASC" ? "DESC" : "ASC");
        emit flipped(Order());
    });
}

void SortToggle::ShowOrder(const std::string& order) {
    ShowPicture(order == "ASC" ? kAscPicture : kDescPicture);
}

std::string SortToggle::Order() const {
    return picture() == kAscPicture ? "ASC" : "DESC";
}

}  // namespace ui
