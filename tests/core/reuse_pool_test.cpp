#include "core/reuse_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Thing {
    int serial = 0;
    std::atomic<int> holders{0};
};

class ReusePoolTest : public ::testing::Test {
  protected:
    std::unique_ptr<Thing> Make() {
        auto thing = std::make_unique<Thing>();
        thing->serial = ++made_;
        return thing;
    }

    core::ReusePool<Thing> pool_;
    std::atomic<int> made_{0};
};

TEST_F(ReusePoolTest, OneUserAfterAnotherGetsTheSameObject) {
    const Thing* first = nullptr;
    {
        auto lease = pool_.Take([this] { return Make(); });
        first = lease.get();
    }
    auto again = pool_.Take([this] { return Make(); });
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(made_, 1);
    EXPECT_EQ(pool_.IdleCount(), 0u);
}

TEST_F(ReusePoolTest, UsersAtTheSameTimeGetTheirOwnAndBothComeBack) {
    {
        auto one = pool_.Take([this] { return Make(); });
        auto two = pool_.Take([this] { return Make(); });
        ASSERT_NE(one.get(), nullptr);
        EXPECT_NE(one.get(), two.get());
    }
    EXPECT_EQ(pool_.IdleCount(), 2u);
    EXPECT_EQ(made_, 2);
}

TEST_F(ReusePoolTest, AnObjectThatCouldNotBeMadeIsNotKept) {
    {
        auto lease = pool_.Take([] { return std::unique_ptr<Thing>(); });
        EXPECT_EQ(lease.get(), nullptr);
    }
    EXPECT_EQ(pool_.IdleCount(), 0u);
    auto next = pool_.Take([this] { return Make(); });
    EXPECT_NE(next.get(), nullptr);
}

TEST_F(ReusePoolTest, ThreadsNeverShareAnObjectAndEndWithoutTakingItAlong) {
    constexpr int kThreads = 8;
    constexpr int kTakes = 2000;
    std::atomic<int> shared{0};
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < kTakes; ++i) {
                    auto lease = pool_.Take([this] { return Make(); });
                    if (lease->holders.fetch_add(1) != 0) ++shared;
                    std::this_thread::yield();
                    lease->holders.fetch_sub(1);
                }
            });
        }
    }
    EXPECT_EQ(shared, 0);
    EXPECT_LE(made_, kThreads);
    EXPECT_EQ(pool_.IdleCount(), static_cast<std::size_t>(made_.load()));
}

}  // namespace
