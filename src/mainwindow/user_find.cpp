#include "mainwindow/user_find.h"

#include <QKeyEvent>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include "core/find_text.h"
#include "mainwindow/user_list_rows.h"
#include "ui/every_page.h"

namespace mainwindow {
namespace {

// The pages named in the hint; a longer list ends in "等 N 页".
constexpr int kPagesNamed = 8;

std::string CellText(const ui::GridRow& row, int column) {
    const auto at = static_cast<std::size_t>(column - 1);
    return at < row.size() ? row[at].text.toStdString() : std::string();
}

std::string Haystack(const ui::GridRow& row) {
    const std::string account = CellText(row, kAccountColumn);
    const std::string mobile = CellText(row, kMobileColumn);
    const std::string remark = CellText(row, kRemarkColumn);
    return core::FindHaystack({account, mobile, remark});
}

QString PageNote(int page) {
    return QStringLiteral("第 %1 页").arg(page);
}

// "第 1、3、12 页", or the first pages and "等 N 页".
QString PagesText(const std::vector<int>& pages) {
    QStringList named;
    for (std::size_t i = 0; i < pages.size() && i < kPagesNamed; ++i) named << QString::number(pages[i]);
    QString text = QStringLiteral("第 %1 页").arg(named.join(QStringLiteral("、")));
    if (pages.size() > kPagesNamed) text += QStringLiteral("等 %1 页").arg(pages.size());
    return text;
}

void ReadView(QPromise<FoundPage>& promise, const std::vector<ui::PageToRead>& pages,
              const std::shared_ptr<core::AllPages>& outcome) {
    ui::EveryPageReading reading;
    reading.take = [&promise](int page, ui::PageResult& result) {
        promise.addResult(FoundPage{page, std::move(result.rows)});
        return std::vector<std::vector<std::string>>{};  // the rows went to the window
    };
    reading.cancelled = [&promise] { return promise.isCanceled(); };
    *outcome = ui::ReadEveryPage(pages, reading);
}

// Escape in the box ends the find, as an emptied box does.
class EscapeClears : public QObject {
  public:
    explicit EscapeClears(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            !box_->text().isEmpty()) {
            box_->clear();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QLineEdit* box_;
};

}  // namespace

UserFind::UserFind(QWidget* window, Parts parts) : QObject(window), parts_(parts) {
    new EscapeClears(parts_.box);
    parts_.hint->hide();
    connect(parts_.box, &QLineEdit::textChanged, this, &UserFind::QueryChanged);
    connect(parts_.list, &ui::PagedList::loaded, this, &UserFind::ListLoaded);
    // A cell changed in place (a remark saved from the row menu): the kept copies of that user
    // follow, so the next keystroke and the page given back show it too.
    ui::Grid* grid = parts_.list->parts().grid;
    connect(grid->model(), &QAbstractItemModel::dataChanged, this,
            [this, grid](const QModelIndex& from, const QModelIndex& to) {
                for (int r = from.row(); r <= to.row(); ++r) {
                    const ui::GridRow& changed = grid->Rows()[static_cast<std::size_t>(r)];
                    if (changed.key.isEmpty() || changed.key == QStringLiteral("-")) continue;
                    for (User& user : users_) {
                        if (user.row.key != changed.key) continue;
                        static_cast<std::vector<ui::GridCell>&>(user.row) = changed;
                        user.haystack = Haystack(user.row);
                    }
                    for (ui::GridRow& row : shownPage_)
                        if (row.key == changed.key) static_cast<std::vector<ui::GridCell>&>(row) = changed;
                }
            });
}

UserFind::~UserFind() {
    if (watcher_) watcher_->cancel();
}

void UserFind::LetGoOfReading() {
    if (!watcher_) return;
    watcher_->disconnect(this);
    watcher_->cancel();
    // Possibly from its own signal: deleted once that has returned.
    watcher_->deleteLater();
    watcher_ = nullptr;
}

void UserFind::Drop() {
    LetGoOfReading();
    users_.clear();
    reading_ = Reading::None;
    pageCount_ = pagesRead_ = failedPage_ = 0;
    if (finding_) Say();
}

void UserFind::QueryChanged(const QString& text) {
    query_ = core::FindQuery(text.toStdString());
    const bool loading = parts_.list->Loading();
    if (query_.empty()) {
        if (!finding_) return;
        finding_ = false;
        parts_.hint->hide();
        parts_.pageBar->previous()->setEnabled(true);
        parts_.pageBar->next()->setEnabled(true);
        if (!loading) ShowPage();
        return;
    }
    if (!finding_) {
        finding_ = true;
        // The page stays where it is while found users show.
        parts_.pageBar->previous()->setEnabled(false);
        parts_.pageBar->next()->setEnabled(false);
        parts_.hint->show();
        if (!loading) shownPage_ = parts_.list->parts().grid->Rows();
    }
    // While the list loads, its end starts the reading (ListLoaded).
    if (loading) {
        Say();
        return;
    }
    if (reading_ == Reading::None) StartReading();
    ShowMatches();
}

void UserFind::ListLoaded() {
    if (!finding_) return;
    shownPage_ = parts_.list->parts().grid->Rows();
    if (reading_ == Reading::None) StartReading();
    ShowMatches();
}

void UserFind::StartReading() {
    pagesRead_ = failedPage_ = 0;
    pageCount_ = std::max(parts_.list->state().totalPages, 0);
    if (pageCount_ == 0) {
        // The view has no records (the list shows the service's message).
        reading_ = Reading::Complete;
        return;
    }
    reading_ = Reading::Running;
    outcome_ = std::make_shared<core::AllPages>();
    watcher_ = new QFutureWatcher<FoundPage>(this);
    connect(watcher_, &QFutureWatcher<FoundPage>::resultsReadyAt, this, &UserFind::PagesArrived);
    connect(watcher_, &QFutureWatcher<FoundPage>::finished, this, &UserFind::ReadingFinished);
    watcher_->setFuture(QtConcurrent::run(ReadView, ui::EveryPage(*parts_.list), outcome_));
}

void UserFind::PagesArrived(int begin, int end) {
    bool matched = false;
    for (int i = begin; i < end; ++i) {
        FoundPage page = watcher_->resultAt(i);
        for (ui::GridRow& row : page.rows) {
            row.note = PageNote(page.page);
            std::string haystack = Haystack(row);
            matched = matched || core::FindMatches(haystack, query_);
            users_.push_back({std::move(row), std::move(haystack), page.page});
        }
        ++pagesRead_;
    }
    if (!finding_ || parts_.list->Loading()) return;
    // A page without new matches leaves the grid (and the agent's place in it) alone.
    if (matched)
        ShowMatches();
    else
        Say();
}

void UserFind::ReadingFinished() {
    const core::AllPages& outcome = *outcome_;
    if (outcome.outcome == core::AllPages::Outcome::Cancelled) return;
    if (outcome.outcome == core::AllPages::Outcome::Complete) {
        reading_ = Reading::Complete;
    } else {
        // A message instead of a later page, or no answer: that page failed; the pages before it stay.
        reading_ = Reading::Failed;
        failedPage_ = std::max(outcome.failedPage, 1);
    }
    LetGoOfReading();
    if (finding_) Say();
}

void UserFind::ShowMatches() {
    std::vector<ui::GridRow> rows;
    foundPages_.clear();
    for (const User& user : users_) {
        if (!core::FindMatches(user.haystack, query_)) continue;
        rows.push_back(user.row);
        if (foundPages_.empty() || foundPages_.back() != user.page) foundPages_.push_back(user.page);
    }
    found_ = static_cast<int>(rows.size());
    parts_.list->parts().grid->SetRows(std::move(rows));
    Say();
}

void UserFind::ShowPage() {
    parts_.list->parts().grid->SetRows(shownPage_);
}

void UserFind::Say() {
    QString text;
    const QString foundText =
        found_ > 0 ? QStringLiteral("找到 %1 个用户（%2）").arg(found_).arg(PagesText(foundPages_))
                   : QStringLiteral("没有找到匹配的用户");
    switch (reading_) {
        case Reading::None:
            text = QStringLiteral("正在查找，等待列表载入");
            break;
        case Reading::Running:
            text = QStringLiteral("正在查找，已读 %1/%2 页，").arg(pagesRead_).arg(pageCount_) +
                   (found_ > 0 ? QStringLiteral("已") + foundText : QStringLiteral("暂未找到"));
            break;
        case Reading::Complete:
            text = foundText + QStringLiteral("，共查 %1 页").arg(pageCount_);
            break;
        case Reading::Failed:
            text = QStringLiteral("第 %1 页读取失败，已读 %2/%3 页，")
                       .arg(failedPage_)
                       .arg(pagesRead_)
                       .arg(pageCount_) +
                   foundText + QStringLiteral("；按 F5 重新读取");
            break;
    }
    parts_.hint->setText(text);
}

}  // namespace mainwindow
