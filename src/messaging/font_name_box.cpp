#include "messaging/font_name_box.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "ui/tool_tip.h"

namespace messaging {

FontNameBox::FontNameBox(QWidget* parent, const QString& objectName, QRect geometry,
                         const QString& accessibleName)
    : QComboBox(parent) {
    setObjectName(objectName);
    setGeometry(geometry);
    setAccessibleName(accessibleName);
    // Read by the checks of cut-off text: the box's own field shows names shortened.
    setProperty("elidesCurrentText", true);
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& name) { ui::SetPlainToolTip(this, name); });
}

void FontNameBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Shortens only the style option's copy, so currentText() is unaffected. A 120-pixel field
    // elides names wider than 118 pixels.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace messaging
