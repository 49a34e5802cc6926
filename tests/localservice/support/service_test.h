#pragma once
// A test against a freshly started service: the client's own request routine, one logged-in agent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/http/request.h"
#include "core/protocol/call.h"
#include "core/protocol/replies.h"
#include "localservice/testing/service_process.h"

namespace localservice_test {

namespace protocol = core::protocol;

class ServiceTest : public ::testing::Test {
  protected:
    explicit ServiceTest(std::vector<std::string> extraArgs = {});
    // The service must end cleanly: a crash or a sanitizer report in it fails the test.
    void TearDown() override;

    const std::string& base() const { return service_.baseUrl(); }
    const lnldl::testing::ServiceProcess& service() const { return service_; }

    // Logs in as demo agent 0 or 1 (a new session replaces the one before); returns the reply text.
    std::string LoginAs(int agent);
    std::string SendText(const protocol::Call& call) { return protocol::ReadText(protocol::Send(call)); }
    std::string Send(const protocol::Call& call) { return protocol::Send(call); }

    // A GET of a service address that no builder makes (browser pages, the admin switch).
    std::string Get(const std::string& address) { return core::http::Request(address); }
    // A POST of form text to such an address (a browser page's form, a body no builder sends), and
    // its reply as text.
    core::http::Response Post(const std::string& address, const std::string& formText);
    std::string PostForm(const std::string& address, const std::string& formText) {
        return protocol::ReadText(Post(address, formText).body);
    }

    // The recommended users of a page: records with at least 7 fields.
    protocol::ListReply Users(int kind, int page = 1, std::string_view order = "DESC",
                              std::string_view year = "");
    // The account field of every user row of the combined view, all pages.
    std::vector<protocol::Fields> AllUsers(int kind);

  private:
    lnldl::testing::ServiceProcess service_;
};

}  // namespace localservice_test
