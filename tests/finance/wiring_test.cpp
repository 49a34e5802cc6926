// The finance windows opened from the main window as the wiring attaches them: toolbar 查询收入 and
// 个人中心, the user menu's 查询消费, 查询产品 and 用户备注, and the double-click.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "app/wire_finance.h"
#include "app/wiring.h"
#include "finance/consumption_query_window.h"
#include "finance/follow_remark_window.h"
#include "finance/my_info_window.h"
#include "finance/overall_consumption_window.h"
#include "finance/product_query_window.h"
#include "finance_window_test.h"
#include "mainwindow/main_window.h"
#include "testing/logged_in_main_window.h"
#include "testing/named_controls.h"
#include "testing/program_window_list.h"

using testing_support::Control;

// The service is started once for the whole class, while the main window is opened before each
// test and reset after it. The counts of child windows below therefore concern the running test's
// main window alone.
class FinanceWiringTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(service_.Start()); }
    void init() { QVERIFY(main_.Open(service_.local(), app::WireFinance)); }
    void cleanup() { main_.reset(); }

    void toolbarOpensIncomeOnceAndShowsItAgain() {
        Toolbar(app::kIncomeItem);
        auto* overall = main_->findChild<finance::OverallConsumptionWindow*>();
        QVERIFY(overall && overall->isVisible());
        // The timer's period tells the two paths apart: 1000 ms when the window is first opened,
        // 500 ms when the hidden one is shown again.
        QCOMPARE(overall->List().timer().period(), 1000);
        // Closing hides the window and does not delete it, so the pointer stays good and the
        // second toolbar click must find this same window.
        QTest::mouseClick(Control<QPushButton>(overall, "按钮_关闭"), Qt::LeftButton);
        QVERIFY(overall->isHidden());
        Toolbar(app::kIncomeItem);
        QCOMPARE(main_->findChildren<finance::OverallConsumptionWindow*>().size(), 1);
        QVERIFY(overall->isVisible());
        QCOMPARE(overall->List().timer().period(), 500);
    }

    void toolbarOpensMyInformationOnce() {
        Toolbar(app::kMyInfoItem);
        auto* info = main_->findChild<finance::MyInfoWindow*>();
        QVERIFY(info && info->isVisible());
        // Waits for the loading picture to go before closing, so that the period checked after the
        // second opening does not belong to a first load still under way.
        QTRY_VERIFY(Control<ui::LoadingPicture>(info, "图片框EX_代理加载")->isHidden());
        info->close();
        QVERIFY(info->isHidden());
        Toolbar(app::kMyInfoItem);
        QCOMPARE(main_->findChildren<finance::MyInfoWindow*>().size(), 1);
        QVERIFY(info->isVisible());
        // Not reloaded when shown again.
        QCOMPARE(Control<ui::OneShotTimer>(info, "时钟_初始化我的信息")->period(), 0);
        // The SMS button opens the payment subsystem's window (tested with the payment wiring).
        QTest::mouseClick(testing_support::MyInfoControls{info}.SmsTopUp(), Qt::LeftButton);
        QVERIFY(info->isVisible());
    }

    // The user list's menu as the finance wiring fills it, each entry with its picture.
    void userMenuHoldsTheFinanceEntries() {
        QMenu* menu = Control<QMenu>(main_.get(), "菜单_代理用户");
        QCOMPARE(menu->actions().size(), main_->userMenuEntries().size());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts << action->text();
            QVERIFY(!action->icon().isNull());
        }
        // Every finance window of the program's registry that the menu opens, in the order of its number.
        QList<testing_support::ProgramWindow> rows = testing_support::ProgramWindowsWhere([](const auto& w) {
            // The main window is wired with WireFinance alone, so entries that other subsystems
            // add to the user menu have to be left out of the expected list.
            return w.opening == testing_support::Opening::UserMenu &&
                   QLatin1String(w.className).startsWith(QLatin1String("finance::"));
        });
        // The menu is compared entry by entry, so the registry's rows are put in the order of
        // their item numbers first.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.item < b.item; });
        QStringList captions;
        for (const testing_support::ProgramWindow& row : rows) captions << QString::fromUtf8(row.caption);
        // Three captions are written out here, so the comparison below cannot pass with two empty
        // lists.
        QCOMPARE(captions.mid(0, 3), QStringList({"查询消费", "查询产品", "用户备注"}));
        QCOMPARE(texts, captions);
    }

    void userMenuOpensConsumptionAndProductsForThePickedUser() {
        LoadList();
        PickFromMenu(2, app::kConsumptionItem);
        auto* consumption = main_->findChild<finance::ConsumptionQueryWindow*>();
        QVERIFY(consumption && consumption->isVisible());
        QVERIFY(consumption->List().Loading());  // the menu shows its loading picture
        QCOMPARE(consumption->List().timer().period(), 100);
        QTRY_VERIFY(!consumption->List().Loading());
        const QString account = main_->UserGrid()->CellText(2, 2);
        const QString hint = Control<QLabel>(consumption, "标签_加载数据提示")->text();
        // Either outcome is right for the picked user: with no purchases the hint has to say so,
        // otherwise the first row has to carry the account read from the main list.
        if (consumption->ListGrid()->RowCount() == 0)
            QCOMPARE(hint, QString("暂无消费记录"));
        else
            QCOMPARE(consumption->ListGrid()->CellText(1, 2), account);

        PickFromMenu(3, app::kProductsItem);
        auto* products = main_->findChild<finance::ProductQueryWindow*>();
        QVERIFY(products && products->isVisible());
        QVERIFY(!Control<ui::LoadingPicture>(products, "图片框EX_代理加载")->isHidden());
        QTRY_COMPARE(products->ProductGrid()->CellText(1, 1), main_->UserGrid()->CellText(3, 2));
        // A pick for another user while the window exists reuses it: still one ProductQueryWindow,
        // whose first row changes from the account of row 3 to that of row 4.
        PickFromMenu(4, app::kProductsItem);
        QCOMPARE(main_->findChildren<finance::ProductQueryWindow*>().size(), 1);
        QTRY_COMPARE(products->ProductGrid()->CellText(1, 1), main_->UserGrid()->CellText(4, 2));
    }

    void doubleClickOpensConsumptionWithoutThePicture() {
        LoadList();
        QTest::mouseDClick(main_->UserGrid()->viewport(), Qt::LeftButton, {}, CellCentre(1));
        auto* consumption = main_->findChild<finance::ConsumptionQueryWindow*>();
        QVERIFY(consumption && consumption->isVisible());
        QVERIFY(!consumption->List().Loading());
        // The wait is 100 ms when the double-click creates the window and 500 ms when the next one
        // finds it already there.
        QCOMPARE(consumption->List().timer().period(), 100);
        QTest::mouseDClick(main_->UserGrid()->viewport(), Qt::LeftButton, {}, CellCentre(2));
        QCOMPARE(consumption->List().timer().period(), 500);
        // The second double-click also moves the session's selected user, which is the text in
        // column 9 of the clicked row.
        QCOMPARE(main_.session().selectedUser, main_->UserGrid()->CellText(2, 9).toStdString());
    }

    // Saved, the remark shows at once in the main list's remark column, without a reload.
    void remarkFromTheMenuGoesIntoTheMainList() {
        LoadList();
        PickFromMenu(2, app::kRemarkItem);
        // The window is deleted once the remark is saved. QPointer then turns null, which the wait
        // below relies on; a plain pointer would dangle.
        QPointer<finance::FollowRemarkWindow> remark = main_->findChild<finance::FollowRemarkWindow*>();
        QVERIFY(remark && remark->isVisible() && remark->isModal());
        auto* edit = testing_support::EnteredText(remark.data());
        QCOMPARE(edit->text(), main_->UserGrid()->CellText(2, 8));
        // The characters & and = separate the fields of a form. Sent unescaped, this remark would
        // end after its first letter and the rest would be read as another field, bzuser.
        edit->setText("a&bzuser=x=1");
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(!remark);
        QCOMPARE(main_->UserGrid()->CellText(2, 8), QString("a&bzuser=x=1"));
        // No load is running, so the new text in the cell was put there directly and did not come
        // with a reload.
        QVERIFY(!main_->UserList().Loading());
        // And the service has it for that user alone.
        main_->UserList().Reload(0);
        // The reload replaces the cell with what the service holds, so the next check proves that
        // the remark was stored and arrived whole.
        QTRY_VERIFY(!main_->UserList().Loading());
        QCOMPARE(main_->UserGrid()->CellText(2, 8), QString("a&bzuser=x=1"));
    }

  private:
    // The button is found by its object name, which ends in the item number: item 3 is 按钮_工具条_3.
    void Toolbar(int item) {
        QTest::mouseClick(Control<QToolButton>(main_.get(), QStringLiteral("按钮_工具条_%1").arg(item)),
                          Qt::LeftButton);
    }
    void LoadList() {
        main_->UserList().Reload(0);
        QTRY_VERIFY(!main_->UserList().Loading());
        // The tests pick rows up to the fourth, so a shorter list would leave them clicking on
        // nothing.
        QVERIFY(main_->UserGrid()->RowCount() >= 4);
    }
    // Grid rows count from 1 and model rows from 0, so row 2 here is model row 1.
    QPoint CellCentre(int row) const {
        return main_->UserGrid()->visualRect(main_->UserGrid()->model()->index(row - 1, 1)).center();
    }
    // Opens the menu by a real right-click on the row, so that the click itself picks the user,
    // and then triggers the entry. Items count from 1 and the actions from 0: item 1 is
    // actions()[0].
    void PickFromMenu(int row, int item) {
        QTest::mouseClick(main_->UserGrid()->viewport(), Qt::RightButton, {}, CellCentre(row));
        QMenu* menu = Control<QMenu>(main_.get(), "菜单_代理用户");
        QTRY_VERIFY(menu->isVisible());
        menu->actions()[item - 1]->trigger();
        // Triggering an action from code does not close a popup menu, so it is hidden by hand
        // before the next click on the grid.
        menu->hide();
    }

    // Declared before main_ and so destroyed after it: the main window never outlives the service
    // it talks to.
    finance_test::Service service_;
    testing_support::LoggedInMainWindow main_;
};

QTEST_MAIN(FinanceWiringTest)
#include "wiring_test.moc"
