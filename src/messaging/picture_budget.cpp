/*
 * Keeps three running totals for one message; bytes are added even past the limit, while a refused
 * pixel request changes nothing.
 */
#include "messaging/picture_budget.h"

namespace messaging {

bool PictureBudget::TakeBytes(std::int64_t bytes) {
    bytes_ += bytes < 0 ? 0 : bytes;
    return bytes_ <= kBytes;
}

bool PictureBudget::TakePixels(std::int64_t pixels) {
    // Comparing with what is left avoids a sum that a huge request could overflow.
    if (pixels < 0 || pixels > kPixels - pixels_) return false;
    pixels_ += pixels;
    return true;
}

bool PictureBudget::TakeMoving(std::int64_t framePixels, std::int64_t frames) {
    if (framePixels < 0 || frames < 1 || framePixels > kMovingFramePixels) return false;
    if (framePixels > kMovingPixels - moving_ || framePixels * frames > kPixels - pixels_) return false;
    moving_ += framePixels;
    pixels_ += framePixels * frames;
    return true;
}

}  // namespace messaging
