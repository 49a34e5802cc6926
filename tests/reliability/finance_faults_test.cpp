// A failing service through the finance windows: the consumption of one user and of all users
// with the earnings chart, the income records, the agent's own information, his identity read and
// set, a user's products and the remark, each under every fault of the table.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/protocol/finance_endpoints.h"
#include "core/protocol/replies.h"
#include "fault_table.h"
#include "finance/confirm_actions.h"
#include "finance/consumption_query_window.h"
#include "finance/edit_identity_window.h"
#include "finance/follow_remark_window.h"
#include "finance/my_info_window.h"
#include "finance/overall_consumption_window.h"
#include "finance/product_query_window.h"
#include "finance/product_rows.h"
#include "finance/withdrawal_query_window.h"
#include "finance_window_test.h"
#include "paged_list_scenario.h"
#include "testing/named_controls.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"

using reliability::CheckShownReply;
using reliability::kRequestTimeoutMs;
using reliability::Outcome;
using testing_support::Control;

namespace {

const std::string kConsumptionPage = "soft/lnl/lnldl/cxxf.asp";
// The finance lists' columns, 1-based: the rows' numbers (序号), then the first field of a record
// (the user's account of a consumption, the kind of an income or expenditure).
constexpr int kNumberColumn = 1;
constexpr int kAccountColumn = 2;
constexpr int kKindColumn = 2;

// The session's address: where every finance window sends its requests.
class SessionScenario : public reliability::Scenario {
  public:
    explicit SessionScenario(core::Session& session) : session_(session) {}
    void PointAt(const std::string& base) override { session_.baseAddress = base; }

  protected:
    core::Session& session_;
};

// The earnings chart of OverallConsumptionWindow, read page by page beside the window: a page
// that fails leaves no chart of an earlier reading, and says which page it was.
class EarningsChartScenario : public SessionScenario {
  public:
    using SessionScenario::SessionScenario;
    std::vector<std::string> Pages() const override { return {kConsumptionPage}; }
    void Open() override {
        window_ = std::make_unique<finance::OverallConsumptionWindow>(nullptr, session_);
        window_->show();
        window_->List().timer().Stop();
        // The last ten days: a reading of a page or two, with commission in it.
        window_->StartDate().SetDate(window_->EndDate().date().addDays(-10));
        Act();
        CheckAnswered();
    }
    void Act() override {
        window_->ShowChart(true);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->Chart()->Reading(), kRequestTimeoutMs);
    }
    void CheckFailed(Outcome outcome) override {
        const QString notice = window_->Chart()->notice();
        if (outcome == Outcome::Garbled) {
            // The odd bytes sit in the account of the first record; the sums are whole.
            QVERIFY2(window_->Chart()->ChartShown(), qPrintable(notice));
            return;
        }
        QVERIFY(!window_->Chart()->ChartShown());
        if (reliability::EmptyReply(outcome))
            QCOMPARE(notice, QString("第1页佣金记录读取失败，未能画出每日佣金：服务没有应答"));
        else
            CheckShownReply(notice, outcome);  // the service's page is its answer
    }
    void CheckAnswered() override {
        QVERIFY2(window_->Chart()->ChartShown(), qPrintable(window_->Chart()->notice()));
        QVERIFY(window_->Chart()->sums().totalCents != 0);
    }

  private:
    std::unique_ptr<finance::OverallConsumptionWindow> window_;
};

