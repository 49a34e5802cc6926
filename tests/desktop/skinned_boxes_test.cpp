// The boxes of the system's kind are the client's skinned box, as the agent meets them: the
// login's warning for an empty account, and the service's refusal of an over-long remark. Each is
// modal and centred on its window, frameless with the skin's title strip and close button only,
// shows its whole text, is read as an alert with its text, and goes on Enter.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/desktop_integration.h"
#include "opened_windows.h"
#include "program_windows.h"
#include "testing/modal_dialog.h"
#include "testing/named_controls.h"
#include "testing/placement.h"
#include "ui/skinned_window.h"
#include "ui/system_message_box.h"

using testing_support::Control;

namespace {

// What the agent sees of the box `dialog` over `owner`, and that Enter takes it away.
void CheckSkinnedBox(QWidget* dialog, QWidget* owner, const QString& title, const QString& text) {
    QVERIFY(qobject_cast<ui::SkinnedWindow*>(dialog));
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowHandle()->transientParent(), owner->windowHandle());
    const Qt::WindowFlags flags = dialog->windowHandle()->flags();
    QVERIFY(flags & Qt::FramelessWindowHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // The title strip: the title as the heading, the close button at the right, nothing else.
    QCOMPARE(Control<QLabel>(dialog, "标签_标题")->text(), title);
    auto* close = Control<QPushButton>(dialog, "按钮_关闭");
    QVERIFY(close->isVisible());
    QCOMPARE(close->accessibleName(), QString("关闭"));
    QVERIFY(!close->icon().isNull() && close->iconSize().width() >= 16);  // its picture drawn
    QVERIFY(close->geometry().bottom() < 48 && close->geometry().right() < dialog->width());
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        QVERIFY2(button->accessibleName() != "最小化" && button->accessibleName() != "最大化",
                 qPrintable(button->objectName()));
    // The whole text, as it stands, in the room it needs.
    auto* label = Control<QLabel>(dialog, "标签_内容");
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->isVisible());
    QVERIFY2(label->heightForWidth(label->width()) <= label->height(), "the text is cut off");
    QVERIFY(dialog->rect().contains(label->geometry()));
    // OK's caption as the system's box gives it ("确定" with Qt's Chinese texts).
    QMessageBox system;
    auto* ok = Control<QPushButton>(dialog, "按钮_1");
    QCOMPARE(ok->text(), system.addButton(QMessageBox::Ok)->text());
    QVERIFY(dialog->rect().contains(ok->geometry()));
    // Read as an alert: its title, and what it says.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::AlertMessage);
    QCOMPARE(face->text(QAccessible::Name), title);
    QCOMPARE(face->text(QAccessible::Description), text);
    const QString off = testing_support::OffCentre(dialog, owner);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    // Enter, where the focus is, answers OK.
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(focus, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
}

bool IsSystemBox(QWidget* dialog) {
    return qobject_cast<ui::SystemMessageWindow*>(dialog) && dialog->isVisible();
}

}  // namespace

class SkinnedBoxesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Qt's Chinese captions, as the program loads them (where the build has them: the
        // Windows test build has no Qt translations folder).
        if (app::InstallQtTranslations(*qApp)) {
            QMessageBox system;
            QCOMPARE(system.addButton(QMessageBox::Ok)->text(), QString("确定"));
        }
        QVERIFY(windows_.Open());
    }

    void emptyLoginWarning() {
        QWidget* login = windows_.login();
        login->show();
        QVERIFY(QTest::qWaitForWindowExposed(login));
        Control<QLineEdit>(login, "编辑框_账号")->clear();
        Control<QLineEdit>(login, "编辑框_密码")->clear();
        bool checked = false;
        QVERIFY(testing_support::InspectModal(
            [&] { QTest::mouseClick(Control<QPushButton>(login, "按钮EX_登录代理"), Qt::LeftButton); },
            IsSystemBox,
            [&](QWidget* dialog) {
                CheckSkinnedBox(dialog, login, "警告", "账号密码信息不完整");
                checked = !QTest::currentTestFailed();
            }));
        QVERIFY(checked);
        QVERIFY(login->isVisible());  // nothing was sent: the login window stays
    }

    void overLongRemarkRefused() {
        QWidget* remark = opened_.OtherWindow("remark");
        QVERIFY(remark);
        testing_support::EnteredText(remark)->setText(QString(51, QChar(0x5907)));
        bool checked = false;
        const QPointer<QWidget> owner(remark);
        QVERIFY(testing_support::InspectModal(
            [&] { QTest::mouseClick(Control<QPushButton>(remark, "按钮EX_跟随备注保存"), Qt::LeftButton); },
            IsSystemBox,
            [&](QWidget* dialog) {
                QCOMPARE(dialog->parentWidget(), owner.data());
                CheckSkinnedBox(dialog, owner, "错误", "备注最多50个字");
                checked = !QTest::currentTestFailed();
            }));
        QVERIFY(checked);
        QTRY_VERIFY(!owner);  // the remark window goes once the agent has read the refusal
    }

  private:
    desktop_testing::ProgramWindows windows_;
    desktop_testing::OpenedWindows opened_{windows_};
};

QTEST_MAIN(SkinnedBoxesTest)
#include "skinned_boxes_test.moc"
