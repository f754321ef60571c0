#pragma once
// A texture file listed with the main car: its path in the game's folder and
// the loaded JAM, which the document's JAM views show once the file is selected.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shape/ShapeElement.h"

namespace tavrel {

class Shape;
class JAM;
class Messages;

// Edit and Select do nothing: selecting a texture file selects its JAM in the
// document, and the car's selections stay.
class JamFile : public ShapeElement {
 public:
  JamFile() : ShapeElement(kKindJamFile) {}

  std::string m_Path;  // relative to the game's folder
  // Shared: a JAM view may still show it after the slot was filled anew.
  std::shared_ptr<JAM> m_Jam;
};

// Twenty slots per car; the "Car Jams" list fills the first twelve with these.
inline constexpr int kCarJamSlots = 20;
inline constexpr std::array<std::string_view, 12> kCarJamPaths = {
    "zavjams/Liveries/Arrows98.jam", "zavjams/Liveries/Ferrar98.jam", "zavjams/Liveries/Prost98.jam",
    "zavjams/Liveries/Stewar98.jam", "zavjams/Liveries/Tyrrel98.jam", "zavjams/Liveries/Benett98.jam",
    "zavjams/Liveries/Willia98.jam", "zavjams/Liveries/Jordan98.jam", "zavjams/Liveries/Mclare98.jam",
    "zavjams/Liveries/Sauber98.jam", "zavjams/Liveries/Minard98.jam", "zavjams/Main/Chassis3.jam"};
// The liveries' file names in that order, "Arrows98.jam" first: every car JAM but the chassis.
std::vector<std::string> LiveryNames();

// Where the texture files come from.
struct CarJamSource {
  std::string gameLocation;
  std::uint32_t seed;  // of the JAM files' scrambling key
  Messages& messages;  // told about each file that cannot be loaded
};

// Fills slot j (0 to 11) with its path and a newly loaded JAM,
// releasing the slot's earlier JAM first. A file that cannot be loaded is
// reported and leaves a JAM that lists itself as not loaded. Other slots are
// left alone.
void FillCarJam(Shape& car, int j, const CarJamSource& source);

}  // namespace tavrel