// MyInfoWindow's refresh: the info record (myxx.asp) and the region page (cxqydl.asp). A record
// that is not four fields changes no label; a failed region request is no answer, so the window
// does not say the agent has no regions.
class MyInfoScenario : public SessionScenario {
  public:
    using SessionScenario::SessionScenario;
    std::vector<std::string> Pages() const override {
        return {"soft/lnl/lnldl/myxx.asp", "soft/lnl/lnldl/cxqydl.asp"};
    }
    void Open() override {
        window_ = std::make_unique<finance::MyInfoWindow>(nullptr, session_);
        window_->show();
        Control<ui::OneShotTimer>(window_.get(), "时钟_初始化我的信息")->Arm(0);  // its first tick now
        WaitLoaded();
        reliability::WaitForWorkers();  // the avatar
        loaded_ = Labels();
        CheckAnswered();
    }
    // The refresh button, with its timer's tick now.
    void Act() override {
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_刷新我的代理信息"), Qt::LeftButton);
        Control<ui::OneShotTimer>(window_.get(), "时钟_初始化我的信息")->Arm(0);
        WaitLoaded();
    }
    void CheckFailed(Outcome outcome) override {
        ui::Grid* regions = window_->RegionGrid();
        const QString hint = Control<QLabel>(window_.get(), "标签_区域提示")->text();
        if (outcome == Outcome::Garbled) {
            // Both replies as they came: four fields, the first with the odd bytes before it.
            QVERIFY2(reliability::IsGarbledText(
                         Info().RecommendedRate()->text().mid(QString("推荐代理佣金比例：").size())),
                     qPrintable(Info().RecommendedRate()->text()));
            QCOMPARE(regions->RowCount(), 10);
            QVERIFY(reliability::IsGarbledText(regions->CellText(1, 2)));
            return;
        }
        QCOMPARE(Labels(), loaded_);
        QCOMPARE(regions->RowCount(), 0);
        CheckShownReply(hint, outcome);
        QCOMPARE(Label("标签EX_页数"), QString("1/2"));
        // The service's error page is a reply without regions; a failed request is no reply at all.
        QCOMPARE(Info().Regional()->text(),
                 reliability::EmptyReply(outcome) ? QString("区域代理：是") : QString("区域代理：否"));
    }
    void CheckAnswered() override {
        QCOMPARE(Labels(), loaded_);
        QCOMPARE(Labels()[0], QString("推荐代理佣金比例：20%"));
        QCOMPARE(Info().Regional()->text(), QString("区域代理：是"));
        QCOMPARE(window_->RegionGrid()->RowCount(), 10);
        QCOMPARE(window_->RegionGrid()->CellText(1, 2), QString("北京"));
    }

  private:
    void WaitLoaded() {
        QTRY_VERIFY_WITH_TIMEOUT(Control<ui::LoadingPicture>(window_.get(), "图片框EX_代理加载")->isHidden(),
                                 kRequestTimeoutMs);
        QVERIFY(Control<QPushButton>(window_.get(), "按钮EX_刷新我的代理信息")->isEnabled());
    }
    QString Label(const char* name) const { return Control<QLabel>(window_.get(), name)->text(); }
    testing_support::MyInfoControls Info() const { return {window_.get()}; }
    QStringList Labels() const {
        return {Info().RecommendedRate()->text(), Info().SubAgentRate()->text(), Info().Balance()->text(),
                Info().SmsBalance()->text()};
    }

    std::unique_ptr<finance::MyInfoWindow> window_;
    QStringList loaded_;
};

// EditIdentityWindow reads the identity when it is created (xmxx.asp): a reply that is not two
// fields leaves both edits empty and editable.
class IdentityReadingScenario : public SessionScenario {
  public:
    using SessionScenario::SessionScenario;
    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/xmxx.asp"}; }
    void Open() override {}
    void Act() override {
        window_.reset();
        window_ = std::make_unique<finance::EditIdentityWindow>(nullptr, session_);
        window_->show();
    }
    void CheckFailed(Outcome outcome) override {
        if (outcome == Outcome::Garbled) {
            QVERIFY(reliability::IsGarbledText(Name()->text()));
            QVERIFY(Name()->isReadOnly());
            return;
        }
        QCOMPARE(Name()->text(), QString());
        QCOMPARE(IdNumber()->text(), QString());
        QVERIFY(!Name()->isReadOnly() && !IdNumber()->isReadOnly());
    }
    void CheckAnswered() override {
        QCOMPARE(Name()->text(), QString("李娜"));
        QCOMPARE(IdNumber()->text(), QString("110101199003074514"));
        QVERIFY(Name()->isReadOnly() && IdNumber()->isReadOnly());
    }

  private:
    QLineEdit* Name() const { return Control<QLineEdit>(window_.get(), "编辑框_代理姓名"); }
    QLineEdit* IdNumber() const { return Control<QLineEdit>(window_.get(), "编辑框_代理身份证"); }
    std::unique_ptr<finance::EditIdentityWindow> window_;
};

