// A failing service through the payment windows, the promotion window and the export of every
// page: the price list and the order of AddUserTimeWindow, the SMS top-up, the promotion link
// with its saved picture, and the main list exported page by page, each under every fault of the
// table. No window says that nothing happened when the service did act, and no workbook is left
// half written.
#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/wiring.h"
#include "core/http/request.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/replies.h"
#include "export/list_export.h"
#include "fault_table.h"
#include "mainwindow/main_window.h"
#include "paged_list_scenario.h"
#include "payment/add_user_time_window.h"
#include "payment/list_box.h"
#include "payment/sms_top_up_window.h"
#include "payment_window_fixture.h"
#include "promotion/promotion_link_window.h"
#include "qrcode/qrcode.h"
#include "testing/gui_test_support.h"
#include "testing/logged_in_main_window.h"
#include "ui/file_dialog.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"
#include "workbook_reader.h"

using reliability::CheckShownReply;
using reliability::kRequestTimeoutMs;
using reliability::Outcome;
using testing_support::Control;

namespace {

class SessionScenario : public reliability::Scenario {
  public:
    SessionScenario(testing_support::LocalService& service, core::Session& session)
        : service_(service), session_(session) {}
    void PointAt(const std::string& base) override { session_.baseAddress = base; }

  protected:
    testing_support::LocalService& service_;
    core::Session& session_;
};

// AddUserTimeWindow's loading (the agent's own account on user.asp, then the price list on
// zxjg.asp): without a price list the window closes with its notice over the opener.
class PaymentLoadingScenario : public SessionScenario {
  public:
    PaymentLoadingScenario(testing_support::LocalService& service, core::Session& session, QWidget* owner)
        : SessionScenario(service, session), owner_(owner) {}
    ~PaymentLoadingScenario() override { delete window_.data(); }
    std::vector<std::string> Pages() const override {
        return {"soft/lnl/pay/user.asp", "soft/lnl/pay/zxjg.asp"};
    }
    void Open() override { QVERIFY(payment_test::LogIn(service_, payment_test::kThirtyYuan, session_)); }
    // A new window, its loading timer's tick now.
    void Act() override {
        delete window_.data();
        delete payment_test::Box();
        window_ = new payment::AddUserTimeWindow(owner_, session_);
        window_->show();
        Control<ui::OneShotTimer>(window_, "时钟_加载支付信息")->Arm(0);
        QTRY_VERIFY_WITH_TIMEOUT(!window_ || Confirm()->isEnabled(), kRequestTimeoutMs);
    }
    void CheckFailed(Outcome outcome) override {
        if (outcome == Outcome::Garbled) {
            // A price list after odd bytes: the first duration shows them.
            QVERIFY(window_);
            QVERIFY(reliability::IsGarbledText(
                Control<payment::ListBox>(window_, "组合框EX_用户时长列表")->Text()));
            return;
        }
        QTRY_VERIFY(!window_);
        QVERIFY(payment_test::Box() && payment_test::Box()->isVisible());
        QCOMPARE(payment_test::Box()->content(), QString("最新价格获取错误！请联系客服"));
        QCOMPARE(payment_test::Box()->parentWidget(), owner_);
    }
    void CheckAnswered() override {
        QVERIFY(window_ && Confirm()->isEnabled());
        QCOMPARE(Control<payment::ListBox>(window_, "组合框EX_用户时长列表")->Text(),
                 QString("自动交易版(1个月)"));
        QCOMPARE(Control<QLabel>(window_, "标签EX_可用余额")->text(), QString("可用余额：30元"));
    }

