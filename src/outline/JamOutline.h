#pragma once
// The outline of a JAM file as the tree lists it under the file's item, and
// the car's texture files listed with their outlines.

#include <memory>

namespace tavrel {

class Shape;
class JAM;
class JamFile;
struct CarJamSource;
struct OutlineNode;

// Adds "Currently Unloaded" for a JAM that is not open; else the item count
// with one line per item and its fields, and the total image size. Every level
// is made only when its item is expanded (the item lines, an item's fields, a
// colour table's lines), so listing costs the same whatever the number of
// items; the items that can still make lines keep the JAM alive until then.
void AddJamOutline(OutlineNode& parent, const std::shared_ptr<JAM>& jam);

// Adds "Car Jams" under the car's item and, for each of the twelve files in slot
// order, fills its slot and adds its item with the JAM's outline beneath.
void ListCarJams(OutlineNode& carItem, Shape& car, const CarJamSource& source);

// The texture file a JAM item's line is listed under; null for any other line.
JamFile* JamFileOfItemLine(const OutlineNode& line);

}  // namespace tavrel
