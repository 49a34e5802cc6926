// The main window's export button (按钮EX_导出代理列表) through the wiring: the page shown, a one-row
// list in a2:h2, and every page of the demo agent's users as the main window's own grid shows them,
// page after page; progress window and success message over the main window.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/wiring.h"
#include "core/http/request.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "export/export_progress_window.h"
#include "export/export_titles.h"
#include "export/list_export.h"
#include "mainwindow/main_window.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "ui/file_dialog.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"
#include "workbook_reader.h"

using testing_support::Control;

class ExportWiringTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        const auto agent = testing_support::StartAndLogIn(service_);
        QVERIFY(agent);
        agentName_ = *agent;
    }
    void init() {
        session_ = core::Session{};
        session_.agentName = agentName_;
        test_ = std::make_unique<testing_support::TestSettings>(service_.base());
        main_ = mainwindow::MainWindow::Create(session_, test_->settings);
        QVERIFY(main_);
        main_->show();
        app::WireExport(*main_);
        main_->UserList().Reload(0);
        QTRY_VERIFY(!main_->UserList().Loading());
        QCOMPARE(main_->UserList().state().totalPages, 3);
    }
    void cleanup() {
        QTRY_VERIFY(!exporting::ExportRunning());
        main_.reset();
        delete ui::MessageBoxWindow::Instance();
        test_.reset();
    }

    void everyPageAsTheGridShowsThem() {
        // The oracle: the main window's grid on each page in turn.
        std::vector<std::vector<std::string>> shown;
        for (int page = 1; page <= 3; ++page) {
            main_->UserList().state().page = page;
            main_->UserList().Load();
            for (int r = 1; r <= Grid()->RowCount(); ++r) {
                std::vector<std::string> cells;
                for (int c = 1; c <= 8; ++c) cells.push_back(Grid()->CellText(r, c).toStdString());
                shown.push_back(cells);
            }
        }
        main_->UserList().state().page = 2;
        main_->UserList().Load();

        std::optional<export_testing::WorkbookRead> book;
        Export(1, "全部用户", book);
        if (QTest::currentTestFailed()) return;
        const auto rows = Rows(*book);
        QCOMPARE(rows.size(), shown.size());
        for (std::size_t r = 0; r < rows.size(); ++r) QCOMPARE(rows[r], shown[r]);
        QCOMPARE(main_->UserList().state().page, 2);  // the list stays on its page
    }

    void onePageAndOneRow() {
        std::vector<ui::GridRow> one(1);
        for (const char* text :
             {"1", "007", "正常", "推荐代理", "0.00元", "013800000000", "2015-01-01 08:00:00", "备注", "key"})
            one[0].push_back(ui::GridCell{QString::fromUtf8(text), {}, {}});
        Grid()->SetRows(one);
        std::optional<export_testing::WorkbookRead> book;
        Export(0, "一行.xls", book);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(book->dimensions, std::string("A1:H2"));
        const auto rows = Rows(*book);
        QCOMPARE(rows.size(), 1u);
        QCOMPARE(rows[0], (std::vector<std::string>{"1", "007", "正常", "推荐代理", "0.00元", "013800000000",
                                                    "2015-01-01 08:00:00", "备注"}));
        for (const char* at : {"B2", "F2", "H1"}) {
            QCOMPARE(book->Find(at)->type, std::string("s"));
            QCOMPARE(book->Find(at)->format, std::string("@"));
        }
    }

  private:
    ui::Grid* Grid() const { return main_->UserGrid(); }

    // Exports through the button with the choice given, checks the progress window and the
    // success message over the main window, and reads the workbook back.
    void Export(int choice, const QString& name, std::optional<export_testing::WorkbookRead>& book) {
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(choice);
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(folder_.filePath(name));
        QTest::mouseClick(main_->ExportButton(), Qt::LeftButton);
        auto* progress = main_->findChild<exporting::ExportProgressWindow*>();
        QVERIFY(progress);
        QCOMPARE(progress->parentWidget(), static_cast<QWidget*>(main_.get()));
        QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 20000);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box);
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), QString("导出成功!"));
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(main_.get()));
        QCOMPARE(boxes.shown.size(), 1u);
        QCOMPARE(dialogs.shown.size(), 1u);
        QString written = folder_.filePath(name);
        if (!written.endsWith(".xlsx"))
            written = written.endsWith(".xls") ? written + "x" : written + ".xlsx";
        book = export_testing::ReadWorkbook(written.toStdString());
        QVERIFY(book);
    }

    static std::vector<std::vector<std::string>> Rows(const export_testing::WorkbookRead& book) {
        std::vector<std::vector<std::string>> rows;
        for (int r = 2; book.Find("A" + std::to_string(r)); ++r) {
            std::vector<std::string> cells;
            for (char c = 'A'; c <= 'H'; ++c) {
                const auto* cell = book.Find(std::string(1, c) + std::to_string(r));
                cells.push_back(cell ? cell->value : "<no cell>");
            }
            rows.push_back(cells);
        }
        return rows;
    }

    testing_support::LocalService service_;
    std::string agentName_;
    core::Session session_;
    QTemporaryDir folder_;
    std::unique_ptr<testing_support::TestSettings> test_;
    std::unique_ptr<mainwindow::MainWindow> main_;
};

QTEST_MAIN(ExportWiringTest)
#include "export_wiring_test.moc"
