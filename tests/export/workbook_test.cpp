// The workbook writer, read back by openpyxl: text cells with "@", the title rows, the file-name
// rules, and that a failure or a cancel leaves no file.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>

#include <csignal>
#endif
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "export/export_titles.h"
#include "export/workbook.h"
#include "platform/files.h"
#include "temp_folder.h"
#include "workbook_reader.h"

namespace {

namespace fs = std::filesystem;
using core::testing_support::TempFolder;
using export_testing::ReadWorkbook;
using exporting::Outcome;
using exporting::Table;
using exporting::WriteWorkbook;

// Letter of a zero-based column: 0 is "A", 7 is "H". It holds up to 25, "Z".
std::string Column(std::size_t c) {
    return std::string(1, char('A' + c));
}

// Names directly inside the folder, as UTF-8 and without descending. A set makes comparisons
// independent of the order in which the directory is listed.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(platform::Utf8FromPath(entry.path().filename()));
    return names;
}

// Read as binary so that bytes compare unchanged. A file that cannot be opened gives an empty
// string as well.
std::string Contents(const std::string& path) {
    std::ifstream in(platform::PathFromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(platform::PathFromUtf8(path), std::ios::binary) << bytes;
}

// Every title list, with one row, gives row 1 of titles and row 2 of the row, all text with "@".
struct TitleCase {
    const char* list;
    // Held by pointer, so the list must outlive the registered cases.
    const std::vector<std::string>* titles;
    // Titles plus one row: eight titles span A to H, hence "A1:H2".
    const char* range;
};

// GoogleTest finds this by argument-dependent lookup and prints the list's name instead of the
// struct's raw bytes.
void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.list;
}

class TitleRowTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleRowTest, OneRowListFillsRowTwoUnderTheTitles) {
    const TitleCase& c = GetParam();
    TempFolder folder;
    Table table{*c.titles, {}};
    std::vector<std::string> row;
    // Values run "01", "02" and so on, up to "010" for a tenth column. The leading zero would be
    // lost if a cell were stored as a number.
    for (std::size_t i = 0; i < c.titles->size(); ++i) row.push_back("0" + std::to_string(i + 1));
    table.rows.push_back(row);

    const Outcome outcome = WriteWorkbook(folder / "list.xlsx", table);
    ASSERT_TRUE(outcome.written()) << outcome.reason;
    EXPECT_EQ(outcome.path, folder / "list.xlsx");
    std::string error;
    const auto book = ReadWorkbook(outcome.path, &error);
    ASSERT_TRUE(book) << error;
    EXPECT_EQ(book->sheets, 1);
    EXPECT_EQ(book->dimensions, c.range);
    // The exact count shows that the writer adds no cells beyond the title row and the one data
    // row.
    EXPECT_EQ(book->cells.size(), 2 * c.titles->size());
    for (std::size_t i = 0; i < c.titles->size(); ++i) {
        // Checks both rows of a column in one pass: for i = 0, A1 must hold the first title and A2
        // must hold "01".
        for (const auto& [sheetRow, expected] : {std::pair{1, (*c.titles)[i]}, std::pair{2, row[i]}}) {
            const std::string at = Column(i) + std::to_string(sheetRow);
            const auto* cell = book->Find(at);
            ASSERT_NE(cell, nullptr) << at;
            EXPECT_EQ(cell->type, "s") << at;
            EXPECT_EQ(cell->format, "@") << at;
            EXPECT_EQ(cell->value, expected) << at;
        }
    }
}

// The list names become suffixes of the test names, so they must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Lists, TitleRowTest,
                         ::testing::Values(TitleCase{"users", &exporting::kUserListTitles, "A1:H2"},
                                           TitleCase{"consumption", &exporting::kConsumptionTitles, "A1:J2"},
                                           TitleCase{"withdrawals", &exporting::kWithdrawalTitles, "A1:F2"}),
                         [](const auto& info) { return std::string(info.param.list); });

// The counts agree with the last columns H, J and F of the ranges above; a title added to a list
// has to be changed in both places.
TEST(WorkbookTest, TitleCountsOfTheFourLists) {
    EXPECT_EQ(exporting::kUserListTitles.size(), 8u);
    EXPECT_EQ(exporting::kConsumptionTitles.size(), 10u);
    EXPECT_EQ(exporting::kWithdrawalTitles.size(), 6u);
}

