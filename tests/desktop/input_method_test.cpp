// Chinese input: text from an input method (a composition, then its commit) reaches the text
// boxes of the login and main windows and of the customer-service chat through the windows' own
// key handling, delivered as the platform's input context delivers it, to the focus object.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include "program_windows.h"
#include "testing/gui_test_support.h"

using testing_support::Control;

namespace {

// The text of a line edit or a rich or plain text editor.
QString TextOf(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box)) return rich->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) return plain->toPlainText();
    return {};
}

// The boxes a person types into: visible, enabled, editable, and not a password box (input
// methods are off there by design).
QList<QWidget*> TypableBoxes(const QWidget* window) {
    QList<QWidget*> boxes;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Boxes of this window, not of the windows it owns.
        if (widget->window() != window || !widget->isVisibleTo(window) || !widget->isEnabled()) continue;
        if (const auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (!line->isReadOnly() && line->echoMode() == QLineEdit::Normal) boxes << widget;
        } else if (const auto* rich = qobject_cast<QTextEdit*>(widget)) {
            if (!rich->isReadOnly()) boxes << widget;
        } else if (const auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
            if (!plain->isReadOnly()) boxes << widget;
        }
    }
    return boxes;
}

}  // namespace

class InputMethodTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(windows_.Open());
        chat_ = windows_.OpenServiceChat();
        QVERIFY(chat_);
    }

    // The account box shows its hint until clicked; then a composition shows without becoming
    // text, and the commit becomes the text.
    void accountBoxTakesCommittedText() {
        QWidget* window = windows_.login();
        auto* account = Control<QLineEdit>(window, "编辑框_账号");
        QVERIFY(account);
        Activate(window);
        QTest::mouseClick(account, Qt::LeftButton);
        QCOMPARE(account->text(), QString());
        QCOMPARE(QGuiApplication::focusObject(), account);
        QVERIFY(account->inputMethodQuery(Qt::ImEnabled).toBool());

        QInputMethodEvent composing(QStringLiteral("zhangsan"), {});
        QApplication::sendEvent(QGuiApplication::focusObject(), &composing);
        QCOMPARE(account->text(), QString());
        Commit(QStringLiteral("张三"));
        QCOMPARE(account->text(), QString("张三"));
        Commit(QStringLiteral("丰"));
        QCOMPARE(account->text(), QString("张三丰"));
        account->clear();
    }

    // The message composer: a composition is shown but not yet text, the commit joins the text
    // already there and goes into the message.
    void composerTakesCommittedText() {
        QTextEdit* composer = chat_->composer();
        QCOMPARE(composer->objectName(), QString("聊天发送框"));
        Activate(chat_);
        composer->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QGuiApplication::focusObject(), composer);
        QVERIFY(composer->inputMethodQuery(Qt::ImEnabled).toBool());
        Commit(QStringLiteral("您好，"));
        QInputMethodEvent composing(QStringLiteral("qing wen"), {});
        QApplication::sendEvent(QGuiApplication::focusObject(), &composing);
        QCOMPARE(composer->toPlainText(), QString("您好，"));
        Commit(QStringLiteral("请问"));
        QCOMPARE(composer->toPlainText(), QString("您好，请问"));
        QVERIFY(QString::fromStdString(chat_->composer()->Fragment()).contains(QStringLiteral("您好，请问")));
        chat_->ResetComposer();
    }

    // Every box a person types into, in each of the three windows.
    void everyTextBoxTakesCommittedText_data() {
        QTest::addColumn<QWidget*>("window");
        QTest::addColumn<QWidget*>("box");
        const QList<QWidget*> windows = {windows_.login(), windows_.main(), chat_};
        for (QWidget* window : windows)
            for (QWidget* box : TypableBoxes(window))
                QTest::newRow(qPrintable(window->windowTitle() + "/" + box->objectName())) << window << box;
    }
    void everyTextBoxTakesCommittedText() {
        QFETCH(QWidget*, window);
        QFETCH(QWidget*, box);
        Activate(window);
        box->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QGuiApplication::focusObject(), box);
        QVERIFY(box->inputMethodQuery(Qt::ImEnabled).toBool());
        const QString before = TextOf(box);
        Commit(QStringLiteral("澜鹭代理"));
        QVERIFY2(TextOf(box).contains(QStringLiteral("澜鹭代理")),
                 qPrintable(QStringLiteral("\"%1\" before, \"%2\" after").arg(before, TextOf(box))));
    }

  private:
    static void Activate(QWidget* window) {
        window->raise();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // A window owned by the active one reads as active at once (they share activation); the
        // focus moves to it only once the platform has made it the focus window.
        QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    }
    // An input method's commit, delivered where the platform's input context delivers it.
    static void Commit(const QString& text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(QGuiApplication::focusObject(), &commit);
    }

    desktop_testing::ProgramWindows windows_;
    messaging::SendMessageWindow* chat_ = nullptr;
};

QTEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
