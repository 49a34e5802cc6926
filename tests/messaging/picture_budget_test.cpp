#include "messaging/picture_budget.h"

#include <gtest/gtest.h>

namespace messaging {
namespace {

constexpr std::int64_t kMega = 1'000'000;

// Pictures taken in order from one message's budget: what fits, and what is left after.
TEST(PictureBudgets, PicturesTakeWhatIsLeft) {
    enum class Take { Still, Moving };
    struct Step {
        Take take;
        std::int64_t framePixels;
        std::int64_t frames;
        bool fits;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::int64_t pixels;
        std::int64_t moving;
    };
    const Case cases[] = {
        {"stills up to the pixels",
         {{Take::Still, 16 * kMega, 1, true}, {Take::Still, 16 * kMega, 1, true}, {Take::Still, 1, 1, false}},
         32 * kMega,
         0},
        {"a still too large alone",
         {{Take::Still, 900 * kMega, 1, false}, {Take::Still, kMega, 1, true}},
         kMega,
         0},
        {"a round of frames counted",
         {{Take::Moving, 100'000, 300, true},
          {Take::Moving, 100'000, 30, false},
          {Take::Moving, 100'000, 20, true}},
         32 * kMega,
         200'000},
        {"a round over the pixels left",
         {{Take::Still, 30 * kMega, 1, true},
          {Take::Moving, 100'000, 30, false},
          {Take::Moving, 100'000, 20, true}},
         32 * kMega,
         100'000},
        {"a frame too large to move",
         {{Take::Moving, 500'001, 2, false}, {Take::Moving, 500'000, 2, true}},
         kMega,
         500'000},
        {"the moving area",
         {{Take::Moving, 400'000, 2, true},
          {Take::Moving, 400'000, 2, true},
          {Take::Moving, 400'000, 2, false},
          {Take::Moving, 200'000, 2, true}},
         2'000'000,
         kMega},
        {"no frames, no size", {{Take::Moving, 10, 0, false}, {Take::Still, -1, 1, false}}, 0, 0},
    };
    for (const Case& c : cases) {
        PictureBudget budget;
        for (const Step& step : c.steps) {
            const bool fits = step.take == Take::Still ? budget.TakePixels(step.framePixels * step.frames)
                                                       : budget.TakeMoving(step.framePixels, step.frames);
            EXPECT_EQ(fits, step.fits) << c.name << ": " << step.framePixels << " x " << step.frames;
        }
        EXPECT_EQ(budget.pixels(), c.pixels) << c.name;
        EXPECT_EQ(budget.moving(), c.moving) << c.name;
        EXPECT_LE(budget.pixels(), PictureBudget::kPixels) << c.name;
    }
}

// Bytes are spent as they arrive, shown or not; once overdrawn nothing more is fetched.
TEST(PictureBudgets, BytesAreSpentAsTheyArrive) {
    PictureBudget budget;
    EXPECT_TRUE(budget.TakeBytes(PictureBudget::kBytes - 1));
    EXPECT_TRUE(budget.BytesLeft());
    EXPECT_TRUE(budget.TakeBytes(1));
    EXPECT_FALSE(budget.BytesLeft());
    EXPECT_FALSE(budget.TakeBytes(1));
    EXPECT_EQ(budget.bytes(), PictureBudget::kBytes + 1);
    EXPECT_FALSE(budget.TakeBytes(-5));  // nothing given back
    EXPECT_EQ(budget.bytes(), PictureBudget::kBytes + 1);
}

}  // namespace
}  // namespace messaging
