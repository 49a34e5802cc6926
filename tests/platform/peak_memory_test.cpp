// The peak resident size is this process's own: memory it touched shows in it (under wine a reading
// of /proc/self would be the wine server's, a few megabytes whatever the program holds).
#include "platform/peak_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(PeakMemoryTest, MemoryThisProcessTouchedShowsInItsPeak) {
    constexpr std::size_t kBytes = 160u << 20;
    const std::optional<long long> before = platform::PeakResidentKilobytes();
    ASSERT_TRUE(before);
    {
        const auto block = std::make_unique<char[]>(kBytes);
        std::memset(block.get(), 0x5A, kBytes);  // every page resident
        volatile char last = block[kBytes - 1];
        (void)last;
    }
    const std::optional<long long> after = platform::PeakResidentKilobytes();
    ASSERT_TRUE(after);
    EXPECT_GE(*after, static_cast<long long>(kBytes / 1024));
    EXPECT_GE(*after, *before);
    // A peak, not the present: it stays after the block is freed (it may still grow a little, by
    // what the process touches meanwhile: a sanitizer's own threads do).
    const std::optional<long long> later = platform::PeakResidentKilobytes();
    ASSERT_TRUE(later);
    EXPECT_GE(*later, *after);
}

}  // namespace
