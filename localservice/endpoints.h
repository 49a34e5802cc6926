#pragma once
// Each group of pages registers its routes here; service.cpp calls them all. The pages of a group
// are named in its own file (endpoints_<area>.cpp), where a new page is one line of its Add<Area>Pages,
// so that no other group's file recompiles.
#include "localservice/router.h"

namespace localservice {

void AddLoginPages(Router& router);
void AddUserListPages(Router& router);
void AddUserPages(Router& router);
void AddFinancePages(Router& router);
void AddMyInfoPages(Router& router);
void AddMessagePages(Router& router);
void AddUploadPages(Router& router);
void AddPaymentPages(Router& router);
void AddBrowserPages(Router& router);
void AddAdminPages(Router& router);

// Removes the pictures uploaded to the chat folder (nothing else of the upload folder).
void RemoveUploadedPictures(const Context& context);

inline constexpr std::string_view kAgentPages = "/soft/lnl/lnldl/";
inline constexpr std::string_view kUploadPages = "/soft/lnl/lnl/lnlupload/";
inline constexpr std::string_view kPayPages = "/soft/lnl/pay/";

}  // namespace localservice
