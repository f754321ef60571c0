#pragma once
// The open documents and their rules, below any window: a file opens once (a
// second open activates it), a document with unsaved changes goes only once
// the player has answered for them, and the changes a program that died kept
// are offered at the start. The window layer shows each new document and
// tells when a document's last window went; it maps windows to documents and
// nothing more.

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "base/Signal.h"
#include "document/OpenDocuments.h"

namespace tavrel {

class Shape;
class Document;
struct CanvasEdit;
class FileChooser;
class Messages;
class ProgramValues;
class Settings;

// What the window layer does for the workspace.
struct DocumentWindows {
  // Shows a new document in a window (an empty one where the car cannot be drawn).
  std::function<void(Document&)> show;
  // Brings the document's window to the front.
  std::function<void(Document&)> activate;
};

class Workspace {
 public:
  Workspace(ProgramValues& program, Messages& messages, FileChooser& chooser, Settings& settings);
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  void SetWindows(DocumentWindows windows) { m_Windows = std::move(windows); }

  std::vector<Document*> Documents() const;
  // A new empty document, announced to the listeners of Added.
  Document& Add();
  // The document goes, announced to the listeners of Removing first.
  void Remove(const Document& document);

  // Opens a shape file in a new document and shows it, or activates the open
  // document that has the file. False when nothing opened; a message said why.
  bool OpenFile(const std::filesystem::path& path);
  // "Import From Exe...": a new untitled document, shown whatever the import gave.
  void ImportFromExe();
  // "New Car From Mesh...": a new untitled document, modified, holding the car
  // the mesh makes over the template car; nothing when the mesh is refused, or
  // when it looks like a modelling mistake and the player declines (No first).
  void NewCarFromMesh(const std::filesystem::path& mesh, const Shape& templateCar);
  // "Save changes to NAME?": Yes saves (asking for a name when the document has
  // no file), No lets the changes go, Cancel keeps the document open. True when
  // the document may go.
  bool MayClose(Document& document);
  // Offers the unsaved changes programs that died left behind: one question
  // for one car; for many, all of them, one by one, or later (kept for the
  // next start). Unreadable files are set aside, never deleted.
  void OfferRecovery();

  RecentFiles& Recent() { return m_Recent; }

  Signal<Document&>& Added() { return m_Added; }
  Signal<const Document&>& Removing() { return m_Removing; }

 private:
  bool Recover(const std::filesystem::path& file);
  // Names every open document apart, then shows this one.
  void Show(Document& document);
  // No two open documents share a name: a later one of a name already given
  // (two files "demo.cs3" of different folders) is numbered, "demo.cs3 (2)".
  void KeepNamesApart();
  std::string NextUntitledName();

  ProgramValues& m_Program;
  Messages& m_Messages;
  FileChooser& m_Chooser;
  RecentFiles m_Recent;
  UntitledNames m_UntitledNames;
  DocumentWindows m_Windows;
  std::list<std::unique_ptr<Document>> m_Documents;
  Signal<Document&> m_Added;
  std::map<const Document*, Signal<const CanvasEdit&, bool>::Connection> m_Painted;
  std::map<const Document*, Signal<>::Connection> m_Renamed;
  bool m_Naming = false;
  Signal<const Document&> m_Removing;
};

}  // namespace tavrel
