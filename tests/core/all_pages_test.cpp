#include "core/all_pages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/gbk.h"
#include "core/protocol/replies.h"

namespace core {
namespace {

using Outcome = AllPages::Outcome;
using Progress = std::vector<std::pair<int, int>>;

// A list page saying `pages`, with two records named for the page ("p<n>a", "p<n>b").
ListPage Listed(int page, int pages) {
    const std::string p = "p" + std::to_string(page);
    return {protocol::ReplyKind::Value, {}, pages, {{p + "a", "x"}, {p + "b", "x"}}};
}
// A page that is no list: the service's text, or nothing when the text is empty.
ListPage NoList(std::string message) {
    const auto kind = message.empty() ? protocol::ReplyKind::NoAnswer : protocol::ReplyKind::Message;
    return {kind, std::move(message), 0, {}};
}

// One scripted reading and everything it must lead to. The rows fill it by position, so a field
// added or moved here has to be followed in each row.
struct Case {
    const char* name;
    int known;                    // the page count known beforehand (0: page 1 gives it)
    std::vector<ListPage> pages;  // what pages 1, 2, ... give
    int cancelAfter;              // the cancel comes once this page is read (0: never)
    bool cancelWhileReading;      // ... or while it is read
    Outcome outcome;
    // Counted from 1, and set only in rows whose outcome is Failed; the others expect 0.
    int failedPage;
    std::string text;
    // The pages requested, in call order. A page that failed or was overtaken by a cancel is still
    // in here.
    std::vector<int> asked;
    std::vector<std::string> records;  // the first field of each record kept
    // Pairs of pages read and total pages. A page that failed, or during whose reading the cancel
    // came, adds no pair.
    Progress progress;
};

// A failed case prints as its name.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class Reading : public testing::TestWithParam<Case> {};

TEST_P(Reading, ReadsPagesInOrderUntilTheCountOrAStop) {
    const Case& c = GetParam();
    std::vector<int> asked;
    Progress progress;
    // Shared by reference with the callbacks below, so it must outlive the ReadAllPages call.
    bool cancel = false;
    PageReading reading;
    reading.pages = c.known;
    reading.read = [&](int page) {
        asked.push_back(page);
        // The flag rises before the page is handed back, so the page arrives complete but too
        // late: with cancelAfter 2 of 3 pages, progress must end at {1, 3}.
        if (c.cancelWhileReading && page == c.cancelAfter) cancel = true;
        // Page 1 is index 0. at() throws when a page past the script is asked for, so reading too
        // far fails the test instead of going unnoticed.
        return c.pages.at(static_cast<std::size_t>(page - 1));
    };
    reading.progress = [&](int read, int pages) {
        progress.emplace_back(read, pages);
        // Here the page has already been counted: with cancelAfter 2, {2, 3} is recorded first and
        // page 3 must then not be asked for. A cancelAfter of 0 never matches, as counts start at
        // 1.
        if (!c.cancelWhileReading && read == c.cancelAfter) cancel = true;
    };
    reading.cancelled = [&] { return cancel; };

    const AllPages result = ReadAllPages(reading);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.failedPage, c.failedPage);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(asked, c.asked);
    std::vector<std::string> firsts;
    for (const auto& record : result.records) firsts.push_back(record.at(0));
    EXPECT_EQ(firsts, c.records) << "all pages or nothing";
    EXPECT_EQ(progress, c.progress);
}

const std::vector<std::string> kThreePages{"p1a", "p1b", "p2a", "p2b", "p3a", "p3b"};

// A count known beforehand wins over what pages say: known 3 reads three pages though each says 1,
// and known 2 stops though they say 5. Otherwise page 1 alone decides, and its count of 0 means
// one page, reported as {1, 1}. Text instead of a list is the answer only on page 1; on page 2 it
// is a failure that drops the records of page 1.
INSTANTIATE_TEST_SUITE_P(
    Pages, Reading,
    testing::Values(
        Case{"CompleteByTheFirstPagesCount",
             0,
             {Listed(1, 3), Listed(2, 3), Listed(3, 3)},
             0,
             false,
             Outcome::Complete,
             0,
             "",
             {1, 2, 3},
             kThreePages,
             {{1, 3}, {2, 3}, {3, 3}}},
        Case{"CompleteByTheCountKnownBeforehand",
             3,
             {Listed(1, 1), Listed(2, 1), Listed(3, 1)},
             0,
             false,
             Outcome::Complete,
             0,
             "",
             {1, 2, 3},
             kThreePages,
             {{1, 3}, {2, 3}, {3, 3}}},
        Case{"KnownCountStopsBeforeWhatThePagesSay",
             2,
             {Listed(1, 5), Listed(2, 5)},
             0,
             false,
             Outcome::Complete,
             0,
             "",
             {1, 2},
             {"p1a", "p1b", "p2a", "p2b"},
             {{1, 2}, {2, 2}}},
        Case{"ALaterPagesCountDoesNotMoveIt",
             0,
             {Listed(1, 2), Listed(2, 4)},
             0,
             false,
             Outcome::Complete,
             0,
             "",
             {1, 2},
             {"p1a", "p1b", "p2a", "p2b"},
             {{1, 2}, {2, 2}}},
        Case{"AListWithoutCountIsOnePage",
             0,
             {Listed(1, 0)},
             0,
             false,
             Outcome::Complete,
             0,
             "",
             {1},
             {"p1a", "p1b"},
             {{1, 1}}},
        Case{"MessageOnPageOneIsTheAnswer",
             0,
             {NoList("暂无消费记录")},
             0,
             false,
             Outcome::Message,
             0,
             "暂无消费记录",
             {1},
             {},
             {}},
        Case{"MessageOnPageOneWithAKnownCount",
             3,
             {NoList("暂无数据"), Listed(2, 3)},
             0,
             false,
             Outcome::Message,
             0,
             "暂无数据",
             {1},
             {},
             {}},
        Case{"NothingOnPageOneFails", 0, {NoList("")}, 0, false, Outcome::Failed, 1, "", {1}, {}, {}},
        Case{"MessageOnALaterPageFails",
             0,
             {Listed(1, 3), NoList("没有更多数据了"), Listed(3, 3)},
             0,
             false,
             Outcome::Failed,
             2,
             "没有更多数据了",
             {1, 2},
             {},
             {{1, 3}}},
        Case{"NothingOnTheLastKnownPageFails",
             3,
             {Listed(1, 3), Listed(2, 3), NoList("")},
             0,
             false,
             Outcome::Failed,
             3,
             "",
             {1, 2, 3},
             {},
             {{1, 3}, {2, 3}}},
        Case{"CancelBetweenPages",
             0,
             {Listed(1, 3), Listed(2, 3), Listed(3, 3)},
             2,
             false,
             Outcome::Cancelled,
             0,
             "",
             {1, 2},
             {},
             {{1, 3}, {2, 3}}},
        Case{"CancelWhileAPageIsRead",
             3,
             {Listed(1, 3), Listed(2, 3), Listed(3, 3)},
             2,
             true,
             Outcome::Cancelled,
             0,
             "",
             {1, 2},
             {},
             {{1, 3}}},
        Case{"CancelWhileTheLastPageIsRead",
             0,
             {Listed(1, 1)},
             1,
             true,
             Outcome::Cancelled,
             0,
             "",
             {1},
             {},
             {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag is up from the outset, so the cancel must be looked at before the first read, not just
// between pages.
TEST(ReadAllPages, ACancelBeforeTheStartReadsNothing) {
    int asked = 0;
    PageReading reading;
    reading.read = [&](int page) {
        ++asked;
        return Listed(page, 1);
    };
    reading.cancelled = [] { return true; };
    EXPECT_EQ(ReadAllPages(reading).outcome, Outcome::Cancelled);
    EXPECT_EQ(asked, 0);
}

// A list reply as the pages of the list: records of at least the fields asked, the page count,
// and a reply that is no list as its text.
TEST(ListRecords, ReadsAListReplyAsAPage) {
    const std::string separator(protocol::kRecordSeparator);
    const ListPage list = ListRecords(
        http::Response{
            Utf8ToGbk("甲,1,x" + separator + "短" + separator + "乙,2,y" + separator + "{4}"), 200, {}},
        3);
    EXPECT_EQ(list.kind, protocol::ReplyKind::Value);
    EXPECT_EQ(list.totalPages, 4);
    EXPECT_EQ(list.records, (std::vector<std::vector<std::string>>{{"甲", "1", "x"}, {"乙", "2", "y"}}));

    const ListPage message = ListRecords(http::Response{Utf8ToGbk("暂无消费记录"), 200, {}}, 3);
    EXPECT_EQ(message.kind, protocol::ReplyKind::Message);
    EXPECT_EQ(message.message, "暂无消费记录");
    EXPECT_TRUE(message.records.empty());

    const ListPage lost = ListRecords(http::Response{"", 0, "Couldn't connect to server"}, 3);
    EXPECT_EQ(lost.kind, protocol::ReplyKind::NoAnswer);
    EXPECT_EQ(lost.message, "");
}

}  // namespace
}  // namespace core
