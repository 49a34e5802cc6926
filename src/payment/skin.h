#pragma once
// The payment windows' own pictures: the accent skin of their main buttons, the payment logos and
// the duration item icon, compiled in from payment.qrc.
#include <QIcon>
#include <QString>

class QPushButton;
class QWidget;

namespace payment {

inline const QString kAlipayLogo = QStringLiteral(":/lnldl/payment/alipay.png");
inline const QString kWeChatLogo = QStringLiteral(":/lnldl/payment/wechat.png");
inline const QString kDurationIcon = QStringLiteral(":/lnldl/payment/duration_item.png");
inline const QString kRefreshIcon = QStringLiteral(":/lnldl/payment/refresh.png");

// The accent button skin (orange where the common one is blue).
void ApplyAccentSkin(QPushButton* button);
// Radio buttons and check boxes whose marks stand out on the dark skin.
void StyleChoiceMarks(QWidget* window);

}  // namespace payment
