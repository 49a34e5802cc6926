#pragma once
// Every window the agent opens from the main window, opened as he opens it, once, with its lists
// loaded: the desktop tests go over them all.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "export/export_progress_window.h"
#include "export/list_export.h"
#include "finance/overall_consumption_window.h"
#include "messaging/message_list_window.h"
#include "messaging/message_view_window.h"
#include "messaging/messenger.h"
#include "payment/input_box_window.h"
#include "payment/sms_packages.h"
#include "program_windows.h"
#include "promotion/promotion_link_window.h"
#include "promotion/qr_picture.h"
#include "testing/gui_test_support.h"
#include "testing/popups.h"
#include "testing/program_window_list.h"
#include "ui/file_dialog.h"
#include "ui/grid.h"
#include "ui/icon_menu.h"
#include "ui/loading_picture.h"
#include "ui/message_box_window.h"
#include "ui/system_message_box.h"
#include "ui/text.h"

namespace desktop_testing {

using testing_support::Control;

// Every window the sweeps measure (testing/program_window_list.h), with the number of texts each
// shows at least: the tests that go over every window take their rows from here.
inline QList<QPair<const char*, int>> EveryWindow() {
    QList<QPair<const char*, int>> windows;
    for (const testing_support::ProgramWindow& window : testing_support::SweptWindows())
        windows.append({window.name, window.texts});
    return windows;
}

class OpenedWindows {
    // A window the agent opens from the main window, opened as he opens it (toolbar items, the
    // user list's menu and double-click, the buttons of the windows opened so), once, with its
    // lists loaded from the service. Null when it did not open or its lists did not come.
  public:
    explicit OpenedWindows(ProgramWindows& windows) : windows_(windows) {}

    // Any window of EveryWindow: the login and main windows as they stand, the others opened.
    QWidget* AnyWindow(const QString& name) {
        if (name == "login") return windows_.login();
        if (name == "main") return windows_.main();
        return OtherWindow(name);
    }

    QWidget* OtherWindow(const QString& name) {
        if (QWidget* open = others_.value(name)) return open;
        QWidget* window = Opened(name);
        if (!window || !QTest::qWaitForWindowExposed(window)) return nullptr;
        others_.insert(name, window);
        return window;
    }

  private:
    QWidget* Opened(const QString& name) {
        mainwindow::MainWindow* main = windows_.main();
        const testing_support::ProgramWindow* row = testing_support::FindProgramWindow(name);
        if (!row) return nullptr;
        if (row->opening != testing_support::Opening::Own && !row->ownWay) return OpenedAsListed(*row);
        if (name == "income chart") {
            auto* income = qobject_cast<finance::OverallConsumptionWindow*>(OtherWindow("income"));
            if (!income) return nullptr;
            if (income->Chart()->isHidden()) Click(income, "按钮EX_收益一览");
            const bool drawn = QTest::qWaitFor(
                [income] { return income->Chart()->isVisible() && !income->Chart()->Reading(); }, 15000);
            return drawn ? income : nullptr;
        }
        if (name == "messages") {
            // What the message centre opens while nothing is unread.
            auto* messenger = main->findChild<messaging::Messenger*>();
            QWidget* list = messenger ? messenger->OpenList() : nullptr;
            auto* grid = list ? Control<ui::Grid>(list, "超级列表框EX_权限列表") : nullptr;
            return grid && QTest::qWaitFor([grid] { return grid->RowCount() > 0; }, 15000) ? list : nullptr;
        }
        if (name == "message view") {
            QWidget* list = OtherWindow("messages");
            auto* grid = list ? Control<ui::Grid>(list, "超级列表框EX_权限列表") : nullptr;
            if (!grid) return nullptr;
            const QRect row = grid->visualRect(grid->model()->index(0, 1));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
            return main->findChild<messaging::MessageViewWindow*>();
        }
        if (name == "chat") return windows_.OpenServiceChat();
        if (name == "password prompt") {
            // Over the payment window, with the prompt it gives for paying from the balance (its
            // own path there ends in the browser's payment page when no password is asked).
            QWidget* payment = OtherWindow("payment");
            if (!payment) return nullptr;
            promptValues_.prompt = "使用余额支付请输入登录密码";
            auto* prompt = new payment::InputBoxWindow(payment, promptValues_);
            prompt->Open();
            return prompt;
        }
        if (name == "promotion") {
            auto* promotion =
                ToolbarOpens<promotion::PromotionLinkWindow>(testing_support::EntryItem("promotion"));
            const bool drawn = QTest::qWaitFor([] { return !promotion::QrPictureInProgress(); }, 15000);
            return promotion && drawn ? promotion : nullptr;
        }
        if (name == "export progress") {
            // The user list read page by page, slowly, so that the progress stays up to be measured;
            // the measuring row cancels it.
            if (!windows_.service().SetFault("soft/lnl/lnldl/xjdl.asp", "delay", "2000")) return nullptr;
            ui::ScriptedSystemMessages boxes;
            boxes.Choose(1);  // every page
            ui::ScriptedFileDialogs dialogs;
            dialogs.Answer(exportFolder_.filePath("全部.xlsx"));
            main->ExportButton()->click();
            auto* progress = main->findChild<exporting::ExportProgressWindow*>();
            auto* label = progress ? Control<QLabel>(progress, "标签_导出进度") : nullptr;
            const bool counting =
                label && QTest::qWaitFor([label] { return label->text().startsWith("已读取"); }, 15000);
            return counting ? progress : nullptr;
        }
        if (name == "trial question") {
            // The products window's trial item asks before it acts, in the client's own box.
            auto* products = OtherWindow("products");
            auto* menu = products ? Control<ui::IconMenu>(products, "菜单_开通体验") : nullptr;
            if (!menu || menu->actions().isEmpty()) return nullptr;
            menu->actions().first()->trigger();
            return ui::MessageBoxWindow::Instance();
        }
        if (name == "long notice") {
            return ui::MessageBoxWindow::Show(main->session(), main, QStringLiteral("提示"),
                                              ui::FromUtf8(payment::kSmsTopUpReplyLost));
        }
        return nullptr;
    }

