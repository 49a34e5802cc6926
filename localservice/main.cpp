// lnldl-localservice: the stand-in of the vendor's service for the demo and the window tests.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

#include "localservice/options.h"
#include "localservice/seed.h"
#include "localservice/service.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = localservice::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "lnldl-localservice: " << error << "\n" << localservice::kUsage;
        return 2;
    }
    // SIGTERM and SIGINT are taken by sigwait below, so they must not reach any thread first.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        localservice::Service service(*options);
        const int port = service.Start();
        // Tests read these lines: the base address first, then the demo accounts.
        std::cout << "listening on http://" << (options->bind == "0.0.0.0" ? "127.0.0.1" : options->bind)
                  << ":" << port << "/\n";
        if (options->seedDemo) {
            for (const auto& agent : localservice::kDemoAgents) {
                std::cout << "demo agent: " << agent.account << " " << agent.password << "\n";
            }
        }
        std::cout << "administrator id: " << service.adminId() << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        service.Stop();
    } catch (const std::exception& e) {
        std::cerr << "lnldl-localservice: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
