#include "payment/amount_to_pay_label.h"

#include <QPainter>
#include <QRegularExpression>

namespace payment {
namespace {

const QRegularExpression& BlankRun() {
    static const QRegularExpression run(QStringLiteral(" {2,}"));
    return run;
}

}  // namespace

AmountToPayLabel::AmountToPayLabel(QWidget* parent, const QString& objectName, const QString& text,
                                   QRect geometry)
    : SpokenLabel(parent, objectName, QString(), text, geometry) {
    setTextFormat(Qt::PlainText);
}

int AmountToPayLabel::BlanksX() const {
    const QRegularExpressionMatch run = BlankRun().match(text());
    // Without a run of blanks the position is the end of the whole text.
    const QString before = run.hasMatch() ? text().left(run.capturedStart()) : text();
    return contentsRect().left() + fontMetrics().horizontalAdvance(before);
}

void AmountToPayLabel::paintEvent(QPaintEvent* event) {
    const QRegularExpressionMatch run = BlankRun().match(text());
    if (!run.hasMatch()) {
        SpokenLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QString before = text().left(run.capturedStart());
    const int gap = std::max(fontMetrics().horizontalAdvance(run.captured()), blanksWidth_);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(area, flags, before);
    painter.drawText(area.adjusted(fontMetrics().horizontalAdvance(before) + gap, 0, 0, 0), flags,
                     text().mid(run.capturedEnd()));
}

}  // namespace payment
