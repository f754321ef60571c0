#include "shape/JamFile.h"

#include "base/GamePaths.h"
#include "shape/Shape.h"
#include "textures/JAM.h"

namespace tavrel {

std::vector<std::string> LiveryNames() {
  constexpr std::string_view kLiveriesFolder = "zavjams/Liveries/";
  std::vector<std::string> names;
  for (std::string_view path : kCarJamPaths)
    if (path.starts_with(kLiveriesFolder)) names.emplace_back(path.substr(kLiveriesFolder.size()));
  return names;
}

void FillCarJam(Shape& car, int j, const CarJamSource& source) {
  if (j < 0 || j >= static_cast<int>(kCarJamPaths.size())) return;
  JamFile& slot = car.m_CarJams[static_cast<std::size_t>(j)];
  // Let go of the earlier JAM before the new one is read: whoever still shows
  // it keeps it alive, nobody else needs two copies in memory.
  slot.m_Jam.reset();
  slot.m_Path = kCarJamPaths[static_cast<std::size_t>(j)];
  slot.m_Owner = &car;
  slot.m_Index = j;
  auto jam = std::make_shared<JAM>(GamePath(source.gameLocation, slot.m_Path));
  jam->Open(true, source.messages, source.seed);
  slot.m_Jam = std::move(jam);
}

}  // namespace tavrel
