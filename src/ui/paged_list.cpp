#include "ui/paged_list.h"

#include <QPointer>
#include <QTimer>

#include "core/protocol/session_renewal.h"
#include "ui/blocking.h"

namespace ui {

PagedList::PagedList(QWidget* window, core::ListState& state, Parts parts, QueryBuilder query,
                     const QString& timerName)
    : QObject(window),
      state_(state),
      parts_(parts),
      query_(std::move(query)),
      timer_(new OneShotTimer(this, timerName, [this] { Load(); })) {
    // pagingAction_ is looked up at each signal, so an action set after construction takes effect.
    connect(parts_.pageBar, &PageBar::pageChanged, this, [this] { pagingAction_(); });
    if (parts_.sortToggle) {
        parts_.sortToggle->Bind(state_);
        connect(parts_.sortToggle, &SortToggle::flipped, this, [this] { pagingAction_(); });
    }
}

void PagedList::Load() {
    if (querying_) return;
    querying_ = true;
    const PageQuery query = query_(state_);
    parts_.picture->Start();
    if (!query.loadingText.isEmpty()) parts_.hint->setText(query.loadingText);
    parts_.grid->ClearRows();

    // A slow service is not a frozen window: after a while the agent is told it is still waiting.
    QTimer stillWaiting;
    stillWaiting.setSingleShot(true);
    connect(&stillWaiting, &QTimer::timeout, parts_.hint, [this] { parts_.hint->setText(kStillWaiting); });
    stillWaiting.start(kStillWaitingAfterMs);

    QPointer<PagedList> alive(this);
    const ReplyFor window(parts_.grid);
    const core::http::Response reply = SendBlocking(query.call);
    if (!alive) return;
    stillWaiting.stop();
    if (window.Dropped()) {
        // Closed meanwhile: the late reply changes nothing, the window shows its list again when
        // it is shown.
        parts_.picture->Stop();
        querying_ = false;
        return;
    }

    // A reply asking for a login says nothing about the list.
    answered_ = reply.answered() && !core::protocol::SaysLoginFirst(reply);
    PageResult result = query.rows(reply, state_);
    if (result.kind == core::protocol::ReplyKind::NoAnswer) result.message = kNoAnswer;
    if (result.kind == core::protocol::ReplyKind::Value) {
        state_.totalPages = result.totalPages;
        parts_.grid->SetRows(std::move(result.rows));
        parts_.pageBar->ShowPages();
        parts_.hint->clear();
    } else {
        parts_.hint->setText(result.message);
        const bool failed = !reply.answered() || reply.status >= 400;
        if (!query.messageKeepsPageLabel && !(query.failureKeepsPageLabel && failed)) {
            // No records: nothing to page through until a list comes back.
            state_.totalPages = 0;
            parts_.pageBar->SetLabel(QString::fromStdString(state_.PageLabel(false)));
        }
    }
    parts_.picture->Stop();
    querying_ = false;
    emit loaded();
}

void PagedList::Reload(int milliseconds, const QString& hint) {
    parts_.picture->Start();
    if (!hint.isEmpty()) parts_.hint->setText(hint);
    parts_.grid->ClearRows();
    timer_->Arm(milliseconds);
}

void PagedList::Arm(int milliseconds) {
    timer_->Arm(milliseconds);
}

bool PagedList::Loading() const {
    return !parts_.picture->isHidden();
}

}  // namespace ui
