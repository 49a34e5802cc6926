#include "ui/spoken_label.h"

#include <QTextDocumentFragment>

namespace ui {

QString SpokenName(const QString& role, const QString& text, bool markup) {
    const QString shown = (markup ? QTextDocumentFragment::fromHtml(text).toPlainText() : text).simplified();
    if (shown.isEmpty()) return role;
    if (role.isEmpty()) return shown;
    return role + QStringLiteral("：") + shown;
}

SpokenLabel::SpokenLabel(QWidget* parent, const QString& objectName, const QString& role, const QString& text,
                         QRect geometry)
    : QLabel(parent), role_(role) {
    // What it shows is often the service's text: shown as it stands (see MakeLabel).
    setTextFormat(Qt::PlainText);
    setObjectName(objectName);
    setGeometry(geometry);
    setText(text);
}

void SpokenLabel::setText(const QString& text) {
    QLabel::setText(text);
    const bool markup =
        textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    setAccessibleName(SpokenName(role_, text, markup));
    emit textChanged(text);
}

void SpokenLabel::clear() {
    setText(QString());
}

}  // namespace ui
