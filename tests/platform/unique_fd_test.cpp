/*
 * Checks that UniqueFd closes its descriptor once, through moves, assignment, release and explicit
 * close. The tests wrap the ends of real pipes and ask the system whether a number is still open.
 * Closed numbers are handed out again, so a check for a closed one must come before the next pipe
 * is made.
 */
#include "platform/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>

namespace platform {
namespace {

bool IsOpen(int fd) {
    // F_GETFD changes nothing and fails for a number that is not open.
    return fcntl(fd, F_GETFD) != -1;
}

// The two ends of a fresh pipe.
std::pair<int, int> Pipe() {
    int ends[2] = {-1, -1};
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    return {ends[0], ends[1]};
}

TEST(UniqueFd, ClosesOnceWhenTheLastOwnerGoes) {
    const auto [readEnd, writeEnd] = Pipe();
    {
        UniqueFd first(readEnd);
        UniqueFd second(std::move(first));
        EXPECT_FALSE(first.valid());
        EXPECT_EQ(second.get(), readEnd);
        UniqueFd third;
        third = std::move(second);
        EXPECT_TRUE(IsOpen(readEnd));
    }
    EXPECT_FALSE(IsOpen(readEnd));

    UniqueFd target(writeEnd);
    const auto [otherRead, otherWrite] = Pipe();
    target = UniqueFd(otherRead);  // the descriptor held before is closed by the assignment
    EXPECT_FALSE(IsOpen(writeEnd));
    EXPECT_TRUE(IsOpen(otherRead));
    close(otherWrite);
}

TEST(UniqueFd, ReleaseHandsOverAndCloseReportsErrors) {
    const auto [readEnd, writeEnd] = Pipe();
    {
        UniqueFd owner(readEnd);
        EXPECT_EQ(owner.Release(), readEnd);
        EXPECT_FALSE(owner.valid());
    }
    EXPECT_TRUE(IsOpen(readEnd));
    // After Release the descriptor has no owner, so the test closes it itself.
    close(readEnd);

    UniqueFd owner(writeEnd);
    EXPECT_TRUE(owner.Close());
    EXPECT_FALSE(owner.valid());
    EXPECT_TRUE(owner.Close());  // nothing left to close

    // Nothing is opened since the close above, so the number is still unused; otherwise this would
    // close another owner's descriptor.
    UniqueFd stale(writeEnd);  // already closed above: close fails
    EXPECT_FALSE(stale.Close());
}

}  // namespace
}  // namespace platform
