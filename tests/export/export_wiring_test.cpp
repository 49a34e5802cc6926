// The export buttons of the four list windows through the wiring, against the local service: the
// page shown, a one-row list in a2:h2, and every page as each window's own grid shows it, page
// after page; each window's progress-window owner and success message.
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/wiring.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "export/export_progress_window.h"
#include "export/export_titles.h"
#include "export/list_export.h"
#include "export_checks.h"
#include "finance/consumption_query_window.h"
#include "finance/overall_consumption_window.h"
#include "finance/withdrawal_query_window.h"
#include "mainwindow/main_window.h"
#include "suite/test_day.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "testing/logged_in_main_window.h"
#include "ui/file_dialog.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"
#include "ui/year_box.h"
#include "workbook_reader.h"

namespace {

// One exported list as the test reaches it.
struct ListWindow {
    // Also the window over which the client's own success box is expected.
    QWidget* window = nullptr;
    ui::PagedList* list = nullptr;
    QPushButton* button = nullptr;
    // Points at one of the constant title lists. Its size is taken as the number of visible
    // columns.
    const std::vector<std::string>* titles = nullptr;
    // The main window for the users and for both consumption lists, the list's own window for
    // income and expenditure.
    QWidget* progressOwner = nullptr;
    bool systemBox = false;
};

}  // namespace

