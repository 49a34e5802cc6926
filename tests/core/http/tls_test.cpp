// Certificates are always verified. A server whose certificate nobody vouches for gets no request,
// whatever the options; no source of the program holds a switch that turns verification off; and
// where the server is trusted, an https request never follows a redirect down to plain http.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/http/request.h"
#include "platform/unique_fd.h"
#include "support/http_server.h"
#include "support/tls_server.h"
#include "temp_folder.h"

namespace core::http {
namespace {

using test_support::HttpServer;
using test_support::RecordedRequest;
using test_support::ScriptedReply;
using test_support::TlsServer;

ScriptedReply Secret(const RecordedRequest&) {
    return {.body = "secret"};
}

TEST(Tls, ASelfSignedCertificateIsRefusedWhateverTheOptions) {
    TlsServer server(Secret);
    std::string cookies = "untouched";
    const RequestOptions variants[] = {
        {},
        {.method = Method::Post, .textBody = "a=1"},
        {.cookiesIn = std::string("s=1"), .cookiesOut = &cookies},
        {.noRedirect = true, .completeHeaders = false, .normaliseHeaderNames = false},
        {.extraHeaders = "X-Insecure: 1\r\nUser-Agent: curl"},
    };
    for (const RequestOptions& options : variants) {
        const Response response = Perform(server.Url("/"), options);
        EXPECT_FALSE(response.ok());
        EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
    }
    EXPECT_EQ(cookies, "untouched");
    EXPECT_EQ(server.Handshakes(), 0);
    EXPECT_TRUE(server.Requests().empty());
}

// The switches that would turn verification off, or trust something else, in libcurl or Qt.
TEST(Tls, NoSourceTurnsVerificationOff) {
    const char* switches[] = {
        "CURLOPT_SSL_VERIFYPEER", "CURLOPT_SSL_VERIFYHOST",  "CURLOPT_CAINFO",  "CURLOPT_CAPATH",
        "CURLOPT_SSL_OPTIONS",    "CURLOPT_PINNEDPUBLICKEY", "CURLOPT_SSL_CTX", "VerifyNone",
        "ignoreSslErrors",        "setPeerVerifyMode"};
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(LNLDL_SOURCE_DIR "/src")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        ++files;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* name : switches)
            EXPECT_EQ(text.find(name), std::string::npos) << entry.path() << ": " << name;
    }
    EXPECT_GT(files, 50);
}

// What the fetch helper printed.
struct Fetched {
    long status = 0;
    std::string error;
    std::string body;
};

// Runs the fetch helper where the test server's certificate is the system's trust store: in a mount
// namespace of its own (a user namespace too, without root), the store's file is covered by the
// certificate. nullopt when this machine allows no such namespace.
std::optional<Fetched> FetchTrusting(const TlsServer& server, const std::string& address) {
    constexpr const char* kStore = "/etc/ssl/certs/ca-certificates.crt";
    constexpr int kNoNamespace = 77;
    if (!std::filesystem::exists(kStore)) return std::nullopt;
    core::testing_support::TempFolder folder;
    const std::string certificate = folder / "trusted.pem";
    std::ofstream(certificate) << server.CertificatePem();

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    const platform::UniqueFd readEnd(out[0]);
    platform::UniqueFd writeEnd(out[1]);
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    const pid_t child = fork();
    if (child == 0) {
        const auto put = [](const char* file, const std::string& text) {
            const int fd = open(file, O_WRONLY | O_CLOEXEC);
            const bool ok =
                fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) close(fd);
            return ok;
        };
        const bool root = geteuid() == 0;
        if (unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(kNoNamespace);
        if (!root && (!put("/proc/self/setgroups", "deny") ||
                      !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                      !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))) {
            _exit(kNoNamespace);
        }
        // Private first, so the covering mount stays in this namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(certificate.c_str(), kStore, nullptr, MS_BIND, nullptr) != 0) {
            _exit(kNoNamespace);
        }
        dup2(writeEnd.get(), STDOUT_FILENO);
        execl(LNLDL_HTTPS_FETCH, LNLDL_HTTPS_FETCH, address.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    writeEnd.Close();  // the child's copy alone keeps the pipe open: its end reads as end of file
    std::string printed;
    char chunk[4096];
    for (ssize_t got; (got = read(readEnd.get(), chunk, sizeof chunk)) > 0;)
        printed.append(chunk, static_cast<std::size_t>(got));
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoNamespace) return std::nullopt;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << printed;

    Fetched fetched;
    const std::size_t statusEnd = printed.find('\n');
    const std::size_t errorEnd = printed.find('\n', statusEnd + 1);
    if (!printed.starts_with("status ") || errorEnd == std::string::npos) {
        ADD_FAILURE() << "unexpected output: " << printed;
        return fetched;
    }
    fetched.status = std::stol(printed.substr(7, statusEnd - 7));
    fetched.error = printed.substr(statusEnd + 1 + 6, errorEnd - statusEnd - 1 - 6);
    fetched.body = printed.substr(errorEnd + 1);
    return fetched;
}

TEST(Tls, AnHttpsRequestNeverFollowsARedirectToPlainHttp) {
    HttpServer plain([](const RecordedRequest&) { return ScriptedReply{.body = "downgraded"}; });
    std::string secureBase;
    TlsServer server([&](const RecordedRequest& request) {
        if (request.Target() == "/down")
            return ScriptedReply{302, "Found", {"Location: " + plain.Url("/landed")}};
        if (request.Target() == "/across")
            return ScriptedReply{302, "Found", {"Location: " + secureBase + "/final"}};
        return ScriptedReply{.body = "final " + request.Target()};
    });
    secureBase = server.Url("");

    // The trusted server answers, and a redirect that stays on https is followed.
    const auto trusted = FetchTrusting(server, server.Url("/across"));
    if (!trusted) GTEST_SKIP() << "no mount namespace for a trusted test certificate on this machine";
    EXPECT_EQ(trusted->error, "");
    EXPECT_EQ(trusted->status, 200);
    EXPECT_EQ(trusted->body, "final /final");

    const auto downgraded = FetchTrusting(server, server.Url("/down"));
    ASSERT_TRUE(downgraded);
    EXPECT_NE(downgraded->error, "");
    EXPECT_EQ(downgraded->body, "");
    EXPECT_TRUE(plain.Requests().empty()) << "the plain server was reached";
}

}  // namespace
}  // namespace core::http
