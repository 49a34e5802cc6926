#pragma once
// Tooltips that show the service's or a peer's text. Qt guesses whether a tooltip is rich text
// from its content and has no plain-text switch for it, so a text that looks like markup is
// escaped into rich text that shows it as it stands, line breaks kept; any other text is left as
// it is and looks as before.
#include <QString>
#include <QWidget>

namespace ui {

QString PlainToolTip(const QString& text);
void SetPlainToolTip(QWidget* widget, const QString& text);

}  // namespace ui
