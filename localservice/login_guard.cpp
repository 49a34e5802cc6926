#include "localservice/login_guard.h"

namespace localservice {
namespace {
// Names tried without success are forgotten once this many are kept and their time has passed.
constexpr std::size_t kKeptKeys = 4096;
}  // namespace

std::optional<std::string> LoginGuard::Refusal(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto it = byKey_.find(key);
    if (it == byKey_.end()) return std::nullopt;
    Failures& failures = it->second;
    if (failures.count >= kLockFailures) {
        if (now < failures.lockedUntil) {
            const auto minutes = std::chrono::ceil<std::chrono::minutes>(failures.lockedUntil - now).count();
            return "密码错误次数过多，账号已锁定，请" + std::to_string(minutes) + "分钟后再试";
        }
        byKey_.erase(it);  // the lock is over: a fresh start
        return std::nullopt;
    }
    if (failures.count >= kFreeFailures) {
        const auto pause = std::chrono::seconds(1) * (1 << (failures.count - kFreeFailures));
        if (now < failures.last + pause) return "密码错误次数过多，请稍后再试";
    }
    return std::nullopt;
}

void LoginGuard::Failed(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (byKey_.size() >= kKeptKeys) Prune(now);
    Failures& failures = byKey_[key];
    ++failures.count;
    failures.last = now;
    if (failures.count >= kLockFailures) failures.lockedUntil = now + lockTime_;
}

void LoginGuard::Succeeded(const std::string& key) {
    std::lock_guard lock(mutex_);
    byKey_.erase(key);
}

void LoginGuard::Prune(Clock::time_point now) {
    std::erase_if(byKey_, [&](const auto& entry) {
        const Failures& f = entry.second;
        return f.count >= kLockFailures ? now >= f.lockedUntil : now >= f.last + lockTime_;
    });
}

}  // namespace localservice
