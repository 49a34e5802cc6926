#pragma once
// What every page of the service shares.
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "localservice/database.h"
#include "localservice/faults.h"
#include "localservice/login_guard.h"
#include "localservice/request_counts.h"
#include "localservice/sessions.h"

namespace localservice {

struct Settings {
    std::string adminId;     // ShortMd5 form: the administrator's chat identifier
    std::string minVersion;  // clients below it are told to upgrade
    std::filesystem::path uploadDir;
};

struct Context {
    Context(const std::string& dbPath, std::chrono::seconds loginLock) : db(dbPath), logins(loginLock) {}
    Database db;
    std::mutex dbMutex;  // one page at a time touches the database and the settings
    Sessions sessions;
    LoginGuard logins;
    Faults faults;
    RequestCounts requests;
    Settings settings;
    // Puts database, sessions, faults, settings, request counts and uploads back as the service
    // started; called with dbMutex held.
    std::function<void()> resetToStart;
};

}  // namespace localservice
