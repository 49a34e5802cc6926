/*
 * Both functions rest on Qt's own guess about rich text, so the escaped paragraph is built only
 * when needed.
 */
#include "ui/tool_tip.h"

#include <QTextDocument>

namespace ui {

QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text.toHtmlEscaped());
}

void SetPlainToolTip(QWidget* widget, const QString& text) {
    widget->setToolTip(PlainToolTip(text));
}

}  // namespace ui
