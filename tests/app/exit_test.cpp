// The program end: the exit routine runs once whatever the path; the QR module's report.
#include <QPushButton>
#include <QTest>

#include "app/qr_report.h"
#include "core/session.h"
#include "login/login_window.h"
#include "testing/gui_test_support.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"

using testing_support::Control;

// Checks that the exit routine runs and the loop ends a single time however often the end is
// requested, and that a QR report puts its three parts into a fixed text. The first test counts
// through a probe, the second reads the boxes recorded by a script.
class ExitTest : public QObject {
    Q_OBJECT
  private slots:
    void exitRoutineRunsOnceFromAnyPath_data() { testing_support::AddCloseWays(); }
    void exitRoutineRunsOnceFromAnyPath() {
        QFETCH(bool, bySystem);
        // Created before the window, so the counters cover every request to end made below.
        testing_support::ProgramEndProbe end;
        testing_support::TestSettings test(testing_support::UnreachableBase());
        core::Session state;
        login::LoginWindow window(state, test.settings, [] {});
        window.show();

        // From the login window, no main window ever created.
        if (bySystem)
            window.close();
        else
            QTest::mouseClick(Control<QPushButton>(&window, "按钮_关闭"), Qt::LeftButton);
        QCOMPARE(end.exitRoutineRuns, 1);
        QCOMPARE(end.loopEnds, 1);

        // Any later path finds the run already ending.
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Show(
            state, &window, "退出提示", "确定退出澜鹭代理系统？", ui::MessageBoxWindow::Kind::Confirmation);
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        // The third request, after the closed window and the confirmed box; both counters must
        // still be 1.
        ui::RunExitRoutineOnce();
        QCOMPARE(end.exitRoutineRuns, 1);
        QCOMPARE(end.loopEnds, 1);
    }

    void qrReportShowsItsTexts() {
        // While this lives, system boxes are recorded instead of opened, so the two reports below
        // need no click.
        ui::ScriptedSystemMessages boxes;
        app::ShowQrReport({"位向量类", "追加位", "位数超出范围"});
        app::ShowQrReport({});
        QCOMPARE(boxes.shown.size(), 2u);
        QCOMPARE(boxes.shown[0].title, QString("程序运行异常提示"));
        QCOMPARE(boxes.shown[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.shown[0].text,
                 QString("异常来源：[位向量类]\n方法名称：追加位()\n异常信息：位数超出范围"));
        // The report made from {} shows "无" for all three parts.
        QCOMPARE(boxes.shown[1].text, QString("异常来源：[无]\n方法名称：无()\n异常信息：无"));
    }
};

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