// EditIdentityWindow sets the identity through its confirmation (xgxx.asp): anything but "OK"
// stays in the box as "设置结果", and the typed identity stays in the window.
class IdentitySettingScenario : public SessionScenario {
  public:
    IdentitySettingScenario(core::Session& session, const std::string& base)
        : SessionScenario(session), base_(base) {}
    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/xgxx.asp"}; }
    void Open() override {
        window_ = std::make_unique<finance::EditIdentityWindow>(nullptr, session_);
        window_->show();
        QVERIFY(!window_->IdentitySet());
        Control<QLineEdit>(window_.get(), "编辑框_代理姓名")->setText(kName);
        Control<QLineEdit>(window_.get(), "编辑框_代理身份证")->setText(kNumber);
    }
    void Act() override {
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_更新代理信息"), Qt::LeftButton);
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->title() == "设置确认");
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
    }
    void CheckFailed(Outcome outcome) override {
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("设置结果"));
        CheckShownReply(box->content(), outcome);
        QCOMPARE(Control<QLineEdit>(window_.get(), "编辑框_代理姓名")->text(), kName);
        QCOMPARE(Control<QLineEdit>(window_.get(), "编辑框_代理身份证")->text(), kNumber);
    }
    // The service holds the identity; the box says it was set, or that it was set already when
    // the faulty reply hid that the first try went through.
    void CheckAnswered() override {
        QCOMPARE(
            core::protocol::ReadRecord(core::protocol::SendDetailed(core::protocol::MyIdentity(base_)), 2)
                .value,
            (core::protocol::Fields{kName.toStdString(), kNumber.toStdString()}));
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box);
        QVERIFY2(box->content() == "身份信息设置成功！" ||
                     box->content() == "身份信息只能设置一次，无法再次设置！",
                 qPrintable(box->content()));
    }

  private:
    const QString kName = QStringLiteral("王小明");
    const QString kNumber = QStringLiteral("11010119900307451X");
    std::string base_;
    std::unique_ptr<finance::EditIdentityWindow> window_;
};

// ProductQueryWindow (cpcx.asp), opened again for the same user as the menu opens it: no row of
// the reply before stays, and a reply without products says so.
class ProductsScenario : public SessionScenario {
  public:
    ProductsScenario(core::Session& session, std::string user)
        : SessionScenario(session), user_(std::move(user)) {}
    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/cpcx.asp"}; }
    void Open() override {
        session_.selectedUser = user_;
        window_ = std::make_unique<finance::ProductQueryWindow>(nullptr, session_);
        window_->show();
        Query();
        CheckAnswered();
    }
    void Act() override {
        window_->ShowAgain();
        Query();
    }
    void CheckFailed(Outcome outcome) override {
        ui::Grid* grid = window_->ProductGrid();
        QCOMPARE(grid->RowCount(), 2);
        if (outcome == Outcome::Garbled) {
            QVERIFY(reliability::IsGarbledText(grid->CellText(1, 1)));
            return;
        }
        QCOMPARE(grid->CellText(1, 1), QString());  // the product names only
        QCOMPARE(grid->CellText(1, 3), QString());
        QVERIFY(!grid->CellText(1, 2).isEmpty());
        if (reliability::EmptyReply(outcome))
            QCOMPARE(Hint(), QString("未能查询到该用户的产品信息"));
        else
            CheckShownReply(Hint(), outcome);
    }
    void CheckAnswered() override {
        QCOMPARE(window_->ProductGrid()->CellText(1, 1), QString::fromStdString(user_));
        QCOMPARE(Hint(), QString());
    }

  private:
    // The query timer's tick now, with the loading picture the menu shows.
    void Query() {
        window_->ShowLoading();
        Control<ui::OneShotTimer>(window_.get(), "时钟_查询产品")->Arm(0);
        QTRY_VERIFY_WITH_TIMEOUT(Control<ui::LoadingPicture>(window_.get(), "图片框EX_代理加载")->isHidden(),
                                 kRequestTimeoutMs);
    }
    QString Hint() const { return Control<QLabel>(window_.get(), "标签_加载数据提示")->text(); }

    std::string user_;
    std::unique_ptr<finance::ProductQueryWindow> window_;
};

