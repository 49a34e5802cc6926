#pragma once
#include <optional>
#include <string>
#include <vector>

#include "localservice/service.h"

namespace localservice {

// The command line; nullopt (with `error` set) when it cannot be used.
std::optional<ServiceOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

inline constexpr const char* kUsage =
    "usage: lnldl-localservice --port N --db FILE [--seed demo] [--bind 127.0.0.1]\n"
    "                          [--uploads DIR] [--seed-date YYYY-MM-DD] [--min-version V]\n"
    "                          [--admin-id HEX16] [--fault PATH=KIND[:ARG]]... [--log]\n"
    "                          [--login-lock SECONDS] [--clock 'YYYY-MM-DD HH:MM:SS']\n"
    "                          [--more-users N]\n"
    "  KIND: delay[:MS] drop truncate http500 badgbk oversize; PATH is relative to the base\n"
    "  address (soft/lnl/lnldl/xjdl.asp) or * for every page.\n"
    "  --login-lock: how long an account stays locked after 5 wrong passwords (900).\n"
    "  --clock: the service's clock starts at this local time and runs on; the demo data are\n"
    "  built around it unless --seed-date is given.\n"
    "  --more-users: N more direct users of the first demo agent, for lists of many pages.\n";

}  // namespace localservice
