// MessageBoxWindow: one reused window; OK acts by the exact title; Cancel; Enter. It and the
// system message box come up centred on their owner.
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "core/session.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/modal_dialog.h"
#include "testing/placement.h"
#include "testing/tool_tips.h"
#include "ui/clipboard.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"

using testing_support::Control;
using ui::MessageBoxWindow;

// Works the two kinds of box the program shows. MessageBoxWindow does not block: a test calls
// Show, clicks or types, and reads what became of the one shared window. ShowSystemMessage and
// ShowSystemChoice return only when answered, so InspectModal makes the call and works the dialog
// while it is open. ProgramEndProbe counts the program's ends, and LinkRecorder or FakeOpener
// plays the browser; they are set up before the click that needs them. Each test has a new owner,
// and the box goes with it.
class MessageBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        // Not shown here; the tests that need it on screen show it themselves.
        owner_ = std::make_unique<QWidget>();
        state_ = core::Session{};
        // The download page that the tests expect is built on this base.
        state_.baseAddress = testing_support::UnreachableBase();
    }
    void cleanup() {
        owner_.reset();
        // A box left over would be reused by the next test, with its old text, owner and topmost
        // flag.
        QVERIFY(!MessageBoxWindow::Instance());  // goes with its owner
    }

    void okActsByTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("exit") << "退出提示" << true << "" << false;
        // The one title that does both: it opens the download page and ends the program.
        QTest::newRow("new version") << "新的版本" << true << "http://127.0.0.1:9/list.asp?classid=26"
                                     << false;
        QTest::newRow("plain notice") << "提示" << false << "" << false;
        // The title is compared in full: one space more and OK only hides the box.
        QTest::newRow("exit with a trailing space") << "退出提示 " << false << "" << false;
        QTest::newRow("warning") << "警告" << false << "" << false;
    }
    void okActsByTitle() {
        QFETCH(QString, title);
        QFETCH(bool, ends);
        QFETCH(QString, opened);
        QFETCH(bool, visibleAfter);
        testing_support::ProgramEndProbe end;
        testing_support::LinkRecorder browser;
        MessageBoxWindow* box = MessageBoxWindow::Show(state_, owner_.get(), title, "内容");
        // Show has returned with the box up, so the test can go straight on to click it.
        QVERIFY(box->isVisible());
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        // The end has two halves, the exit routine and the end of the event loop; each runs once
        // or not at all.
        QCOMPARE(end.exitRoutineRuns, ends ? 1 : 0);
        QCOMPARE(end.loopEnds, ends ? 1 : 0);
        QCOMPARE(browser.opened.size(), opened.isEmpty() ? 0u : 1u);
        if (!opened.isEmpty()) QCOMPARE(browser.opened.front().toString(), opened);
        // Looked at only while the program goes on; after an end the box's state does not matter.
        if (!ends) QCOMPARE(box->isVisible(), visibleAfter);
    }

    // The owner in the screen's top left part, and in its bottom right corner, where a box
    // centred on it would stick out and is moved inside.
    void boxesComeUpCentredOnTheirOwner_data() {
        QTest::addColumn<QRect>("owner");
        QTest::newRow("top left") << QRect(40, 30, 560, 420);
        QTest::newRow("bottom right corner") << QRect(600, 450, 300, 200);
    }
    void boxesComeUpCentredOnTheirOwner() {
        QFETCH(QRect, owner);
        owner_->setGeometry(owner);
        owner_->show();
        // The owner has a window handle and a settled position only once it is on screen; both are
        // compared below.
        QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));

        MessageBoxWindow* box = MessageBoxWindow::Show(state_, owner_.get(), "提示", "内容");
        // The transient parent is what tells the window system that the box belongs to this owner.
        QCOMPARE(box->windowHandle()->transientParent(), owner_->windowHandle());
        // OffCentre answers an empty text when the box is in place; otherwise the text says what
        // is off and becomes the failure message.
        QString off = testing_support::OffCentre(box, owner_.get());
        QVERIFY2(off.isEmpty(), qPrintable(off));
        // Hidden and shown again after the owner moved: on the owner again.
        box->hide();
        // The owner moves while the box is hidden, for example from (40, 30) to (10, 10), so a box
        // that came back at its old position would be off centre.
        owner_->move(owner_->pos() - QPoint(30, 20));
        MessageBoxWindow::Show(state_, owner_.get(), "提示", "又一条");
        off = testing_support::OffCentre(box, owner_.get());
        QVERIFY2(off.isEmpty(), qPrintable(off));
        box->hide();

        // The system boxes, plain and with buttons of their own.
        for (const bool choice : {false, true}) {
            // Holds a fault from the start: if the inspection does not reach its last line, the
            // check after it fails instead of passing on an empty text.
            QString systemOff = "not shown";
            // The three functions open the box, recognise it and look at it. The first returns
            // only once the box is closed.
            QVERIFY(testing_support::InspectModal(
                [&] {
                    if (choice)
                        ui::ShowSystemChoice(owner_.get(), QMessageBox::Question, "导出", "导出哪些？",
                                             {"当前页", "全部页", "取消"});
                    else
                        ui::ShowSystemMessage(owner_.get(), QMessageBox::Warning, "警告",
                                              "账号密码信息不完整");
                },
                [](QWidget* dialog) {
                    return qobject_cast<ui::SystemMessageWindow*>(dialog) && dialog->isVisible();
                },
                [&](QWidget* dialog) {
                    // A failing check inside this lambda leaves only the lambda, not the test, so
                    // the result is carried out in systemOff.
                    QCOMPARE(dialog->windowHandle()->transientParent(), owner_->windowHandle());
                    // Skinned as the client's own boxes: no system frame, nothing to minimise or
                    // maximise, its own close button.
                    const Qt::WindowFlags flags = dialog->windowHandle()->flags();
                    QVERIFY(flags & Qt::FramelessWindowHint);
                    // The two flags are tested together: either one set makes the test fail.
                    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
                    QVERIFY(Control<QPushButton>(dialog, "按钮_关闭")->isVisible());
                    systemOff = testing_support::OffCentre(dialog, owner_.get());
                }));
            QVERIFY2(systemOff.isEmpty(), qPrintable(systemOff));
        }
    }

    // The system boxes answer the button the mouse clicks, and their close button the escape answer.
    void systemBoxesAnswerTheClickedButton_data() {
        QTest::addColumn<bool>("choice");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("answer");  // a choice's index, or a message's StandardButton
        QTest::newRow("message: 确定") << false << "按钮_1" << int(QMessageBox::Ok);
        QTest::newRow("message: 取消") << false << "按钮_2" << int(QMessageBox::Cancel);
        QTest::newRow("message: the close button") << false << "按钮_关闭" << int(QMessageBox::Cancel);
        // The buttons are named from 1 but a choice answers an index from 0: 按钮_1 gives 0 and 按钮_3
        // gives 2.
        QTest::newRow("choice: 当前页") << true << "按钮_1" << 0;
        QTest::newRow("choice: 全部页") << true << "按钮_2" << 1;
        QTest::newRow("choice: 取消") << true << "按钮_3" << 2;
        // Closing a choice answers the index of 取消, the last of the three, just as closing a
        // message answers Cancel.
        QTest::newRow("choice: the close button") << true << "按钮_关闭" << 2;
    }
    void systemBoxesAnswerTheClickedButton() {
        QFETCH(bool, choice);
        QFETCH(QString, clicked);
        QFETCH(int, answer);
        owner_->setGeometry(40, 30, 560, 420);
        owner_->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
        // No box can answer this, so it shows whether the call came back with an answer at all.
        int answered = -100;
        int clicks = 0;
        QVERIFY(testing_support::InspectModal(
            [&] {
                // Set only after the box has closed. Both answers are kept as int, the message's
                // StandardButton by a cast, so one check serves both.
                answered =
                    choice ? ui::ShowSystemChoice(owner_.get(), QMessageBox::Question, "导出", "导出哪些？",
                                                  {"当前页", "全部页", "取消"})
                           : int(ui::ShowSystemMessage(owner_.get(), QMessageBox::Question, "提示",
                                                       "确定吗？", QMessageBox::Ok | QMessageBox::Cancel));
            },
            [](QWidget* dialog) {
                return qobject_cast<ui::SystemMessageWindow*>(dialog) && dialog->isVisible();
            },
            [&](QWidget* dialog) {
                // The first click may close the box and delete the button; the QPointer is then
                // null and the second click is left out.
                const QPointer<QPushButton> button = Control<QPushButton>(dialog, clicked);
                // A second click while the first is being answered adds nothing.
                QTest::mouseClick(button, Qt::LeftButton);
                ++clicks;
                if (button) QTest::mouseClick(button, Qt::LeftButton);
            }));
        // The inspection ran once: the second click neither opened another box nor brought the
        // first one back.
        QCOMPARE(clicks, 1);
        QCOMPARE(answered, answer);
    }

    // The service's own words in a box: shown as they stand, the picture they name never drawn.
    void boxesShowTheTextAsItStands_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("system message") << "system message";
        QTest::newRow("system choice") << "system choice";
        QTest::newRow("client box") << "client box";
    }
    void boxesShowTheTextAsItStands() {
        QFETCH(QString, box);
        // A QLabel left to choose its format would take this for rich text and show a bold 备注
        // without the tags.
        const QString text = QStringLiteral("<img src=\"/nowhere/r.png\"><b>备注</b>");
        owner_->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner_.get()));
        if (box == "client box") {
            // The text goes in as title and as content, because both labels show words from
            // outside.
            MessageBoxWindow* shown = MessageBoxWindow::Show(state_, owner_.get(), text, text);
            for (const char* name : {"标签EX_标题", "标签EX_内容"})
                QCOMPARE(testing_support::ReadAsShown(Control<QLabel>(shown, name)), text);
            // This box does not block, so it was read directly; the rest is for the system boxes.
            return;
        }
        QString read;
        QVERIFY(testing_support::InspectModal(
            [&] {
                if (box == "system choice")
                    ui::ShowSystemChoice(owner_.get(), QMessageBox::Question, "导出", text,
                                         {"当前页", "取消"});
                else
                    ui::ShowSystemMessage(owner_.get(), QMessageBox::Critical, "错误", text);
            },
            [](QWidget* dialog) {
                return qobject_cast<ui::SystemMessageWindow*>(dialog) && dialog->isVisible();
            },
            [&](QWidget* dialog) {
                // Read while the dialog is open, since its label may not be used after it closes;
                // the comparison waits until then.
                read = testing_support::ReadAsShown(dialog->findChild<QLabel*>("标签_内容"));
            }));
        QCOMPARE(read, text);
    }

    // No browser for the download page: the box names the page and keeps the program until its
    // OK (mouse or Enter), which then ends it once.
    void newVersionWithoutABrowserNamesThePageFirst_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("OK clicked") << false;
        QTest::newRow("Enter") << true;
    }
    void newVersionWithoutABrowserNamesThePageFirst() {
        QFETCH(bool, byEnter);
        testing_support::ProgramEndProbe end;
        testing_support::LinkRecorder browser;
        // The recorder still takes the address but answers that nothing opened.
        browser.answer = false;
        MessageBoxWindow* box =
            MessageBoxWindow::Show(state_, owner_.get(), "新的版本", "发现新版本，请升级！");
        // Topmost as well, so the change of message below is also checked on a window whose flags
        // were changed.
        box->MakeTopmost();
        auto* ok = Control<QPushButton>(box, "按钮EX_信息框_确定");
        QTest::mouseClick(ok, Qt::LeftButton);
        // The first OK asked for the page, was refused and therefore did not end the program.
        QCOMPARE(browser.opened.size(), 1u);
        QCOMPARE(end.exitRoutineRuns, 0);
        QVERIFY(box->isVisible());
        // The title is now that of a plain notice, whose OK would only hide the box. The end that
        // is still due must therefore be remembered apart from the title.
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), QString("浏览器没有打开，请在浏览器中打开以下地址下载新版本："
                                         "http://127.0.0.1:9/list.asp?classid=26"));
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isHidden());
        // Both ways to answer the second OK: Enter is sent to the box itself, the click to the
        // same button as before.
        if (byEnter)
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(end.exitRoutineRuns, 1);
        QCOMPARE(end.loopEnds, 1);
        QCOMPARE(browser.opened.size(), 1u);  // asked once, not again on the second OK
    }

    // The desktop's opener is heard: the program ends once it took the download page; when it
    // fails, or there is none, the page is named with 复制 and the program ends on the next OK.
    void newVersionWaitsForTheOpenersAnswer_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("opened");
        QTest::newRow("taken") << "exit 0" << true;
        // A failing opener and a missing one must look the same to the user.
        QTest::newRow("the opener fails") << "exit 3" << false;
        QTest::newRow("no opener at all") << "" << false;
    }
    void newVersionWaitsForTheOpenersAnswer() {
        QFETCH(QString, opener);
        QFETCH(bool, opened);
        SKIP_WITHOUT_FAKE_OPENER(opener);
        testing_support::ProgramEndProbe end;
        const testing_support::FakeOpener desktop(opener);
        MessageBoxWindow* box =
            MessageBoxWindow::Show(state_, owner_.get(), "新的版本", "发现新版本，请升级！");
        auto* ok = Control<QPushButton>(box, "按钮EX_信息框_确定");
        auto* copy = Control<QPushButton>(box, "按钮EX_复制");
        // There is no address to copy until the browser has failed.
        QVERIFY(copy->isHidden());
        QTest::mouseClick(ok, Qt::LeftButton);
        const QString page = "http://127.0.0.1:9/list.asp?classid=26";
        if (opened) {
            // The end waits for the opener's exit, which is heard in the event loop, so the count
            // cannot be read right after the click.
            QTRY_COMPARE(end.exitRoutineRuns, 1);
            QCOMPARE(desktop.Arguments(), QStringList{page});
            // The title is unchanged: the message about the failed browser did not come up on the
            // way.
            QCOMPARE(box->title(), QString("新的版本"));
            return;
        }
        // The new title is the sign that the failure was heard; only then does it mean something
        // that the exit routine has not run.
        QTRY_COMPARE(box->title(), QString("提示"));
        QCOMPARE(end.exitRoutineRuns, 0);
        QCOMPARE(box->content(), "浏览器没有打开，请在浏览器中打开以下地址下载新版本：" + page);
        QVERIFY(copy->isVisible());
        QTest::mouseClick(copy, Qt::LeftButton);
        // The clipboard gets the bare page, without the sentence around it, ready to paste into a
        // browser.
        QCOMPARE(ui::ClipboardText(), page);
        // Once the failure is shown, OK must take a click again, or the program could not be ended
        // from here.
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(end.exitRoutineRuns, 1);
        // Another message has no copy button of its own.
        MessageBoxWindow::Show(state_, owner_.get(), "提示", "x");
        QVERIFY(copy->isHidden());
        // The old page must go along with the button, so that a later message cannot offer it.
        QCOMPARE(box->copyText(), QString());
    }

    void everyActingControlIsNamed() {
        // A confirmation, so that 取消 is on show and checked along with OK.
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        QCOMPARE(box->accessibleName(), QString("退出提示"));
        // Lists the controls without a name; joined, they become the failure message.
        const QStringList unnamed = testing_support::UnnamedControls(box);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

    void enterIsOk() {
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        // Sent to the box and not to a button: Enter works as OK without a button being aimed at.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(end.exitRoutineRuns, 1);
        // The keypad's key this time.
        QTest::keyClick(box, Qt::Key_Enter);  // the end runs once
        QCOMPARE(end.exitRoutineRuns, 1);
    }

    // The box opens on OK; Tab goes to 取消, where Enter and Space press 取消, not OK.
    void enterOrSpaceOnCancelCancels_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void enterOrSpaceOnCancelCancels() {
        QFETCH(int, key);
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        // Focus and Tab work as for a user only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(box));
        QCOMPARE(box->focusWidget(), Control<QWidget>(box, "按钮EX_信息框_确定"));
        // Sent to the focused control, as the window system would do it. Sent to the box, the key
        // would test its own handling of Enter and not the button's.
        QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        QCOMPARE(box->focusWidget(), Control<QWidget>(box, "按钮EX_取消"));
        QTest::keyClick(box->focusWidget(), Qt::Key(key));
        QVERIFY(!box->isVisible());
        // The title is the one whose OK ends the program, so a key that reached OK after all would
        // be counted here.
        QCOMPARE(end.exitRoutineRuns, 0);
    }

    void cancelHidesWithoutActing() {
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        auto* cancel = Control<QPushButton>(box, "按钮EX_取消");
        QVERIFY(cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!box->isVisible());
        // isHidden asks for the button's own state. isVisible would be false for any child of a
        // hidden box and prove nothing.
        QVERIFY(cancel->isHidden());
        QCOMPARE(end.exitRoutineRuns, 0);
        // A notice afterwards has no Cancel button.
        MessageBoxWindow::Show(state_, owner_.get(), "提示", "保存成功");
        QVERIFY(!cancel->isVisible());
    }

    void noticeReplacesPendingConfirmation() {
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        QWidget otherOwner;
        // Another owner and another message, yet the same window comes back.
        QCOMPARE(MessageBoxWindow::Show(state_, &otherOwner, "提示", "账号不存在"), box);
        // This also keeps the box alive when otherOwner is destroyed at the end of the test.
        QCOMPARE(box->parentWidget(), owner_.get());  // the owner stays the first window
        QCOMPARE(Control<QLabel>(box, "标签EX_标题")->text(), QString("提示"));
        QCOMPARE(Control<QLabel>(box, "标签EX_内容")->text(), QString("账号不存在"));
        // OK goes by the message now on show. The exit question was replaced unanswered, so this
        // click must not end the program.
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QCOMPARE(end.exitRoutineRuns, 0);
        QVERIFY(!box->isVisible());
    }

    void topmostStaysTopmostForLaterMessages() {
        MessageBoxWindow* box =
            MessageBoxWindow::Show(state_, owner_.get(), "新的版本", "发现新版本，请升级！");
        box->MakeTopmost();
        // Qt hides a window whose flags are changed, so MakeTopmost has to bring it back by
        // itself.
        QVERIFY(box->isVisible());
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // A later notice, hidden by its OK, and one more after it.
        QCOMPARE(MessageBoxWindow::Show(state_, owner_.get(), "提示", "设置成功"), box);
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QVERIFY(!box->isVisible());
        QCOMPARE(MessageBoxWindow::Show(state_, owner_.get(), "提示", "保存成功"), box);
        QVERIFY(box->isVisible());
        // The flag must survive both new texts and a hide in between; nobody calls MakeTopmost
        // again.
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void systemCloseHidesLikeCancel() {
        testing_support::ProgramEndProbe end;
        MessageBoxWindow* box = MessageBoxWindow::Show(
            state_, owner_.get(), "退出提示", "确定退出澜鹭代理系统？", MessageBoxWindow::Kind::Confirmation);
        box->MakeTopmost();
        // close() answers false when the window refuses to close: the box only hides and stays for
        // the next message.
        QVERIFY(!box->close());
        // Carries out pending deletions now. Had closing marked the box for deletion, it would be
        // gone before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(MessageBoxWindow::Instance(), box);  // kept for the next message
        QVERIFY(!box->isVisible());
        // Put away like after 取消, so the next notice does not come up with the button still there.
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isHidden());
        QCOMPARE(end.exitRoutineRuns, 0);
        QCOMPARE(MessageBoxWindow::Show(state_, owner_.get(), "提示", "内容"), box);
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void actionRunsOnceForItsOwnTitle() {
        int runs = 0;
        MessageBoxWindow* box =
            MessageBoxWindow::Show(state_, owner_.get(), "设置确认", "确定吗？",
                                   MessageBoxWindow::Kind::Confirmation, [&](MessageBoxWindow& shown) {
                                       // The action gets the box it was asked in and turns it into
                                       // its own result, with no second window.
                                       ++runs;
                                       shown.ShowResult("设置结果", "结果");
                                   });
        auto* ok = Control<QPushButton>(box, "按钮EX_信息框_确定");
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QCOMPARE(box->title(), QString("设置结果"));
        QCOMPARE(box->content(), QString("结果"));
        // OK usually hides the box, but not when the action has just put a result into it.
        QVERIFY(box->isVisible());
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isHidden());
        // The result's OK only hides.
        QTest::mouseClick(ok, Qt::LeftButton);
        // The action was used up by the first OK; the result's OK finds none.
        QCOMPARE(runs, 1);
        QVERIFY(!box->isVisible());
    }

    void laterMessageOrCancelDropsTheAction_data() {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("a notice replaces the question") << false;
        QTest::newRow("cancelled, then shown again") << true;
    }
    void laterMessageOrCancelDropsTheAction() {
        QFETCH(bool, byCancel);
        int runs = 0;
        MessageBoxWindow* box =
            MessageBoxWindow::Show(state_, owner_.get(), "开通确认", "确定吗？",
                                   MessageBoxWindow::Kind::Confirmation, [&](MessageBoxWindow&) { ++runs; });
        if (byCancel) {
            QTest::mouseClick(Control<QPushButton>(box, "按钮EX_取消"), Qt::LeftButton);
            // The same title and text again, but without an action: the cancelled one must not
            // come back because the titles match.
            MessageBoxWindow::Show(state_, owner_.get(), "开通确认", "确定吗？");
        } else {
            MessageBoxWindow::Show(state_, owner_.get(), "提示", "账号不存在");
        }
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        // In both rows OK belongs to a message without an action, so it only hides the box.
        QCOMPARE(runs, 0);
        QVERIFY(!box->isVisible());
    }

    void dismissedBoxGoesAndTheNextShowMakesANewOne() {
        // A QPointer, because the box is to be destroyed during the test and the pointer must turn
        // null when that happens.
        QPointer<MessageBoxWindow> box = MessageBoxWindow::Show(
            state_, owner_.get(), "设置确认", "确定吗？", MessageBoxWindow::Kind::Confirmation,
            [](MessageBoxWindow& shown) { shown.Dismiss(); });
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QVERIFY(!MessageBoxWindow::Instance());  // at once, for the next caller
        // Still there to be asked: the deletion is put off, so the click that led to Dismiss can
        // finish inside a living box.
        QVERIFY(!box->isVisible());
        QTRY_VERIFY(!box);  // destroyed
        MessageBoxWindow* next = MessageBoxWindow::Show(state_, owner_.get(), "提示", "内容");
        QVERIFY(next->isVisible());
        // A new box, so nothing of the dismissed question is left, its 取消 included.
        QVERIFY(Control<QPushButton>(next, "按钮EX_取消")->isHidden());
    }

  private:
    // cleanup deletes it, and the box with it, while state_ still lives.
    std::unique_ptr<QWidget> owner_;
    core::Session state_;
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
