#pragma once
// The one paged-list pattern of every list window: a grid, its page bar, an optional sort toggle,
// the loading picture with its hint label and a one-shot timer for deferred loads, around a query
// that the window builds from its list state and a pure function that turns the reply into rows.
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <functional>
#include <string_view>

#include "core/list_state.h"
#include "core/protocol/call.h"
#include "core/protocol/replies.h"
#include "ui/grid.h"
#include "ui/loading_picture.h"
#include "ui/one_shot_timer.h"
#include "ui/page_bar.h"
#include "ui/page_result.h"
#include "ui/sort_toggle.h"

namespace ui {

// Turns a reply into what the grid shows. A pure function of the reply and the state the
// query was built from: it touches no widget, so it also runs on a worker thread (the export of
// every page).
using RowFunction =
    std::function<PageResult(const core::http::Response& reply, const core::ListState& state)>;

struct PageQuery {
    core::protocol::Call call;
    QString loadingText;                 // put in the hint label while the request runs; "" keeps it
    bool messageKeepsPageLabel = false;  // a message leaves the page label and the total alone
    RowFunction rows;
    // Only a request that failed (no answer, an error page) leaves them alone; the service's own
    // text ("暂无相关用户") means nothing to page through: "0/0". Last, so that the queries written
    // field by field in order stay as they are.
    bool failureKeepsPageLabel = false;
};

// Builds the query of a page on the user-interface thread (it may read the window's boxes).
using QueryBuilder = std::function<PageQuery(const core::ListState& state)>;

class PagedList : public QObject {
    Q_OBJECT
  public:
    // A query still unanswered after this long says so in the hint label.
    static constexpr int kStillWaitingAfterMs = 5000;
    static inline const QString kStillWaiting = QStringLiteral("服务器响应较慢，仍在等待，请稍候……");
    // A request that brought nothing back says so: an empty list with nothing in the hint would
    // read as a list without records.
    static inline const QString kNoAnswer = QString::fromUtf8(core::protocol::kNoAnswer);

    struct Parts {
        Grid* grid = nullptr;
        PageBar* pageBar = nullptr;
        LoadingPicture* picture = nullptr;
        SpokenLabel* hint = nullptr;
        SortToggle* sortToggle = nullptr;     // optional
        QPushButton* exportButton = nullptr;  // optional
        QPushButton* refresh = nullptr;       // optional
    };

    // `timerName` names the deferred-load timer (its objectName).
    PagedList(QWidget* window, core::ListState& state, Parts parts, QueryBuilder query,
              const QString& timerName = {});

    // Queries the current page now: the picture shows, the loading text goes into the hint label,
    // the grid is cleared, the request blocks (the window keeps painting), then the rows and
    // "page/total", or the message in the hint label with "0/0" (unless the query keeps the page
    // label); the picture hides. A call while a query runs is ignored.
    void Load();
    // The deferred load: the picture shows, `hint` (if given) goes into the hint label, the grid is
    // cleared and the timer is armed; its tick loads.
    void Reload(int milliseconds, const QString& hint = {});
    // Arms the timer only (a window shown again re-arms its query).
    void Arm(int milliseconds);
    // Paging and the sort toggle run `action` (a window's deferred reload) instead of loading at once.
    void SetPagingAction(std::function<void()> action) { pagingAction_ = std::move(action); }
    // True while the loading picture shows: refresh keys are ignored then.
    bool Loading() const;
    // The last load got a reply about the list (whatever it said; asking for a login is none).
    bool Answered() const { return answered_; }

    OneShotTimer& timer() { return *timer_; }
    core::ListState& state() { return state_; }
    const Parts& parts() const { return parts_; }
    // The query of any page, for reading every page (the export).
    PageQuery QueryFor(const core::ListState& state) const { return query_(state); }

  signals:
    // Rows or a message were shown.
    void loaded();

  private:
    core::ListState& state_;
    Parts parts_;
    QueryBuilder query_;
    OneShotTimer* timer_;
    std::function<void()> pagingAction_ = [this] { Load(); };
    bool querying_ = false;
    bool answered_ = false;
};

}  // namespace ui