  private:
    QPushButton* Confirm() const { return Control<QPushButton>(window_, "按钮EX_跟随时间增加"); }
    QWidget* owner_;
    QPointer<payment::AddUserTimeWindow> window_;
};

// AddUserTimeWindow's order (zfb/pay.asp), paid online: the payment page opens in the browser,
// or the window says what became of the order.
class PaymentOrderScenario : public SessionScenario {
  public:
    PaymentOrderScenario(testing_support::LocalService& service, core::Session& session, QWidget* owner)
        : SessionScenario(service, session), owner_(owner) {}
    ~PaymentOrderScenario() override { delete window_.data(); }
    std::vector<std::string> Pages() const override { return {payment_test::kOrderPage}; }
    void Open() override {
        QVERIFY(payment_test::LogIn(service_, payment_test::kThirtyYuan, session_));
        window_ = new payment::AddUserTimeWindow(owner_, session_);
        window_->show();
        Control<ui::OneShotTimer>(window_, "时钟_加载支付信息")->Arm(0);
        QTRY_VERIFY_WITH_TIMEOUT(Confirm()->isEnabled(), kRequestTimeoutMs);
    }
    void Act() override {
        browser_.opened.clear();
        delete payment_test::Box();
        QTest::mouseClick(Confirm(), Qt::LeftButton);
    }
    void CheckFailed(Outcome outcome) override {
        QVERIFY(window_ && window_->isVisible());
        if (outcome == Outcome::Garbled) {
            // The success phrase and the address are whole behind the odd bytes.
            QCOMPARE(browser_.opened.size(), std::size_t(1));
            return;
        }
        QVERIFY(browser_.opened.empty());
        QVERIFY(payment_test::Box() && payment_test::Box()->isVisible());
        const QString text = payment_test::Box()->content();
        if (!reliability::EmptyReply(outcome)) {
            CheckShownReply(text, outcome);
            return;
        }
        // An order the service made while its answer was lost is not called "not created".
        if (outcome == Outcome::ReplyLost)
            QVERIFY2(!text.contains("订单没有创建") && !text.contains("未产生任何扣款"), qPrintable(text));
        else
            QCOMPARE(text, QString("网络请求失败，订单没有创建，未产生任何扣款。请检查网络后重试。"));
    }
    void CheckAnswered() override {
        QCOMPARE(browser_.opened.size(), std::size_t(1));
        QVERIFY(ui::IsOpenableLink(browser_.opened[0].toString()));
    }

  private:
    QPushButton* Confirm() const { return Control<QPushButton>(window_, "按钮EX_跟随时间增加"); }
    QWidget* owner_;
    QPointer<payment::AddUserTimeWindow> window_;
    testing_support::LinkRecorder browser_;
};

// SmsTopUpWindow (zjdx.asp) over MyInfoWindow: each press shows the answer; when the service
// raised the balance, the window does not say it did not.
class SmsTopUpScenario : public SessionScenario {
  public:
    SmsTopUpScenario(testing_support::LocalService& service, core::Session& session, QWidget* myInfo)
        : SessionScenario(service, session), myInfo_(myInfo) {}
    ~SmsTopUpScenario() override { delete window_.data(); }
    std::vector<std::string> Pages() const override { return {payment_test::kSmsPage}; }
    void Open() override {
        QVERIFY(payment_test::LogIn(service_, payment_test::kStandard, session_));
        payment::OpenSmsTopUp(myInfo_, session_);
        window_ = myInfo_->findChild<payment::SmsTopUpWindow*>();
        QVERIFY(window_);
    }
    void Act() override {
        delete payment_test::Box();
        before_ = SmsBalance();
        QTest::mouseClick(Control<QPushButton>(window_, "按钮EX_增加短信余额"), Qt::LeftButton);
        QVERIFY(payment_test::Box() && payment_test::Box()->title() == "购买确认");
        QTest::mouseClick(Control<QPushButton>(payment_test::Box(), "按钮EX_信息框_确定"), Qt::LeftButton);
    }
    void CheckFailed(Outcome outcome) override {
        QVERIFY(window_ && window_->isVisible());
        QVERIFY(payment_test::Box() && payment_test::Box()->isVisible());
        const QString text = payment_test::Box()->content();
        if (!reliability::EmptyReply(outcome)) {
            CheckShownReply(text, outcome);
            return;
        }
        // The page ran when its reply was lost: the balance is up, and the window must not deny it.
        QCOMPARE(SmsBalance(), outcome == Outcome::ReplyLost ? before_ + 1000 : before_);
        if (outcome == Outcome::ReplyLost)
            QVERIFY2(!text.contains("没有增加") && !text.contains("未产生任何扣款"), qPrintable(text));
        else
            QCOMPARE(text, QString("网络请求失败，短信余额没有增加，未产生任何扣款。请检查网络后重试。"));
    }
    void CheckAnswered() override {
        QVERIFY(payment_test::Box());
        QVERIFY2(payment_test::Box()->content().startsWith("购买成功"),
                 qPrintable(payment_test::Box()->content()));
        QCOMPARE(SmsBalance(), before_ + 1000);
    }

