#pragma once
// A car document: one car with its parts and cameras, the mapping table its
// polygons are textured through (the car's own when it has one, kept with it
// wherever it goes), the car view's four texture slots and the JAM
// last selected in the tree. Every change of the car passes through it as one
// step of its history; it keeps the recovery file and announces every change,
// so the tree and the views only reflect it. Its commands work against the
// injected messages and program values; the commands that ask for a file are
// in document/FileCommands, the executable's in document/ExeExchange.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Signal.h"
#include "document/History.h"
#include "document/RecoveryFile.h"
#include "exe/ExePatch.h"
#include "modeller/MeshCar.h"
#include "outline/Outline.h"
#include "scene/Selection.h"
#include "shape/ElementFields.h"
#include "shape/JamFile.h"
#include "shape/PartFile.h"
#include "shape/Shape.h"
#include "textures/CarMappingSources.h"
#include "textures/CarMappingTable.h"
#include "textures/TextureSlots.h"

namespace tavrel {

class EditorHost;
class Messages;
class ProgramValues;
class JAM;
class ShapeElement;
struct Picture;
struct RgbaPicture;

// What an import from the executable came to.
enum class ExeImport {
  Imported,  // the car, or nothing when the image held no car shape
  Declined,  // the player would not use the other patch level: nothing was asked of the executable
  Failed,    // the executable gave no car ("Bad Exe Path %s")
};

// What every command that needs a car says without one.
inline constexpr const char* kNoCarLoaded = "No Car Loaded";

class Document {
 public:
  Document(ProgramValues& program, Messages& messages);
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // ---- life ----
  // "Import From Exe...": the car, its parts and cameras from the game's
  // executable; an image without a valid magic number leaves the document
  // empty. Like "Export To Exe...", it first makes sure the executable is at
  // the player's patch level, or offers the other level where that holds the car.
  ExeImport NewFromExecutable();
  // A shape file. False, leaving the document as it was, when the file gives
  // no car (a message has said why): no document is to be made for it.
  bool Open(const std::filesystem::path& path);
  // Unlists the car (the car itself stays until the document goes).
  void UnlistCar();
  // A car a program that died left in a recovery file: opened with its changes
  // unsaved, saving to the file it came from.
  void Recover(RecoveredCar recovered);
  // A car made from a mesh: unsaved, with no file, textured through the
  // mapping made with it, and named for the mesh it came from, as a car read
  // from a file is named for its file. It has the parts of the car it was made
  // over, so that they show at its markers before it goes into the game.
  void NewFromMesh(const MeshShape& made, const std::string& mesh, const Shape& templateCar);

  // ---- commands ----
  // Writes the car to a shape file, refusing a car that is not whole, and its
  // own mapping beside it, both or neither; the document is that file from
  // then on. The path written, or none.
  std::optional<std::filesystem::path> SaveTo(const std::filesystem::path& path);
  // Makes sure the executable is at the player's patch level and can be
  // patched now, before asking anything. Then checks the car, asks "Do you
  // want advanced exporting!..." and, on yes, asks for each part the car has,
  // checking each one answered yes. Then patches the car, its cameras and those
  // parts, all or none, puts the car's own mapping in the game folder's
  // texture.cfg (backed up first), and says "Finished Patching ZAV.EXE". The items
  // patched, or the first refused; none without a car ("No Car Loaded").
  std::vector<ExportStep> ExportToExe();

  // ---- textures ----
  // The livery every car view of the document shows and the exports write:
  // empty until a view (or an export) first shows one.
  const std::string& Livery() const { return m_Livery; }
  // The built-in picture in every slot, then the livery's and the chassis's
  // pictures from the game's JAM files; every view shows them.
  void ShowLivery(const std::string& name);
  // Reads the livery's and the chassis's pictures again (a texture setting changed).
  void ReloadTextures();
  // Reads the car's mapping again (its own beside its file, or texture.cfg);
  // the views make their textures anew and redraw.
  void ReloadTextureCfg();
  // "Import Item Picture...": paints item `item` of the JAM's file with the
  // picture in the nearest colours its palette shows, asking first (No by
  // default) when items sharing its canvas bytes change too. The file is
  // written whole after its backup, as one step "Picture Import" whose undo
  // puts its bytes back; every view shows the new textures. False when nothing
  // was written: a message said why, or the player said no.
  bool ImportItemPicture(JAM& jam, int item, const RgbaPicture& picture);
  // A JAM file painted (backwards: unpainted) elsewhere: the loaded JAMs of
  // that file and every view take its new bytes.
  void ShowPaintedFile(const CanvasEdit& edit, bool forward);

