#pragma once
// What new point positions do to a shape as a whole that no edit of a part of
// it does, and what a modeller's axis or unit options do to every point: every
// join longer or shorter by one factor, or the shape turned so that its
// longest or shortest extent lies along another axis.

#include <string>
#include <string_view>
#include <vector>

#include "modeller/ObjMesh.h"

namespace tavrel {

// "the whole car is 1000 times smaller than before", "the car is turned: its
// length lies along z", both joined by "; ", or empty when neither. `noun`
// names the shape ("car", "helmet").
std::string WholeShapeChange(const std::vector<PointValues>& before, const std::vector<PointValues>& after,
                             const std::vector<VertexPair>& joined, std::string_view noun);

}  // namespace tavrel
