/*
 * Checks how ReadAllPages gathers a paged list, using a service that answers from memory.
 * FakeService makes or swaps the reply for a page and notes the page numbers asked for, and
 * Reading hooks it into the PageReading that the tests pass on. The tests then compare the outcome
 * and records with that note, which shows where the reading stopped.
 */
#include "core/all_pages.h"

#include <gtest/gtest.h>

#include <map>

#include "reply_bytes.h"

namespace finance {
namespace {

using core::AllPages;
using core::PageReading;
using core::ReadAllPages;

using finance_test::Gbk;
using finance_test::ListReply;

// A list of `pages` pages with two records each ("p<page>r<n>,x"), and replies put in its place.
struct FakeService {
    int pages = 3;
    std::map<int, std::string> replaced;
    std::vector<int> asked;

    std::string Page(int page) {
        // Noted before the lookup, so that replaced pages count as asked for too.
        asked.push_back(page);
        if (auto it = replaced.find(page); it != replaced.end()) return it->second;
        const std::string p = "p" + std::to_string(page);
        // "short" has one field where Reading asks ListRecords for two, and the expected records
        // leave it out.
        return ListReply({p + "r1,x", "short", p + "r2,x"}, pages).body;
    }
    PageReading Reading() {
        PageReading reading;
        // The callback keeps a pointer to this object, so the service must outlive the reading and
        // stay where it is.
        reading.read = [this](int page) {
            return core::ListRecords(core::http::Response{Page(page), 200, {}}, 2);
        };
        return reading;
    }
};

std::vector<std::string> FirstFields(const AllPages& result) {
    std::vector<std::string> firsts;
    for (const auto& record : result.records) firsts.push_back(record.at(0));
    return firsts;
}

TEST(ReadAllPages, EveryPageInOrderWithProgress) {
    FakeService service;
    std::vector<std::pair<int, int>> progress;
    PageReading reading = service.Reading();
    reading.progress = [&](int read, int pages) { progress.emplace_back(read, pages); };
    const AllPages result = ReadAllPages(reading);
    EXPECT_EQ(result.outcome, AllPages::Outcome::Complete);
    EXPECT_EQ(result.pages, 3);
    EXPECT_EQ(FirstFields(result),
              (std::vector<std::string>{"p1r1", "p1r2", "p2r1", "p2r2", "p3r1", "p3r2"}));
    // Progress comes after each page, with the total already known from the first.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(service.asked, (std::vector<int>{1, 2, 3}));
}

struct StopCase {
    const char* name;
    int page;
    std::string reply;
    AllPages::Outcome outcome;
    // 0 where no page failed: a text in place of page 1 is a Message, while a text in place of a
    // later page is a failure of that page.
    int failedPage;
    std::string text;
};

class StopCases : public testing::TestWithParam<StopCase> {};

TEST_P(StopCases, APageThatIsNoListStopsTheReading) {
    FakeService service;
    service.replaced[GetParam().page] = Gbk(GetParam().reply);
    const AllPages result = ReadAllPages(service.Reading());
    EXPECT_EQ(result.outcome, GetParam().outcome);
    EXPECT_EQ(result.failedPage, GetParam().failedPage);
    EXPECT_EQ(result.text, GetParam().text);
    // Records of earlier pages are dropped as well: when page 3 is refused, the four records from
    // pages 1 and 2 do not come back.
    EXPECT_TRUE(result.records.empty()) << "no half sums";
    EXPECT_EQ(service.asked.back(), GetParam().page) << "nothing read after it";
}

INSTANTIATE_TEST_SUITE_P(Replies, StopCases,
                         testing::Values(StopCase{"NoRecordsInTheRange", 1, "暂无消费记录",
                                                  AllPages::Outcome::Message, 0, "暂无消费记录"},
                                         StopCase{"FirstPageFailed", 1, "", AllPages::Outcome::Failed, 1, ""},
                                         StopCase{"LaterPageFailed", 2, "", AllPages::Outcome::Failed, 2, ""},
                                         StopCase{"LaterPageRefused", 3, "没有更多数据了",
                                                  AllPages::Outcome::Failed, 3, "没有更多数据了"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadAllPages, CancelledBetweenPages) {
    FakeService service;
    PageReading reading = service.Reading();
    bool cancel = false;
    // The flag is set once page 2 has been reported, so page 3 must not be asked for.
    reading.progress = [&](int read, int) { cancel = read == 2; };
    reading.cancelled = [&] { return cancel; };
    const AllPages result = ReadAllPages(reading);
    EXPECT_EQ(result.outcome, AllPages::Outcome::Cancelled);
    EXPECT_EQ(service.asked, (std::vector<int>{1, 2}));
}

TEST(ReadAllPages, AListWithoutPageCountIsOnePage) {
    FakeService service;
    // One record and its separator, with no page count after it.
    service.replaced[1] = Gbk("a,b" + std::string(core::protocol::kRecordSeparator));
    const AllPages result = ReadAllPages(service.Reading());
    EXPECT_EQ(result.outcome, AllPages::Outcome::Complete);
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(FirstFields(result), (std::vector<std::string>{"a"}));
    EXPECT_EQ(service.asked, (std::vector<int>{1}));
}

}  // namespace
}  // namespace finance
