// Outside input cannot change what the service's SQL does, cannot put markup into its pages, and an
// upload's name cannot place a file anywhere but in the upload folder.
#include <filesystem>
#include <set>

#include "core/digest.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/form.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "core/protocol/promotion_endpoints.h"
#include "localservice/wire.h"
#include "support/service_test.h"

namespace localservice_test {
namespace {

// Logged in first, because remarks and the queries about users answer for the agent of the
// session.
class InjectionTest : public ServiceTest {
  protected:
    void SetUp() override { ASSERT_EQ(LoginAs(0), "登录成功daili001"); }
};

// The texts try different ways out of a value: closing a single or double quote, commenting out
// the rest, adding a second statement, and matching everything through the wildcards of LIKE.
const std::vector<std::string> kSqlTexts = {
    "' OR '1'='1",   "daili001' --",           "x'); DROP TABLE accounts; --",
    "\" OR \"\"=\"", "1; DELETE FROM remarks", "%' OR 1=1 OR '%",
};

TEST_F(InjectionTest, SqlInValuesIsOnlyText) {
    const auto& agent = service().agents().at(0);
    for (const std::string& text : kSqlTexts) {
        EXPECT_EQ(SendText(protocol::Login(base(), text, text)), "账号或密码错误，请重新输入") << text;
        EXPECT_EQ(SendText(protocol::Login(base(), agent.account + text, agent.password)),
                  "账号或密码错误，请重新输入")
            << text;
        EXPECT_EQ(SendText(protocol::UserProducts(base(), text)), "用户不存在或不属于您") << text;
        EXPECT_EQ(SendText(protocol::UserDescription(base(), text)), "该账号不存在，请核对后再输入") << text;
        EXPECT_EQ(SendText(protocol::RecommendedUsers(base(), 1, text, 1, "")), "参数错误") << text;
        EXPECT_EQ(SendText(protocol::RegionalAgents(base(), 1, text, "DESC", "")), "您没有该区域的代理权限")
            << text;
    }
    ASSERT_EQ(LoginAs(0), "登录成功daili001");
    // Stored as typed and read back as typed; every table is still there.
    const std::string user = Users(2).value.rows.at(0)[7];
    const std::size_t usersBefore = AllUsers(1).size();
    for (const std::string& text : kSqlTexts) {
        ASSERT_EQ(SendText(protocol::SetRemark(base(), user, text)), "OK") << text;
        const auto rows = Users(2).value.rows;
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.at(0)[6], localservice::CleanField(text)) << text;
    }
    EXPECT_EQ(AllUsers(1).size(), usersBefore);
    EXPECT_EQ(SendText(protocol::Login(base(), agent.account, agent.password)), "登录成功daili001");
}

// Every browser page given markup in every value it reads shows it as text, never as markup.
TEST_F(InjectionTest, BrowserPagesShowMarkupAsText) {
    const std::string markup = "<script>alert('x')</script><img src=x onerror=alert(1)>\"'";
    const std::string link = protocol::PromotionLink(base(), core::ShortMd5("daili001"));
    // Each address carries the markup in one value and keeps the others ordinary, so a refusal of
    // another value does not hide how this one is shown.
    const std::vector<std::string> pages = {
        protocol::WeChatPayAddress(base(), markup, "daili001", "100"),
        protocol::WeChatPayAddress(base(), "17000000000010001", markup, "100"),
        protocol::WeChatPayAddress(base(), "17000000000010001", "daili001", markup),
        base() + "soft/lnl/pay/wxpay/NATIVE.asp?" +
            protocol::Form()
                .Add("out_trade_no", "17000000000010002")
                .Add("body", markup)
                .Add("param", "daili001")
                .Add("total_fee", "100")
                .text(),
        base() + "soft/lnl/pay/zfb/order.asp?" + protocol::Form().Add("no", markup).text(),
        base() + "list.asp?" + protocol::Form().Add("classid", markup).text(),
        protocol::PromotionLink(base(), markup),
        base() + "m.asp?m=" + protocol::EncodeValue(markup),
    };
    for (const std::string& page : pages) {
        const std::string html = protocol::ReadText(Get(page));
        // An empty page would pass the two searches below without showing anything.
        EXPECT_FALSE(html.empty()) << page;
        // Searches for the tag with its opening bracket, since the escaped text may still contain
        // the word "script".
        EXPECT_EQ(html.find("<script"), std::string::npos) << page;
        EXPECT_EQ(html.find("<img"), std::string::npos) << page;
    }
    // The registration form repeats what was typed into it only escaped.
    const std::string answer =
        PostForm(link, protocol::Form().Add("account", markup).Add("password", "secret1").text());
    EXPECT_NE(answer.find("只能包含"), std::string::npos);
    EXPECT_EQ(answer.find("<script"), std::string::npos);
    // The account is valid this time, so the form is not refused for its name before the mobile
    // number is looked at.
    const std::string withMarkupMobile = PostForm(
        link,
        protocol::Form().Add("account", "新用户乙").Add("password", "secret1").Add("mobile", markup).text());
    EXPECT_EQ(withMarkupMobile.find("<script"), std::string::npos);
}

const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "picture";

// Every file the uploads made lies in the upload folder, under the names the service answered, and
// no name asked for reaches a file outside it.
TEST_F(InjectionTest, UploadNamesStayInTheUploadFolder) {
    // The names climb out of the folder with slashes, backslashes and encoded dots, or are empty,
    // overlong, reserved or the database's own. Several end in the same "x.jpg" or "escaped.jpg".
    const std::vector<std::string> names = {
        "../../../../tmp/escaped.jpg",
        "/etc/cron.d/x.jpg",
        "..\\..\\..\\escaped.jpg",
        "....//....//x.jpg",
        "%2e%2e%2f%2e%2e%2fx.jpg",
        "..",
        ".",
        "",
        std::string(5000, 'a') + ".jpg",
        "CON",
        "a\\\"b\r\n.jpg",
        "chat/../../service.db",
        ".service.db",
        "uploads/../service.db",
        "名字/../../x.jpg",
    };
    std::set<std::string> stored;
    for (const std::string& name : names) {
        const std::string answer = SendText(protocol::UploadChatPicture(base(), name, kJpeg));
        // Refusing a name is a valid answer too; the count after the loop limits how often it may
        // happen.
        if (answer.starts_with("上传失败")) continue;
        EXPECT_EQ(answer.find_first_of("/\\"), std::string::npos) << name << " -> " << answer;
        stored.insert(answer);
    }
    // Of the 15 names at most two may be missing. The set merges equal answers, so uploads that
    // share a last part such as "x.jpg" must also get different stored names.
    EXPECT_GE(stored.size(), names.size() - 2);
    const std::filesystem::path folder = service().folder();
    const std::filesystem::path chat = folder / "uploads" / "chat";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path path = entry.path();
        // The database and files beside it that share its prefix are the one exception. Any other
        // file has to lie in uploads/chat under a name that the service answered.
        if (path.parent_path() == folder && path.filename().string().starts_with("service.db")) continue;
        EXPECT_EQ(path.parent_path(), chat) << path;
        EXPECT_TRUE(stored.contains(path.filename().string())) << path;
    }
    // The walk above sees only the service's folder, so the target of the first name is checked
    // separately.
    EXPECT_FALSE(std::filesystem::exists("/tmp/escaped.jpg"));

    // The reading side of the same rule. From uploads/chat, "..%2F..%2Fservice.db" leads exactly
    // to the database, which exists, so the 404 has to come from the name being refused.
    for (const std::string_view asked :
         {"..%2Fservice.db", "..%2F..%2Fservice.db", "%2e%2e%2fservice.db", "....%2F%2Fservice.db",
          ".hidden.jpg", "%2F..%2Fservice.db.jpg", "..%5Cservice.db"}) {
        EXPECT_EQ(core::http::Perform(protocol::ChatPictureAddress(base(), asked)).status, 404) << asked;
    }
}

}  // namespace
}  // namespace localservice_test
