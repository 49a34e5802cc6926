#pragma once
// The service's endpoint table: one function per endpoint that builds its request under the base
// address (a text ending in "/"). Texts in are UTF-8; they travel as GBK. Windows call these and
// then Send(); no window builds a path or a body itself.
#include <string>
#include <string_view>

#include "core/http/request.h"
#include "version.h"

namespace core::protocol {

struct Call {
    std::string address;
    http::Method method = http::Method::Get;
    std::string body;          // form text body (POST)
    std::string extraHeaders;  // only the multipart upload sets one
    std::string byteBody;      // only the multipart upload sets one
    bool sendOnce = false;     // orders and purchases: never sent twice by the transport
    // The call changes something at the service (an order, a payment, a remark, a message...): it
    // is never repeated on the agent's behalf, and one intent of his sends it once.
    bool changes = false;
    // A redirect is not followed: the reply is the 3xx itself (pictures of a message, which may
    // come only from where their address says).
    bool noRedirect = false;
};

// The redirects a call follows: none for a POST or a change, a few on the same scheme and host for
// a read (GET).
http::RedirectPolicy RedirectsOf(const Call& call);

// Runs the call through the one request routine: the reply body bytes, empty on failure. A reply
// saying the agent is not logged in renews the session first (session_renewal.h).
std::string Send(const Call& call);
// The same, keeping status and transport error apart.
http::Response SendDetailed(const Call& call);
// The one request routine alone, without the session's renewal: the renewal's own login.
http::Response SendWithoutRenewal(const Call& call);

// The client version the service is told about. It is the program's own: the service compares it
// with the oldest release it still accepts, so a new release must announce its own number.
inline constexpr std::string_view kClientVersion = lnldl::kVersion;

// Login and session
Call Login(std::string_view base, std::string_view account, std::string_view password);  // T
// The same with the password's digest (Md5Hex), all a run keeps of the password after the login.
Call LoginWithDigest(std::string_view base, std::string_view account, std::string_view passwordDigest);  // T
Call UnreadCount(std::string_view base);                                                                 // N

// Main user list
Call RegionNames(std::string_view base);  // "a,b,c"
Call RecommendedUsers(std::string_view base, int page, std::string_view order, int kind,
                      std::string_view year);  // L
Call RegionalAgents(std::string_view base, int page, std::string_view region, std::string_view order,
                    std::string_view year);  // L

// Identity, trial, products, remarks
Call SetIdentity(std::string_view base, std::string_view name, std::string_view idNumber);  // T
Call OpenTrial(std::string_view base, std::string_view user);                               // T, UTF-8 reply
Call UserProducts(std::string_view base, std::string_view user);                            // F
Call SetRemark(std::string_view base, std::string_view user, std::string_view remark);      // T

// Consumption and income
Call UserConsumption(std::string_view base, std::string_view user, int page, std::string_view order);  // L
Call OverallConsumption(std::string_view base, int page, std::string_view order, std::string_view from,
                        std::string_view to);                                                        // L
Call IncomeRecords(std::string_view base, std::string_view year, std::string_view order, int page);  // L

// My information
Call MyInfo(std::string_view base);                        // F, 4 fields
Call MyRegions(std::string_view base, int page);           // region pieces
Call MyIdentity(std::string_view base);                    // F, 2 fields
Call Avatar(std::string_view base, std::string_view key);  // I

// Messages
Call MessageList(std::string_view base, int page);                                                       // M
Call MessageContent(std::string_view base, std::string_view time, std::string_view number);              // B
Call NextUnreadMessage(std::string_view base);                                                           // B
Call SendChatMessage(std::string_view base, std::string_view recipientId, std::string_view html);        // T
Call UploadChatPicture(std::string_view base, std::string_view uploadName, std::string_view jpegBytes);  // T

// Payments
Call UserDescription(std::string_view base, std::string_view account);  // T
Call PriceList(std::string_view base);                                  // B
// kind: "0" Alipay, "1" WeChat, "2" other. balanceUsed empty: no balance used.
Call CreateOrder(std::string_view base, std::string_view account, std::string_view kind,
                 std::string_view months, std::string_view amount, std::string_view balanceUsed);  // T
Call CreateTopUpOrder(std::string_view base, std::string_view account, std::string_view kind,
                      std::string_view freeAmount);                                             // T
Call PaymentLogin(std::string_view base, std::string_view account, std::string_view password);  // T
Call SmsTopUp(std::string_view base, std::string_view price, std::string_view count);           // T

// Addresses that are shown or opened, not requested
std::string DownloadPageAddress(std::string_view base);
std::string ChatPictureAddress(std::string_view base, std::string_view storedName);
std::string WeChatPayAddress(std::string_view base, std::string_view orderNumber, std::string_view account,
                             std::string_view freeAmount);
std::string PromotionLink(std::string_view base, std::string_view key);
std::string AgentWebPage(std::string_view base);

// The multipart boundary of the picture upload.
inline constexpr std::string_view kUploadBoundary = "----------Ef1ei4ae0ei4Ef1gL6Ef1cH2cH2gL6";

}  // namespace core::protocol
