#pragma once
// A decoded shape as JSON, with the model's values (x negated, indices signed).

#include <nlohmann/json.hpp>

#include "shape/Shape.h"

namespace tavrel::cli {

nlohmann::ordered_json ShapeToJson(const Shape& car);

}  // namespace tavrel::cli
