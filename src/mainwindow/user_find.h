#pragma once
// The find box of the user list: what the agent types is looked for in the account, mobile and
// remark of every user of the view the list shows (kind, region, year, order), not only of the
// page shown. The view's pages are read once in the background through the list's own query and
// row function and kept until the view changes; every keystroke matches over the kept rows on the
// user-interface thread and never waits for the service. Found users show in the grid as the
// list numbers them, each with its page; an empty box gives the page back as it was.
#include <QFutureWatcher>
#include <QLineEdit>
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "core/all_pages.h"
#include "ui/page_bar.h"
#include "ui/paged_list.h"
#include "ui/spoken_label.h"

namespace mainwindow {

// One page of the view, as it arrives from the reading.
struct FoundPage {
    int page = 0;
    std::vector<ui::GridRow> rows;
};

class UserFind : public QObject {
    Q_OBJECT
  public:
    struct Parts {
        QLineEdit* box = nullptr;
        ui::SpokenLabel* hint = nullptr;  // what the find has read and found
        ui::PagedList* list = nullptr;
        ui::PageBar* pageBar = nullptr;
    };
    UserFind(QWidget* window, Parts parts);
    ~UserFind() override;

    // The view changed or is reloaded (F5, kind, region, year, order): the kept pages go and a
    // reading on its way stops. The next find reads the view the list then shows.
    void Drop();
    // Found users show in the grid instead of the page.
    bool Finding() const { return finding_; }
    int PagesRead() const { return pagesRead_; }
    int PageCount() const { return pageCount_; }
    // The reading of the view has ended (every page, or a page that failed).
    bool ReadingEnded() const { return reading_ == Reading::Complete || reading_ == Reading::Failed; }

  private:
    enum class Reading { None, Running, Complete, Failed };
    struct User {
        ui::GridRow row;
        std::string haystack;  // account, mobile and remark, folded for finding
        int page;
    };

    void QueryChanged(const QString& text);
    void ListLoaded();
    void StartReading();
    void PagesArrived(int begin, int end);
    void ReadingFinished();
    void ShowMatches();
    void ShowPage();
    void Say();
    void LetGoOfReading();

    Parts parts_;
    std::string query_;
    bool finding_ = false;
    std::vector<ui::GridRow> shownPage_;  // the page the list showed, given back when the find ends
    std::vector<User> users_;
    int found_ = 0;
    std::vector<int> foundPages_;
    Reading reading_ = Reading::None;
    int pageCount_ = 0;
    int pagesRead_ = 0;
    int failedPage_ = 0;
    std::shared_ptr<core::AllPages> outcome_;  // written by the reading before it finishes
    // The reading on its way (a child: the window's end takes it along); null when none runs.
    QFutureWatcher<FoundPage>* watcher_ = nullptr;
};

}  // namespace mainwindow
