#pragma once
// The tree items of a document's car, found as the tree panel finds them; none
// while the car is not listed.

#include "document/Document.h"
#include "outline/Outline.h"

namespace tavrel::test {

inline OutlineNode* ItemOf(const Document& document, const ShapeElement& element) {
  return document.Outline() != nullptr ? ElementItem(*document.Outline(), element) : nullptr;
}

inline OutlineNode* ItemOf(const Document& document, const Shape& shape) {
  return document.Outline() != nullptr ? ShapeItem(*document.Outline(), shape) : nullptr;
}

}  // namespace tavrel::test
