#include "localservice/options.h"

#include "core/hex.h"

#include "localservice/time_text.h"
#include "localservice/wire.h"

namespace localservice {

std::optional<ServiceOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    ServiceOptions options;
    bool havePort = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--log") {
            options.log = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--port") {
            const auto port = ParseCount(value);
            if (!port || *port > 65535) {
                error = "bad port: " + value;
                return std::nullopt;
            }
            options.port = static_cast<int>(*port);
            havePort = true;
        } else if (flag == "--db") {
            options.dbPath = value;
        } else if (flag == "--seed") {
            if (value != "demo") {
                error = "the only seed is demo";
                return std::nullopt;
            }
            options.seedDemo = true;
        } else if (flag == "--more-users") {
            const auto count = ParseCount(value);
            if (!count || *count > 100000) {
                error = "bad user count: " + value;
                return std::nullopt;
            }
            options.moreUsers = static_cast<int>(*count);
        } else if (flag == "--bind") {
            options.bind = value;
        } else if (flag == "--uploads") {
            options.uploadDir = value;
        } else if (flag == "--seed-date") {
            const auto day = value.size() == 10 ? ParseTime(value) : std::nullopt;
            if (!day) {
                error = "bad date: " + value;
                return std::nullopt;
            }
            options.seedTime = *day + 12 * 60 * 60;
        } else if (flag == "--clock") {
            const auto moment = value.size() == 19 ? ParseTime(value) : std::nullopt;
            if (!moment) {
                error = "bad time: " + value;
                return std::nullopt;
            }
            options.clockStart = *moment;
        } else if (flag == "--min-version") {
            options.minVersion = value;
        } else if (flag == "--admin-id") {
            if (value.size() != 16 || value.find_first_not_of(core::kHexDigits) != std::string::npos) {
                error = "the administrator id is 16 lowercase hexadecimal digits";
                return std::nullopt;
            }
            options.adminId = value;
        } else if (flag == "--login-lock") {
            const auto seconds = ParseCount(value);
            if (!seconds || *seconds < 1) {
                error = "bad lock time: " + value;
                return std::nullopt;
            }
            options.loginLock = std::chrono::seconds(*seconds);
        } else if (flag == "--fault") {
            auto fault = ParseFaultSwitch(value);
            if (!fault) {
                error = "bad fault: " + value;
                return std::nullopt;
            }
            options.faults.push_back(std::move(*fault));
        } else {
            error = "unknown option: " + flag;
            return std::nullopt;
        }
    }
    if (!havePort || options.dbPath.empty()) {
        error = "--port and --db are required";
        return std::nullopt;
    }
    return options;
}

}  // namespace localservice
