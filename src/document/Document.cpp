/*
 * Holds one car and sends every change to it through a history of steps, keeping the outline tree,
 * the selection, the texture mapping and a recovery file in step with it. Open, Recover and
 * NewFromMesh each drop the old car first, then set path and title, take the new car, read its
 * mapping and list it. Edits go through Change or ChangeImage into Record, which pushes a step and
 * applies it forward; Undo and Redo apply the same step backward or forward. Apply is the one
 * place that follows every change, and signals tell the tree and views what happened.
 */
#include "document/Document.h"

#include "base/FileWrites.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "document/ProgramValues.h"
#include "outline/Outline.h"
#include "scene/PointPicking.h"
#include "shape/PartFile.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"
#include "textures/JAM.h"

namespace tavrel {
Document::Document(ProgramValues& program, Messages& messages) : m_Program(program), m_Messages(messages) {
  ResetTextureBitmaps(m_TextureBitmaps);
}

// A document that goes takes its unsaved changes with it: the player was asked.
Document::~Document() {
  UnlistCar();
  std::error_code ignored;
  // Errors are swallowed into `ignored` so the destructor never throws.
  if (!m_RecoveryFile.empty()) std::filesystem::remove(m_RecoveryFile, ignored);
}

// ---- life ----

bool Document::Open(const std::filesystem::path& path) {
  // The file is loaded before DropCar, so a file that gives no car leaves the current car, history
  // and outline untouched.
  auto car = LoadShapeFile(path, m_Messages);
  if (!car) return false;
  DropCar();
  m_PathName = path;
  m_Title = path.filename().string();
  m_Car = std::move(car);
  // The own mapping must be set before ReadMapping, which reads m_OwnMapping.
  m_OwnMapping = ReadOwnMapping(path);
  ReadMapping();
  ListCar();
  return true;
}

void Document::UnlistCar() {
  if (!m_Outline) return;
  // Emitted before the reset, so listeners drop their items while the outline they point into
  // still exists.
  m_CarUnlisted.Emit();
  m_Outline.reset();
}

// Its steps and its selection were of the car that goes.
void Document::DropCar() {
  UnlistCar();
  m_History = {};
  m_Selection = {};
}

void Document::NewFromMesh(const MeshShape& made, const std::string& mesh, const Shape& templateCar) {
  std::unique_ptr<Shape> car = DecodeShape(made.file, mesh, ShapeKind::Car, m_Messages);
  // Parts are copied only onto a car that decoded; a null car still goes to Recover.
  if (car) CopyParts(templateCar, *car, m_Messages);
  Recover({"", "", std::move(car), made.textureCfg});
}

void Document::Recover(RecoveredCar recovered) {
  DropCar();
  // Called after DropCar's history reset, so the new car counts as modified and KeepRecovery
  // writes it at once.
  m_History.ForgetSavePoint();
  m_PathName = recovered.file;
  // An empty file gives an empty title, so Name falls back to the untitled name.
  m_Title = recovered.file.empty() ? "" : recovered.file.filename().string();
  m_Car = std::move(recovered.car);
  m_OwnMapping = std::move(recovered.ownMapping);
  ReadMapping();
  ListCar();
  KeepRecovery();
}

void Document::KeepRecovery() {
  if (m_Program.m_RecoveryFolder.empty() || !m_Car) return;
  std::error_code error;
  // An unmodified car removes the file but keeps its path, so a later change reuses the same
  // recovery file.
  if (!IsModified()) {
    if (!m_RecoveryFile.empty()) std::filesystem::remove(m_RecoveryFile, error);
    return;
  }
  // A path is made only once per document and reused from then on.
  if (m_RecoveryFile.empty()) m_RecoveryFile = NewRecoveryPath(m_Program.m_RecoveryFolder);
  std::filesystem::create_directories(m_Program.m_RecoveryFolder, error);
  // Best effort: a recovery file that cannot be written must not stop the edit.
  writeOwnFileAtomically(m_RecoveryFile, RecoveryBytes(*m_Car, m_PathName, Name(), m_OwnMapping));
}

void Document::SetNameSuffix(std::string suffix) {
  // Setting the same suffix again emits nothing.
  if (suffix == m_NameSuffix) return;
  m_NameSuffix = std::move(suffix);
  m_StateChanged.Emit();
}

void Document::ReadMapping() {
  // The car's own mapping goes in first, null when it has none.
  const MappingPlaces places{m_OwnMapping ? &*m_OwnMapping : nullptr, m_Program.GameLocation(),
                             m_Program.m_TextureCfgFolder};
  m_MappingFound = ReadCarMapping(m_Mapping, places);
  m_StateChanged.Emit();
}

Messages& Document::JamMessages() {
  // One silent sink shared by every document.
  static SilentMessages silent;
  return m_Program.GameHasJams() ? m_Messages : silent;
}

void Document::ListCar() {
  // After ListNothing no outline is made, and RelistShape and Relabel then skip their tree work.
  if (!m_Listed) return;
  m_Outline = std::make_unique<OutlineNode>("", 0);
  const CarJamSource jams{m_Program.GameLocation(), m_Program.m_JamSeed, JamMessages()};
  tavrel::ListCar(*m_Outline, *m_Car, m_Mapping, &jams);
  m_CarListed.Emit();
}

void Document::RelistShape(Shape& shape, ShapeKind kind) {
  // A shape with no item (or no outline) is not relisted.
  const OutlineNode* item = m_Outline ? ShapeItem(*m_Outline, shape) : nullptr;
  if (item == nullptr) return;
  const std::size_t row = item->row;
  m_ShapeUnlisting.Emit(row);
  m_Outline->Remove(*item);
  m_ShapeUnlisted.Emit(row);
  m_ShapeListing.Emit(row);
  // The new subtree is moved to the row the old one held, so the shape keeps its place among the
  // outline's children.
  m_Outline->Move(BuildOutline(*m_Outline, shape, RootImage(kind), m_Mapping), row);
  m_ShapeListed.Emit(row);
}

// ---- commands ----

// The document is the file it was last saved to from then on.
std::optional<std::filesystem::path> Document::SaveTo(const std::filesystem::path& path) {
  if (!m_Car) {
    m_Messages.show(kNoCarLoaded);
    return std::nullopt;
  }
  // A car that is not whole stops here, before anything is staged or the path changes.
  if (!WriteBackWhole(*m_Car, ShapeKind::Car, path, m_Messages)) return std::nullopt;
  StagedFiles files;
  WriteResult written = files.Stage(path, m_Car->m_Image);
  // The mapping is staged only when the car staged, and nothing is committed unless both staged.
  if (written && m_OwnMapping) written = files.Stage(OwnMappingPath(path), textBytes(*m_OwnMapping));
  if (written) written = files.Commit();
  if (!written) {
    m_Messages.show(WriteFailureMessage(written));
    return std::nullopt;
  }
  m_PathName = path;
  m_Title = path.filename().string();
  RenameShape(m_Outline.get(), *m_Car, path.string());  // as a car opened from the file is named
  // Changed parts are not in the car file: the document stays modified (and
  // its recovery file kept) until they are exported or let go.
  if (m_History.PartsChangedSinceSave())
    m_Messages.show(
        format("The car is saved in %s, but the changes to its parts are not: a car file does not hold "
               "them. Export the changed parts with File > Export.",
               path.filename().string().c_str()));
  else
    m_History.MarkSaved();
  // After a full save this removes the recovery file; with unexported part changes it rewrites it
  // under the new path.
  KeepRecovery();
  m_StateChanged.Emit();
  return path;
}

// ---- changes ----

void Document::Change(const char* name, const std::function<void(Shape&)>& edit) {
  if (!m_Car) return;
  // Snapshot first: ChangesSince compares against it to find what the edit touched.
  const ElementSnapshot before = TakeSnapshot(*m_Car);
  edit(*m_Car);
  // The edit changed the elements in place; the step keeps what it changed and
  // puts the old values back so that recording it applies the new ones.
  std::vector<ElementChange> changes = ChangesSince(before, *m_Car);
  for (const ElementChange& change : changes)
    if (ShapeElement* element = Resolve(*m_Car, change.element)) SetValues(*element, change.before);
  // An edit that changed nothing yields no elements, and Record drops the empty step.
  Record({.name = name, .elements = std::move(changes)});
}

void Document::ChangeImage(const char* name, ImageChange change) {
  // Without a car the change is discarded, not recorded.
  if (m_Car) Record({.name = name, .image = std::make_unique<ImageChange>(std::move(change))});
}

// ---- selection ----

void Document::SelectJam(std::shared_ptr<JAM> jam) {
  m_SelectedJam = std::move(jam);
  m_SelectionChanged.Emit(nullptr);
}

void Document::SelectElement(ShapeElement& element) {
  if (element.m_Kind == kKindJamFile) {
    // A texture file only sets the selected JAM: no shape selection is marked and the views do not
    // redraw.
    m_SelectedJam = static_cast<JamFile&>(element).m_Jam;
    return m_SelectionChanged.Emit(&element);
  }
  // An element outside the car changes nothing and emits nothing.
  if (!MarkSelected(element)) return;
  m_SelectionChanged.Emit(&element);
  UpdateAllViews();
}

bool Document::MarkSelected(const ShapeElement& element) {
  const std::optional<ElementRef> ref = m_Car ? RefOf(*m_Car, element) : std::nullopt;
  if (ref) m_Selection.Choose(*ref);
  return ref.has_value();
}

bool Document::SelectPickedPoint(Point& point) {
  const std::optional<ElementRef> ref = m_Car ? RefOf(*m_Car, point) : std::nullopt;
  // Pick is false when the point was already selected, so no signal follows.
  if (!ref || !m_Selection.Pick(ref->shape, ref->index)) return false;
  m_SelectionChanged.Emit(&point);
  return true;
}

ShapeElement* Document::SelectedPoint() const {
  const std::optional<ElementRef> point = m_Selection.Point();
  return m_Car && point ? Resolve(*m_Car, *point) : nullptr;
}

// ---- history ----

std::string Document::UndoName() const { return CanUndo() ? m_History.NextUndo()->name : ""; }
std::string Document::RedoName() const { return CanRedo() ? m_History.NextRedo()->name : ""; }

void Document::Undo() {
  const Step* step = m_History.NextUndo();
  if (step == nullptr || !m_Car) return;
  // A canvas that cannot be written back leaves the history where it was and applies nothing.
  if (step->canvas && !WriteCanvasEdit(*step->canvas, false, m_Messages)) return;
  // The history moves before Apply, so the state signal Apply emits already reports the new undo
  // position.
  m_History.Undone();
  Apply(*step, false);
}

void Document::Redo() {
  const Step* step = m_History.NextRedo();
  if (step == nullptr || !m_Car) return;
  if (step->canvas && !WriteCanvasEdit(*step->canvas, true, m_Messages)) return;
  m_History.Redone();
  Apply(*step, true);
}

void Document::Record(Step step) {
  // A step with no elements, image or canvas is not recorded.
  if (step.elements.empty() && !step.image && !step.canvas) return;
  m_History.Push(std::move(step));
  // The step just pushed is the next undo, so it is applied forward here.
  Apply(*m_History.NextUndo(), true);
}

// Element values are set after a part's image is taken: the elements they name
// are those of the image the step leaves. Then what follows every change: the
// views redraw, the recovery file follows, the titles and menus are told.
void Document::Apply(const Step& step, bool forward) {
  if (step.image) TakeImage(*step.image, forward);
  if (step.canvas) TakeCanvas(*step.canvas, forward);
  ShapeElement* touched = nullptr;
  for (const ElementChange& change : step.elements) {
    ShapeElement* element = Resolve(*m_Car, change.element);
    if (element == nullptr) continue;
    SetValues(*element, forward ? change.after : change.before);
    Relabel(*element);
    // Only the first element that still resolves is reselected.
    if (touched == nullptr) touched = element;
  }
  if (touched != nullptr && MarkSelected(*touched)) m_SelectionChanged.Emit(touched);
  UpdateAllViews();
  KeepRecovery();
  m_StateChanged.Emit();
}

void Document::TakeImage(const ImageChange& change, bool forward) {
  // A part the car does not have is skipped.
  Shape* shape = ShapeOf(*m_Car, change.shape);
  if (shape == nullptr) return;
  m_Selection.Forget(change.shape);  // the part's elements are replaced
  const std::vector<std::uint8_t>& bytes = forward ? change.after : change.before;
  std::ranges::copy(bytes, shape->m_Image.begin());
  // The new bytes are decoded with the kind's table offset, replacing the shape's elements, which
  // is why the selection was forgotten.
  shape->Decode(tableOffset(change.shape), m_Messages);
  RelistShape(*shape, change.shape);
}

void Document::Relabel(ShapeElement& element) {
  // With no label or no outline only the edit signal is emitted.
  if (const auto label = ItemLabel(element); label && m_Outline)
    if (OutlineNode* item = ElementItem(*m_Outline, element)) item->text = *label;
  m_ElementEdited.Emit(element);
}

}  // namespace tavrel
