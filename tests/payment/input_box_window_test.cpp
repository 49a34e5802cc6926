// InputBoxWindow: the prompt, the masked edit, confirm by the button or Enter, and a close that
// leaves the confirmed flag at 0.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "payment/input_box_window.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/named_controls.h"

using payment::InputBoxValues;
using payment::InputBoxWindow;
using testing_support::Control;

class InputBoxWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        owner_ = std::make_unique<QWidget>();
        owner_->show();
        values_ = InputBoxValues{};
        values_.prompt = "使用余额支付请输入登录密码";
        // What a window left behind: creation resets it.
        values_.entered = "old";
        values_.confirmed = 1;
    }
    void cleanup() { owner_.reset(); }

    void createdWithThePromptAndTheFocus() {
        QPointer<InputBoxWindow> box = new InputBoxWindow(owner_.get(), values_);
        box->Open();
        QCOMPARE(values_.confirmed, 0);
        QCOMPARE(values_.entered, std::string());
        QCOMPARE(Control<QLabel>(box, "标签_任务类型")->text(), QString("使用余额支付请输入登录密码"));
        QCOMPARE(testing_support::EnteredText(box)->echoMode(), QLineEdit::Password);
        QCOMPARE(Control<QPushButton>(box, "按钮EX_保存输入框")->text(), QString("确 定"));
        QCOMPARE(box->size(), QSize(426, 216));
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QTRY_VERIFY(testing_support::EnteredText(box)->hasFocus());
        const QStringList unnamed = testing_support::UnnamedControls(box);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        delete box.data();
    }

    void confirmedByTheButtonOrEnter_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("button") << false;
        QTest::newRow("enter") << true;
    }
    void confirmedByTheButtonOrEnter() {
        QFETCH(bool, byEnter);
        QPointer<InputBoxWindow> box = new InputBoxWindow(owner_.get(), values_);
        QTimer::singleShot(0, box, [box, byEnter] {
            auto* edit = testing_support::EnteredText(box);
            QTest::keyClicks(edit, "s3cret");
            if (byEnter)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                QTest::mouseClick(Control<QPushButton>(box, "按钮EX_保存输入框"), Qt::LeftButton);
        });
        QCOMPARE(box->Exec(), 1);
        QCOMPARE(values_.confirmed, 1);
        QCOMPARE(values_.entered, std::string("s3cret"));
        QTRY_VERIFY(!box);
    }

    void InputBoxWindowCancelledLeavesTheFlag0_data() { testing_support::AddCloseWays(); }
    void InputBoxWindowCancelledLeavesTheFlag0() {
        QFETCH(bool, bySystem);
        QPointer<InputBoxWindow> box = new InputBoxWindow(owner_.get(), values_);
        QTimer::singleShot(0, box, [box, bySystem] {
            QTest::keyClicks(testing_support::EnteredText(box), "typed");
            if (bySystem)
                box->close();
            else
                QTest::mouseClick(Control<QPushButton>(box, "按钮_修改备注关闭"), Qt::LeftButton);
        });
        box->Exec();
        QCOMPARE(values_.confirmed, 0);
        QCOMPARE(values_.entered, std::string());  // nothing handed back
        QTRY_VERIFY(!box);
    }

    void escapeLeavesUnconfirmed() {
        QPointer<InputBoxWindow> box = new InputBoxWindow(owner_.get(), values_);
        QTimer::singleShot(0, box,
                           [box] { QTest::keyClick(testing_support::EnteredText(box), Qt::Key_Escape); });
        box->Exec();
        QCOMPARE(values_.confirmed, 0);
        QTRY_VERIFY(!box);
    }

  private:
    std::unique_ptr<QWidget> owner_;
    InputBoxValues values_;
};

// Creates the application object that widgets need and runs the private slots as tests, with init
// and cleanup around each and the _data slots supplying rows to their namesakes.
QTEST_MAIN(InputBoxWindowTest)
#include "input_box_window_test.moc"