// Texts that a spreadsheet would read as numbers, dates, formulas or booleans stay the grid's text.
TEST(WorkbookTest, EveryCellKeepsTheGridsCharacters) {
    // Text put in, then text expected back. The two differ in the last pair alone: each of its
    // four bytes that are not valid UTF-8 comes back as U+FFFD, the bytes EF BF BD.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"007", "007"},
        {"13800000000", "13800000000"},
        {"0012.50", "0012.50"},
        {"-30.5", "-30.5"},
        {"1e5", "1e5"},
        {"2015-03-01 08:00:00", "2015-03-01 08:00:00"},
        {"=SUM(A1:A2)", "=SUM(A1:A2)"},
        {"TRUE", "TRUE"},
        {"80.00元", "80.00元"},
        {"冻结", "冻结"},
        {"张三丰（体验用户）", "张三丰（体验用户）"},
        {"a\tb", "a\tb"},
        {"line\nnext", "line\nnext"},
        {" 前后空格 ", " 前后空格 "},
        {"bad\xFF\xFEgbk\xB6\xB3", "bad\xEF\xBF\xBD\xEF\xBF\xBDgbk\xEF\xBF\xBD\xEF\xBF\xBD"},  // raw bytes
    };
    TempFolder folder;
    Table table{{"内容"}, {}};
    for (const auto& c : cases) table.rows.push_back({c.first});
    const Outcome outcome = WriteWorkbook(folder / "texts.xlsx", table);
    ASSERT_TRUE(outcome.written()) << outcome.reason;
    const auto book = ReadWorkbook(outcome.path);
    ASSERT_TRUE(book);
    for (std::size_t r = 0; r < cases.size(); ++r) {
        // Row 1 is the title, so case 0 sits in A2.
        const std::string at = "A" + std::to_string(r + 2);
        const auto* cell = book->Find(at);
        ASSERT_NE(cell, nullptr) << at;
        EXPECT_EQ(cell->type, "s") << at;
        EXPECT_EQ(cell->format, "@") << at;
        EXPECT_EQ(cell->value, cases[r].second) << at;
    }
}

// A short row (missing cells) and empty cells stay empty text cells; later rows are not shifted.
TEST(WorkbookTest, EmptyAndMissingCells) {
    TempFolder folder;
    // The second row has one value under three titles. The range must still be A1:C4, and "7" must
    // be in A4 rather than move up into the gap.
    const Table table{{"a", "b", "c"}, {{"1", "", "3"}, {"4"}, {"7", "8", "9"}}};
    const Outcome outcome = WriteWorkbook(folder / "gaps.xlsx", table);
    ASSERT_TRUE(outcome.written()) << outcome.reason;
    const auto book = ReadWorkbook(outcome.path);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->dimensions, "A1:C4");
    // Keeps a missing cell apart from an empty one: a missing cell gives "<no cell>", which
    // matches none of the expected texts, while an empty cell gives "".
    const auto value = [&](const std::string& at) {
        const auto* cell = book->Find(at);
        return cell == nullptr ? std::string("<no cell>") : cell->value;
    };
    const std::pair<const char*, const char*> expected[] = {
        {"A2", "1"}, {"B2", ""}, {"C2", "3"}, {"A3", "4"}, {"B3", ""}, {"C3", ""}, {"A4", "7"}, {"C4", "9"}};
    for (const auto& [at, text] : expected) EXPECT_EQ(value(at), text) << at;
    // An empty cell carries the text format too, like its filled neighbours.
    EXPECT_EQ(book->Find("B2")->format, "@");
}

TEST(WorkbookTest, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder / "代理列表.xlsx";
    WriteFile(path, "old contents");
    const Outcome outcome = WriteWorkbook(path, Table{{"序号"}, {{"1"}}});
    ASSERT_TRUE(outcome.written()) << outcome.reason;
    // Comparing the full set of names covers both points: the target is there, and no temporary
    // file stands beside it.
    EXPECT_EQ(Names(folder.path()), std::set<std::string>{"代理列表.xlsx"});
    const auto book = ReadWorkbook(path);
    ASSERT_TRUE(book);
    // Reading the new value back shows that the old contents were replaced, not merely left under
    // the same name.
    EXPECT_EQ(book->Find("A2")->value, "1");
}

