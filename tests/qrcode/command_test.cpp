// The lnldl-qr command from outside: arguments, standard input, exit codes, and the file it writes
// read back by zxing-cpp.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support.h"

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that the command did not end by a normal exit; errors holds what it
// wrote to standard error.
struct Outcome {
    int exitCode = -1;
    std::string errors;
};

// Single quotes keep the shell from expanding anything. An apostrophe closes the quotes, is added
// escaped and opens them again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A file that cannot be opened reads as an empty string, so a missing output shows up later as a
// picture that does not parse.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Command : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory carries the test's name, so tests of this fixture running at the same time
        // do not overwrite each other's files.
        dir_ = fs::path(::testing::TempDir()) /
               ("lnldl-qr-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Output() const { return dir_ / "out.bmp"; }

    // Runs the command with args; input, when given, is its standard input.
    Outcome Run(const std::vector<std::string>& args, const std::optional<std::string>& input = {}) {
        std::string line = Quoted(LNLDL_QR_COMMAND);
        for (const std::string& a : args) line += " " + Quoted(a);
        if (input) {
            // The temporary stream is closed at the end of this statement, so the input is
            // complete on disk before the shell opens it.
            std::ofstream(dir_ / "stdin", std::ios::binary) << *input;
            line += " < " + Quoted((dir_ / "stdin").string());
        }
        line += " 2> " + Quoted((dir_ / "stderr").string());
        const int status = std::system(line.c_str());
        // std::system returns a wait status, not the exit code itself, hence the two macros.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir_ / "stderr")};
    }

    std::vector<std::uint8_t> Picture() const {
        const std::string bytes = ReadFile(Output());
        return {bytes.begin(), bytes.end()};
    }

  private:
    fs::path dir_;
};

TEST_F(Command, WritesThePictureOfItsText) {
    const std::string text = "我的推广链接 https://example.cn/t/9f2c";
    const Outcome run =
        Run({"--level", "q", "--size", "300x200", "--fg", "102030", "--bg", "F0E0D0", text, "-o", Output()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<std::uint8_t> file = Picture();
    const auto picture = qrtest::ReadBmp(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 300);
    EXPECT_EQ(picture->height, 200);
    // The first pixel lies in the margin, so it has the background colour; its three different
    // channels would reveal a swapped order.
    EXPECT_EQ((std::vector<int>{picture->rgb[0], picture->rgb[1], picture->rgb[2]}),
              (std::vector<int>{0xF0, 0xE0, 0xD0}));
    EXPECT_EQ(qrtest::Decode(file), text);
}

TEST_F(Command, DefaultsAndStandardInput) {
    const std::string text = "澜鹭 from standard input";
    ASSERT_EQ(Run({"-", "-o", Output()}, text).exitCode, 0);
    const auto picture = qrtest::ReadBmp(Picture());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 100);
    EXPECT_EQ(picture->height, 100);
    EXPECT_EQ(qrtest::Decode(Picture()), text);
}

// Reports of the module end the command with 1 and their texts; bad arguments end it with 2.
TEST_F(Command, ReportsAndUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string inErrors;
    };
    const std::string out = Output();
    // The blank text mixes ASCII and ideographic spaces. 2954 letters are one more than the
    // largest symbol takes at level L, so they are too long at the other levels too. The emoji has
    // no GBK code.
    const Case cases[] = {
        {{" 　 ", "-o", out}, 1, "没有编码内容"},
        {{"--level", "X", "abc", "-o", out}, 1, "容错等级必须为L、M、Q、H四个之一。"},
        {{std::string(2954, 'a'), "-o", out}, 1, "初始化二维码"},
        {{"abc"}, 2, "-o FILE.bmp is missing"},
        {{"-o", out}, 2, "TEXT is missing"},
        {{"--size", "200", "abc", "-o", out}, 2, "--size"},
        {{"--fg", "black", "abc", "-o", out}, 2, "--fg"},
        {{"--colour", "abc", "-o", out}, 2, "unknown option"},
        {{"a😀", "-o", out}, 2, "GBK"},
    };
    for (const Case& c : cases) {
        const Outcome run = Run(c.args);
        // The label is cut to 20 characters because one case's first argument is 2954 letters
        // long.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0].substr(0, 20);
        EXPECT_NE(run.errors.find(c.inErrors), std::string::npos) << run.errors;
        // The cases share one directory, so a file left by a failing command would also fail the
        // cases after it.
        EXPECT_FALSE(fs::exists(Output())) << c.args[0].substr(0, 20);
    }
}

}  // namespace
