#pragma once
// How the document asks the player for an element's new values: an editor per
// kind of value. The tree panel implements it with the value dialogs; tests
// script it. The document turns a confirmed answer into a step.

#include <functional>
#include <string>

#include "shape/ElementFields.h"

namespace tavrel {

// "View Center" in the point editor: redraws the views, which turn about the car's origin.
using ViewCenter = std::function<void()>;

class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // Each editor says `what` it edits ("p[12] of the helmet") and returns true
  // when the user confirmed; the values are then the new ones.
  virtual bool EditPoint(const std::string& what, PointValues& values, const ViewCenter& viewCenter) = 0;
  virtual bool EditCamera(const std::string& what, CameraFields& fields) = 0;
  virtual bool EditDataValue(const std::string& what, int& value) = 0;
};

}  // namespace tavrel