// The whole workbook lands under the name chosen, whatever the folder and the file are called, and
// nothing else is left in the folder: on Windows the names go through the system's wide calls,
// never through its ANSI code page (the Windows run goes through 1252 and 936).
TEST(WorkbookTest, ChineseFolderAndFileNames) {
    // A folder with a slash is two levels deep, so the first and third cases also need their
    // parent folder created.
    const struct {
        const char* folder;
        const char* file;
    } cases[] = {
        {"用户资料/导出", "代理列表.xlsx"},
        {"exports", "代理列表.xlsx"},
        {"用户资料/导出", "list.xlsx"},
        {"带 空格/Ünïcödé", "收支 列表 2027.xlsx"},
    };
    // The second row has empty texts in columns F and H. They must come back as "", where
    // SheetRows would give "<no cell>" for cells that were not written.
    const Table table{
        exporting::kUserListTitles,
        {{"1", "daili003", "正常", "正式用户", "80.00元", "13800000000", "2027-01-01 08:00:00", "备注一"},
         {"2", "张三", "冻结", "体验用户", "0元", "", "2026-12-31 23:59:59", ""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + "/" + c.file);
        // A new root for each case, so that the check of its names sees this case's folder alone.
        TempFolder root;
        const std::string folder = root / c.folder;
        fs::create_directories(platform::PathFromUtf8(folder));
        const std::string path = folder + "/" + c.file;
        const Outcome outcome = WriteWorkbook(path, table);
        ASSERT_TRUE(outcome.written()) << outcome.reason;
        EXPECT_EQ(Names(platform::PathFromUtf8(folder)), std::set<std::string>{c.file});
        // The root must hold just the first part of the folder path: "用户资料/导出" gives "用户资料".
        // Without a slash, find returns npos and substr keeps the whole name.
        EXPECT_EQ(Names(root.path()),
                  std::set<std::string>{std::string(c.folder).substr(0, std::string(c.folder).find('/'))});
        std::string error;
        const auto book = ReadWorkbook(path, &error);
        ASSERT_TRUE(book) << error;
        EXPECT_EQ(book->dimensions, "A1:H3");
        // The titles are compared here because SheetRows starts at row 2.
        for (std::size_t i = 0; i < table.titles.size(); ++i)
            EXPECT_EQ(book->Find(Column(i) + "1")->value, table.titles[i]);
        EXPECT_EQ(export_testing::SheetRows(*book, 8), table.rows);
    }
}

#ifdef _WIN32
// The run is under the ANSI code page it was meant to have (wine takes it from the locale).
TEST(WorkbookTest, RunsUnderTheCodePageAskedFor) {
    // With the variable unset, code page 1252 is expected.
    const char* expected = std::getenv("LNLDL_EXPECTED_CODE_PAGE");
    EXPECT_EQ(GetACP(), expected != nullptr ? static_cast<UINT>(std::atoi(expected)) : 1252u);
}
#endif

TEST(WorkbookTest, ProgressCountsEveryRow) {
    TempFolder folder;
    Table table{{"n"}, {}};
    for (int i = 0; i < 5; ++i) table.rows.push_back({std::to_string(i)});
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    const Outcome outcome = WriteWorkbook(folder / "p.xlsx", table, [&](std::size_t done, std::size_t total) {
        calls.emplace_back(done, total);
        // True lets the writing go on; returning false is what cancels it.
        return true;
    });
    ASSERT_TRUE(outcome.written()) << outcome.reason;
    // One call after each of the five rows, then one more with the same numbers once the rows are
    // done. That last call is the final chance to cancel.
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{1, 5}, {2, 5}, {3, 5},
                                                                       {4, 5}, {5, 5}, {5, 5}};
    EXPECT_EQ(calls, expected);
}

// A cancel while rows are written, or while the file itself is being written, leaves no file and an
// earlier workbook of that name as it was.
TEST(WorkbookTest, CancelLeavesNoFile) {
    // With three rows, 1 cancels at the first row and 3 at the last one.
    for (const std::size_t cancelAt : {1u, 3u, 4u}) {  // 4: the call after the last row
        SCOPED_TRACE(cancelAt);
        TempFolder folder;
        Table table{{"n"}, {{"1"}, {"2"}, {"3"}}};
        std::size_t calls = 0;
        // Returns false from call number cancelAt on: for 3 the answers are true, true, false.
        const auto cancelling = [&](std::size_t, std::size_t) { return ++calls < cancelAt; };
        const Outcome fresh = WriteWorkbook(folder / "new.xlsx", table, cancelling);
        EXPECT_EQ(fresh.status, Outcome::Status::Cancelled);
        EXPECT_TRUE(Names(folder.path()).empty());

        WriteFile(folder / "old.xlsx", "earlier workbook");
        // Without the reset the second export would start with the count already at cancelAt and
        // be cancelled at its first call, whatever the case.
        calls = 0;
        const Outcome over = WriteWorkbook(folder / "old.xlsx", table, cancelling);
        EXPECT_EQ(over.status, Outcome::Status::Cancelled);
        EXPECT_EQ(Names(folder.path()), std::set<std::string>{"old.xlsx"});
        // The earlier file is plain text, not a real workbook, so its bytes are compared directly.
        EXPECT_EQ(Contents(folder / "old.xlsx"), "earlier workbook");
    }
}

