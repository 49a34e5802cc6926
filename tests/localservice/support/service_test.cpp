#include "support/service_test.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"

namespace localservice_test {

ServiceTest::ServiceTest(std::vector<std::string> extraArgs)
    : service_(lnldl::testing::ServiceProcess::Options{true, std::move(extraArgs)}) {
    // Cookies kept by the client would otherwise carry an earlier test's session into this one.
    core::http::ClearCookieStore();
}

void ServiceTest::TearDown() {
    EXPECT_EQ(service_.Stop(), 0) << "lnldl-localservice did not end cleanly";
}

core::http::Response ServiceTest::Post(const std::string& address, const std::string& formText) {
    core::http::RequestOptions post;
    post.method = core::http::Method::Post;
    post.textBody = formText;
    return core::http::Perform(address, post);
}

std::string ServiceTest::LoginAs(int agent) {
    const auto& login = service_.agents().at(static_cast<std::size_t>(agent));
    return SendText(protocol::Login(base(), login.account, login.password));
}

protocol::ListReply ServiceTest::Users(int kind, int page, std::string_view order, std::string_view year) {
    return protocol::ReadList(SendDetailed(protocol::RecommendedUsers(base(), page, order, kind, year)), 7);
}

std::vector<protocol::Fields> ServiceTest::AllUsers(int kind) {
    std::vector<protocol::Fields> rows;
    const int pages = Users(kind).value.totalPages;
    for (int page = 1; page <= pages; ++page) {
        for (auto& row : Users(kind, page).value.rows) rows.push_back(std::move(row.fields));
    }
    return rows;
}

}  // namespace localservice_test
