#include <windows.h>

#include <algorithm>

#include "platform/instance_lock.h"

namespace platform {
namespace {

// A mutex of the desktop session ("Local\"); a backslash may not stand in the rest of the name.
std::wstring MutexName(const std::string& name) {
    std::string text = "lnldl-instance-" + name;
    std::replace(text.begin(), text.end(), '\\', '/');
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return L"Local\\" + wide;
}

}  // namespace

struct InstanceLock::Held {
    explicit Held(HANDLE handle) : mutex(handle) {}
    ~Held() { CloseHandle(mutex); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    HANDLE mutex;
};

InstanceLock::InstanceLock(const std::string& name) {
    // The system closes the handle when the process ends, however it ends, and the name goes
    // with the last handle: nothing of this process outlives it. Not inherited by programs this
    // one starts.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(name).c_str());
    if (mutex == nullptr) return;  // a name another user's object holds (access denied): no say
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        outcome_ = Outcome::HeldElsewhere;
        return;
    }
    held_ = std::make_unique<Held>(mutex);
    outcome_ = Outcome::Taken;
}

InstanceLock::~InstanceLock() = default;

}  // namespace platform
