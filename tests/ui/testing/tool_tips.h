#pragma once
// The tooltip Qt shows, and what the agent reads in it.
#include <QApplication>
#include <QLabel>
#include <QTextDocument>

namespace testing_support {

// The tooltip on screen, or nullptr.
inline QLabel* ShownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    return nullptr;
}

// A label's text as it is drawn: rich text as its plain text (a picture is one U+FFFC).
inline QString ReadAsShown(const QLabel* label) {
    if (label->textFormat() == Qt::PlainText ||
        (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

}  // namespace testing_support
