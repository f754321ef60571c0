#include "document/Workspace.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <set>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "document/Document.h"
#include "document/FileCommands.h"
#include "document/ProgramValues.h"
#include "document/RecoveryFile.h"
#include "modeller/MeshImport.h"
#include "shape/ShapeCheck.h"

namespace tavrel {
namespace {

// A recovery file of an earlier run that this program can read.
struct Orphan {
  std::filesystem::path file;
  std::string name;  // of the car whose changes it keeps
};

// "car1, changed 2026-12-13 00:47": runs that died each leave a "car1".
std::string orphanLine(const Orphan& orphan) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(orphan.file, error);
  if (error) return orphan.name;
  const std::time_t time = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
  return orphan.name + ", changed " + formatLocalTime(time, "%Y-%m-%d %H:%M");
}

std::optional<RecoveredCar> readOrphan(const std::filesystem::path& file) {
  const BoundedRead read = readFileUpTo(file, kLongestRecoveryFile);
  if (read.status != BoundedRead::Status::Read) return std::nullopt;
  return ReadRecovery(read.bytes);
}

// How many names one question lists before it counts the rest.
constexpr std::size_t kOrphansListed = 10;

std::string orphansQuestion(const std::vector<Orphan>& orphans) {
  std::string text = format("Tavrel did not close properly. It kept the unsaved changes to %zu cars:", orphans.size());
  for (std::size_t i = 0; i < std::min(orphans.size(), kOrphansListed); ++i) text += "\n" + orphanLine(orphans[i]);
  if (orphans.size() > kOrphansListed) text += format("\nand %zu more", orphans.size() - kOrphansListed);
  return text + "\nRecover them all, choose which, or keep them for the next start?";
}

// Two names of one file (relative, through a link) open one document.
std::filesystem::path canonicalPath(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::canonical(path, error);
  return error ? std::filesystem::absolute(path, error) : canonical;
}

}  // namespace

Workspace::Workspace(ProgramValues& program, Messages& messages, FileChooser& chooser, Settings& settings)
    : m_Program(program), m_Messages(messages), m_Chooser(chooser), m_Recent(settings) {}

Workspace::~Workspace() {
  while (!m_Documents.empty()) Remove(*m_Documents.back());
}

std::vector<Document*> Workspace::Documents() const {
  std::vector<Document*> documents;
  for (const auto& document : m_Documents) documents.push_back(document.get());
  return documents;
}

Document& Workspace::Add() {
  Document& document = *m_Documents.emplace_back(std::make_unique<Document>(m_Program, m_Messages));
  // Every car showing a JAM file one of them paints shows the painting.
  m_Painted[&document] = document.FilePainted().Connect([this, &document](const CanvasEdit& edit, bool forward) {
    for (const auto& other : m_Documents)
      if (other.get() != &document) other->ShowPaintedFile(edit, forward);
  });
  // A car saved under another name may take one another car has.
  m_Renamed[&document] = document.StateChanged().Connect([this] { KeepNamesApart(); });
  m_Added.Emit(document);
  return document;
}

void Workspace::Remove(const Document& document) {
  const auto found = std::ranges::find_if(m_Documents, [&document](const auto& d) { return d.get() == &document; });
  if (found == m_Documents.end()) return;
  m_Removing.Emit(document);
  m_Painted.erase(&document);
  m_Renamed.erase(&document);
  m_Documents.erase(found);
}

void Workspace::Show(Document& document) {
  KeepNamesApart();
  if (m_Windows.show) m_Windows.show(document);
}

void Workspace::KeepNamesApart() {
  // Setting a suffix changes the document's state, which calls here again.
  if (m_Naming) return;
  m_Naming = true;
  std::set<std::string> given;
  for (const auto& document : m_Documents) {
    const std::string& name = document->OwnName();
    std::string suffix;
    for (int n = 2; given.contains(name + suffix); ++n) suffix = " (" + std::to_string(n) + ")";
    document->SetNameSuffix(suffix);
    given.insert(document->Name());
  }
  m_Naming = false;
}

std::string Workspace::NextUntitledName() {
  return m_UntitledNames.Next([this](const std::string& name) {
    return std::ranges::any_of(m_Documents, [&name](const auto& document) { return document->Name() == name; });
  });
}

