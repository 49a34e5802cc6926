// The INI store under SIGKILL: a helper writes lnldl.ini and liaotian/chatroom.ini in a loop and is
// killed at random moments, hundreds of times. After every kill each file is one whole version, no
// older than before the helper started, and nothing but each file's one temporary lies beside it;
// the next write and read go through as if nothing had happened.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <thread>

#include "core/ini_file.h"
#include "helpers/ini_versions.h"
#include "platform/unique_fd.h"
#include "temp_folder.h"

extern char** environ;

namespace core {
namespace {

using testing_support::TempFolder;

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// The helper, running; killed and reaped on destruction at the latest.
class Writer {
  public:
    Writer(const std::filesystem::path& folder, long firstVersion) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        output_ = platform::UniqueFd(out[0]);
        const platform::UniqueFd writeEnd(out[1]);  // the helper's copy alone stays open
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), STDOUT_FILENO);
        const std::string folderText = folder.string(), version = std::to_string(firstVersion);
        char* argv[] = {const_cast<char*>(LNLDL_INI_WRITER), const_cast<char*>(folderText.c_str()),
                        const_cast<char*>(version.c_str()), nullptr};
        if (posix_spawn(&pid_, LNLDL_INI_WRITER, &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Writer() { Kill(); }

    // True once the helper said it is in its loop.
    bool WaitReady() {
        std::string said;
        while (said.find('\n') == std::string::npos) {
            pollfd watched{output_.get(), POLLIN, 0};
            if (poll(&watched, 1, 10000) <= 0) return false;
            char chunk[16];
            const ssize_t got = read(output_.get(), chunk, sizeof chunk);
            if (got <= 0) return false;
            said.append(chunk, static_cast<std::size_t>(got));
        }
        return said == "ready\n";
    }
    // SIGKILL; true when it was killed by it, not ended before.
    bool Kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

  private:
    pid_t pid_ = -1;
    platform::UniqueFd output_;
};

TEST(CrashSafeFiles, KilledWritersLeaveWholeFilesAndNoLitter) {
    constexpr int kTrials = 300;
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "liaotian");
    const std::filesystem::path account = folder.path() / ini_versions::kAccountFile;
    const std::filesystem::path chat = folder.path() / ini_versions::kChatFile;
    ASSERT_TRUE(IniFile(account).WriteText("pz", "user", ini_versions::Value(0)));
    ASSERT_TRUE(IniFile(chat).WriteText("pz", "font", ini_versions::Value(0)));

    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    long accountVersion = 0, chatVersion = 0, next = 1;
    int killedWhileWriting = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        Writer writer(folder.path(), next);
        ASSERT_TRUE(writer.WaitReady()) << "trial " << trial;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_TRUE(writer.Kill()) << "trial " << trial;

        const auto accountNow = ini_versions::VersionOf(FileBytes(account), "user");
        const auto chatNow = ini_versions::VersionOf(FileBytes(chat), "font");
        ASSERT_TRUE(accountNow) << "trial " << trial << ": lnldl.ini is no whole version";
        ASSERT_TRUE(chatNow) << "trial " << trial << ": chatroom.ini is no whole version";
        ASSERT_GE(*accountNow, std::max(accountVersion, next)) << "trial " << trial;
        ASSERT_GE(*chatNow, std::max(chatVersion, next)) << "trial " << trial;
        accountVersion = *accountNow;
        chatVersion = *chatNow;
        next = std::max(accountVersion, chatVersion) + 1;

        // At most each file's one temporary, which the next writer takes over.
        const auto top = Entries(folder.path()), inChat = Entries(folder.path() / "liaotian");
        ASSERT_LE(top.size(), 3u) << "trial " << trial;
        ASSERT_LE(inChat.size(), 2u) << "trial " << trial;
        for (const auto& name : top)
            ASSERT_TRUE(name == "lnldl.ini" || name == "lnldl.ini.tmp" || name == "liaotian") << name;
        for (const auto& name : inChat)
            ASSERT_TRUE(name == "chatroom.ini" || name == "chatroom.ini.tmp") << name;
        killedWhileWriting += top.contains("lnldl.ini.tmp") || inChat.contains("chatroom.ini.tmp");
    }
    RecordProperty("kill_trials", kTrials);
    RecordProperty("killed_while_writing", killedWhileWriting);
    std::printf("%d kills, %d in the middle of a write; last versions %ld and %ld\n", kTrials,
                killedWhileWriting, accountVersion, chatVersion);
    EXPECT_GT(killedWhileWriting, kTrials / 10) << "the kills should land inside writes";

    // Whatever the last kill left, the store reads and writes on.
    const IniFile store(account);
    EXPECT_EQ(store.ReadText("pz", "user"), ini_versions::Value(accountVersion));
    ASSERT_TRUE(store.WriteText("pz", "user", "after"));
    ASSERT_TRUE(IniFile(chat).WriteText("pz", "font", "after"));
    EXPECT_EQ(store.ReadText("pz", "user"), "after");
    EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"liaotian", "lnldl.ini"}));
    EXPECT_EQ(Entries(folder.path() / "liaotian"), std::set<std::string>{"chatroom.ini"});
}

}  // namespace
}  // namespace core
