// The file calls: UTF-8 names, whole-file reads, replacement by one writer at a time with nothing
// left behind, exclusive creation and syncing.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "temp_folder.h"

namespace platform {
namespace {

// A fresh folder removed afterwards.
class FilesTest : public testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no test runs with an empty folder
    // path.
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
    // A file of the folder by its UTF-8 name.
    std::string File(const std::string& name) const { return Utf8FromPath(folder_.path()) + "/" + name; }
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a literal list.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            names.push_back(Utf8FromPath(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
    // Sets up a file without going through FileReplacement. Binary mode keeps line endings as
    // given, and the temporary stream closes the file at the end of the statement.
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes;
    }
    // Begin gives null when no turn can be had, which counts as failure here. The turn ends when
    // this returns, so a caller can start another at once.
    static bool Replace(const std::string& path, const std::string& bytes) {
        const auto turn = FileReplacement::Begin(path);
        return turn && turn->Commit(bytes);
    }

    core::testing_support::TempFolder folder_;
};

TEST_F(FilesTest, ChineseNamesRoundTripThroughTheFileSystem) {
    const std::string name = "我的推广二维码.ini";
    ASSERT_TRUE(Replace(File(name), "[pz]\r\n"));
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
    EXPECT_EQ(ReadFile(File(name)), std::optional<std::string>("[pz]\r\n"));
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(name)), name);
}

// A missing file, even in a missing folder, reads as empty text. nullopt is kept for something
// that is there but can't be read as a file, so callers can't tell a missing file from an empty
// one by this result.
TEST_F(FilesTest, ReadingMissingEmptyAndBinaryFiles) {
    EXPECT_EQ(ReadFile(File("missing")), std::optional<std::string>(""));
    EXPECT_EQ(ReadFile(File("no folder/missing")), std::optional<std::string>(""));
    Write(File("empty"), "");
    EXPECT_EQ(ReadFile(File("empty")), std::optional<std::string>(""));
    // The length 5 is given because the text starts with a null byte and would otherwise be taken
    // as empty. Line endings and 0x1A would be changed or cut short by a text-mode read on
    // Windows.
    const std::string bytes = std::string("\0\r\n\x1A\xFF", 5) + std::string(20000, 'x');
    Write(File("binary"), bytes);
    EXPECT_EQ(ReadFile(File("binary")), std::optional<std::string>(bytes));
    // A folder is there but is no file to read.
    std::filesystem::create_directory(PathFromUtf8(File("folder")));
    EXPECT_EQ(ReadFile(File("folder")), std::nullopt);
}

TEST_F(FilesTest, AReplacementPutsTheWholeFileInPlaceAndLeavesNothingBeside) {
    const std::string path = File("lnldl.ini");
    // The old text is longer on purpose: writing over it in place would leave its tail behind
    // "new".
    Write(path, "old contents that are longer than the new ones");
    ASSERT_TRUE(Replace(path, "new"));
    EXPECT_EQ(ReadFile(path), std::optional<std::string>("new"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"lnldl.ini"});
}

TEST_F(FilesTest, ATurnGivenUpChangesNothingAndRemovesItsTemporary) {
    const std::string path = File("lnldl.ini");
    Write(path, "kept");
    {
        // The turn is destroyed at the closing brace without a Commit, and that alone must remove
        // the temporary and leave the target as it was.
        const auto turn = FileReplacement::Begin(path);
        ASSERT_TRUE(turn);
        // The temporary exists from Begin on, beside the target and under its name plus ".tmp".
        EXPECT_EQ(Entries(), (std::vector<std::string>{"lnldl.ini", "lnldl.ini.tmp"}));
    }
    EXPECT_EQ(ReadFile(path), std::optional<std::string>("kept"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"lnldl.ini"});
}

TEST_F(FilesTest, AStaleTemporaryIsTakenOver) {
    const std::string path = File("lnldl.ini");
    // Left as if by a writer that never finished. It is far longer than "fresh", so any old bytes
    // kept would show in the result.
    Write(path + ".tmp", std::string(100000, 'x'));
    ASSERT_TRUE(Replace(path, "fresh"));
    EXPECT_EQ(ReadFile(path), std::optional<std::string>("fresh"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"lnldl.ini"});
}

TEST_F(FilesTest, AReplacementWhereNoFolderIsFails) {
    // Begin doesn't create the folder; it reports the failure as null, before there is anything to
    // commit.
    EXPECT_EQ(FileReplacement::Begin(File("missing/lnldl.ini")), nullptr);
}

