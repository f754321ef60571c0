/*
 * Records and queries the undo history. Push drops any undone steps before it appends. The
 * save-point checks scan the steps between the saved count and the applied count m_Done, whichever
 * of the two is larger.
 */
#include "document/History.h"

#include <algorithm>

namespace tavrel {

std::vector<ElementChange> ChangesSince(const ElementSnapshot& snapshot, Shape& car) {
  std::vector<ElementChange> changes;
  for (const auto& [ref, before] : snapshot.elements) {
    const ShapeElement* element = Resolve(car, ref);
    if (element == nullptr) continue;
    const ElementValues after = ValuesOf(*element);
    if (after != before) changes.push_back({ref, before, after});
  }
  return changes;
}

bool History::AnySinceSave(const std::function<bool(const Step&)>& test) const {
  // The scan runs from the lower to the higher of the save point and m_Done. Saved at 3 with 5
  // done scans steps 3 and 4; undone to 1 scans steps 1 and 2; with no save point every step is
  // scanned.
  const std::size_t from = std::min(m_SavePoint.value_or(0), m_Done);
  const std::size_t to = std::min(std::max(m_SavePoint.value_or(m_Steps.size()), m_Done), m_Steps.size());
  for (std::size_t i = from; i < to; ++i)
    if (test(m_Steps[i])) return true;
  return false;
}

bool History::AtSavePoint() const { return m_SavePoint && !AnySinceSave(&Step::ChangesCar); }

bool History::PartsChangedSinceSave() const {
  return AnySinceSave([](const Step& step) {
    if (step.image && step.image->shape != ShapeKind::Car) return true;
    return std::ranges::any_of(step.elements,
                               [](const ElementChange& change) { return change.element.shape != ShapeKind::Car; });
  });
}

void History::Push(Step step) {
  m_Steps.resize(m_Done);
  if (m_SavePoint && *m_SavePoint > m_Done) m_SavePoint.reset();
  m_Steps.push_back(std::move(step));
  ++m_Done;
}

}  // namespace tavrel