// No test here calls Export itself: each clicks the window's real button and so goes through what
// app::WireExport connected. A description wired with the wrong grid, titles or owner shows in the
// workbook or in the windows that appear.
class ExportWiringTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(testing_support::StartAndLogIn(service_));
        // A user with several pages of consumption.
        for (int page = 1; page <= 3 && buyer_.empty(); ++page) {
            // row[7] of a user is what UserConsumption takes to name that user, and it is kept as
            // the buyer.
            const auto users =
                core::protocol::ReadList(core::protocol::SendDetailed(core::protocol::RecommendedUsers(
                                             service_.base(), page, "DESC", 2, "")),
                                         8);
            for (const auto& row : users.value.rows) {
                const auto bought =
                    core::protocol::ReadList(core::protocol::SendDetailed(core::protocol::UserConsumption(
                                                 service_.base(), row[7], 1, "DESC")),
                                             9);
                // Two pages are the least the test of every page accepts. The break leaves only
                // this page's users; the outer loop then ends because buyer_ is no longer empty.
                if (bought.value.totalPages >= 2) {
                    buyer_ = row[7];
                    break;
                }
            }
        }
        // When initTestCase fails, Qt Test runs none of the tests, so none of them meets an empty
        // buyer.
        QVERIFY(!buyer_.empty());
    }
    void init() {
        QVERIFY(main_.Open(service_, app::WireExport));
        // With the timer stopped, the list is loaded when a test asks for it, and rows a test puts
        // in the grid stay there.
        main_->UserList().timer().Stop();
        main_->UserList().Load();
        QCOMPARE(main_->UserList().state().totalPages, 3);
    }
    void cleanup() {
        // The export's windows belong to the main window or to one over it, so the export has to
        // end before the main window goes.
        QTRY_VERIFY(!exporting::ExportRunning());
        main_.reset();
    }

    void everyPageAsEachGridShowsIt_data() {
        QTest::addColumn<QString>("list");
        // The second value picks the window in Open and is also the file name given to the dialog,
        // which makes it "users.xlsx" on disk.
        QTest::newRow("main window's users") << "users";
        QTest::newRow("one user's consumption") << "one user";
        QTest::newRow("all users' consumption") << "all users";
        QTest::newRow("income and expenditure") << "income";
    }
    void everyPageAsEachGridShowsIt() {
        QFETCH(QString, list);
        const ListWindow target = Open(list);
        QVERIFY(target.list);
        // A list of one page brings up no choice box, and the answer scripted below would not be
        // used.
        QVERIFY2(target.list->state().totalPages >= 2, "a list of several pages");
        const int columns = int(target.titles->size());
        // Read through the window's own grid before the export, so the workbook is compared with
        // what the agent would see by paging through. The list is back on its page afterwards.
        const auto shown = export_testing::ShownOnEveryPage(*target.list, columns);
        const int page = target.list->state().page;

        ui::ScriptedSystemMessages boxes;
        boxes.Choose(1);
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(folder_.filePath(list));
        QTest::mouseClick(target.button, Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), 1u);
        // The search also reaches windows further down, so one belonging to a list window could be
        // found from the main window. The next check rules that out.
        auto* progress = target.progressOwner->findChild<exporting::ExportProgressWindow*>();
        QVERIFY(progress);
        QCOMPARE(progress->parentWidget(), target.progressOwner);
        QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 20000);

        export_testing::ExpectSuccess(boxes, target.systemBox, target.window,
                                      folder_.filePath(list + ".xlsx"));
        // A failed check inside ExpectSuccess leaves only that function, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed()) return;
        const auto book = export_testing::ReadWorkbook(folder_.filePath(list + ".xlsx").toStdString());
        QVERIFY(book);
        // With 8 titles this reads A1 to H1, and the check after the loop looks for I1.
        for (int c = 0; c < columns; ++c)
            QCOMPARE(book->Find(std::string(1, char('A' + c)) + "1")->value, (*target.titles)[c]);
        QVERIFY(!book->Find(std::string(1, char('A' + columns)) + "1"));  // hidden columns stay out
        const auto rows = export_testing::SheetRows(*book, columns);
        QCOMPARE(rows.size(), shown.size());
        for (std::size_t r = 0; r < rows.size(); ++r) QCOMPARE(rows[r], shown[r]);
        QCOMPARE(target.list->state().page, page);  // the window stays on its page
    }

    void oneRowOfThePageShown() {
        std::vector<ui::GridRow> one(1);
        // Eight visible cells and the hidden key. "007" and the number with a leading zero would
        // lose their zeros if they were stored as numbers.
        for (const char* text :
             {"1", "007", "正常", "推荐代理", "0.00元", "013800000000", "2015-01-01 08:00:00", "备注", "key"})
            one[0].push_back(ui::GridCell{QString::fromUtf8(text), {}, {}});
        // Replaces the rows of the grid only. The list still counts 3 pages, so the choice box
        // comes up and is answered with the page shown.
        main_->UserGrid()->SetRows(one);
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(0);
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(folder_.filePath("一行.xls"));
        QTest::mouseClick(main_->ExportButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 20000);
        QTRY_VERIFY(ui::MessageBoxWindow::Instance());
        const auto book = export_testing::ReadWorkbook(folder_.filePath("一行.xlsx").toStdString());
        QVERIFY(book);
        QCOMPARE(book->dimensions, std::string("A1:H2"));
        QCOMPARE(export_testing::SheetRows(*book, 8),
                 (std::vector<std::vector<std::string>>{{"1", "007", "正常", "推荐代理", "0.00元",
                                                         "013800000000", "2015-01-01 08:00:00", "备注"}}));
        // B2 holds "007", F2 the long number and H1 a title. Type "s" is a shared string and "@"
        // the text format, so a spreadsheet program shows them with their zeros.
        for (const char* at : {"B2", "F2", "H1"}) {
            QCOMPARE(book->Find(at)->type, std::string("s"));
            QCOMPARE(book->Find(at)->format, std::string("@"));
        }
    }

    // The page shown goes whole into a Chinese folder under a Chinese name, as the grid shows it,
    // and nothing else is left there. On Windows the folder is C:\用户资料\导出 itself (the
    // installer's test runs this beside the installed program).
    void thePageShownGoesIntoAChineseFolderAndName() {
#ifdef _WIN32
        const QString folder = QStringLiteral("C:/用户资料/导出");
#else
        const QString folder = folder_.filePath(QStringLiteral("用户资料/导出"));
#endif
        // Clears what an earlier run left, since the folder's whole content is compared at the
        // end. mkpath then makes both levels again.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        // Copied from the grid before the export starts, without the hidden ninth column.
        const auto shown = [&] {
            std::vector<std::vector<std::string>> rows;
            const ui::Grid* grid = main_->UserGrid();
            for (int r = 1; r <= grid->RowCount(); ++r) {
                std::vector<std::string> cells;
                for (int c = 1; c <= 8; ++c) cells.push_back(grid->CellText(r, c).toStdString());
                rows.push_back(cells);
            }
            return rows;
        }();
        QVERIFY(shown.size() >= 2);
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(0);  // 当前页
        ui::ScriptedFileDialogs dialogs;
        const QString path = folder + QStringLiteral("/代理列表.xlsx");
        dialogs.Answer(path);
        QTest::mouseClick(main_->ExportButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 20000);
        export_testing::ExpectSuccess(boxes, false, main_.get(), path);
        // Folders, hidden and system entries count as well, so a temporary file or folder left
        // behind fails the test.
        QCOMPARE(
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("代理列表.xlsx")});
        std::string error;
        const auto book = export_testing::ReadWorkbook(path.toStdString(), &error);
        QVERIFY2(book, error.c_str());
        for (int c = 0; c < 8; ++c)
            QCOMPARE(book->Find(std::string(1, char('A' + c)) + "1")->value, exporting::kUserListTitles[c]);
        QCOMPARE(export_testing::SheetRows(*book, 8), shown);
    }

  private:
    // The list window, shown with its first page loaded.
    ListWindow Open(const QString& list) {
        ListWindow w;
        if (list == "users") {
            // The values follow the order of ListWindow's fields: window, list, button, titles,
            // progress owner, system box. A field added in between has to be added in all three
            // places here.
            w = {main_.get(),           &main_->UserList(),
                 main_->ExportButton(), &exporting::kUserListTitles,
                 main_.get(),           false};
        } else if (list == "income") {
            auto* income = new finance::WithdrawalQueryWindow(main_.get(), main_.session());
            income->Open();
            // A year of many movements: on 1 January the current one has a few.
            income->findChild<ui::YearBox*>("组合框EX_提现时间列表")
                ->setEditText(QString::number(testing_support::FullHistoryYear()));
            w = {income, &income->List(), income->ExportButton(), &exporting::kWithdrawalTitles, income,
                 false};
        } else {
            finance::ConsumptionListWindow* consumption = nullptr;
            if (list == "one user") {
                // Set before the window is made, because the session is the only way it learns
                // whose consumption to show.
                main_.session().selectedUser = buyer_;
                consumption = new finance::ConsumptionQueryWindow(main_.get(), main_.session());
            } else {
                auto* all = new finance::OverallConsumptionWindow(main_.get(), main_.session());
                // A range this wide leaves no purchase out, whatever the dates in the service's
                // data. The derived pointer is needed here, as the common one is used only for
                // what both windows share.
                all->StartDate().SetDate(QDate(2000, 1, 1));
                all->EndDate().SetDate(QDate(2999, 12, 31));
                consumption = all;
            }
            consumption->show();
            w = {consumption,
                 &consumption->List(),
                 consumption->ExportButton(),
                 &exporting::kConsumptionTitles,
                 main_.get(),
                 true};
        }
        // Shared by all the lists: the year or the dates may have changed since the window opened,
        // so page 1 is loaded again and the page count fits the filter now set.
        w.list->timer().Stop();
        w.list->state().page = 1;
        w.list->Load();
        return w;
    }

    // Declared first and so destroyed last: the main window is gone before its service stops.
    testing_support::LocalService service_;
    std::string buyer_;
    // One folder for all the tests and data rows, unlike the windows, so each has to use a file
    // name of its own.
    QTemporaryDir folder_;
    testing_support::LoggedInMainWindow main_;
};

QTEST_MAIN(ExportWiringTest)
#include "export_wiring_test.moc"
