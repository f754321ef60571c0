/*
 * Walks a command's index list, turning each entry into the point its connection starts or ends
 * at, with the list position beside it.
 */
#include "shape/PolygonCorners.h"

#include <algorithm>
#include <cstdlib>

namespace tavrel {

std::vector<PolygonCorner> PolygonCorners(const Shape& shape, const TextureCmd& command) {
  std::vector<PolygonCorner> corners;
  // The clamp keeps the loop inside m_Indices even when m_IndexCount is larger.
  const int count = std::min(command.m_IndexCount, TextureCmd::kMaxArgs);
  for (int k = 0; k < count; ++k) {
    const int entry = command.m_Indices[static_cast<std::size_t>(k)];
    const int connection = std::abs(entry);
    const auto connections = shape.Connections();
    // Entry 0, or one past the table, is skipped while k still advances.
    if (connection < 1 || connection > std::ssize(connections)) continue;
    const Connection& walked = connections[static_cast<std::size_t>(connection - 1)];
    const int point = entry > 0 ? walked.m_From : walked.m_To;
    if (shape.PointAt(point) == nullptr) continue;
    corners.push_back({k, point});
  }
  return corners;
}

}  // namespace tavrel
