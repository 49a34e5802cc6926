// The peer of the client's start-up: a bare Qt Widgets window with one Chinese label, in the
// faces and size the client's login window uses, ended by the same probe.
#include <QApplication>
#include <QLabel>

#include "app/startup_probe.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QFont font;
    font.setFamilies({"Noto Sans CJK SC", "Noto Serif CJK SC", "SimSun", "宋体"});  // as the skin asks
    font.setPixelSize(12);
    application.setFont(font);
    QLabel label(QStringLiteral("澜鹭代理系统"));
    label.setWindowTitle(QStringLiteral("澜鹭代理登录"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(492, 475);
    label.show();
    app::ArmStartupProbe();
    return QApplication::exec();
}