bool Workspace::OpenFile(const std::filesystem::path& path) {
  if (Document* open = DocumentWithFile(Documents(), path)) {
    if (m_Windows.activate) m_Windows.activate(*open);
    return true;
  }
  const std::filesystem::path canonical = canonicalPath(path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(canonical, error)) {
    m_Messages.show("Cannot open " + std::filesystem::path(path).make_preferred().string() + ".");
    return false;
  }
  Document& document = Add();
  // A file that gives no car makes no document (its message has said why).
  if (!document.Open(canonical)) {
    Remove(document);
    return false;
  }
  Show(document);
  m_Recent.Add(canonical.string());
  return true;
}

void Workspace::ImportFromExe() {
  Document& document = Add();
  document.SetUntitledName(NextUntitledName());
  // Declining the other patch level is as if the import had not been asked for.
  if (document.NewFromExecutable() == ExeImport::Declined) return Remove(document);
  Show(document);
}

void Workspace::NewCarFromMesh(const std::filesystem::path& meshPath, const Shape& templateCar) {
  const std::string name = std::filesystem::path(meshPath).make_preferred().string();
  if (const auto whyNot = WhyNotWhole(templateCar, ShapeKind::Car))
    return m_Messages.show("The car a new car takes its opcodes from is not whole: " + *whyNot, Icon::Stop);
  const MeshImport imported = ShapeFromMeshFile(meshPath, templateCar, ShapeKind::Car, Doubtful::Ask, m_Messages);
  if (!imported.made) return;
  const MeshShape& made = *imported.made;
  Document& document = Add();
  document.SetUntitledName(NextUntitledName());
  document.NewFromMesh(made, name, templateCar);
  Show(document);
  if (made.warnings.empty()) return;
  std::string warnings = name + ":";
  for (const std::string& warning : made.warnings) warnings += "\n" + warning;
  m_Messages.show(warnings);
}

bool Workspace::MayClose(Document& document) {
  if (!document.IsModified()) return true;
  switch (m_Messages.choose("Save changes to " + document.Name() + "?")) {
    // Saved whole, or kept open: a car file does not hold changed parts.
    case Choice::Yes:
      return FileCommands(document, m_Chooser).Save().has_value() && !document.IsModified();
    case Choice::No:
      return true;
    case Choice::Cancel:
      return false;
  }
  return false;
}

// What this program cannot read may be a newer one's, or the only trace of a
// player's work: kept, never deleted.
void Workspace::OfferRecovery() {
  if (m_Program.m_RecoveryFolder.empty()) return;
  std::vector<Orphan> orphans;
  std::vector<std::string> setAside;
  for (const std::filesystem::path& file : OrphanedRecoveryFiles(m_Program.m_RecoveryFolder)) {
    // Only the name is kept: a thousand recovered cars would not fit in memory.
    if (const auto recovered = readOrphan(file))
      orphans.push_back({file, recovered->name});
    else if (const auto aside = SetAsideUnreadable(file))
      setAside.push_back(aside->string());
  }
  if (!setAside.empty()) {
    std::string names;
    for (const std::string& name : setAside) names += "\n" + name;
    m_Messages.show("Tavrel could not read these recovery files of an earlier run; they were kept:" + names);
  }
  Choice offer = Choice::No;
  if (orphans.size() > 1) offer = m_Messages.choose(orphansQuestion(orphans), {"Recover &All", "&Choose...", "&Later"});
  if (offer == Choice::Cancel) return;
  for (const Orphan& orphan : orphans) {
    const bool take =
        offer == Choice::Yes ||
        m_Messages.ask("Tavrel did not close properly. Recover the unsaved changes to " + orphan.name + "?");
    if (take && !Recover(orphan.file)) continue;
    // Recovered, its changes now kept by the new document; or let go.
    std::error_code ignored;
    std::filesystem::remove(orphan.file, ignored);
  }
}

bool Workspace::Recover(const std::filesystem::path& file) {
  auto recovered = readOrphan(file);
  if (!recovered) return false;
  Document& document = Add();
  document.SetUntitledName(recovered->name);
  document.Recover(std::move(*recovered));
  Show(document);
  return true;
}

}  // namespace tavrel
