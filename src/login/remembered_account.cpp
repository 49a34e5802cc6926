/*
 * Reads and writes the remembered account and the remember switch straight through the ini file,
 * with no copy kept in the object.
 */
#include "login/remembered_account.h"

namespace login {
namespace {
constexpr std::string_view kSection = "pz";
}

RememberedAccount::RememberedAccount(const QString& iniPath) : ini_(iniPath.toStdString()) {}

bool RememberedAccount::remember() const {
    return ini_.ReadText(kSection, "jzuser") != "f";
}

void RememberedAccount::setRemember(bool remember) const {
    // Empty text is enough to switch remembering on, since remember() tests only for "f".
    ini_.WriteText(kSection, "jzuser", remember ? "" : "f");
}

std::string RememberedAccount::user() const {
    return ini_.ReadText(kSection, "user");
}

void RememberedAccount::setUser(const std::string& user) const {
    ini_.WriteText(kSection, "user", user);
}

}  // namespace login