  // ---- what the document holds ----
  Shape* GetCar() const { return m_Car.get(); }
  Messages& GetMessages() const { return m_Messages; }
  bool HasCar() const { return m_Car != nullptr; }
  const CarMappingTable& Mapping() const { return m_Mapping; }
  // Which mapping the car is drawn through, when it is not the game folder's.
  std::string MappingNote() const { return tavrel::MappingNote(m_MappingFound); }
  TextureSlots& TextureBitmaps() { return m_TextureBitmaps; }
  const std::shared_ptr<JAM>& SelectedJam() const { return m_SelectedJam; }
  void SelectJam(std::shared_ptr<JAM> jam);
  // The items the car and its parts are listed with (children of this node);
  // none while the car is not listed.
  OutlineNode* Outline() const { return m_Outline.get(); }
  // A document nobody sees in a tree (a screenshot's) makes no outline: a car's
  // texture files can hold many thousands of items.
  void ListNothing() { m_Listed = false; }

  // The path it was opened from (empty after an import) and the title its
  // windows show: the file name, or nothing after an import.
  const std::filesystem::path& PathName() const { return m_PathName; }
  const std::string& Title() const { return m_Title; }
  // What the windows and questions call it: its title, or the name it was
  // given while it has none ("car1").
  std::string Name() const { return OwnName() + m_NameSuffix; }
  // The name without what tells it apart from another document's: the file's, or "car1".
  const std::string& OwnName() const { return m_Title.empty() ? m_UntitledName : m_Title; }
  void SetUntitledName(std::string name) { m_UntitledName = std::move(name); }
  // What tells the name apart from another open document's of the same file
  // name (" (2)"); empty while it needs none.
  void SetNameSuffix(std::string suffix);

  // Every view of the document redraws.
  void UpdateAllViews() { m_RedrawWanted.Emit(); }

  // ---- changes to the car: each one a step of the history ----
  // Whatever `edit` changes in the car's elements becomes one step named
  // `name`; nothing when it changed nothing.
  void Change(const char* name, const std::function<void(Shape&)>& edit);
  // One shape's image replaced whole (a part import): one step named `name`.
  void ChangeImage(const char* name, ImageChange change);
  // Opens the element's editor; OK makes one step that sets its values,
  // relabels its item and redraws the views.
  void EditElement(ShapeElement& element, EditorHost& editors);
  // Makes the element the selection of its shape (a point also the car's, which
  // a double click in a view edits) and redraws the views; a texture file's JAM
  // becomes the selected JAM.
  void SelectElement(ShapeElement& element);
  // A point a view picked becomes the selected point of its shape and of the
  // car, so a double click edits it. True when that changed the selection.
  bool SelectPickedPoint(Point& point);
  // What is selected in the car and its parts.
  const Selection& GetSelection() const { return m_Selection; }
  // The car's selected point, which a double click in a view edits; none when
  // nothing is selected or the car no longer has it.
  ShapeElement* SelectedPoint() const;
  // A point a view is dragging: shown at `to` in every view, but not a step
  // yet; putting it back at its first values leaves the car as it was.
  void ShowPointAt(Point& point, const PointValues& to);
  // The drag ended where the point is now: one step "Move Point" from `from`,
  // relabelling its item; nothing when it ended where it began.
  void MovePoint(Point& point, const PointValues& from);

  bool CanUndo() const { return m_History.NextUndo() != nullptr; }
  bool CanRedo() const { return m_History.NextRedo() != nullptr; }
  // What the next undo or redo changes back: "Point Edit"; empty when nothing.
  std::string UndoName() const;
  std::string RedoName() const;
  // Puts the car back as it was before (after) the step, relabels what the
  // step touched, selects it and redraws the views.
  void Undo();
  void Redo();
  // Whether the car differs from what was last opened or saved.
  bool IsModified() const { return !m_History.AtSavePoint(); }

