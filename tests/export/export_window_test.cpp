// The export of a list window against the local service: the empty-grid message, the save dialog
// and its file names, the page shown or every page (the rows each page shows in the grid, in
// order), the progress window and its owner, the success and failure messages of both kinds, and
// a cancel that leaves no file.
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <algorithm>

#include "core/http/request.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/session.h"
#include "export/export_progress_window.h"
#include "export/export_titles.h"
#include "export/list_export.h"
#include "export_checks.h"
#include "mainwindow/user_list_rows.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "ui/file_dialog.h"
#include "ui/grid.h"
#include "ui/loading_picture.h"
#include "ui/message_box_window.h"
#include "ui/page_bar.h"
#include "ui/paged_list.h"
#include "ui/system_message_box.h"
#include "workbook_reader.h"

using exporting::ExportProgressWindow;
using testing_support::Control;

namespace {

// A list window as the export sees one: the demo agent's users (10 recommended users a page, 3
// pages), 8 visible columns and the user key hidden in a 9th.
class UserListWindow : public QWidget {
  public:
    // The page bar and the paged list are handed the same state object, so a page number or page
    // count the tests write into it is the one both work from.
    explicit UserListWindow(std::string base) : base_(std::move(base)) {
        setWindowTitle("用户列表");
        grid = new ui::Grid(this, "超级列表框EX_代理用户列表", QRect(0, 40, 800, 400));
        for (const std::string& title : exporting::kUserListTitles)
            grid->AddColumn(QString::fromStdString(title), 90);
        // The ninth column has no caption and no width. The tests read 8 columns, and the workbook
        // they expect ends at column H, so a key that slipped into the export would show up as a
        // column I.
        grid->AddColumn(QString(), 0);
        pageBar = new ui::PageBar(this, state, QPoint(10, 450), QPoint(50, 450), QPoint(120, 450));
        picture = new ui::LoadingPicture(this, "图片框EX_代理加载", QRect(300, 200, 32, 32));
        hint = new ui::SpokenLabel(this, "标签_加载数据提示", ui::kHintRole, QString(), QRect());
        // Built last: it takes the pointers set above, which hold nothing usable before that. The
        // lambda keeps this window's address, so the list may not run a query once the window is
        // gone.
        list = new ui::PagedList(this, state, {grid, pageBar, picture, hint},
                                 [this](const core::ListState& s) { return Query(s); });
    }

    // The user list's own rows, numbering included: sub-users under their recommender as 11(1).
    static ui::PageResult Rows(const core::http::Response& reply, const core::ListState& s) {
        return mainwindow::RecommendedRows(reply, s, mainwindow::kCombinedKind);
    }

    // The page and the order come from the state passed in, not from the member, so a caller can
    // ask for page 3 while the window stays on page 1. Rows is static and works from the reply and
    // that state alone, which lets the query carry it without a window.
    ui::PageQuery Query(const core::ListState& s) const {
        return {core::protocol::RecommendedUsers(base_, s.page, s.order, 1, ""), "正在加载", false, &Rows};
    }

    core::ListState state;
    ui::Grid* grid;
    ui::PageBar* pageBar;
    ui::LoadingPicture* picture;
    ui::SpokenLabel* hint;
    ui::PagedList* list;

