// Writes lnldl.ini and liaotian/chatroom.ini through the INI store in an endless loop, version after
// version, for the test that kills it in the middle. "ready" on standard output says the first
// versions are written; the test kills it at some moment after that.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/ini_file.h"
#include "helpers/ini_versions.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ini_writer FOLDER FIRST-VERSION\n");
        return 2;
    }
    const std::string folder = argv[1];
    const core::IniFile account(folder + "/" + std::string(ini_versions::kAccountFile));
    const core::IniFile chat(folder + "/" + std::string(ini_versions::kChatFile));
    for (long version = std::atol(argv[2]);; ++version) {
        if (!account.WriteText("pz", "user", ini_versions::Value(version)) ||
            !chat.WriteText("pz", "font", ini_versions::Value(version))) {
            return 1;
        }
        if (version == std::atol(argv[2])) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