// The trial of ProductQueryWindow's menu (ktqx.asp, a reply in UTF-8), confirmed in its box:
// anything but "操作成功" stays in the box under "提示". A trial that went through while its reply
// was lost is not opened twice: the service then says the product has not run out.
class TrialScenario : public SessionScenario {
  public:
    TrialScenario(core::Session& session, std::string user, const std::string& base)
        : SessionScenario(session), user_(std::move(user)), base_(base) {}
    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/ktqx.asp"}; }
    void Open() override {
        session_.selectedUser = user_;
        window_ = std::make_unique<finance::ProductQueryWindow>(nullptr, session_);
        window_->show();
        QVERIFY(DaysLeftOnService() < 1);
    }
    void Act() override {
        window_->AskForTrial();
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->title() == finance::kOpenTrialTitle);
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
    }
    void CheckFailed(Outcome outcome) override {
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("提示"));
        if (outcome == Outcome::ErrorPage)
            QVERIFY(!box->content().isEmpty());  // the error page is GBK: read as UTF-8 it is not legible
        else if (outcome == Outcome::Garbled)    // the odd bytes, then the whole answer
            QVERIFY2(box->content().indexOf("操作成功") > 0, qPrintable(box->content()));
        else
            CheckShownReply(box->content(), outcome);
        // The page ran when its reply was lost or came garbled: the trial is open on the service.
        const bool ran =
            outcome == Outcome::ReplyLost || outcome == Outcome::Garbled || outcome == Outcome::ErrorPage;
        QCOMPARE(DaysLeftOnService() >= 6, ran);
    }
    void CheckAnswered() override {
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QVERIFY2(box->title() == "成功" || box->content().contains("尚未到期"), qPrintable(box->content()));
        QVERIFY(DaysLeftOnService() >= 6);
    }

  private:
    long long DaysLeftOnService() const {
        const auto fields =
            core::protocol::ReadFields(core::protocol::Send(core::protocol::UserProducts(base_, user_)));
        return fields.size() > 3 ? finance::DaysLeft(fields[1], core::Now()) : -1;
    }
    std::string user_, base_;
    std::unique_ptr<finance::ProductQueryWindow> window_;
};

// FollowRemarkWindow (bzdl.asp) over a main list of one row: the list shows a remark only when the
// service took it; a request that got no reply keeps the window with the typed remark.
class RemarkScenario : public SessionScenario {
  public:
    RemarkScenario(core::Session& session, std::string user, std::string remark)
        : SessionScenario(session), user_(std::move(user)), remark_(std::move(remark)) {}
    ~RemarkScenario() override { delete window_.data(); }
    std::vector<std::string> Pages() const override { return {"soft/lnl/lnldl/bzdl.asp"}; }
    void Open() override {
        list_ = finance_test::OneRowUserList(user_, remark_, session_);
        OpenWindow();
    }
    void Act() override {
        if (!window_) OpenWindow();  // the window went with the last answer: opened again
        messages_.shown.clear();
        QTest::mouseClick(Control<QPushButton>(window_.data(), "按钮EX_跟随备注保存"), Qt::LeftButton);
    }
    void CheckFailed(Outcome outcome) override {
        QCOMPARE(list_->CellText(1, 8), QString::fromStdString(remark_));
        QCOMPARE(messages_.shown.size(), std::size_t(1));
        QCOMPARE(messages_.shown[0].icon, QMessageBox::Critical);
        QCOMPARE(messages_.shown[0].title, QString("错误"));
        if (reliability::EmptyReply(outcome)) {
            // Nothing came back: the remark stays in its window for another try.
            QVERIFY(messages_.shown[0].text.contains("备注可能没有保存"));
            QVERIFY(window_ && window_->isVisible());
            QCOMPARE(Edit()->text(), kTyped);
            return;
        }
        CheckShownReply(messages_.shown[0].text, outcome);
        QTRY_VERIFY(!window_);
    }
    void CheckAnswered() override {
        QTRY_VERIFY(!window_);
        QVERIFY(messages_.shown.empty());
        QCOMPARE(list_->CellText(1, 8), kTyped);
    }

  private:
    void OpenWindow() {
        window_ = new finance::FollowRemarkWindow(nullptr, session_, list_.get());
        window_->Open();
        Edit()->setText(kTyped);
    }
    QLineEdit* Edit() const { return testing_support::EnteredText(window_.data()); }

    const QString kTyped = QStringLiteral("可靠性测试备注");
    std::string user_, remark_;
    std::unique_ptr<ui::Grid> list_;
    QPointer<finance::FollowRemarkWindow> window_;
    ui::ScriptedSystemMessages messages_;
};

}  // namespace

class FinanceFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start());
        QVERIFY(service_.LoginAs(0, session_));
        // A recommended user with records of consumption, and the remark shown for him.
        const auto users = service_.Users();
        for (const auto& row : users.value.rows) {
            const auto bought =
                core::protocol::ReadList(core::protocol::SendDetailed(core::protocol::UserConsumption(
                                             service_.base(), row[7], 1, "DESC")),
                                         9);
            const auto products = core::protocol::ReadFields(
                core::protocol::Send(core::protocol::UserProducts(service_.base(), row[7])));
            if (buyer_.empty() && bought.HasValue() && !bought.value.rows.empty() && products.size() > 3) {
                buyer_ = row[7];
                remark_ = row[6];
            }
            // A user whose automatic trading has run out can be given a trial.
            if (trialUser_.empty() && products.size() > 3 && finance::DaysLeft(products[1], core::Now()) < 1)
                trialUser_ = row[7];
        }
        QVERIFY(!buyer_.empty());
        QVERIFY(!trialUser_.empty());
    }
    void init() {
        QVERIFY(service_.local().Reset());
        QVERIFY(service_.LoginAs(0, session_));
    }
    void cleanup() {
        scenario_.reset();
        list_.reset();
        delete ui::MessageBoxWindow::Instance();
    }

    void everyFault_data() {
        reliability::AddRows({"ConsumptionQueryWindow", "OverallConsumptionWindow",
                              "OverallConsumptionWindow chart", "WithdrawalQueryWindow", "MyInfoWindow",
                              "EditIdentityWindow reading", "EditIdentityWindow setting",
                              "ProductQueryWindow", "ProductQueryWindow trial", "FollowRemarkWindow"});
    }
    void everyFault() {
        reliability::RunFetchedRow(service_.local(), scenario_,
                                   [this](const QString& window) { return Make(window); });
    }

  private:
    // A list window of the paged-list pattern reading `page`, opened by `show`; the first field of
    // a record shows in `textColumn`, the rows' numbers in `numberColumn`.
    template <typename Window>
    std::unique_ptr<reliability::Scenario> ListScenario(const std::string& page, int textColumn,
                                                        int numberColumn, std::function<void(Window&)> show) {
        return std::make_unique<reliability::PagedListScenario>(
            reliability::PagedListScenario::Design{
                .pages = {page}, .textColumn = textColumn, .numberColumn = numberColumn},
            [this, show]() -> ui::PagedList* {
                auto* opened = new Window(nullptr, session_);
                list_.reset(opened);
                show(*opened);
                return &opened->List();
            },
            [this](const std::string& base) { session_.baseAddress = base; });
    }

    std::unique_ptr<reliability::Scenario> Make(const QString& window) {
        if (window == "ConsumptionQueryWindow") {
            session_.selectedUser = buyer_;
            return ListScenario<finance::ConsumptionQueryWindow>(kConsumptionPage, kAccountColumn,
                                                                 kNumberColumn, [](auto& w) { w.show(); });
        }
        if (window == "OverallConsumptionWindow") {
            return ListScenario<finance::OverallConsumptionWindow>(
                kConsumptionPage, kAccountColumn, kNumberColumn, [](auto& w) {
                    w.StartDate().SetDate(QDate(2000, 1, 1));
                    w.EndDate().SetDate(QDate(2999, 12, 31));
                    w.show();
                });
        }
        if (window == "WithdrawalQueryWindow")
            return ListScenario<finance::WithdrawalQueryWindow>("soft/lnl/lnldl/zcmx.asp", kKindColumn,
                                                                kNumberColumn, [](auto& w) { w.Open(); });
        if (window == "OverallConsumptionWindow chart")
            return std::make_unique<EarningsChartScenario>(session_);
        if (window == "MyInfoWindow") return std::make_unique<MyInfoScenario>(session_);
        if (window == "EditIdentityWindow reading") {
            if (!service_.LoginAs(1, session_)) return nullptr;  // the agent whose identity is set
            return std::make_unique<IdentityReadingScenario>(session_);
        }
        if (window == "EditIdentityWindow setting")
            return std::make_unique<IdentitySettingScenario>(session_, service_.base());
        if (window == "ProductQueryWindow") return std::make_unique<ProductsScenario>(session_, buyer_);
        if (window == "ProductQueryWindow trial")
            return std::make_unique<TrialScenario>(session_, trialUser_, service_.base());
        if (window == "FollowRemarkWindow")
            return std::make_unique<RemarkScenario>(session_, buyer_, remark_);
        return nullptr;
    }

    finance_test::Service service_;
    core::Session session_;
    std::string buyer_, remark_, trialUser_;
    std::unique_ptr<QWidget> list_;  // the list window a paged-list scenario opened
    std::unique_ptr<reliability::Scenario> scenario_;
};

QTEST_MAIN(FinanceFaultsTest)
#include "finance_faults_test.moc"
