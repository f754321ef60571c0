/*
 * Turns a car, a part, or files of them into checked patch regions and hands them to
 * PatchExecutable. Each shape first passes MayPatch, then has its edits written back into its
 * image, and only then gives a region of its image's leading bytes at its kind's place.
 * Single-shape patches refuse index errors outright; file patches follow --force, plan every item
 * first and write only when none was refused.
 */
#include "exe/ExePatch.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/Format.h"
#include "base/Messages.h"
#include "exe/ExeImport.h"
#include "shape/CameraFile.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"

namespace tavrel {
namespace {

// `after` goes before the closing full stop, e.g. "...Nothing was written; --force patches it
// anyway."
std::string refusal(const Shape& shape, const std::string& problem, const char* after = "") {
  return format("Cannot patch \"%s\" into ZAV.EXE: %s. Nothing was written%s.", shape.GetName().c_str(),
                problem.c_str(), after);
}

PatchResult patchShape(const std::filesystem::path& path, Shape& shape, ShapeKind kind, const ExePositions& positions,
                       Messages& messages) {
  const auto region = CheckedRegion(shape, kind, positions, IndexErrors::Refuse, messages);
  // A refused shape has already shown its message; PatchExecutable is never called, so the
  // executable is not even opened.
  if (!region) return PatchResult::Failed(PatchFailure::InvalidSource);
  const PatchResult result = PatchExecutable(path, std::span(&*region, 1), messages).front();
  if (result.ok) messages.show("Finished Patching ZAV.EXE", Icon::Information);
  return result;
}

std::optional<PatchRegion> carFileRegion(const std::filesystem::path& file, const ExePositions& positions,
                                         IndexErrors policy, Messages& messages) {
  auto car = LoadShapeFile(file, messages);
  if (!car) return std::nullopt;
  return CheckedRegion(*car, ShapeKind::Car, positions, policy, messages);
}

std::optional<PatchRegion> cameraFileRegion(const std::filesystem::path& file, const ExePositions& positions,
                                            Messages& messages) {
  // The program's own import takes a shorter file for the cameras it holds, but
  // a patch writes all nine records: the file must hold them all, and no more.
  const auto records = ReadFileOfLength(file, kCameraFileSize, "a camera file", messages);
  if (!records) return std::nullopt;
  return CameraFileRegion(*records, positions);
}

std::optional<PatchRegion> partFileRegion(const std::filesystem::path& file, const PartFileKind& kind,
                                          const ExePositions& positions, IndexErrors policy, Messages& messages) {
  auto part = std::make_unique<Shape>();
  // Named after the file's path, so any refusal message names the file the player gave.
  part->SetName(file.string());
  if (!ReadPartFile(file, *part, kind, messages)) return std::nullopt;
  return CheckedRegion(*part, kind.shape, positions, policy, messages);
}

}  // namespace

std::optional<PatchRegion> CheckedRegion(Shape& shape, ShapeKind kind, const ExePositions& positions,
                                         IndexErrors policy, Messages& messages) {
  // The check comes before WriteBack, so a refused shape's image is left as it was.
  if (!MayPatch(shape, kind, policy, messages)) return std::nullopt;
  // A failed write-back gives no region, after its own stop message.
  if (!shape.WriteBack(tableOffset(kind))) {
    messages.show(Shape::OverlapRefusal(shape.GetName()), Icon::Stop);
    return std::nullopt;
  }
  return ShapeRegion(shape, kind, positions);
}

std::vector<ExportStep> PatchItems(const std::filesystem::path& path, std::vector<PlannedItem> items,
                                   Messages& messages) {
  std::vector<PatchRegion> regions;
  for (PlannedItem& planned : items)
    if (planned.region) regions.push_back(std::move(*planned.region));
  // Every item starts as InvalidSource; only when no item was refused do the counts match and
  // PatchExecutable run, giving one result per region in item order. With one of three items
  // refused, all three report InvalidSource and nothing is written.
  std::vector<PatchResult> results(items.size(), PatchResult::Failed(PatchFailure::InvalidSource));
  if (regions.size() == items.size()) results = PatchExecutable(path, regions, messages);
  std::vector<ExportStep> steps;
  for (std::size_t i = 0; i < items.size(); ++i) steps.push_back({items[i].item, results[i]});
  return steps;
}

bool AllPatched(const std::vector<ExportStep>& steps) {
  // An empty list counts as all patched.
  return std::ranges::all_of(steps, [](const ExportStep& step) { return step.result.ok; });
}

bool MayPatch(const Shape& shape, ShapeKind kind, IndexErrors policy, Messages& messages) {
  const std::vector<ShapeProblem> problems = CheckShape(shape, kind);
  // Errors refuse whatever the policy; only index errors are left to it.
  if (HasProblem(problems, Severity::Error)) {
    messages.show(refusal(shape, FirstProblem(problems, Severity::Error).text), Icon::Stop);
    return false;
  }
  if (!HasProblem(problems, Severity::IndexError)) return true;
  switch (policy) {
    case IndexErrors::Patch:
      return true;
    case IndexErrors::Refuse:
      messages.show(refusal(shape, FirstProblem(problems, Severity::IndexError).text, "; --force patches it anyway"),
                    Icon::Stop);
      return false;
    case IndexErrors::Declined:
      return false;
  }
  return false;
}

PatchRegion ShapeRegion(const Shape& shape, ShapeKind kind, const ExePositions& positions) {
  const PartFileKind* part = FindPartFileKind(kind);
  // A part writes its part file's fixed length; the car writes up to its tables' end but never
  // past kCarRoom, so its region cannot reach the cockpit's bytes.
  const std::size_t size = part != nullptr ? part->length : std::min(ShapeExtent(shape, kind), kCarRoom);
  const auto image = ByteView(shape.m_Image).first(size);
  // The required shape is the region's own kind at the positions' patch level, so a patch at the
  // wrong level stops before writing.
  return WholeRegion(positions.of(kind), {image.begin(), image.end()},
                     kind == ShapeKind::Car ? "Failed to find Car Data" : "Failed to find Object Data",
                     RequiredShape{kind, positions.patchLevel});
}

PatchResult PatchCar(const std::filesystem::path& path, Shape& car, const ExePositions& positions, Messages& messages) {
  return patchShape(path, car, ShapeKind::Car, positions, messages);
}

PatchResult PatchPartOfKind(const std::filesystem::path& path, Shape& part, const PartFileKind& kind,
                            const ExePositions& positions, Messages& messages) {
  return patchShape(path, part, kind.shape, positions, messages);
}

std::vector<ExportStep> PatchFilesIntoExe(const std::filesystem::path& path, const ExePatchFiles& files,
                                          const ExePositions& positions, Messages& messages) {
  // Without --force, index errors are refused with the hint; the camera file gets no policy,
  // having no shape to check.
  const IndexErrors policy = files.force ? IndexErrors::Patch : IndexErrors::Refuse;
  std::vector<PlannedItem> items;
  // Every given file is read and checked here, before any write, so each refused file shows its
  // own message in the same run.
  if (files.car) items.push_back({"car", carFileRegion(*files.car, positions, policy, messages)});
  if (files.cameras) items.push_back({"cameras", cameraFileRegion(*files.cameras, positions, messages)});
  for (std::size_t i = 0; i < kPartFileKinds.size(); ++i) {
    const PartFileKind& kind = kPartFileKinds[i];
    if (files.parts[i])
      items.push_back({kindName(kind.shape), partFileRegion(*files.parts[i], kind, positions, policy, messages)});
  }
  // Items keep this order: car, cameras, then parts in kPartFileKinds order, each named for its
  // step.
  return PatchItems(path, std::move(items), messages);
}

}  // namespace tavrel
