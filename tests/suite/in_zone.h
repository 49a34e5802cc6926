#pragma once
// A test fixture that runs its tests in a time zone of its choice and puts the process's zone
// back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testing_support {

class InZone : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override { Set(saved_ ? saved_->c_str() : nullptr); }
    // A zone in the POSIX form both C libraries read ("UTC0", "CST-8", "EST+5").
    static void Use(const char* zone) { Set(zone); }

  private:
    static void Set(const char* zone) {
#ifdef _WIN32
        _putenv_s("TZ", zone ? zone : "");
        _tzset();
#else
        if (zone)
            setenv("TZ", zone, 1);
        else
            unsetenv("TZ");
        tzset();
#endif
    }

    std::optional<std::string> saved_;
};

}  // namespace testing_support
