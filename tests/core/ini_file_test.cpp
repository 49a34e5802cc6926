#include "core/ini_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "temp_folder.h"

namespace core {
namespace {

using testing_support::TempFolder;

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class IniFileTest : public testing::Test {
  protected:
    TempFolder folder;
    std::string path = folder / "lnldl.ini";
};

TEST_F(IniFileTest, MissingFileReadsEmptyAndZero) {
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadText("pz", "zh"), "");
    EXPECT_EQ(ini.ReadNumber("pz", "zh"), 0);
    EXPECT_FALSE(std::filesystem::exists(path)) << "reading creates nothing";
}

TEST_F(IniFileTest, WritesGbkAndReadsBackUtf8) {
    const IniFile ini(path);
    ASSERT_TRUE(ini.WriteText("pz", "字体", "宋体"));
    EXPECT_EQ(FileBytes(path), "[pz]\r\n\xD7\xD6\xCC\xE5=\xCB\xCE\xCC\xE5\r\n");
    EXPECT_EQ(ini.ReadText("pz", "字体"), "宋体");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"lnldl.ini"}) << "no temp file is left";
}

TEST_F(IniFileTest, NamesIgnoreCaseOfAsciiLettersOnly) {
    const IniFile ini(path);
    ASSERT_TRUE(ini.WriteText("PZ", "Account", "agent1"));
    EXPECT_EQ(ini.ReadText("pz", "ACCOUNT"), "agent1");
    ASSERT_TRUE(ini.WriteText("pz", "account", "agent2"));  // the same key, replaced
    EXPECT_EQ(FileBytes(path), "[PZ]\r\naccount=agent2\r\n");

    // GBK 81 41 and 81 61 differ only in an ASCII letter's case on the byte level.
    ASSERT_TRUE(ini.WriteText("pz", "丄", "upper"));
    EXPECT_EQ(ini.ReadText("pz", "乤"), "");
    EXPECT_EQ(ini.ReadText("pz", "丄"), "upper");
}

TEST_F(IniFileTest, NumbersAndBlanks) {
    WriteBytes(path, "[pz]\nsize = 12 \nneg=-3\nword=abc\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadNumber("pz", "size"), 12);
    EXPECT_EQ(ini.ReadText("pz", " size "), "12");
    EXPECT_EQ(ini.ReadNumber("pz", "neg"), -3);
    EXPECT_EQ(ini.ReadNumber("pz", "word"), 0);
    EXPECT_EQ(ini.ReadText("other", "size"), "") << "keys belong to their section";
}

TEST_F(IniFileTest, RewriteKeepsEverythingElseByteForByte) {
    const std::string before =
        "; remembered account\r\n"
        "[pz]\r\n"
        "zh=old\r\n"
        "raw=\xFF\x81\r\n"  // not valid GBK: kept as it lies
        "\r\n"
        "[chat]\r\n"
        "bold=\xD5\xE6\r\n"
        "tail=1";  // no line end at the end of the file
    WriteBytes(path, before);
    const IniFile ini(path);
    ASSERT_TRUE(ini.WriteText("pz", "zh", "new"));
    ASSERT_TRUE(ini.WriteText("pz", "mm", "1"));
    ASSERT_TRUE(ini.WriteText("chat", "italic", "假"));
    ASSERT_TRUE(ini.WriteText("more", "k", "v"));
    EXPECT_EQ(FileBytes(path),
              "; remembered account\r\n"
              "[pz]\r\n"
              "zh=new\r\n"
              "raw=\xFF\x81\r\n"
              "mm=1\r\n"
              "\r\n"
              "[chat]\r\n"
              "bold=\xD5\xE6\r\n"
              "tail=1\r\n"
              "italic=\xBC\xD9\r\n"
              "[more]\r\n"
              "k=v\r\n");
    EXPECT_EQ(ini.ReadText("chat", "bold"), "真");
}

TEST_F(IniFileTest, AWriteThatCannotBeDoneIsLostAlone) {
    const IniFile ini(path);
    ASSERT_TRUE(ini.WriteText("pz", "zh", "kept"));

    const IniFile inMissingFolder(folder / "missing/chatroom.ini");
    EXPECT_FALSE(inMissingFolder.WriteText("pz", "a", "b"));
    EXPECT_EQ(inMissingFolder.ReadText("pz", "a"), "");

    // A folder where the file should be: the rename fails, the temp file goes.
    const std::string blocked = folder / "blocked.ini";
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(IniFile(blocked).WriteText("pz", "a", "b"));

    EXPECT_EQ(ini.ReadText("pz", "zh"), "kept");
    auto entries = FolderEntries(folder.path());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"blocked.ini", "lnldl.ini"}));
}

// A writer killed in the middle leaves the file's one temporary behind, holding anything: the next
// write takes it over, and nothing else is ever left beside the file.
TEST_F(IniFileTest, AStaleTemporaryIsTakenOverByTheNextWrite) {
    const IniFile ini(path);
    ASSERT_TRUE(ini.WriteText("pz", "user", "agent1"));
    WriteBytes(path + ".tmp", std::string(100000, 'x') + "[pz]\r\nuser=half");
    EXPECT_EQ(ini.ReadText("pz", "user"), "agent1");
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(ini.WriteText("pz", "n", std::to_string(i)));
    EXPECT_EQ(FileBytes(path), "[pz]\r\nuser=agent1\r\nn=19\r\n");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"lnldl.ini"});
}

#ifndef _WIN32  // links and file modes as POSIX has them; Windows has no such links without privileges
// The temporary's name is fixed: a link planted there is removed, never followed, so the write
// cannot be turned into one of another file.
TEST_F(IniFileTest, ALinkAtTheTemporaryNameIsNotFollowed) {
    const std::string victim = folder / "victim";
    WriteBytes(victim, "keep");
    std::filesystem::create_symlink(victim, path + ".tmp");
    EXPECT_TRUE(IniFile(path).WriteText("pz", "user", "x"));
    EXPECT_EQ(FileBytes(victim), "keep");
    EXPECT_EQ(FileBytes(path), "[pz]\r\nuser=x\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
}
#endif

// Writers of the same file take turns from reading it to renaming the new one: no key is lost.
TEST_F(IniFileTest, WritersInSeveralThreadsLoseNoKey) {
    constexpr int kThreads = 8;
    constexpr int kKeys = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            const IniFile ini(path);
            for (int k = 0; k < kKeys; ++k)
                ini.WriteText("pz", "k" + std::to_string(t) + "_" + std::to_string(k), "v");
        });
    }
    for (auto& writer : writers) writer.join();
    const IniFile ini(path);
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            EXPECT_EQ(ini.ReadText("pz", "k" + std::to_string(t) + "_" + std::to_string(k)), "v")
                << t << " " << k;
        }
    }
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"lnldl.ini"});
}

#ifndef _WIN32
// A file that is there but cannot be read is not rewritten from nothing: the write fails and the
// file keeps its keys. Root reads every file, so the write runs in a child without privileges.
TEST_F(IniFileTest, AnUnreadableFileIsNotReplaced) {
    const std::string original = "[pz]\r\njzuser=f\r\nuser=13800000001\r\n";
    WriteBytes(path, original);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const auto writeUnreadable = [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
        std::_Exit(IniFile(path).WriteText("pz", "user", "") ? 1 : 0);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(writeUnreadable(), testing::ExitedWithCode(0), "");
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(FileBytes(path), original);
}
#endif

}  // namespace
}  // namespace core
