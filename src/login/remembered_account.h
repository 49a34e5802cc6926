#pragma once
// The remembered account: lnldl.ini in the data folder, section "pz". "jzuser" = "f" means do not
// remember (anything else, or no file, means remember); "user" is the account, empty for none.
#include <QString>
#include <string>

#include "core/ini_file.h"

namespace login {

class RememberedAccount {
  public:
    explicit RememberedAccount(const QString& iniPath);

    bool remember() const;
    void setRemember(bool remember) const;  // written at once
    std::string user() const;
    void setUser(const std::string& user) const;

  private:
    core::IniFile ini_;
};

}  // namespace login
