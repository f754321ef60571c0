#pragma once
// Moving a point with the mouse in a car view. The point under the pointer is
// grabbed where the frame draws it (a tyre's at whichever wheel), then follows
// the pointer in the plane of the two model axes the view looks at most squarely
// (a side view: length and height), so that a fixed view turned a little off its
// axis never moves it in the third; or along one axis the player holds it to.
// Positions are its shape's own coordinates, in whole units, held to what a
// point can store. All in the view's logical pixels.

#include <optional>

#include "scene/PointPicking.h"
#include "shape/ElementFields.h"

namespace tavrel {

class Shape;
class Point;

// A model axis: x the car's width, y its length, z its height.
enum class DragAxis { X, Y, Z };

struct PointDrag {
  Shape* shape = nullptr;  // the car, or the part the point belongs to
  Point* point = nullptr;
  int index = 0;                 // the point's number in its shape
  Vec3 placement{};              // where the frame draws the shape
  PointValues start;             // where it was when grabbed
  ScreenPoint pointer;           // where the pointer last took it
  std::optional<DragAxis> axis;  // the one axis it moves along; none: the plane the view faces
};

// The model axis the view looks along most nearly: a drag moves in the other two.
DragAxis FacingAxis(const ViewMatrices& view);

// The point PickPoint finds under the mouse, ready to move; none when no point is that near.
std::optional<PointDrag> GrabPoint(Shape& car, const PickShapes& shown, const ViewMatrices& view, double mouseX,
                                   double mouseY);

// Where the grabbed point goes with the mouse at (mouseX, mouseY); none when the
// view's matrices cannot be undone or it looks along the drag's axis.
std::optional<PointValues> DraggedTo(const PointDrag& drag, const ViewMatrices& view, double mouseX, double mouseY);

}  // namespace tavrel
