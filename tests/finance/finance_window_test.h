#pragma once
// What the finance window tests share: the local service with demo data (on a fixed seed date
// where a test needs known days), a session logged in as one of its agents, and the agent's users.
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/http/request.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/replies.h"
#include "core/session.h"
#include "testing/accessibility.h"
#include "testing/gui_test_support.h"
#include "testing/local_service.h"
#include "testing/logged_in.h"
#include "ui/grid.h"
#include "ui/page_result.h"

namespace finance_test {

// The grids' text colours.
inline const QColor kRed(0xFF, 0, 0), kGreen(0, 0xFF, 0), kYellow(0xFF, 0xFF, 0);

// The fixed seed date of the tests that need known days; the service's "now" is its noon.
inline constexpr const char* kSeedDate = "2015-03-31";

// Noon of 31 March 2015, local time: the service's "now" on the fixed seed date.
inline core::TimePoint SeedNoon() {
    using namespace std::chrono;
    const local_seconds noon = local_days{2015y / March / 31} + 12h;
    // The local time zone's offset at that moment, from the clock's own local reading.
    const auto guess = sys_seconds{noon.time_since_epoch()};
    const local_seconds seen = core::ToLocalSeconds(guess);
    return guess - (seen - noon);
}

// The local service with demo data, on the fixed seed date where a test needs known days, and
// the demo agents' logins as a window's session.
class Service {
  public:
    bool Start(bool fixedSeedDate = false) {
        return fixedSeedDate ? service_.Start({"--seed-date", kSeedDate}) : service_.Start();
    }

    const std::string& base() const { return service_.base(); }

    // Logs in as demo agent 0 (daili001: avatar, regions, no identity) or 1 (daili002: identity
    // set, no avatar, no regions); fills the session as the login window does.
    bool LoginAs(int agent, core::Session& session) {
        const auto& login = service_.process().agents().at(static_cast<std::size_t>(agent));
        const auto name = testing_support::LogIn(service_, {login.account.c_str(), login.password.c_str()});
        if (!name) return false;
        session = core::Session{};
        session.baseAddress = base();
        session.agentName = *name;
        return true;
    }

    // A page of the logged-in agent's recommended users (records of 7 fields and more).
    core::protocol::ListReply Users(int page = 1) const {
        return core::protocol::ReadList(
            core::protocol::SendDetailed(core::protocol::RecommendedUsers(base(), page, "DESC", 2, "")), 7);
    }

    // A fault on one page ("soft/lnl/lnldl/myxx.asp"); ClearFaults takes them all away.
    bool SetFault(const std::string& path, const std::string& kind, const std::string& arg = {}) const {
        return service_.SetFault(path, kind, arg);
    }
    bool ClearFaults() const { return service_.ClearFaults(); }

    testing_support::LocalService& local() { return service_; }

  private:
    testing_support::LocalService service_;
};

// The main list as the remark window sees it: one row of `user` holding `remark`, selected in the
// session as a right-click selects it.
inline std::unique_ptr<ui::Grid> OneRowUserList(const std::string& user, const std::string& remark,
                                                core::Session& session) {
    auto list = std::make_unique<ui::Grid>(nullptr, "超级列表框EX_代理用户列表", QRect(0, 0, 900, 300));
    for (const char* title :
         {"序号", "用户账号", "状态", "所属类型", "累计佣金", "用户手机号", "注册时间", "备注"})
        list->AddColumn(title, 80);
    list->AddColumn(QString(), 0);
    list->SetRows(
        {{{"1"}, {}, {}, {}, {}, {}, {}, {QString::fromStdString(remark)}, {QString::fromStdString(user)}}});
    session.selectedUserRow = 1;
    session.selectedUser = user;
    return list;
}

// The form body of a call with each item decoded: what the service reads.
inline QString DecodedBody(const core::protocol::Call& call) {
    QStringList items;
    for (const QByteArray& item : QByteArray::fromStdString(call.body).split('&'))
        items << QString::fromUtf8(QByteArray::fromPercentEncoding(item));
    return items.join('&');
}

// A list window's pages walked by its 按钮EX_下一页 (a failure ends the walk; the caller checks
// QTest::currentTestFailed()): the page label shows 1/`pages` first, and each page as many rows as
// the service sends on it, `sent(page)` read the way the window reads it, the first row's cells
// as sent.
inline void CompareEveryPage(QWidget* window, const char* grid, int pages,
                             const std::function<ui::PageResult(int page)>& sent) {
    using testing_support::Control;
    QTRY_COMPARE(Control<QLabel>(window, "标签EX_页数")->text(), QString("1/%1").arg(pages));
    ui::Grid* shown = Control<ui::Grid>(window, grid);
    for (int page = 1; page <= pages; ++page) {
        const ui::PageResult expected = sent(page);
        QVERIFY(!expected.rows.empty());
        QTRY_COMPARE(shown->RowCount(), int(expected.rows.size()));
        QCOMPARE(Control<QLabel>(window, "标签EX_页数")->text(), QString("%1/%2").arg(page).arg(pages));
        for (int column = 0; column < int(expected.rows.front().size()); ++column)
            QCOMPARE(shown->CellText(1, column + 1), expected.rows.front()[column].text);
        if (page < pages) QTest::mouseClick(Control<QPushButton>(window, "按钮EX_下一页"), Qt::LeftButton);
    }
}

// The accessibility check of a window, as a test failure with the names.
#define FINANCE_VERIFY_NAMED(window)                                                 \
    do {                                                                             \
        const QStringList unnamed = testing_support::UnnamedControls(window);        \
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", ")))); \
    } while (false)

}  // namespace finance_test
