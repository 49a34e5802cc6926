// The find box of the main window against the local service: every page of the view is read in
// the background and kept, matches keep their numbering and carry their page, row actions work on
// them, Escape gives the page back, a slow or failing page never blocks the window, and a change
// of view reads again.
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <set>

#include "mainwindow/main_window.h"
#include "mainwindow/user_find.h"
#include "mainwindow/user_list_rows.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in_main_window.h"
#include "ui/clipboard.h"

using testing_support::Control;

namespace {

const std::string kXjdl = "soft/lnl/lnldl/xjdl.asp";

// What a row shows of a user: number, account, mobile, remark, and the key it carries.
struct Shown {
    QString number, account, mobile, remark, key;
    int page = 0;
    bool operator==(const Shown&) const = default;
};

}  // namespace

class UserFindTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(testing_support::StartAndLogIn(service_)); }

    void init() {
        QVERIFY(window_.Open(service_, nullptr));
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        LoadNow();
    }
    void cleanup() {
        window_.reset();
        QVERIFY(service_.ClearFaults());
    }

    // Fragments found on several pages, in every form the agent may type them.
    void findsAcrossEveryPageAndGivesThePageBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fragment");  // what the rows hold
        QTest::newRow("remark, Chinese") << "客户"
                                         << "客户";
        QTest::newRow("account, Latin in another case") << "ANG"
                                                        << "ang";
        QTest::newRow("account, full-width letters") << "ＡＮＧ"
                                                     << "ang";
        QTest::newRow("mobile digits") << "13"
                                       << "13";
        QTest::newRow("mobile, full-width digits") << "１３"
                                                   << "13";
    }
    void findsAcrossEveryPageAndGivesThePageBack() {
        QFETCH(QString, typed);
        QFETCH(QString, fragment);
        const std::vector<Shown> all = EveryPageByHand();
        QCOMPARE(window_->UserList().state().totalPages, 3);
        // Back on page 2, where the find begins and ends.
        QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_上一页"), Qt::LeftButton);
        QTRY_VERIFY(!window_->UserList().Loading());
        QCOMPARE(Pages()->text(), QString("2/3"));
        const std::vector<Shown> page2 = ShownRows();

        std::vector<Shown> expected;
        std::set<int> pages;
        for (const Shown& user : all) {
            if (!(user.account + '\n' + user.mobile + '\n' + user.remark)
                     .contains(fragment, Qt::CaseInsensitive))
                continue;
            expected.push_back(user);
            pages.insert(user.page);
        }
        QVERIFY2(pages.size() >= 2, "the demo users hold the fragment on several pages");

        Type(typed);
        QTRY_VERIFY(window_->Find().ReadingEnded());
        QCOMPARE(ShownRows(), expected);
        QCOMPARE(FindHint()->text(),
                 QString("找到 %1 个用户（第 %2 页），共查 3 页").arg(expected.size()).arg(PagesText(pages)));
        QVERIFY(FindHint()->isVisible());
        // The page stays as it was, and cannot move under the found users.
        QCOMPARE(Pages()->text(), QString("2/3"));
        QVERIFY(!Control<QPushButton>(window_.get(), "按钮EX_下一页")->isEnabled());
        QVERIFY(!Control<QPushButton>(window_.get(), "按钮EX_上一页")->isEnabled());

        QTest::keyClick(window_->FindBox(), Qt::Key_Escape);
        QCOMPARE(window_->FindBox()->text(), QString());
        QCOMPARE(ShownRows(), page2);
        QCOMPARE(Pages()->text(), QString("2/3"));
        QVERIFY(Control<QPushButton>(window_.get(), "按钮EX_下一页")->isEnabled());
        QVERIFY(FindHint()->isHidden());
    }

    // A sub-user of page 2 found by his account keeps "11(2)"-style numbering; an emptied box
    // gives the page back as Escape does.
    void aSubUserKeepsHisNumber() {
        const std::vector<Shown> all = EveryPageByHand();
        const auto sub = std::find_if(all.begin(), all.end(), [](const Shown& user) {
            return user.page == 2 && user.number.contains('(') && !user.account.isEmpty();
        });
        QVERIFY2(sub != all.end(), "page 2 holds a sub-user");
        const std::vector<Shown> page3 = ShownRows();
        Type(sub->account);
        QTRY_VERIFY(window_->Find().ReadingEnded());
        const std::vector<Shown> found = ShownRows();
        QVERIFY(std::find(found.begin(), found.end(), *sub) != found.end());
        QVERIFY(QRegularExpression("^(1\\d|20)\\(\\d\\)$").match(sub->number).hasMatch());
        window_->FindBox()->clear();
        QCOMPARE(ShownRows(), page3);
    }

    void rowActionsWorkOnFoundRows() {
        Type("13");
        QTRY_VERIFY(window_->Find().ReadingEnded());
        ui::Grid* grid = window_->UserGrid();
        QVERIFY(grid->RowCount() >= 2);
        const int row = 2;
        const QString key = grid->RowKey(row);
        QVERIFY(!key.isEmpty());
        // Right-click: the found row's user is the selected one, and the menu pops up.
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, CellCentre(row));
        QCOMPARE(window_.session().selectedUser, key.toStdString());
        QCOMPARE(window_.session().selectedUserRow, row);
        auto* menu = Control<QMenu>(window_.get(), "菜单_代理用户");
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        // Double-click picks the user too.
        window_.session().selectedUser.clear();
        int doubleClicks = 0;
        window_->SetDoubleClickAction([&] { ++doubleClicks; });
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(row));
        QCOMPARE(doubleClicks, 1);
        QCOMPARE(window_.session().selectedUser, key.toStdString());
        // Ctrl+C copies the visible cells of the found row.
        grid->selectRow(row - 1);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QStringList cells;
        for (int c = 1; c <= 8; ++c) cells << grid->CellText(row, c);
        QCOMPARE(ui::ClipboardText(), cells.join('\t'));
        // The page is told to screen readers with every cell of the row.
        const QString page = grid->model()->index(row - 1, 1).data(Qt::AccessibleDescriptionRole).toString();
        QVERIFY2(QRegularExpression("^第 [123] 页$").match(page).hasMatch(), qPrintable(page));
    }

    // A remark saved on a found row (the remark window writes the grid's cell) is found by its new
    // text and shows on the page given back.
    void aRemarkChangedOnAFoundRowIsFoundAgain() {
        Type("13");
        QTRY_VERIFY(window_->Find().ReadingEnded());
        const std::vector<Shown> found = ShownRows();
        const auto onPage1 =
            std::find_if(found.begin(), found.end(), [](const Shown& user) { return user.page == 1; });
        QVERIFY(onPage1 != found.end());
        const int row = static_cast<int>(onPage1 - found.begin()) + 1;
        window_->UserGrid()->SetCellText(row, mainwindow::kRemarkColumn, "新备注甲");
        window_->FindBox()->clear();
        const std::vector<Shown> page1 = ShownRows();
        QVERIFY(std::any_of(page1.begin(), page1.end(), [&](const Shown& user) {
            return user.key == onPage1->key && user.remark == "新备注甲";
        }));
        Type("备注甲");
        QCOMPARE(window_->UserGrid()->RowCount(), 1);
        QCOMPARE(window_->UserGrid()->RowKey(1), onPage1->key);
    }

    // The pages are read once per view: more keystrokes ask nothing; F5, another order or another
    // kind read the view again.
    void keptWhileTheViewStaysAndReadAgainWhenItChanges() {
        Type("13");
        QTRY_VERIFY(window_->Find().ReadingEnded());
        QCOMPARE(service_.Requests(kXjdl), 3);
        Type("8");
        QTest::keyClick(window_->FindBox(), Qt::Key_Backspace);
        Type("9");
        QCOMPARE(window_->FindBox()->text(), QString("139"));
        QCOMPARE(service_.Requests(kXjdl), 3);

        QTest::keyClick(window_.get(), Qt::Key_F5);
        QCOMPARE(window_->Find().PagesRead(), 0);
        window_->UserList().timer().Arm(0);
        QTRY_VERIFY(window_->Find().ReadingEnded());
        // The reload's page 1, then the three pages of the find.
        QCOMPARE(service_.Requests(kXjdl), 3 + 1 + 3);
        QVERIFY(window_->UserGrid()->RowCount() > 0);
        for (int row = 1; row <= window_->UserGrid()->RowCount(); ++row)
            QVERIFY(window_->UserGrid()->CellText(row, mainwindow::kMobileColumn).contains("139") ||
                    window_->UserGrid()->CellText(row, mainwindow::kAccountColumn).contains("139"));

        QVERIFY(service_.ClearRequestCounts());
        QTest::mouseClick(Control<QWidget>(window_.get(), "图片框_代理排序"), Qt::LeftButton);
        QTRY_VERIFY(window_->Find().ReadingEnded());
        QCOMPARE(service_.Requests(kXjdl), 1 + 3);

        // The sub-user view has pages of its own.
        QVERIFY(service_.ClearRequestCounts());
        auto* kinds = Control<QComboBox>(window_.get(), "组合框EX_持仓账户列表");
        kinds->setCurrentIndex(2);
        emit kinds->activated(2);
        QCOMPARE(window_->Find().PagesRead(), 0);
        window_->UserList().timer().Arm(0);
        QTRY_VERIFY(window_->Find().ReadingEnded());
        const int subPages = window_->UserList().state().totalPages;
        QVERIFY(subPages >= 2);
        QCOMPARE(service_.Requests(kXjdl), 1 + subPages);
        QCOMPARE(window_->Find().PageCount(), subPages);
    }

    // While page 3 is slow, the matches of pages 1 and 2 show, the hint counts the pages read, and
    // keystrokes are answered at once; closing the window then stops the reading.
    void aSlowPageNeverHoldsTheKeystrokes() {
        QVERIFY(PageFault(3, "delay", "1500"));
        Type("13");
        QTRY_VERIFY(FindHint()->text().startsWith("正在查找，已读 2/3 页，"));
        QVERIFY(!window_->Find().ReadingEnded());
        const int found = window_->UserGrid()->RowCount();
        QVERIFY(found > 0);
        Type("9");  // "139": answered from the kept pages, without a request
        QVERIFY(window_->UserGrid()->RowCount() < found);
        QVERIFY(FindHint()->text().startsWith("正在查找，已读 2/3 页，"));
        QTRY_VERIFY_WITH_TIMEOUT(window_->Find().ReadingEnded(), 10000);
        QVERIFY(FindHint()->text().endsWith("共查 3 页"));

        // A reading still on its way when the window goes is stopped, and its late page lands nowhere.
        window_->FindBox()->clear();
        QTest::keyClick(window_.get(), Qt::Key_F5);
        window_->UserList().timer().Arm(0);
        QTRY_VERIFY(!window_->UserList().Loading());
        Type("1");
        QTRY_COMPARE(window_->Find().PagesRead(), 2);
        window_.reset();
        QTest::qWait(1700);
    }

    // A page that fails, in each way a reply fails, is named; the matches of the pages before it
    // stay; F5 reads again.
    void aFailedPageIsNamedAndTheMatchesStay_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"drop", "truncate", "oversize", "http500"}) QTest::newRow(kind) << kind;
    }
    void aFailedPageIsNamedAndTheMatchesStay() {
        QFETCH(QString, kind);
        const std::vector<Shown> all = EveryPageByHand();
        QVERIFY(PageFault(2, kind.toStdString()));
        Type("13");
        QTRY_VERIFY(window_->Find().ReadingEnded());
        std::vector<Shown> page1;
        for (const Shown& user : all)
            if (user.page == 1 && (user.account + '\n' + user.mobile + '\n' + user.remark).contains("13"))
                page1.push_back(user);
        QVERIFY(!page1.empty());
        QCOMPARE(ShownRows(), page1);
        QCOMPARE(FindHint()->text(),
                 QString("第 2 页读取失败，已读 1/3 页，找到 %1 个用户（第 1 页）；按 F5 重新读取")
                     .arg(page1.size()));
        QCOMPARE(window_->Find().PagesRead(), 1);

        QVERIFY(service_.ClearFaults());
        QTest::keyClick(window_->FindBox(), Qt::Key_F5);
        window_->UserList().timer().Arm(0);
        QTRY_VERIFY(window_->Find().ReadingEnded());
        QVERIFY(FindHint()->text().endsWith("共查 3 页"));
        QVERIFY(window_->UserGrid()->RowCount() > static_cast<int>(page1.size()));
    }

    void theBoxIsNamedPlacedAndReachedByCtrlF_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << QSize(1000, 200);
        QTest::newRow("design") << QSize(1218, 614);
        QTest::newRow("large") << QSize(1900, 1100);
    }
    void theBoxIsNamedPlacedAndReachedByCtrlF() {
        QFETCH(QSize, size);
        QLineEdit* box = window_->FindBox();
        QCOMPARE(box->objectName(), QString("findBox"));
        QCOMPARE(box->accessibleName(), QString("查找用户"));
        QCOMPARE(box->placeholderText(), QString("查找用户"));
        window_->resize(size);
        QTRY_COMPARE(window_->size(), size.expandedTo(window_->minimumSize()));
        // Over the year box, clear of every control around it.
        auto* year = Control<QWidget>(window_.get(), "组合框EX_提现时间列表");
        QCOMPARE(box->x(), year->x());
        QVERIFY(box->geometry().bottom() < year->y());
        std::vector<QWidget*> others = {year, Control<QWidget>(window_.get(), "组合框EX_持仓账户列表"),
                                        Control<QWidget>(window_.get(), "按钮_最小化"),
                                        Control<QWidget>(window_.get(), "标签_动态提示"),
                                        Control<QWidget>(window_.get(), "工具条_大图标")};
        for (QWidget* other : others)
            QVERIFY2(!box->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
        QVERIFY(window_->rect().contains(box->geometry()));
        // The hint stands left of the page bar, below the grid.
        const QRect hint = FindHint()->geometry();
        QVERIFY(hint.right() < Control<QWidget>(window_.get(), "按钮EX_上一页")->x());
        QVERIFY(hint.top() > window_->UserGrid()->geometry().bottom());
        QVERIFY(window_->rect().contains(hint));

        window_->UserGrid()->setFocus();
        QTest::keyClick(window_->UserGrid(), Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(box->hasFocus());
        Type("13");
        const QStringList unnamed = testing_support::UnnamedControls(window_.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

  private:
    QLabel* Pages() const { return Control<QLabel>(window_.get(), "标签EX_页数"); }
    QLabel* FindHint() const { return Control<QLabel>(window_.get(), "findHint"); }

    void LoadNow() {
        window_->UserList().Reload(0);
        QTRY_VERIFY(!window_->UserList().Loading());
        QVERIFY(window_->UserGrid()->RowCount() > 0);
        QVERIFY(service_.ClearRequestCounts());
    }

    // Text typed into the find box: Latin and digits key by key, anything else as an input
    // method commits it.
    void Type(const QString& text) {
        QLineEdit* box = window_->FindBox();
        box->setFocus();
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(box, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }

    bool PageFault(int page, const std::string& kind, const std::string& arg = {}) const {
        std::string address = service_.base() + "__admin/fault?path=" + kXjdl + "&kind=" + kind +
                              "&page=" + std::to_string(page);
        if (!arg.empty()) address += "&arg=" + arg;
        return core::http::Request(address) == "OK";
    }

    std::vector<Shown> ShownRows() const {
        std::vector<Shown> rows;
        ui::Grid* grid = window_->UserGrid();
        for (int row = 1; row <= grid->RowCount(); ++row) {
            const QString note =
                grid->model()->index(row - 1, 0).data(Qt::AccessibleDescriptionRole).toString();
            const int page =
                note.isEmpty() ? window_->UserList().state().page : note.split(' ').value(1).toInt();
            rows.push_back({grid->CellText(row, 1), grid->CellText(row, mainwindow::kAccountColumn),
                            grid->CellText(row, mainwindow::kMobileColumn),
                            grid->CellText(row, mainwindow::kRemarkColumn), grid->RowKey(row), page});
        }
        return rows;
    }

    // Every page of the view as the agent pages through it by hand: pages 1 to 3, ending on 3.
    std::vector<Shown> EveryPageByHand() {
        std::vector<Shown> all;
        for (;;) {
            const std::vector<Shown> page = ShownRows();
            all.insert(all.end(), page.begin(), page.end());
            const core::ListState& state = window_->UserList().state();
            if (state.page >= state.totalPages) break;
            QTest::mouseClick(Control<QPushButton>(window_.get(), "按钮EX_下一页"), Qt::LeftButton);
            if (!QTest::qWaitFor([this] { return !window_->UserList().Loading(); })) break;
        }
        if (!service_.ClearRequestCounts()) all.clear();
        return all;
    }

    static QString PagesText(const std::set<int>& pages) {
        QStringList named;
        for (int page : pages) named << QString::number(page);
        return named.join("、");
    }

    QPoint CellCentre(int row) const {
        ui::Grid* grid = window_->UserGrid();
        return grid->visualRect(grid->model()->index(row - 1, mainwindow::kAccountColumn - 1)).center();
    }

    testing_support::LocalService service_;
    testing_support::LoggedInMainWindow window_;
};

QTEST_MAIN(UserFindTest)
#include "user_find_test.moc"