// Targets that cannot be written are reported with a reason, and the folder is left as it was.
TEST(WorkbookTest, UnwritableTargetIsReportedAndLeavesNoFile) {
    TempFolder folder;
    WriteFile(folder / "plain-file", "x");
    fs::create_directory(folder / "taken.xlsx");
    // Taken after the plain file and the folder are made, so that both belong to the state that
    // must survive.
    const std::set<std::string> before = Names(folder.path());
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing folder", folder / "no-such-folder/list.xlsx"},
        {"folder is a file", folder / "plain-file/list.xlsx"},
        {"name is a folder", folder / "taken.xlsx"},
        {"read-only file system", "/proc/lnldl-export-test.xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = WriteWorkbook(c.path, Table{{"序号"}, {{"1"}}});
        EXPECT_EQ(outcome.status, Outcome::Status::Failed);
        EXPECT_FALSE(outcome.reason.empty());
        // A failed export names no path, while a written one returns the path it wrote.
        EXPECT_TRUE(outcome.path.empty());
        EXPECT_EQ(Names(folder.path()), before);
        // The folder holding the wanted name must not have been used as a place to put files
        // either.
        EXPECT_TRUE(fs::is_empty(folder / "taken.xlsx"));
    }
    // This target lies outside the temporary folder, so the comparison of names cannot cover it.
    EXPECT_FALSE(fs::exists("/proc/lnldl-export-test.xlsx"));
}

// Descriptors, the file-size limit and a folder removed under an open file are POSIX's: this one
// is Linux's alone.
#ifndef _WIN32
int OpenFileDescriptors() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) n += entry.exists() ? 1 : 0;
    return n;
}

// Rows enough that the sheet's temporary file has been written to before a cancel or a failure.
Table ManyRows(int count) {
    Table table{{"序号", "名称"}, {}};
    for (int i = 0; i < count; ++i)
        table.rows.push_back({std::to_string(i), "澜鹭模拟炒股系统第" + std::to_string(i)});
    return table;
}

// Files this process may write grow no larger than `bytes` while it lives: writes beyond fail as
// on a full disk (EFBIG, the signal that would end the process ignored).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // The signal is ignored before the limit is lowered, so that no write can meet the limit
        // while the default action would still end the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Lowers the soft limit and keeps the hard one, because an unprivileged process cannot
        // raise a hard limit again and the destructor has to restore the old values.
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit is raised first, and then the earlier signal handler
    // comes back.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    // A copy would restore the limit and the handler a second time, possibly while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    // The limit and the handler as they were found, kept for the destructor.
    rlimit before_{};
    void (*previous_)(int) = nullptr;
};

