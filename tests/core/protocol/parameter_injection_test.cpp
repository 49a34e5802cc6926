// No form or query value can add, drop or rename a parameter of any request, nor reach the path:
// every endpoint built with hostile text in each of its text values sends exactly the parameters it
// sends for a plain value, that value decoding to the hostile text's GBK bytes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/gbk.h"
#include "core/hex.h"
#include "core/protocol/endpoints.h"
#include "core/protocol/finance_endpoints.h"
#include "core/protocol/mainwindow_endpoints.h"
#include "core/protocol/messaging_endpoints.h"
#include "core/protocol/payment_endpoints.h"
#include "core/protocol/promotion_endpoints.h"

namespace core::protocol {
namespace {

constexpr std::string_view kBase = "http://svc.test/";
// Letters only, so that encoding leaves it unchanged: the tests find it again by plain search, in
// decoded values and in the Avatar path.
constexpr std::string_view kPlain = "plainvalue";

// "%26evil%3D1" has to come back as these very characters, which needs its percent signs encoded
// in turn. The last text is given its length, 5, because the literal alone would end at the zero
// byte.
const std::vector<std::string> kHostile = {
    "a&b=c", "=",          "&",   "%26evil%3D1", "+plus+", "x\r\nHost: evil.test",   "?q=1", "#frag",
    "/../x", "中文&中=文", "a b", "%",           "%zz",    std::string("nul\0x", 5),
};

struct Parameter {
    std::string name;
    std::string value;  // percent-decoded bytes
    bool operator==(const Parameter&) const = default;
};

// As the service's form reader splits and decodes: "&" between items, the first "=" in each.
std::vector<Parameter> Parameters(std::string_view text) {
    std::vector<Parameter> parameters;
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view item = text.substr(0, amp);
        // Without a further "&" the item was the last one, and the empty rest ends the loop.
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        // A leading or doubled "&" makes an empty item, which is no parameter.
        if (item.empty()) continue;
        const std::size_t equals = item.find('=');
        // Without "=" the whole item is the name and the value stays empty. The name is kept as
        // sent, not decoded, so an escape in it would show up in the comparison.
        Parameter parameter{std::string(item.substr(0, equals)), {}};
        const std::string_view value = equals == std::string_view::npos ? "" : item.substr(equals + 1);
        for (std::size_t i = 0; i < value.size(); ++i) {
            // An escape counts only with two hex digits after it: "%41" gives 4 * 16 + 1 = 65,
            // "A", while "%zz" or a "%" at the end stays as it is.
            if (value[i] == '%' && i + 2 < value.size() && HexDigitValue(value[i + 1]) >= 0 &&
                HexDigitValue(value[i + 2]) >= 0) {
                parameter.value +=
                    static_cast<char>(HexDigitValue(value[i + 1]) * 16 + HexDigitValue(value[i + 2]));
                // The loop's own step moves past the third character of the escape.
                i += 2;
            } else {
                // A plus sent unescaped turns into a space here, so the "+plus+" text matches only
                // if its pluses were encoded.
                parameter.value += value[i] == '+' ? ' ' : value[i];
            }
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

// What a request sends: its path, its query parameters and its body parameters.
struct Sent {
    std::string path;
    std::vector<Parameter> query, body;
};

// Splits at the first "?" only; without one the whole address, scheme and host included, is the
// path and the query is empty. Builders that return just an address pass an empty body.
Sent SentBy(const std::string& address, const std::string& body) {
    const std::size_t question = address.find('?');
    return {
        address.substr(0, question),
        question == std::string::npos ? std::vector<Parameter>{} : Parameters(address.substr(question + 1)),
        Parameters(body)};
}

// Every parameter of `hostile` is the one of `plain`, with the plain value swapped for the hostile one.
void ExpectSameParameters(const std::vector<Parameter>& plain, const std::vector<Parameter>& hostile,
                          const std::string& text, const std::string& what) {
    // A fatal failure leaves this function, so the loop below can't index past the shorter list;
    // the calling test goes on with its next comparison.
    ASSERT_EQ(hostile.size(), plain.size()) << what << ": " << text;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(hostile[i].name, plain[i].name) << what;
        // A parameter that doesn't hold the plain value must be the same in both requests; the
        // loop then changes nothing.
        std::string expected = plain[i].value;
        for (std::size_t at = expected.find(kPlain); at != std::string::npos;
             at = expected.find(kPlain, at + 1)) {
            expected.replace(at, kPlain.size(), Utf8ToGbk(text));
            // Steps over the inserted bytes, so that the search goes on behind them and never
            // inside the replacement. For "a&b=c", 5 bytes, at moves by 4 and the loop's search
            // starts one further.
            at += Utf8ToGbk(text).size() - 1;
        }
        EXPECT_EQ(hostile[i].value, expected) << what << " " << plain[i].name << ": " << text;
    }
}

// One way to build a request from a single varying text. The other arguments are fixed, so a
// failure names the argument that let the text through; a few entries put the text in two
// arguments at once.
struct Builder {
    std::string name;
    std::function<Sent(std::string_view)> build;
    // googletest finds this by argument-dependent lookup and prints the name in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Builder& builder, std::ostream* out) { *out << builder.name; }
};

Sent Of(const Call& call) {
    return SentBy(call.address, call.body);
}

// Built on the first call and kept, so the reference stays valid. A new endpoint is covered only
// once it has an entry here for each of its text arguments. Names must stay distinct after the
// suite's name function has turned spaces into underscores.
const std::vector<Builder>& Builders() {
    static const std::vector<Builder> builders = {
        {"Login", [](auto v) { return Of(Login(kBase, v, "secret")); }},
        {"RecommendedUsers order", [](auto v) { return Of(RecommendedUsers(kBase, 1, v, 1, "2024")); }},
        {"RecommendedUsers year", [](auto v) { return Of(RecommendedUsers(kBase, 1, "DESC", 1, v)); }},
        {"RegionalAgents region", [](auto v) { return Of(RegionalAgents(kBase, 1, v, "DESC", "2024")); }},
        {"RegionalAgents year", [](auto v) { return Of(RegionalAgents(kBase, 1, "", "ASC", v)); }},
        {"SetIdentity name", [](auto v) { return Of(SetIdentity(kBase, v, "110101199003074514")); }},
        {"SetIdentity number", [](auto v) { return Of(SetIdentity(kBase, "张三", v)); }},
        {"OpenTrial", [](auto v) { return Of(OpenTrial(kBase, v)); }},
        {"UserProducts", [](auto v) { return Of(UserProducts(kBase, v)); }},
        {"SetRemark user", [](auto v) { return Of(SetRemark(kBase, v, "remark")); }},
        {"SetRemark remark", [](auto v) { return Of(SetRemark(kBase, "user", v)); }},
        {"UserConsumption", [](auto v) { return Of(UserConsumption(kBase, v, 1, "DESC")); }},
        {"OverallConsumption from",
         [](auto v) { return Of(OverallConsumption(kBase, 1, "DESC", v, "2024-12-31")); }},
        {"OverallConsumption to",
         [](auto v) { return Of(OverallConsumption(kBase, 1, "DESC", "2024-01-01", v)); }},
        {"IncomeRecords year", [](auto v) { return Of(IncomeRecords(kBase, v, "DESC", 1)); }},
        {"MessageContent time", [](auto v) { return Of(MessageContent(kBase, v, "12")); }},
        {"MessageContent number", [](auto v) { return Of(MessageContent(kBase, "2024-01-01", v)); }},
        {"SendChatMessage recipient", [](auto v) { return Of(SendChatMessage(kBase, v, "<p>hi</p>")); }},
        {"SendChatMessage text", [](auto v) { return Of(SendChatMessage(kBase, "3cd24fb0d6963f7d", v)); }},
        {"UserDescription", [](auto v) { return Of(UserDescription(kBase, v)); }},
        {"CreateOrder account", [](auto v) { return Of(CreateOrder(kBase, v, "0", "1", "100.00", "")); }},
        {"CreateOrder months", [](auto v) { return Of(CreateOrder(kBase, "u", "0", v, "100.00", "")); }},
        {"CreateOrder amount", [](auto v) { return Of(CreateOrder(kBase, "u", "0", "1", v, "")); }},
        {"CreateOrder balance", [](auto v) { return Of(CreateOrder(kBase, "u", "0", "1", "0.00", v)); }},
        {"CreateTopUpOrder", [](auto v) { return Of(CreateTopUpOrder(kBase, v, "1", v)); }},
        {"PaymentLogin", [](auto v) { return Of(PaymentLogin(kBase, v, "secret")); }},
        {"SmsTopUp", [](auto v) { return Of(SmsTopUp(kBase, v, v)); }},
        {"WeChatPayAddress number",
         [](auto v) { return SentBy(WeChatPayAddress(kBase, v, "u", "100"), ""); }},
        {"WeChatPayAddress account",
         [](auto v) { return SentBy(WeChatPayAddress(kBase, "1", v, "100"), ""); }},
        {"WeChatPayAddress amount", [](auto v) { return SentBy(WeChatPayAddress(kBase, "1", "u", v), ""); }},
        {"PromotionLink", [](auto v) { return SentBy(PromotionLink(kBase, v), ""); }},
        {"Avatar", [](auto v) { return Of(Avatar(kBase, v)); }},
    };
    return builders;
}

class ParameterInjection : public testing::TestWithParam<Builder> {};

// The request for the plain value is the yardstick: each hostile text is built by the same builder
// and compared with it.
TEST_P(ParameterInjection, AValueStaysOneValue) {
    const Builder& builder = GetParam();
    const Sent plain = builder.build(kPlain);
    for (const std::string& text : kHostile) {
        const Sent hostile = builder.build(text);
        // Here the path itself changes with the value, so the comparison of equal paths below
        // can't apply. The plain path must contain kPlain: otherwise find gives npos and substr
        // throws.
        if (builder.name == "Avatar") {
            // The key is a piece of the path: encoded, it can neither leave its folder nor start a query.
            const std::string piece = hostile.path.substr(plain.path.find(kPlain));
            // The piece runs from the start of the key to the end of the path, so whatever follows
            // the key is checked as well. "%" is not in the set, since the escapes need it.
            EXPECT_EQ(piece.find_first_of("/?#&= \r\n"), std::string::npos) << text;
            EXPECT_EQ(hostile.path.substr(0, plain.path.find(kPlain)),
                      plain.path.substr(0, plain.path.find(kPlain)));
            continue;
        }
        // Elsewhere the path has to be identical. Query and body are compared separately, so a
        // parameter that moved from one to the other would fail too.
        EXPECT_EQ(hostile.path, plain.path) << builder.name << ": " << text;
        ExpectSameParameters(plain.query, hostile.query, text, builder.name + " query");
        ExpectSameParameters(plain.body, hostile.body, text, builder.name + " body");
    }
}

INSTANTIATE_TEST_SUITE_P(Endpoints, ParameterInjection, testing::ValuesIn(Builders()),
                         [](const testing::TestParamInfo<Builder>& info) {
                             // googletest accepts only letters, digits and underscores here:
                             // "SetIdentity name" becomes SetIdentity_name.
                             std::string name = info.param.name;
                             // isalnum is undefined for negative values, which a plain char can
                             // have, hence the cast.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace core::protocol