// Writers take turns from Begin to Commit: each reads what the one before wrote, so a counter
// written by many threads counts every write.
TEST_F(FilesTest, WritersTakeTurnsSoNoWriteIsLost) {
    const std::string path = File("counter");
    ASSERT_TRUE(Replace(path, "0"));
    constexpr int kThreads = 6;
    constexpr int kWrites = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&] {
            for (int i = 0; i < kWrites; ++i) {
                // The turn must be taken before the counter is read. If two threads could both
                // read 7, both would write 8 and one write would be lost. It ends with each pass
                // of the loop, letting another thread in.
                const auto turn = FileReplacement::Begin(path);
                ASSERT_TRUE(turn);
                // A failed read counts as -1000, so it would spoil the final total instead of
                // passing for a valid count.
                const int count = std::stoi(ReadFile(path).value_or("-1000"));
                ASSERT_TRUE(turn->Commit(std::to_string(count + 1)));
            }
        });
    }
    for (auto& writer : writers) writer.join();
    // 6 threads with 20 writes each must end at exactly 120.
    EXPECT_EQ(ReadFile(path), std::optional<std::string>(std::to_string(kThreads * kWrites)));
    EXPECT_EQ(Entries(), std::vector<std::string>{"counter"});
}

// CreateNewFile and SyncFile return an error, so false means success. An existing file is reported
// as file_exists and not opened, which lets a caller tell a taken name from other failures.
TEST_F(FilesTest, ANewFileIsCreatedOnlyWhereNoneIs) {
    const std::string path = File("工作簿.xlsx");
    EXPECT_FALSE(CreateNewFile(path));
    EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(path)));
    EXPECT_EQ(CreateNewFile(path), std::errc::file_exists);
    EXPECT_TRUE(CreateNewFile(File("missing/x")));
    EXPECT_FALSE(SyncFile(path));
    EXPECT_TRUE(SyncFile(File("missing")));
}

TEST_F(FilesTest, MovingSizingAndRemovingFilesByChineseNames) {
    Write(File("临时.tmp"), "新的工作簿");
    Write(File("代理列表.xlsx"), "旧的");
    // Sizes are in bytes, not characters: five Chinese characters of three UTF-8 bytes each make
    // 15.
    EXPECT_EQ(FileSize(File("临时.tmp")), std::optional<std::uint64_t>(15));
    // Again false means success. The move replaces the existing target, and the source name is
    // gone afterwards.
    EXPECT_FALSE(MoveFileReplacing(File("临时.tmp"), File("代理列表.xlsx")));
    EXPECT_EQ(Entries(), std::vector<std::string>{"代理列表.xlsx"});
    EXPECT_EQ(ReadFile(File("代理列表.xlsx")), std::optional<std::string>("新的工作簿"));
    EXPECT_TRUE(MoveFileReplacing(File("不在.tmp"), File("代理列表.xlsx")));
    EXPECT_EQ(FileSize(File("不在.tmp")), std::nullopt);
    std::filesystem::create_directory(PathFromUtf8(File("文件夹")));
    // A folder gives nullopt just as a missing file does, so a size means that a file is there.
    EXPECT_EQ(FileSize(File("文件夹")), std::nullopt);
    EXPECT_FALSE(RemoveFile(File("代理列表.xlsx")));
    EXPECT_FALSE(RemoveFile(File("代理列表.xlsx")));  // none there: nothing to do
    EXPECT_EQ(Entries(), std::vector<std::string>{"文件夹"});
}

// A C library handed LibraryFileName's name reaches the very folder the UTF-8 name names, under
// whatever ANSI code page the system has (the Windows run goes through 1252 and 936).
TEST_F(FilesTest, ACLibraryReachesEveryFolderByItsLibraryName) {
    // Between them the names cover spaces, a nested path, accented Latin letters and Chinese,
    // which neither 1252 nor 936 can hold in full.
    const char* const folders[] = {"plain", "用户资料/导出", "带 空格 的 文件夹", "Ünïcödé",
                                   "混合 Mixed 名字"};
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        const std::string path = File(folder);
        // create_directories, because one of the names is a nested path. The folder exists before
        // its library name is asked for.
        std::filesystem::create_directories(PathFromUtf8(path));
        const std::optional<std::string> name = LibraryFileName(path);
        ASSERT_TRUE(name);
        // On Windows fopen reads a narrow name in the ANSI code page, not as UTF-8. The part added
        // here is plain ASCII, so it needs no conversion.
        std::FILE* file = std::fopen((*name + "/list.txt").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("written by fopen", file);
        std::fclose(file);
        // Reading back through the UTF-8 path proves that both names lead to the same folder. The
        // file is closed first, since the text may sit in the C library's buffer until then.
        EXPECT_EQ(ReadFile(path + "/list.txt"), std::optional<std::string>("written by fopen"));
    }
}

}  // namespace
}  // namespace platform