  public:
    // Puts a window measured away again where it would stand in the way of the next: a modal
    // window (it would take the input of the others), the client's box (reused by the next
    // notice) and the export (cancelled, its slow pages ended).
    void PutAway(const QString& name) {
        // Guarded: the export's progress window deletes itself when its run ends.
        QPointer<QWidget> window = others_.value(name);
        if (!window) return;
        if (name == "export progress") {
            Click(window, "按钮_取消导出");
            QTRY_VERIFY_WITH_TIMEOUT(!exporting::ExportRunning(), 15000);
            QVERIFY(windows_.service().ClearFaults());
        } else if (window->isModal() || qobject_cast<ui::MessageBoxWindow*>(window)) {
            window->close();
        } else {
            return;
        }
        QTRY_VERIFY(!window || !window->isVisible());
        others_.remove(name);
    }

    static void Click(QWidget* window, const char* button) {
        if (auto* control = Control<QAbstractButton>(window, QString::fromUtf8(button))) control->click();
    }

  private:
    // A window opened the ordinary way of its row: its entry or the button of the window it is
    // opened from, then what it shows waited for.
    QWidget* OpenedAsListed(const testing_support::ProgramWindow& row) {
        using testing_support::Opening;
        QWidget* owner = windows_.main();
        switch (row.opening) {
            case Opening::Toolbar:
                Click(owner, QStringLiteral("按钮_工具条_%1").arg(row.item).toUtf8().constData());
                break;
            case Opening::UserMenu:
                if (!PickFromUserMenu(row.item)) return nullptr;
                break;
            case Opening::MainButton:
                Click(owner, row.button);
                break;
            case Opening::Button:
                owner = OtherWindow(QString::fromUtf8(row.from));
                if (!owner) return nullptr;
                Click(owner, row.button);
                break;
            case Opening::AtStart:
            case Opening::Own:
                return nullptr;
        }
        QWidget* window = Visible(owner, row.className);
        return window && IsReady(window, row) ? window : nullptr;
    }
    static bool IsReady(QWidget* window, const testing_support::ProgramWindow& row) {
        using testing_support::Ready;
        const auto loaded = [window] {
            auto* list = window->findChild<ui::PagedList*>();
            return list &&
                   QTest::qWaitFor([list] { return !list->Loading() && list->timer().period() == 0; }, 15000);
        };
        const auto pictureGone = [window] {
            auto* loading = Control<ui::LoadingPicture>(window, "图片框EX_代理加载");
            return loading && QTest::qWaitFor([loading] { return loading->isHidden(); }, 15000);
        };
        switch (row.ready) {
            case Ready::Shown:
                return true;
            case Ready::ListLoaded:
                return loaded();
            case Ready::PictureGone:
                return pictureGone();
            case Ready::PictureAndList:
                return pictureGone() && loaded();
            case Ready::ItemsListed:
                return ItemsListed(window, row.itemsBox);
        }
        return false;
    }
    // The visible window of the class under `owner`, once it shows.
    static QWidget* Visible(QWidget* owner, const char* className) {
        const auto found = [owner, className]() -> QWidget* {
            for (QWidget* window : owner->findChildren<QWidget*>())
                if (window->isWindow() && window->inherits(className) && window->isVisible()) return window;
            return nullptr;
        };
        return QTest::qWaitFor([&] { return found() != nullptr; }, 5000) ? found() : nullptr;
    }
    template <typename Window>
    Window* Visible(QWidget* owner) const {
        const auto found = [owner] {
            auto* window = owner->findChild<Window*>();
            return window && window->isVisible() ? window : nullptr;
        };
        return QTest::qWaitFor([&] { return found() != nullptr; }, 5000) ? found() : nullptr;
    }
    template <typename Window>
    Window* ToolbarOpens(int item) {
        Click(windows_.main(), QStringLiteral("按钮_工具条_%1").arg(item).toUtf8().constData());
        return Visible<Window>(windows_.main());
    }
    // The item of the user list's menu, for the first user.
    bool PickFromUserMenu(int item) {
        ui::Grid* users = windows_.main()->UserGrid();
        const QRect row = users->visualRect(users->model()->index(0, 1));
        QTest::mouseClick(users->viewport(), Qt::RightButton, {}, row.center());
        auto* menu = Control<QMenu>(windows_.main(), "菜单_代理用户");
        if (!menu || !QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000)) return false;
        menu->actions()[item - 1]->trigger();
        menu->hide();
        return true;
    }
    // A list box fills its items when it first opens, once its list is in.
    static bool ItemsListed(QWidget* window, const char* box) {
        auto* combo = Control<QComboBox>(window, QString::fromUtf8(box));
        return combo && QTest::qWaitFor(
                            [combo] {
                                combo->showPopup();
                                testing_support::SettlePopup(combo->view()->window());
                                combo->hidePopup();
                                return combo->count() > 0;
                            },
                            15000);
    }

    ProgramWindows& windows_;
    QMap<QString, QPointer<QWidget>> others_;
    QTemporaryDir exportFolder_;
    payment::InputBoxValues promptValues_;
};

}  // namespace desktop_testing
