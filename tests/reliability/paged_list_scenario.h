#pragma once
// The table's scenario for a window built on the one paged-list pattern: the action is the list's
// deferred load; a fault must leave no row of the page before, and the hint label shows the reply
// (or, for a request that brought nothing back, that no answer came).
#include <QLabel>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "fault_table.h"
#include "ui/paged_list.h"

namespace reliability {

inline constexpr int kRequestTimeoutMs = 20000;

// The text a window shows for a reply of each failing outcome.
inline void CheckShownReply(const QString& shown, Outcome outcome) {
    switch (outcome) {
        case Outcome::NoReply:
        case Outcome::ReplyLost:
            // Nothing came back: the agent is told so, never shown an empty text.
            QVERIFY2(shown.startsWith("没有收到服务器的应答"), qPrintable(shown));
            return;
        case Outcome::ErrorPage:
            QVERIFY2(IsErrorPageText(shown), qPrintable(shown));
            return;
        case Outcome::Garbled:
            QVERIFY2(IsGarbledText(shown), qPrintable(shown));
            return;
        case Outcome::Answered:
            break;
    }
    QFAIL("not a failing outcome");
}

class PagedListScenario : public Scenario {
  public:
    struct Design {
        std::vector<std::string> pages;
        int textColumn = 2;                  // a column showing the first field of a record
        bool keepsPageLabel = false;         // a reply that is no list leaves the page label alone
        bool showsMessage = true;            // ... and is shown in the hint label (no answer always is)
        int numberColumn = kNoNumberColumn;  // the column numbering the rows (序号), if the list has one
    };
    static constexpr int kNoNumberColumn = 0;
    // `open` opens the window as the agent does and returns its list; `pointAt` sends the window's
    // requests to another address.
    PagedListScenario(Design design, std::function<ui::PagedList*()> open,
                      std::function<void(const std::string&)> pointAt)
        : design_(std::move(design)), open_(std::move(open)), pointAt_(std::move(pointAt)) {}

    std::vector<std::string> Pages() const override { return design_.pages; }
    void Open() override {
        list_ = open_();
        QVERIFY(list_);
        list_->timer().Stop();
        list_->Load();
        CheckAnswered();
        shownPages_ = PageLabel();
    }
    // The deferred load as a refresh arms it, run to its end.
    void Act() override {
        list_->Reload(0);
        QTRY_VERIFY_WITH_TIMEOUT(!list_->Loading(), kRequestTimeoutMs);
    }
    void CheckFailed(Outcome outcome) override {
        const ui::Grid* grid = list_->parts().grid;
        if (outcome == Outcome::Garbled) {
            // A list with bytes that are no text before it: the records show as they came.
            QVERIFY(grid->RowCount() > 0);
            QVERIFY2(IsGarbledText(grid->CellText(1, design_.textColumn)),
                     qPrintable(grid->CellText(1, design_.textColumn)));
            return;
        }
        QCOMPARE(grid->RowCount(), 0);
        if (design_.showsMessage || outcome == Outcome::NoReply || outcome == Outcome::ReplyLost)
            CheckShownReply(Hint(), outcome);
        else
            QCOMPARE(Hint(), QString());
        QCOMPARE(PageLabel(), design_.keepsPageLabel ? shownPages_ : QString("0/0"));
    }
    void CheckAnswered() override {
        const ui::Grid* grid = list_->parts().grid;
        QVERIFY(grid->RowCount() > 0);
        QVERIFY2(!IsGarbledText(grid->CellText(1, design_.textColumn)),
                 qPrintable(grid->CellText(1, design_.textColumn)));
        // The first page's first row is number 1.
        if (design_.numberColumn != kNoNumberColumn)
            QCOMPARE(grid->CellText(1, design_.numberColumn), QString("1"));
        QCOMPARE(Hint(), QString());
        QVERIFY2(PageLabel().startsWith("1/") && PageLabel() != "1/0", qPrintable(PageLabel()));
    }
    void PointAt(const std::string& base) override { pointAt_(base); }

  private:
    QString Hint() const { return list_->parts().hint->text(); }
    QString PageLabel() const { return list_->parts().pageBar->label()->text(); }

    Design design_;
    std::function<ui::PagedList*()> open_;
    std::function<void(const std::string&)> pointAt_;
    ui::PagedList* list_ = nullptr;
    QString shownPages_;
};

}  // namespace reliability