// Written, cancelled and failed exports alike leave no file open and nothing in the folder but
// what was written; each case ten times, so one descriptor lost a time would show as ten.
TEST(WorkbookTest, NoFileStaysOpen) {
    const Table rows = ManyRows(5000);
    const struct {
        const char* what;
        Outcome::Status expected;
        // Called ten times with the same folder, so a case must cope with what its earlier rounds
        // left there.
        std::function<Outcome(const TempFolder&)> run;
    } cases[] = {
        {"written", Outcome::Status::Written,
         [&](const TempFolder& folder) { return WriteWorkbook(folder / "w.xlsx", rows); }},
        {"cancelled midway", Outcome::Status::Cancelled,
         [&](const TempFolder& folder) {
             // The first false comes at row 2500 of 5000, with half of the rows done.
             return WriteWorkbook(folder / "c.xlsx", rows,
                                  [](std::size_t done, std::size_t) { return done < 2500; });
         }},
        {"cancelled at the last row", Outcome::Status::Cancelled,
         [&](const TempFolder& folder) {
             // False as soon as done equals total, which is first the case at row 5000.
             return WriteWorkbook(folder / "c.xlsx", rows,
                                  [](std::size_t done, std::size_t total) { return done < total; });
         }},
        {"name is a folder", Outcome::Status::Failed,
         [&](const TempFolder& folder) {
             // Does not fail when the folder exists already, as it does from the second round on.
             fs::create_directories(folder / "taken.xlsx");
             return WriteWorkbook(folder / "taken.xlsx", rows);
         }},
        {"read-only file system", Outcome::Status::Failed,
         [&](const TempFolder&) { return WriteWorkbook("/proc/lnldl-export-test.xlsx", rows); }},
        {"folder vanishes midway", Outcome::Status::Failed,
         [&](const TempFolder& folder) {
             const fs::path gone = folder / "gone";
             // Made anew each round, since the round before removed it.
             fs::create_directory(gone);
             return WriteWorkbook((gone / "v.xlsx").string(), rows, [&](std::size_t done, std::size_t) {
                 // The folder goes while the export is under way. The callback still returns true,
                 // so the outcome must be Failed and not Cancelled.
                 if (done == 2500) fs::remove_all(gone);
                 return true;
             });
         }},
        {"disk full", Outcome::Status::Failed,
         [&](const TempFolder& folder) {
             // The limit holds for the whole process, so it lives just as long as this one export;
             // 64 KiB is too little for the 5000 rows.
             FileSizeLimit full(64 * 1024);
             return WriteWorkbook(folder / "f.xlsx", rows);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Counted after the folder is made and before the first round, so that the ten exports
        // alone lie between the two counts.
        const int before = OpenFileDescriptors();
        for (int i = 0; i < 10; ++i) {
            const Outcome outcome = c.run(folder);
            EXPECT_EQ(outcome.status, c.expected) << outcome.reason;
            if (c.expected == Outcome::Status::Failed) {
                EXPECT_FALSE(outcome.reason.empty());
            }
        }
        EXPECT_EQ(OpenFileDescriptors(), before);
        std::set<std::string> left = Names(folder.path());
        // The case made this folder itself, so it does not count as something left by the writer.
        // For the other cases the erase does nothing.
        left.erase("taken.xlsx");
        // Ten exports to the same name leave a single file.
        EXPECT_EQ(left, c.expected == Outcome::Status::Written ? std::set<std::string>{"w.xlsx"}
                                                               : std::set<std::string>{});
    }
    // The workbook is read while its folder is still alive; what comes back is held in memory.
    // EXPECT_TRUE is used because the ASSERT macros return without a value, which this lambda
    // cannot do.
    const auto book = [&] {
        TempFolder folder;
        EXPECT_TRUE(WriteWorkbook(folder / "w.xlsx", rows).written());
        return ReadWorkbook(folder / "w.xlsx");
    }();
    ASSERT_TRUE(book);
    // 5000 rows and the title row make 5001.
    EXPECT_EQ(book->dimensions, "A1:B5001");
    EXPECT_EQ(book->Find("B5001")->value, "澜鹭模拟炒股系统第4999");
    EXPECT_EQ(book->Find("B5001")->type, "s");
    EXPECT_EQ(book->Find("B5001")->format, "@");
}
#endif

TEST(WorkbookTest, TooManyRowsIsReported) {
    TempFolder folder;
    // An xlsx sheet holds 1048576 rows. With the title row this table would need 1048577, one too
    // many, though its rows are empty.
    Table table{{"n"}, std::vector<std::vector<std::string>>(1048576)};
    const Outcome outcome = WriteWorkbook(folder / "big.xlsx", table);
    EXPECT_EQ(outcome.status, Outcome::Status::Failed);
    // The reason must name the most rows that fit under the title, 1048576 less one.
    EXPECT_NE(outcome.reason.find("1048575"), std::string::npos) << outcome.reason;
    EXPECT_TRUE(Names(folder.path()).empty());
}

TEST(WorkbookTest, FileNameRules) {
    // An .xlsx ending is kept in either case, .xls in either case becomes .xlsx, and other names
    // get .xlsx added. The last ending decides, so "列表.xlsx.xls" becomes "列表.xlsx.xlsx", and a dot
    // in a folder name does not count.
    const std::pair<std::string, std::string> cases[] = {
        {"/home/a/列表.xlsx", "/home/a/列表.xlsx"},
        {"/home/a/列表.XLSX", "/home/a/列表.XLSX"},
        {"/home/a/列表.xls", "/home/a/列表.xlsx"},
        {"/home/a/列表.Xls", "/home/a/列表.xlsx"},
        {"/home/a/列表", "/home/a/列表.xlsx"},
        {"/home/a.b/列表", "/home/a.b/列表.xlsx"},
        {"/home/a/列表.txt", "/home/a/列表.txt.xlsx"},
        {"/home/a/2015.01", "/home/a/2015.01.xlsx"},
        {"/home/a/列表.xlsx.xls", "/home/a/列表.xlsx.xlsx"},
        {"/home/a/.xls", "/home/a/.xlsx"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(exporting::WorkbookFileName(chosen), written) << chosen;
}

}  // namespace
