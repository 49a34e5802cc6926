/*
 * Keeps a drag's two end points and works out the rectangle only when asked, so direction never
 * matters.
 */
#include "messaging/capture_area.h"

#include <algorithm>
#include <cstdlib>

namespace messaging {

// From (30, 5) to (10, 25): left 10, top 5, width 20, height 20.
Area AreaBetween(Point a, Point b) {
    return Area{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void CaptureDrag::Press(Point at) {
    dragging_ = true;
    start_ = at;
    end_ = at;
}

bool CaptureDrag::Move(Point to) {
    if (!dragging_) return false;
    end_ = to;
    return true;
}

Area CaptureDrag::Release(Point at) {
    if (dragging_) end_ = at;
    dragging_ = false;
    return AreaBetween(start_, end_);
}

Area CaptureDrag::Current() const {
    return AreaBetween(start_, end_);
}

}  // namespace messaging
