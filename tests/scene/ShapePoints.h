#pragma once
// A shape made of nothing but points, for the picking and dragging tests.

#include <vector>

#include "scene/Matrix4.h"
#include "shape/Shape.h"

namespace tavrel {

inline void SetPoints(Shape& shape, const std::vector<Vec3>& points) {
  shape.m_Points.assign(points.size(), Point{});
  for (std::size_t i = 0; i < points.size(); ++i) {
    shape.m_Points[i].m_X = static_cast<int>(points[i].x);
    shape.m_Points[i].m_Y = static_cast<int>(points[i].y);
    shape.m_Points[i].m_Z = static_cast<int>(points[i].z);
  }
  shape.m_PointCount = static_cast<int>(points.size());
}

}  // namespace tavrel