  // ---- notifications ----
  Signal<>& CarListed() { return m_CarListed; }      // the car was listed anew
  Signal<>& CarUnlisted() { return m_CarUnlisted; }  // about to drop the car's items
  // One shape listed anew in place (after a part import): its "Car:" item at
  // this row among the outline's children goes, then the new one comes at the
  // same row. Each step is announced before and after it.
  Signal<std::size_t>& ShapeUnlisting() { return m_ShapeUnlisting; }
  Signal<std::size_t>& ShapeUnlisted() { return m_ShapeUnlisted; }
  Signal<std::size_t>& ShapeListing() { return m_ShapeListing; }
  Signal<std::size_t>& ShapeListed() { return m_ShapeListed; }
  Signal<ShapeElement&>& ElementEdited() { return m_ElementEdited; }
  // The element now selected, however it was (tree, view, undo); null when a
  // JAM was selected by itself.
  Signal<ShapeElement*>& SelectionChanged() { return m_SelectionChanged; }
  Signal<>& RedrawWanted() { return m_RedrawWanted; }
  // The texture slots hold new pictures: every view makes its textures anew.
  Signal<>& TexturesChanged() { return m_TexturesChanged; }
  // The title, the modified mark or what can be undone changed.
  Signal<>& StateChanged() { return m_StateChanged; }
  // A step of this document's painted a JAM file (backwards: undone it).
  Signal<const CanvasEdit&, bool>& FilePainted() { return m_FilePainted; }

 private:
  bool SettlePatchLevel(const std::filesystem::path& exe);
  IndexErrors AskAboutIndexErrors(const Shape& shape, ShapeKind kind);
  void ListCar();
  void DropCar();
  void RelistShape(Shape& shape, ShapeKind kind);
  void ReadMapping();
  // Who hears of a texture file that cannot be loaded: nobody while the game
  // location holds none of them, which the start-up has said once.
  Messages& JamMessages();
  // Records a new step and applies it.
  void Record(Step step);
  // Applies a step one way (forward: its new values).
  void Apply(const Step& step, bool forward);
  void TakeImage(const ImageChange& change, bool forward);
  // The painted file is shown here, and announced for the other documents.
  void TakeCanvas(const CanvasEdit& edit, bool forward);
  void Relabel(ShapeElement& element);
  // The element becomes its shape's selection; false when it belongs to no car.
  bool MarkSelected(const ShapeElement& element);
  // Writes the unsaved changes to the recovery file, or removes it when there are none.
  void KeepRecovery();

  ProgramValues& m_Program;
  Messages& m_Messages;

  std::unique_ptr<Shape> m_Car;
  std::optional<std::string> m_OwnMapping;  // texture.cfg text
  CarMappingTable m_Mapping;
  MappingFound m_MappingFound;
  TextureSlots m_TextureBitmaps;
  std::string m_Livery;
  std::shared_ptr<JAM> m_SelectedJam;
  Selection m_Selection;
  std::unique_ptr<OutlineNode> m_Outline;
  bool m_Listed = true;
  std::filesystem::path m_PathName;
  std::string m_Title;
  std::string m_UntitledName;
  std::string m_NameSuffix;

  Signal<> m_CarListed;
  Signal<> m_CarUnlisted;
  Signal<std::size_t> m_ShapeUnlisting;
  Signal<std::size_t> m_ShapeUnlisted;
  Signal<std::size_t> m_ShapeListing;
  Signal<std::size_t> m_ShapeListed;
  Signal<ShapeElement&> m_ElementEdited;
  Signal<ShapeElement*> m_SelectionChanged;
  Signal<> m_RedrawWanted;
  Signal<> m_TexturesChanged;
  Signal<> m_StateChanged;
  Signal<const CanvasEdit&, bool> m_FilePainted;
  History m_History;
  std::filesystem::path m_RecoveryFile;  // empty until the first change is kept
};

}  // namespace tavrel
