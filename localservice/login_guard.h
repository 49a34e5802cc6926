#pragma once
// Wrong passwords, counted per account as a real service counts them: the first few cost nothing,
// then every further try must wait a growing pause after the last failure, and a few more failures
// in a row lock the account for a while, whatever password comes. A right password clears the
// count. Login and the balance login share the count of an account.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace localservice {

class LoginGuard {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kFreeFailures = 3;  // then a pause of 1 s, 2 s, ... before the next try
    static constexpr int kLockFailures = 5;

    explicit LoginGuard(std::chrono::seconds lockTime = std::chrono::minutes(15)) : lockTime_(lockTime) {}

    // The key of an account, and of a name that is no account (tried names are counted the same
    // way, so the answers do not tell which names exist).
    static std::string AccountKey(std::int64_t accountId) { return "id:" + std::to_string(accountId); }
    static std::string NameKey(std::string_view name) { return "name:" + std::string(name); }

    // nullopt: the password may be checked now; otherwise the answer to give instead.
    std::optional<std::string> Refusal(const std::string& key, Clock::time_point now = Clock::now());
    void Failed(const std::string& key, Clock::time_point now = Clock::now());
    void Succeeded(const std::string& key);

  private:
    struct Failures {
        int count = 0;
        Clock::time_point last{};
        Clock::time_point lockedUntil{};
    };
    void Prune(Clock::time_point now);

    const std::chrono::seconds lockTime_;
    std::mutex mutex_;
    std::map<std::string, Failures, std::less<>> byKey_;
};

}  // namespace localservice