  private:
    // The service's base address, put in front of each request Query builds. It is the window's
    // own copy.
    std::string base_;
};

// Gives bare names without the folder, hidden files included, so that comparing the result with an
// exact list also catches a temporary file left beside the workbook.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// The service and the login last for the whole run; the folder and the windows are new for each
// test. A test first scripts the answers to the boxes and the save dialog, then calls Export,
// which asks its questions before it returns but does the writing afterwards. The tests therefore
// wait on ExportRunning before they look at the files.
class ExportWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        const auto agent = testing_support::StartAndLogIn(service_);
        // Stops here when the login failed, since the agent's name is taken out of the optional
        // below.
        QVERIFY(agent);
        session_.baseAddress = service_.base();
        session_.agentName = *agent;
    }
    void init() {
        QVERIFY(service_.ClearFaults());
        folder_ = std::make_unique<QTemporaryDir>();
        main_ = std::make_unique<QWidget>();
        main_->setWindowTitle("main");
        window_ = new UserListWindow(service_.base());
        // The parent makes main_ delete the window, and Qt::Window keeps it a window of its own
        // instead of a part of main_. Setting a parent hides a widget, so show() has to come after
        // this.
        window_->setParent(main_.get(), Qt::Window);
        window_->show();
        window_->list->Load();
        // Load has filled the state by the time it returns. The tests of every page rely on the 3,
        // as in "1/3".
        QCOMPARE(window_->state.totalPages, 3);
    }
    void cleanup() {
        // The windows and the folder may go only when no export is using them. This also runs
        // after a test that failed halfway through an export.
        QTRY_VERIFY(!exporting::ExportRunning());
        QVERIFY(service_.ClearFaults());
        // Deletes window_ too, as its child. The pointer is stale from here until init gives it a
        // new window.
        main_.reset();
        folder_.reset();
    }

    void emptyGridOpensNoDialog() {
        // Only the rows go; the state still counts 3 pages. The message therefore has to come from
        // the grid being empty, not from the page count.
        window_->grid->ClearRows();
        ui::ScriptedSystemMessages boxes;
        ui::ScriptedFileDialogs dialogs;
        exporting::Export(Description());
        QCOMPARE(boxes.shown.size(), 1u);
        QCOMPARE(boxes.shown[0].text, QString("没有需要导出的数据！"));
        QCOMPARE(boxes.shown[0].icon, QMessageBox::NoIcon);
        QVERIFY(dialogs.shown.empty());
        QVERIFY(!exporting::ExportRunning());
    }

    void cancelledDialogOrChoiceDoesNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("choice");
        // An empty answer is the dialog cancelled, so the 0 beside it is never used. In the other
        // rows a name is given and the choice box follows: 0 is the page shown, 1 every page, 2
        // cancel and -1 the box closed without a button.
        QTest::newRow("dialog cancelled") << "" << 0;
        QTest::newRow("choice cancelled") << "list.xlsx" << 2;
        QTest::newRow("choice box closed") << "list.xlsx" << -1;
    }
    void cancelledDialogOrChoiceDoesNothing() {
        QFETCH(QString, answer);
        QFETCH(int, choice);
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(choice);
        ui::ScriptedFileDialogs dialogs;
        // The empty answer is passed on as it is, because filePath of an empty name gives the
        // folder's own path, which would no longer count as a cancel.
        dialogs.Answer(answer.isEmpty() ? answer : folder_->filePath(answer));
        exporting::Export(Description());
        QCOMPARE(dialogs.shown.size(), 1u);
        QVERIFY(dialogs.shown[0].save);
        QVERIFY(dialogs.shown[0].filter.startsWith("Excel 工作簿 (*.xlsx);;"));
        QVERIFY(dialogs.shown[0].filter.endsWith("(*.xls)"));
        QCOMPARE(boxes.shown.size(), answer.isEmpty() ? 0u : 1u);  // the choice, after the name
        // Checked without waiting: after a cancel Export must not even have started.
        QVERIFY(!exporting::ExportRunning());
        QVERIFY(FilesIn(folder_->path()).isEmpty());
        QVERIFY(!ui::MessageBoxWindow::Instance());
    }

    // The page shown, under the names the rules give; the progress window over its owner; the
    // success message of each kind over its owner.
    void exportsThePageShown_data() {
        // The second column is the name expected on disk: .xlsx stays, .xls is replaced and a name
        // without an extension gets .xlsx. The last row also switches to the other kind of success
        // message.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("systemBox");
        QTest::newRow("xlsx, main window box") << "用户.xlsx"
                                               << "用户.xlsx" << false;
        QTest::newRow("xls becomes xlsx") << "用户.xls"
                                          << "用户.xlsx" << false;
        QTest::newRow("no extension, system box") << "用户"
                                                  << "用户.xlsx" << true;
    }
    void exportsThePageShown() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, systemBox);
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(0);
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(folder_->filePath(chosen));
        exporting::ExportDescription d = Description();
        if (systemBox) {
            d.success = exporting::SuccessMessage::SystemMessageBox;
            d.messageOwner = main_.get();
        }
        exporting::Export(d);

        // Looked up with no wait, so the progress window must already be there when Export
        // returns. findChild also searches deeper levels, which is why the direct parent is
        // compared afterwards.
        auto* progress = main_->findChild<ExportProgressWindow*>();
        QVERIFY(progress);
        QCOMPARE(progress->parentWidget(), main_.get());
        QCOMPARE(progress->windowTitle(), QString("正在导出，请稍候......"));
        QCOMPARE(progress->size(), QSize(419, 87));
        QCOMPARE(Control<QProgressBar>(progress, "进度条1")->geometry(), QRect(8, 16, 400, 24));
        const QStringList unnamed = testing_support::UnnamedControls(progress);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QTRY_VERIFY(!exporting::ExportRunning());
        // Awaited separately, as the window need not be gone at the moment the export counts as
        // finished.
        QTRY_VERIFY(!main_->findChild<ExportProgressWindow*>());

        QCOMPARE(FilesIn(folder_->path()), QStringList{written});
        const auto book = export_testing::ReadWorkbook(folder_->filePath(written).toStdString());
        QVERIFY(book);
        // One row more than the grid for the titles: a grid of 10 rows gives A1:H11.
        QCOMPARE(book->dimensions, "A1:H" + std::to_string(window_->grid->RowCount() + 1));
        // The letter is counted up from A, so c = 0 reads A1 and c = 7 reads H1.
        for (std::size_t c = 0; c < 8; ++c)
            QCOMPARE(book->Find(std::string(1, char('A' + c)) + "1")->value, exporting::kUserListTitles[c]);
        const auto rows = export_testing::SheetRows(*book, 8);
        // The sheet's rows come without the title row. The sizes have to agree before the loop
        // below indexes one by the other.
        QCOMPARE(int(rows.size()), window_->grid->RowCount());
        // The grid counts rows and columns from 1 and the vectors from 0, so the grid's cell (1,
        // 1) is rows[0][0].
        for (int r = 1; r <= window_->grid->RowCount(); ++r)
            for (int c = 1; c <= 8; ++c)
                QCOMPARE(QString::fromStdString(rows[r - 1][c - 1]), window_->grid->CellText(r, c));

        export_testing::ExpectSuccess(boxes, systemBox, static_cast<QWidget*>(window_),
                                      folder_->filePath(written));
        if (QTest::currentTestFailed()) return;
    }

    // Every page: the rows each page shows in the grid, in page order, numbering included; the
    // progress window counts the pages read while the window behind it stays usable.
    void exportsEveryPage() {
        // Taken before the delay is set, because it loads each page through the list itself. It
        // puts the list back on page 1, which the check near the end relies on.
        const auto expected = export_testing::ShownOnEveryPage(*window_->list, 8);
        QVERIFY(expected.size() > 20u);
        // The delay holds back each page's reply, so that the label stays at 1/3 and 2/3 long
        // enough for the polling below to see both.
        QVERIFY(service_.SetFault("soft/lnl/lnldl/xjdl.asp", "delay", "600"));
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(1);
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(folder_->filePath("全部.xlsx"));
        exporting::Export(Description());
        QCOMPARE(boxes.shown.size(), 1u);
        // The choice box tells the agent how many pages there are.
        QVERIFY(boxes.shown[0].text.contains("3"));

        auto* progress = main_->findChild<ExportProgressWindow*>();
        QVERIFY(progress);
        auto* label = Control<QLabel>(progress, "标签_导出进度");
        QTRY_COMPARE(label->text(), QString("已读取 1/3 页"));
        // The window behind takes clicks meanwhile.
        int clicks = 0;
        auto* button = new QPushButton("x", window_);
        button->show();
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        // Shows that the click above landed during the export and not after it.
        QVERIFY(exporting::ExportRunning());
        QTRY_COMPARE(label->text(), QString("已读取 2/3 页"));
        // Longer than the usual five seconds of QTRY_VERIFY, as the delayed pages are read one
        // after another.
        QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 10000);

        const auto book = export_testing::ReadWorkbook(folder_->filePath("全部.xlsx").toStdString());
        QVERIFY(book);
        const auto rows = export_testing::SheetRows(*book, 8);
        QCOMPARE(rows.size(), expected.size());
        for (std::size_t r = 0; r < rows.size(); ++r) QCOMPARE(rows[r], expected[r]);
        // Compares the whole first cell, so "11" is not satisfied by a row numbered "11(2)".
        const auto numbered = [&](const std::string& n) {
            return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row[0] == n; });
        };
        // With 10 recommended users a page, 11 opens the second page and 21 the third, while 11(2)
        // is a sub-user listed under 11. Numbering that began again on each page would have none
        // of them.
        QVERIFY(numbered("11") && numbered("11(2)") && numbered("21"));
        QCOMPARE(window_->state.page, 1);  // the grid's list is left as it was
        QVERIFY(ui::MessageBoxWindow::Instance());
        QCOMPARE(ui::MessageBoxWindow::Instance()->content(),
                 QStringLiteral("导出成功!\n已保存为：") +
                     QDir::toNativeSeparators(folder_->filePath("全部.xlsx")));
    }

    // A cancel while pages are read leaves no file, and an earlier workbook of the name as it was.
    void cancelLeavesNoFile_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("existing");
        QTest::newRow("cancel button") << "button" << false;
        QTest::newRow("closed by the system, over an earlier file") << "system" << true;
        QTest::newRow("escape") << "escape" << false;
        QTest::newRow("owner closed") << "owner gone" << true;
    }
    void cancelLeavesNoFile() {
        QFETCH(QString, how);
        QFETCH(bool, existing);
        const QString path = folder_->filePath("全部.xlsx");
        // The file is closed at the end of this block, so its content is on disk before the export
        // starts.
        if (existing) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        // Keeps the export busy reading pages, so that the cancel arrives before there is anything
        // to write.
        QVERIFY(service_.SetFault("soft/lnl/lnldl/xjdl.asp", "delay", "400"));
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(1);
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(path);
        exporting::Export(Description());
        auto* progress = main_->findChild<ExportProgressWindow*>();
        QVERIFY(progress);
        if (how == "owner gone") {
            // ExportRunning turns false at once here although the worker may still be waiting for
            // a page. It cannot tell when the folder is final, so the pool is waited for instead.
            delete progress;  // as when its owner goes
            QVERIFY(!exporting::ExportRunning());
            // The worker stops at its next check; the export runs on the global pool.
            QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        } else {
            // None of the three ways closes the window on the spot. It stays to show that the
            // cancel is under way, and goes once the worker has stopped, so the pointer is still
            // good for the label check.
            if (how == "system")
                progress->close();
            else if (how == "escape")
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                QTest::mouseClick(Control<QPushButton>(progress, "按钮_取消导出"), Qt::LeftButton);
            QCOMPARE(Control<QLabel>(progress, "标签_导出进度")->text(), QString("正在取消……"));
            QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 10000);
            QTRY_VERIFY(!main_->findChild<ExportProgressWindow*>());
        }
        QCOMPARE(FilesIn(folder_->path()), existing ? QStringList{"全部.xlsx"} : QStringList{});
        if (existing) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            // The same bytes as before: a cancelled export must not have emptied or replaced the
            // workbook already there.
            QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        }
        QCOMPARE(boxes.shown.size(), 1u);  // the choice only
        QVERIFY(!ui::MessageBoxWindow::Instance());
    }

    // Failures are reported with their reason through the window's own message, never as success.
    void failuresAreReported_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("systemBox");
        QTest::addColumn<QString>("reason");
        // The target is a path below the test's folder, and the reason is only the beginning of
        // what follows "导出失败：".
        QTest::newRow("missing folder") << "no-such-folder/a.xlsx" << 0 << "" << false << "无法在文件夹";
        QTest::newRow("missing folder, system box")
            << "no-such-folder/a.xlsx" << 0 << "" << true << "无法在文件夹";
        // Page 1 is named although the grid already shows it, because an export of every page
        // reads that page from the service again.
        QTest::newRow("a page does not come back") << "a.xlsx" << 1 << "drop" << false << "第 1 页没有读到：";
    }
    void failuresAreReported() {
        QFETCH(QString, target);
        QFETCH(int, choice);
        QFETCH(QString, fault);
        QFETCH(bool, systemBox);
        QFETCH(QString, reason);
        if (!fault.isEmpty()) QVERIFY(service_.SetFault("soft/lnl/lnldl/xjdl.asp", fault.toStdString()));
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(choice);
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(folder_->filePath(target));
        exporting::ExportDescription d = Description();
        if (systemBox) d.success = exporting::SuccessMessage::SystemMessageBox;
        exporting::Export(d);
        QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 20000);
        QString shown;
        if (systemBox) {
            // The choice box is entry 0 and the failure entry 1. The message can come after the
            // export has stopped counting as running, so it is waited for before entry 1 is read.
            QTRY_COMPARE(boxes.shown.size(), 2u);
            QCOMPARE(boxes.shown[1].icon, QMessageBox::Warning);
            QCOMPARE(boxes.shown[1].title, QString("导出失败"));
            shown = boxes.shown[1].text;
        } else {
            QTRY_VERIFY(ui::MessageBoxWindow::Instance());
            QCOMPARE(ui::MessageBoxWindow::Instance()->title(), QString("导出失败"));
            shown = ui::MessageBoxWindow::Instance()->content();
        }
        // Only the beginning is compared, as the rest of the text depends on the folder and on the
        // cause.
        QVERIFY2(shown.startsWith("导出失败：" + reason), qPrintable(shown));
        QVERIFY(!shown.contains("导出成功"));
        QVERIFY(FilesIn(folder_->path()).isEmpty());
    }

    // A one-page list has nothing to choose; a second export while one runs opens nothing new.
    void onePageAsksNothingAndOneExportAtATime() {
        // Written straight into the shared state with no new load, so the grid keeps its rows and
        // the export sees a list of one page.
        window_->state.totalPages = 1;
        QVERIFY(service_.SetFault("*", "delay", "0"));
        ui::ScriptedSystemMessages boxes;
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(folder_->filePath("a.xlsx"));
        // A second answer lies ready, so a second export that wrongly went ahead would show as a
        // second dialog and as b.xlsx.
        dialogs.Answer(folder_->filePath("b.xlsx"));
        exporting::Export(Description());
        // The next call tests something only if the first export is still running.
        QVERIFY(exporting::ExportRunning());
        exporting::Export(Description());
        QCOMPARE(dialogs.shown.size(), 1u);
        QTRY_VERIFY(!exporting::ExportRunning());
        // Success goes to the client's own box here, so an empty list of system boxes means that
        // no choice was asked.
        QVERIFY(boxes.shown.empty());
        QCOMPARE(FilesIn(folder_->path()), QStringList{"a.xlsx"});
    }

  private:
    // The usual description, which a test copies and changes where it needs to. The two owners are
    // different windows, so that a message or progress window over the wrong one is noticed. It
    // holds plain pointers, and what they point at has to outlast the export.
    exporting::ExportDescription Description() const {
        exporting::ExportDescription d;
        d.session = &session_;
        d.grid = window_->grid;
        d.titles = exporting::kUserListTitles;
        d.progressOwner = main_.get();
        d.messageOwner = window_;
        d.success = exporting::SuccessMessage::MessageBoxWindow;
        d.list = window_->list;
        return d;
    }

    testing_support::LocalService service_;
    core::Session session_;
    std::unique_ptr<QTemporaryDir> folder_;
    // Declared after the folder, so it is also destroyed before it, in the same order as in
    // cleanup.
    std::unique_ptr<QWidget> main_;
    UserListWindow* window_ = nullptr;
};

// The class with Q_OBJECT is declared in this .cpp, so the code moc makes for it has to be
// included below.
QTEST_MAIN(ExportWindowTest)
#include "export_window_test.moc"