  private:
    long SmsBalance() const {
        const auto info = core::protocol::ReadRecord(
            core::protocol::SendDetailed(core::protocol::MyInfo(service_.base())), 4);
        return info.HasValue() ? core::protocol::ReadInteger(info.value[3]) : -1;
    }
    QWidget* myInfo_;
    QPointer<payment::SmsTopUpWindow> window_;
    long before_ = 0;
};

// PromotionLinkWindow needs no service: with every page failing it shows the link and its QR
// picture and saves the picture whole.
class PromotionScenario : public SessionScenario {
  public:
    PromotionScenario(testing_support::LocalService& service, core::Session& session,
                      const ui::Settings& settings, QWidget* owner)
        : SessionScenario(service, session), settings_(settings), owner_(owner) {}
    std::vector<std::string> Pages() const override { return {"*"}; }
    bool TalksToService() const override { return false; }
    void Open() override { session_.agentName = "daili001"; }
    void Act() override {
        delete window_.data();
        QFile::remove(SavedPicture());
        window_ = new promotion::PromotionLinkWindow(owner_, session_, settings_);
        window_->show();
        QTest::mouseClick(Control<QPushButton>(window_, "按钮_保存二维码"), Qt::LeftButton);
    }
    void CheckFailed(Outcome) override { CheckAnswered(); }
    void CheckAnswered() override {
        QVERIFY(window_->link().startsWith(QString::fromStdString(session_.baseAddress)));
        QCOMPARE(window_->picture().size(), QSize(200, 200));
        QImage saved;
        QVERIFY(saved.load(SavedPicture(), "JPEG"));
        QCOMPARE(saved.size(), QSize(200, 200));
        QCOMPARE(folders_.opened.size(), std::size_t(1));
        folders_.opened.clear();
    }

