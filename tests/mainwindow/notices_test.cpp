// The notice line: six notices in turn, and the slide that ends where it began.
#include "mainwindow/notices.h"

#include <gtest/gtest.h>

namespace mainwindow {
namespace {

TEST(Notices, SixInTurnFromTheFirst) {
    const QStringList notices = Notices();
    ASSERT_EQ(notices.size(), 6);
    EXPECT_TRUE(notices.front().startsWith("佣金比例会根据"));
    EXPECT_EQ(notices.back(), "共享区域代理与其他代理商共同拥有地区");
    const int expected[] = {1, 2, 3, 4, 5, 6, 1, 2};
    int index = 0;
    for (int next : expected) {
        index = NextNoticeIndex(index, notices.size());
        EXPECT_EQ(index, next);
    }
}

TEST(Notices, SlideComesDown32PixelsIn8Steps) {
    EXPECT_EQ(SlideOffset(0), -32);
    EXPECT_EQ(SlideOffset(1), -28);
    EXPECT_EQ(SlideOffset(kSlideSteps), 0);
    EXPECT_EQ(kSlideSteps * kSlideStepMs, 800);
}

}  // namespace
}  // namespace mainwindow
