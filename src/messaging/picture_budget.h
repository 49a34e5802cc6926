#pragma once
// What the pictures of one shown message may cost: a message of a few kilobytes can name a
// hundred pictures, and one small animated file can hold hundreds of huge frames.
#include <cstdint>

namespace messaging {

class PictureBudget {
  public:
    // Picture bytes fetched or read for one message: two camera pictures, many emoticons.
    static constexpr std::int64_t kBytes = 16 * 1024 * 1024;
    // Pixels decoded for one message: every still picture, and every frame of one round of each
    // animation that moves (two 4000 x 4000 pictures, or 50 rounds of 640 x 480 x 25 frames).
    static constexpr std::int64_t kPixels = 32'000'000;
    // The frame area of the animations that move at once: each holds its frame decoded and
    // decodes it again at every step, round after round, while its window is shown.
    static constexpr std::int64_t kMovingPixels = 1'000'000;
    // A larger frame does not move: its first frame is shown still.
    static constexpr std::int64_t kMovingFramePixels = 500'000;

    // Bytes that arrived: they are spent whether the picture is shown or not. False once the
    // budget is overdrawn.
    bool TakeBytes(std::int64_t bytes);
    bool BytesLeft() const { return bytes_ < kBytes; }
    // Pixels about to be decoded; false (nothing taken) when they do not fit.
    bool TakePixels(std::int64_t pixels);
    // An animation of `frames` frames of `framePixels` each that is to move: one round of its
    // frames and its frame area are taken. False (nothing taken) when its frame is too large, when
    // its round does not fit the pixels left, or when the animations moving already take the area.
    bool TakeMoving(std::int64_t framePixels, std::int64_t frames);

    std::int64_t bytes() const { return bytes_; }
    std::int64_t pixels() const { return pixels_; }
    std::int64_t moving() const { return moving_; }

  private:
    std::int64_t bytes_ = 0;
    std::int64_t pixels_ = 0;
    std::int64_t moving_ = 0;
};

}  // namespace messaging