  private:
    QString SavedPicture() const {
        return settings_.DataFile(QString::fromUtf8(promotion::kSavedPictureFile));
    }
    const ui::Settings& settings_;
    QWidget* owner_;
    QPointer<promotion::PromotionLinkWindow> window_;
    testing_support::FolderRecorder folders_;
};

// The main list's export of every page (xjdl.asp, read on a worker thread): a page that does not
// come back fails the export with its reason and leaves no file; a written workbook is whole.
class ExportScenario : public SessionScenario {
  public:
    ExportScenario(testing_support::LocalService& service, core::Session& session, ui::Settings& settings)
        : SessionScenario(service, session), settings_(settings) {}
    ~ExportScenario() override {
        QTRY_VERIFY(!exporting::ExportRunning());
        delete ui::MessageBoxWindow::Instance();
    }
    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/xjdl.asp"}; }
    void Open() override {
        main_ = testing_support::OpenMainWindow(service_, session_, settings_, app::WireExport);
        QVERIFY(main_);
        Control<ui::OneShotTimer>(main_.get(), "时钟_在线")->Stop();
        main_->UserList().timer().Stop();
        main_->UserList().Load();
        QCOMPARE(main_->UserList().state().totalPages, 3);
    }
    void Act() override {
        delete ui::MessageBoxWindow::Instance();
        ui::ScriptedSystemMessages boxes;
        boxes.Choose(1);  // every page
        ui::ScriptedFileDialogs dialogs;
        dialogs.Answer(Workbook());
        QTest::mouseClick(main_->ExportButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), kRequestTimeoutMs);
    }
    void CheckFailed(Outcome outcome) override {
        if (outcome == Outcome::Garbled) {
            // Every page came as a list: written whole, the odd bytes in the cell they came in.
            CheckWritten();
            return;
        }
        QTRY_VERIFY(ui::MessageBoxWindow::Instance());
        QCOMPARE(ui::MessageBoxWindow::Instance()->title(), QString("导出失败"));
        const QString text = ui::MessageBoxWindow::Instance()->content();
        QVERIFY2(text.startsWith("导出失败：第 1 页没有读到："), qPrintable(text));
        if (reliability::EmptyReply(outcome))
            QVERIFY2(text.endsWith("服务没有回应，请稍后重试"), qPrintable(text));
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
    void CheckAnswered() override {
        CheckWritten();
        QCOMPARE(ui::MessageBoxWindow::Instance()->content(),
                 QStringLiteral("导出成功!\n已保存为：") + QDir::toNativeSeparators(Workbook()));
    }

  private:
    void CheckWritten() {
        const auto book = export_testing::ReadWorkbook(Workbook().toStdString());
        QVERIFY(book);
        // The three pages of ten recommended users with their sub-users.
        QVERIFY(export_testing::SheetRows(*book, 8).size() > 20u);
        QVERIFY(QFile::remove(Workbook()));
    }
    QString Workbook() const { return folder_.filePath("全部.xlsx"); }

    ui::Settings& settings_;
    std::unique_ptr<mainwindow::MainWindow> main_;
    QTemporaryDir folder_;
};

}  // namespace

class PaymentPromotionExportFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        qrcode::Initialise();
        QVERIFY(service_.Start());
    }
    void init() {
        QVERIFY(service_.Reset());
        core::http::ClearCookieStore();
        session_ = core::Session{};
        session_.baseAddress = service_.base();
        test_ = std::make_unique<testing_support::TestSettings>(service_.base());
        owner_ = std::make_unique<QWidget>();
        owner_->setObjectName("MyInfoWindow");
        owner_->resize(800, 600);
        owner_->show();
    }
    void cleanup() {
        scenario_.reset();
        delete ui::MessageBoxWindow::Instance();
        owner_.reset();
        test_.reset();
    }

    void everyFault_data() {
        reliability::AddRows({"AddUserTimeWindow loading", "AddUserTimeWindow order", "SmsTopUpWindow",
                              "PromotionLinkWindow", "export of every page"});
    }
    void everyFault() {
        reliability::RunFetchedRow(service_, scenario_,
                                   [this](const QString& window) { return Make(window); });
    }

  private:
    std::unique_ptr<reliability::Scenario> Make(const QString& window) {
        if (window == "AddUserTimeWindow loading")
            return std::make_unique<PaymentLoadingScenario>(service_, session_, owner_.get());
        if (window == "AddUserTimeWindow order")
            return std::make_unique<PaymentOrderScenario>(service_, session_, owner_.get());
        if (window == "SmsTopUpWindow")
            return std::make_unique<SmsTopUpScenario>(service_, session_, owner_.get());
        if (window == "PromotionLinkWindow")
            return std::make_unique<PromotionScenario>(service_, session_, test_->settings, owner_.get());
        if (window == "export of every page")
            return std::make_unique<ExportScenario>(service_, session_, test_->settings);
        return nullptr;
    }

    testing_support::LocalService service_;
    core::Session session_;
    std::unique_ptr<testing_support::TestSettings> test_;
    std::unique_ptr<QWidget> owner_;
    std::unique_ptr<reliability::Scenario> scenario_;
};

QTEST_MAIN(PaymentPromotionExportFaultsTest)
#include "payment_promotion_export_faults_test.moc"
