#pragma once
// Each group of pages registers its routes here; service.cpp calls them all.
#include "localservice/router.h"

namespace localservice {

void AddLoginPages(Router& router);     // login.asp
void AddUserListPages(Router& router);  // cxqy.asp, xjdl.asp, qydl.asp
void AddUserPages(Router& router);      // cpcx.asp, bzdl.asp, ktqx.asp
void AddFinancePages(Router& router);   // cxxf.asp, zcmx.asp, zjdx.asp
void AddMyInfoPages(Router& router);    // myxx.asp, cxqydl.asp, xmxx.asp, xgxx.asp
void AddMessagePages(Router& router);   // dqxx.asp, dxx.asp, dxxnr.asp, send_message.asp
void AddUploadPages(Router& router);    // upchat.asp, chat pictures, avatars
void AddPaymentPages(Router& router);   // pay/user.asp, pay/zxjg.asp, pay/zfb/pay.asp, pay/zfb/login.asp
void AddBrowserPages(Router& router);   // payment pages, NATIVE.asp, list.asp, lnldl/, m.asp
void AddAdminPages(Router& router);     // /__admin/..., loopback only

// Removes the pictures uploaded to the chat folder (nothing else of the upload folder).
void RemoveUploadedPictures(const Context& context);

inline constexpr std::string_view kAgentPages = "/soft/lnl/lnldl/";
inline constexpr std::string_view kUploadPages = "/soft/lnl/lnl/lnlupload/";
inline constexpr std::string_view kPayPages = "/soft/lnl/pay/";

}  // namespace localservice
