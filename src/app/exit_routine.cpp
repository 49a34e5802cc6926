#include "app/exit_routine.h"

#include <map>
#include <vector>

namespace app {
namespace {

std::multimap<ExitStep, std::function<void()>>& Releases() {
    static std::multimap<ExitStep, std::function<void()>> releases;
    return releases;
}

}  // namespace

void AtExit(ExitStep step, std::function<void()> release) {
    Releases().emplace(step, std::move(release));
}

void RunExitSteps() {
    // Taken out first: a release that ends something which registers again cannot loop.
    std::multimap<ExitStep, std::function<void()>> releases;
    releases.swap(Releases());
    for (auto& [step, release] : releases)
        if (release) release();
}

}  // namespace app
