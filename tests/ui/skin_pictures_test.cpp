// With the skin applied, the pictures of a window are read without loading any image plugin (and
// the libraries they bring); a picture of another format still loads its plugin.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTest>

#include "testing/mapped_libraries.h"
#include "ui/skin.h"
#include "ui/skinned_window.h"

namespace {

// The image plugins mapped into this process.
QStringList LoadedImagePlugins() {
    QStringList plugins;
    for (const QString& file : testing_support::MappedFiles()) {
        const qsizetype at = file.indexOf(QLatin1String("/imageformats/"));
        if (at >= 0) plugins << file.mid(at);
    }
    return plugins;
}

}  // namespace

class SkinPicturesTest : public QObject {
    Q_OBJECT
  private slots:
    void windowPicturesLoadNoImagePlugin() {
        ui::ApplySkin(*qApp);
        ui::SkinnedWindow window(nullptr, "窗口", QSize(300, 200));
        window.AddTitleButton("按钮_最小化", ui::TitleButton::Minimise, QRect(200, 4, 28, 28));
        window.AddTitleButton("按钮_关闭", ui::TitleButton::Close, QRect(260, 4, 32, 32));
        auto* button = new QPushButton("登录", &window);
        button->setGeometry(20, 100, 120, 32);
        auto* picture = new QLabel(&window);
        picture->setPixmap(QPixmap(":/lnldl/images/remember_on.png"));
        window.show();
        const QImage shown = window.grab().toImage();
        QVERIFY(!picture->pixmap().isNull());
        // The button's skin picture was painted: its blue body, not the window's background.
        QCOMPARE(qBlue(shown.pixel(80, 120)) > qRed(shown.pixel(80, 120)) + 60, true);
        QCOMPARE(LoadedImagePlugins(), QStringList());

        QMovie loading(":/lnldl/images/loading.gif");
        QVERIFY(loading.isValid());
        QVERIFY(LoadedImagePlugins().join(' ').contains("gif"));
    }
};

QTEST_MAIN(SkinPicturesTest)
#include "skin_pictures_test.moc"
