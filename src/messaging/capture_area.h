#pragma once
// The rectangle a drag on the frozen screen picture cuts out.
namespace messaging {

struct Point {
    int x = 0;
    int y = 0;
};

struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Area&) const = default;
};

// The drag from the left press to the release, in either direction.
class CaptureDrag {
  public:
    // The press starts a new rectangle at the press point, so a click without a move is an empty
    // rectangle (not one reaching back to the end of an earlier capture).
    void Press(Point at);
    // Returns true when the outline changed (only while dragging).
    bool Move(Point to);
    // Ends the drag at `at` and gives the rectangle between start and end.
    Area Release(Point at);

    bool dragging() const { return dragging_; }
    // The rectangle while dragging.
    Area Current() const;

  private:
    bool dragging_ = false;
    Point start_;
    Point end_;
};

Area AreaBetween(Point a, Point b);

}  // namespace messaging
