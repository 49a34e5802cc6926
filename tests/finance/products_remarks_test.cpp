// ProductQueryWindow and FollowRemarkWindow against the local service on a fixed seed date: the
// two product rows and the days left, no rows of an earlier user, the trial menu and its
// confirmation, and the remark saved into the main list.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/protocol/finance_endpoints.h"
#include "finance/confirm_actions.h"
#include "finance/follow_remark_window.h"
#include "finance/product_query_window.h"
#include "finance_window_test.h"
#include "testing/named_controls.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"

using testing_support::Control;

using finance_test::kGreen;
using finance_test::kRed;
using finance_test::kYellow;

class ProductsRemarksTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QVERIFY(service_.Start(true));
        QVERIFY(service_.LoginAs(0, session_));
        // The demo's trial users end 12 hours and 3 days 5 hours after the seed's noon; others have
        // both products (8 fields) or only the automatic one (4 fields).
        for (int page = 1, pages = 1; page <= pages; ++page) {
            const auto users = service_.Users(page);
            pages = users.value.totalPages;
            for (const auto& row : users.value.rows) {
                const auto fields = core::protocol::ReadFields(
                    core::protocol::Send(core::protocol::UserProducts(service_.base(), row[7])));
                if (fields.size() < 4) continue;
                if (fields[1] == "2015-04-01 00:00:00") twelveHours_ = row[7];
                if (fields[1] == "2015-04-03 17:00:00") threeDays_ = row[7];
                if (fields.size() == 8 && bothProducts_.empty()) bothProducts_ = row[7];
                if (fields.size() == 4 && autoOnly_.empty()) autoOnly_ = row[7];
                if (fields[1] < "2015-03-31 12:00:00") lastExpired_ = row[7];
                if (firstUser_.empty()) {
                    firstUser_ = row[7];
                    firstRemark_ = row[6];
                }
            }
        }
        QVERIFY(!twelveHours_.empty() && !threeDays_.empty());
        QVERIFY(!bothProducts_.empty() && !autoOnly_.empty());
    }
    void init() { core::SetClockForTesting(finance_test::SeedNoon()); }
    void cleanup() {
        delete ui::MessageBoxWindow::Instance();
        products_.reset();
        userList_.reset();
        core::SetClockForTesting(std::nullopt);
    }

    // Qt calls this after initTestCase, so the user names are already filled in.
    void daysLeftCutTowardZero_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("expired");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("days");
        QTest::newRow("12 hours") << QString::fromStdString(twelveHours_) << "是" << kRed << "0";
        QTest::newRow("3 days 5 hours") << QString::fromStdString(threeDays_) << "否" << kGreen << "3";
    }
    void daysLeftCutTowardZero() {
        QFETCH(QString, user);
        QFETCH(QString, expired);
        QFETCH(QColor, colour);
        QFETCH(QString, days);
        OpenProducts(user.toStdString());
        // The grid counts rows and columns from 1, so the expired flag at index 3 of a
        // ReadProducts row is column 4 here.
        ui::Grid* grid = products_->ProductGrid();
        QCOMPARE(grid->CellText(1, 1), user);
        QCOMPARE(grid->CellText(1, 2), QString("澜鹭自动交易系统"));
        QCOMPARE(grid->CellText(1, 4), expired);
        QVERIFY(grid->CellColour(1, 4) == colour);
        QCOMPARE(grid->CellText(1, 5), days);
        QCOMPARE(grid->CellText(1, 6), QString("体验用户"));
        QCOMPARE(grid->CellText(2, 2), QString("澜鹭模拟炒股系统"));
        // Column 7 is left out because the simulated product's login depends on the user.
        for (int column = 3; column <= 6; ++column) QCOMPARE(grid->CellText(2, column), QString("-"));
    }

    // Reopened for another user, the rows of the first go at once; what the reply does not fill
    // stays empty; a refused query empties the rows and says why.
    void noRowsOfAnEarlierUser() {
        OpenProducts(bothProducts_);
        ui::Grid* grid = products_->ProductGrid();
        // The earlier user must have a login here, or finding the cell empty later would prove
        // nothing.
        QVERIFY(!grid->CellText(2, 7).isEmpty());
        // The open window sees this change to session_, so the same window can be shown again for
        // another user.
        session_.selectedUser = autoOnly_;
        products_->ShowAgain();
        // Compared without waiting: the cells must be empty as soon as ShowAgain returns, a second
        // before the new query is due.
        QCOMPARE(grid->CellText(1, 1), QString());
        QCOMPARE(grid->CellText(2, 7), QString());
        QCOMPARE(Control<ui::OneShotTimer>(products_.get(), "时钟_查询产品")->period(), 1000);
        QTRY_COMPARE(grid->CellText(1, 1), QString::fromStdString(autoOnly_));
        // Checked again once the four-field reply has filled the first row, since that reply has
        // no login for the second product.
        QCOMPARE(grid->CellText(2, 7), QString());

        session_.selectedUser = "not-a-user-of-mine";
        products_->ShowAgain();
        products_->ShowLoading();
        // The cells are empty both before and after a refusal, so they can't tell that the reply
        // has come; the hidden loading picture can.
        QTRY_VERIFY(Control<ui::LoadingPicture>(products_.get(), "图片框EX_代理加载")->isHidden());
        QCOMPARE(Control<QLabel>(products_.get(), "标签_加载数据提示")->text(),
                 QString("用户不存在或不属于您"));
        QCOMPARE(grid->RowCount(), 2);
        // Column 2 is skipped because the product names stay.
        for (int column : {1, 3, 4, 5, 6, 7}) {
            QCOMPARE(grid->CellText(1, column), QString());
            QCOMPARE(grid->CellText(2, column), QString());
        }
        QCOMPARE(grid->CellText(1, 2), QString("澜鹭自动交易系统"));
    }

    void trialMenuOnARowOnly() {
        OpenProducts(twelveHours_);
        ui::Grid* grid = products_->ProductGrid();
        ui::IconMenu* menu = products_->TrialMenu();
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QString("开通体验权限并短信通知"));
        QVERIFY(!menu->actions()[0]->icon().isNull());
        const QPoint below(20, grid->viewport()->height() - 4);  // under the two rows
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, below);
        QVERIFY(!menu->isVisible());
        // The model counts from 0, so this is row 1, column 2 of the grid.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                          grid->visualRect(grid->model()->index(0, 1)).center());
        QTRY_VERIFY(menu->isVisible());
        // Triggering the action directly does not close the menu as a click would, so it is hidden
        // by hand.
        menu->actions()[0]->trigger();
        menu->hide();
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->title(), QString("开通确认"));
        QCOMPARE(box->content(), finance::kTrialQuestion);
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isVisible());
        QCOMPARE(box->parentWidget(), static_cast<QWidget*>(products_.get()));
        FINANCE_VERIFY_NAMED(products_.get());
        QCOMPARE(products_->accessibleName(), QString("产品使用查询"));
    }

    // The outcome replaces the question in the same box, and the cancel button goes because
    // nothing is left to confirm. The texts are read right after the click, so the answer must be
    // in by then.
    void trialForSomeoneElsesUserShowsTheReplyInChinese() {
        session_.selectedUser = "not-a-user-of-mine";
        ui::MessageBoxWindow* box = ConfirmTrial(session_);
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), QString("用户不存在或不属于您"));  // UTF-8 on the wire
        QVERIFY(box->isVisible());
        QVERIFY(Control<QPushButton>(box, "按钮EX_取消")->isHidden());
    }

    void failedTrialRequestSaysNoAnswerCame() {
        // A copy takes the bad address, so session_ still reaches the service in later tests.
        core::Session unreachable = session_;
        unreachable.baseAddress = testing_support::UnreachableBase();
        ui::MessageBoxWindow* box = ConfirmTrial(unreachable);
        QCOMPARE(box->title(), QString("提示"));
        QCOMPARE(box->content(), QString("没有收到服务器的应答，请检查网络后重试。"));
        QVERIFY(box->isVisible());
    }

    // A trial opened from the window's menu: the product row is read again and shows the trial's
    // expiry and user type, as the service now has them.
    void aTrialOpenedReadsTheProductRowAgain() {
        const std::string& expired = lastExpired_;  // his automatic product has run out
        QVERIFY(!expired.empty());
        OpenProducts(expired);
        ui::Grid* grid = products_->ProductGrid();
        QCOMPARE(grid->CellText(1, 4), QString("是"));
        const QString before = grid->CellText(1, 3);
        products_->TrialMenu()->actions()[0]->trigger();
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Instance();
        QVERIFY(box);
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        QCOMPARE(box->title(), QString("成功"));
        const QString expiry = box->content().section("到期时间：", 1).section("，", 0, 0);
        QCOMPARE(expiry.size(), 19);  // yyyy-MM-dd hh:mm:ss
        QVERIFY(expiry != before);
        QTRY_COMPARE(grid->CellText(1, 3), expiry);
        QCOMPARE(grid->CellText(1, 1), QString::fromStdString(expired));
        QCOMPARE(grid->CellText(1, 4), QString("否"));
        QCOMPARE(grid->CellText(1, 6), QString("体验用户"));
        QTRY_VERIFY(Control<ui::LoadingPicture>(products_.get(), "图片框EX_代理加载")->isHidden());
    }

    void trialOpensForAUserWhoseTimeHasRunOut() {
        const auto list = service_.Users();
        bool opened = false;
        for (const auto& row : list.value.rows) {
            session_.selectedUser = row[7];
            ui::MessageBoxWindow* box = ConfirmTrial(session_);
            if (box->title() == "成功") {
                QVERIFY(box->content().startsWith("操作成功"));
                QVERIFY(box->content().contains(QString::fromStdString(row[0])));
                opened = true;
                break;
            }
            QCOMPARE(box->title(), QString("提示"));
        }
        QVERIFY(opened);
    }

    void remarkWithAmpersandAndEqualsIsSavedIntoTheList_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("save button") << false;
        QTest::newRow("Enter") << true;
    }
    void remarkWithAmpersandAndEqualsIsSavedIntoTheList() {
        QFETCH(bool, byEnter);
        MakeUserList();
        QPointer<finance::FollowRemarkWindow> window = OpenRemark();
        auto* edit = testing_support::EnteredText(window.data());
        QCOMPARE(edit->text(), QString::fromStdString(firstRemark_));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        FINANCE_VERIFY_NAMED(window.data());
        QCOMPARE(window->accessibleName(), QString("请输入备注名称"));
        const QString remark = byEnter ? "a&bzuser=x 老客户" : "A=1&B=2";
        edit->setText(remark);
        if (byEnter)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            QTest::mouseClick(Control<QPushButton>(window.data(), "按钮EX_跟随备注保存"), Qt::LeftButton);
        QTRY_VERIFY(!window);
        QCOMPARE(userList_->CellText(1, 8), remark);
        QVERIFY(userList_->CellColour(1, 8) == kYellow);
        // The service holds it for that user, whole.
        QCOMPARE(QString::fromStdString(RemarkOnService(firstUser_)), remark);
    }

    void refusedRemarkShowsTheErrorAndKeepsTheList() {
        MakeUserList();
        userList_->SetCellText(1, 8, "旧备注");
        ui::ScriptedSystemMessages messages;
        QPointer<finance::FollowRemarkWindow> window = OpenRemark();
        testing_support::EnteredText(window.data())->setText(QString(51, QChar(0x5907)));
        QTest::mouseClick(Control<QPushButton>(window.data(), "按钮EX_跟随备注保存"), Qt::LeftButton);
        QTRY_VERIFY(!window);
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].icon, QMessageBox::Critical);
        QCOMPARE(messages.shown[0].title, QString("错误"));
        QCOMPARE(messages.shown[0].text, QString("备注最多50个字"));
        QCOMPARE(userList_->CellText(1, 8), QString("旧备注"));
    }

    void closeButtonSavesNothing() {
        MakeUserList();
        const std::string before = RemarkOnService(firstUser_);
        QPointer<finance::FollowRemarkWindow> window = OpenRemark();
        QVERIFY(window->isModal());
        testing_support::EnteredText(window.data())->setText("不保存");
        auto* close = Control<QPushButton>(window.data(), "按钮_修改备注关闭");
        // what a click there reaches: the button, not the title drawn across the window's top
        QCOMPARE(window->childAt(close->geometry().center()), close);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!window);
        QCOMPARE(RemarkOnService(firstUser_), before);
        QVERIFY(userList_->CellText(1, 8) != "不保存");
    }

  private:
    void OpenProducts(const std::string& user) {
        session_.selectedUser = user;
        products_ = std::make_unique<finance::ProductQueryWindow>(nullptr, session_);
        products_->show();
        QCOMPARE(Control<ui::OneShotTimer>(products_.get(), "时钟_查询产品")->period(), 1000);
        QTRY_COMPARE(products_->ProductGrid()->CellText(1, 1), QString::fromStdString(user));
    }
    // The main list as the remark window sees it: one row of the demo's first user.
    void MakeUserList() { userList_ = finance_test::OneRowUserList(firstUser_, firstRemark_, session_); }
    finance::FollowRemarkWindow* OpenRemark() {
        auto* window = new finance::FollowRemarkWindow(nullptr, session_, userList_.get());
        window->Open();
        return window;
    }
    std::string RemarkOnService(const std::string& user) const {
        for (int page = 1, pages = 1; page <= pages; ++page) {
            const auto users = service_.Users(page);
            pages = users.value.totalPages;
            for (const auto& row : users.value.rows)
                if (row[7] == user) return row[6];
        }
        return "(no such user)";
    }
    static ui::MessageBoxWindow* ConfirmTrial(const core::Session& session) {
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Show(
            session, nullptr, finance::kOpenTrialTitle, finance::kTrialQuestion,
            ui::MessageBoxWindow::Kind::Confirmation, finance::OpenTrialAction(session));
        QTest::mouseClick(Control<QPushButton>(box, "按钮EX_信息框_确定"), Qt::LeftButton);
        return box;
    }

    finance_test::Service service_;
    core::Session session_;
    std::string twelveHours_, threeDays_, bothProducts_, autoOnly_, firstUser_, firstRemark_, lastExpired_;
    std::unique_ptr<finance::ProductQueryWindow> products_;
    std::unique_ptr<ui::Grid> userList_;
};

// Q_OBJECT in a .cpp file needs its moc code included at the end, or the test does not link.
QTEST_MAIN(ProductsRemarksTest)
#include "products_remarks_test.moc"
