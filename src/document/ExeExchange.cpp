// The document's exchanges with the game's executable: the car, its parts and
// cameras read out of it and patched back in.

#include "base/Backup.h"
#include "base/FileWrites.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "document/Document.h"
#include "document/ProgramValues.h"
#include "exe/ExeImport.h"
#include "exe/ExePatch.h"
#include "shape/ShapeCheck.h"

namespace tavrel {

ExeImport Document::NewFromExecutable() {
  const std::filesystem::path exe = m_Program.ExecutablePath();
  if (!SettlePatchLevel(exe)) return ExeImport::Declined;
  DropCar();
  m_Car = ImportCarAndCameras(exe, m_Program.Positions(), m_Messages).car;
  if (!m_Car) {
    m_Messages.show(format("Bad Exe Path %s", exe.string().c_str()));
    return ExeImport::Failed;
  }
  if (m_Car->m_Valid == 0) {
    m_Car.reset();
    return ExeImport::Imported;
  }
  m_OwnMapping.reset();  // the game's car is drawn through the game's mapping
  ReadMapping();
  ListCar();
  return ExeImport::Imported;
}

// An executable at the other patch level than the player's would give an empty
// car (and a message for each shape) or refuse every patch; one look at both
// places tells which level it is.
bool Document::SettlePatchLevel(const std::filesystem::path& exe) {
  const int level = m_Program.PatchLevel();
  const int other = OtherPatchLevel(level);
  if (HoldsWholeCarAt(exe, m_Program.Positions()) || !HoldsWholeCarAt(exe, PositionsForPatchLevel(other))) return true;
  const std::string question =
      format("%s does not hold a car at %s, but it does at %s. Use %s?", exe.filename().string().c_str(),
             PatchLevelName(level), PatchLevelName(other), PatchLevelName(other));
  if (!m_Messages.ask(question)) return false;
  m_Program.TakePatchLevel(other);
  return true;
}

// Elements that name missing ones are drawn safely by the view, so the player
// may insist: they are listed (the first ten and a count) and No is offered first.
IndexErrors Document::AskAboutIndexErrors(const Shape& shape, ShapeKind kind) {
  constexpr std::size_t kListed = 10;
  const std::vector<ShapeProblem> problems = CheckShape(shape, kind);
  // A shape that is not whole is refused with its first error; one without index errors is patched.
  if (HasProblem(problems, Severity::Error) || !HasProblem(problems, Severity::IndexError)) return IndexErrors::Refuse;
  std::string list;
  std::size_t count = 0;
  for (const ShapeProblem& problem : problems)
    if (problem.severity == Severity::IndexError && ++count <= kListed) list += problem.text + "\n";
  if (count > kListed) list += format("and %zu more\n", count - kListed);
  const std::string question = format(
      "\"%s\" names elements its tables do not hold:\n%sThe game may not cope with it. Patch it into ZAV.EXE anyway?",
      shape.GetName().c_str(), list.c_str());
  return m_Messages.ask(question, Answer::No) ? IndexErrors::Patch : IndexErrors::Declined;
}

// Every question is asked and every shape checked before anything is written,
// so that the car and its cameras are not patched when a part then turns out
// to be unusable.
std::vector<ExportStep> Document::ExportToExe() {
  if (!m_Car) {
    m_Messages.show(kNoCarLoaded);
    return {};
  }
  const std::filesystem::path exe = m_Program.ExecutablePath();
  if (!SettlePatchLevel(exe)) return {{"car", PatchResult::Failed(PatchFailure::WrongPlace)}};
  if (!ExeFile::CanPatch(exe, m_Messages)) return {{"car", PatchResult::Failed(PatchFailure::CannotOpen)}};
  const ExePositions& at = m_Program.Positions();
  auto carRegion = CheckedRegion(*m_Car, ShapeKind::Car, at, AskAboutIndexErrors(*m_Car, ShapeKind::Car), m_Messages);
  if (!carRegion) return {{"car", PatchResult::Failed(PatchFailure::InvalidSource)}};
  std::vector<PlannedItem> items = {{"car", std::move(carRegion)}, {"cameras", CamerasRegion(*m_Car, at)}};
  if (m_Messages.ask("Do you want advanced exporting!...")) {
    for (const PartFileKind& kind : kPartFileKinds) {
      Shape* part = kind.PartOf(*m_Car);
      if (part == nullptr || !m_Messages.ask(std::string(kind.exportQuestion))) continue;
      items.push_back({kindName(kind.shape),
                       CheckedRegion(*part, kind.shape, at, AskAboutIndexErrors(*part, kind.shape), m_Messages)});
      if (!items.back().region) break;
    }
  }
  const std::filesystem::path mapping = GameMappingPath(m_Program.GameLocation());
  if (m_OwnMapping && !BackUpMapping(mapping, m_Messages))
    return {{"car", PatchResult::Failed(PatchFailure::NoBackup)}};
  std::vector<ExportStep> steps = PatchItems(exe, std::move(items), m_Messages);
  if (!AllPatched(steps)) return steps;
  if (!m_OwnMapping) {
    m_Messages.show("Finished Patching ZAV.EXE", Icon::Information);
    return steps;
  }
  // The game looks its car's mapping up in its folder: the car's own goes there.
  if (const WriteResult written = writeFileAtomically(mapping, *m_OwnMapping); !written) {
    m_Messages.show(format("ZAV.EXE is patched, but the car's mapping is not: %s. The game shows the car through "
                           "the mapping it had.",
                           WriteFailureMessage(written).c_str()),
                    Icon::Stop);
    return steps;
  }
  m_Messages.show(format("Finished Patching ZAV.EXE\n\nThe car's own mapping is now the game's: %s (the one "
                         "before it kept as %s).",
                         mapping.string().c_str(), BackupPath(mapping).filename().string().c_str()),
                  Icon::Information);
  return steps;
}

}  // namespace tavrel
