/*
 * Holds the document's file commands: saving the car, running a file exchange, writing and reading
 * a part file, and exporting to WaveFront and glTF. Each command returns quietly when the chooser
 * is cancelled. Imports are refused before any change when their result would not be whole. They
 * then go through Document::Change or ChangeImage, so each becomes one history step. Exports write
 * straight to the chosen file.
 */
#include "document/FileCommands.h"

#include "base/FileWrites.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "document/Document.h"
#include "document/Exchanges.h"
#include "document/FileChooser.h"
#include "modeller/ObjExport.h"
#include "scene/CarScene.h"
#include "scene/GltfWriter.h"
#include "shape/PartFile.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"

namespace tavrel {
namespace {

// An import whose result could never be saved or patched is refused before it
// changes anything.
bool refusedImport(const std::filesystem::path& file, ShapeKind kind, const std::optional<std::string>& whyNotWhole,
                   Messages& messages) {
  // No reason means the shape is whole, so the import goes ahead without a message.
  if (!whyNotWhole) return false;
  messages.show(format("%s was not imported: the %s is not whole: %s.", file.filename().string().c_str(),
                       ShapeName(kind).c_str(), whyNotWhole->c_str()),
                Icon::Stop);
  return true;
}

// The buffer and the pictures, then the .gltf that refers to them, staged
// together: a failure leaves none of them new, never a new .gltf beside an old .bin.
WriteResult writeGltfAsset(const GltfAsset& asset, const TextureSlots& slots, const std::filesystem::path& out,
                           const std::filesystem::path& source, const PngEncoder& encodePng) {
  const std::filesystem::path folder = out.parent_path();
  StagedFiles files;
  if (!source.empty()) files.ReadFrom(source);
  WriteResult staged;
  if (!asset.bufferFile.empty()) staged = files.Stage(folder / asset.bufferFile, asset.buffer);
  // Staging stops at the first picture that fails, and that failure is what gets returned.
  for (auto picture = asset.pictures.begin(); staged && picture != asset.pictures.end(); ++picture) {
    staged = StageSlotPicture(files, folder / picture->file, slots, picture->slot, encodePng);
  }
  if (staged) staged = files.Stage(out, textBytes(asset.json));
  // Commit runs only when the buffer, every picture and the .gltf all staged.
  return staged ? files.Commit() : staged;
}

}  // namespace

std::optional<std::filesystem::path> FileCommands::Save() {
  if (!m_Document.HasCar()) {
    m_Document.GetMessages().show(kNoCarLoaded);
    return std::nullopt;
  }
  // A car never saved has no path, so Save falls back to SaveAs and its dialog.
  return m_Document.PathName().empty() ? SaveAs() : m_Document.SaveTo(m_Document.PathName());
}

std::optional<std::filesystem::path> FileCommands::SaveAs() {
  if (!m_Document.HasCar()) {
    m_Document.GetMessages().show(kNoCarLoaded);
    return std::nullopt;
  }
  const auto path = m_Chooser.Choose(FileAction::Save, kCarFileKind);
  // A cancelled dialog returns nothing and saves nothing.
  return path ? m_Document.SaveTo(*path) : std::nullopt;
}

void FileCommands::Exchange(const FileExchange& exchange) {
  // The path is asked for before the car is checked, so without a car the dialog still comes
  // first, then the message.
  const auto path = m_Chooser.Choose(exchange.action, exchange.dialog);
  if (!path) return;
  Messages& messages = m_Document.GetMessages();
  Shape* car = m_Document.GetCar();
  if (car == nullptr) return messages.show(kNoCarLoaded);
  // Exports have no step name: they run on the car directly and make no history step.
  if (exchange.stepName == nullptr) return exchange.run(*path, *car, messages);
  if (exchange.needsWholeCar && refusedImport(*path, ShapeKind::Car, WhyNotWhole(*car, ShapeKind::Car), messages))
    return;
  // Imports run on the shape that Change passes in, so everything the import does is one named
  // step.
  m_Document.Change(exchange.stepName, [&](Shape& changed) { exchange.run(*path, changed, messages); });
}

void FileCommands::ExportPart(const PartFileKind& kind) {
  // With no car, or no such part, the command does nothing and shows no message.
  Shape* part = m_Document.HasCar() ? kind.PartOf(*m_Document.GetCar()) : nullptr;
  if (part == nullptr) return;
  const auto path = m_Chooser.Choose(FileAction::Save, kind.dialog);
  if (path) WritePartFile(*path, *part, kind, m_Document.GetMessages());
}

void FileCommands::ImportPart(const PartFileKind& kind) {
  Shape* part = m_Document.HasCar() ? kind.PartOf(*m_Document.GetCar()) : nullptr;
  if (part == nullptr) return;
  const auto path = m_Chooser.Choose(FileAction::Open, kind.dialog);
  if (!path) return;
  Messages& messages = m_Document.GetMessages();
  // Bytes of the part's fixed length are read; if none are read, the command returns with nothing
  // changed.
  auto bytes = ReadFileOfLength(*path, kind.length, ShapeFileDescription(kind.shape), messages);
  if (!bytes) return;
  // The header's magic is checked before wholeness, so a foreign file is named as such rather than
  // reported as broken.
  if (const ShapeHeader header = ShapeHeader::Read(*bytes); !header.HasValidMagic())
    return messages.show(path->filename().string() + ": " + Shape::BadMagicMessage(header.magic));
  if (refusedImport(*path, kind.shape, WhyNotWhole(*bytes, kind.shape), messages)) return;
  // The part's edits go into its image first, so undoing the import brings them back.
  auto before = PartFileBytes(*part, kind);
  // If the part's current bytes cannot be formed, the import is refused with the overlap message.
  if (!before) return messages.show(Shape::OverlapRefusal(part->GetName()));
  // The step keeps both images, so undo and redo swap the part between them.
  m_Document.ChangeImage(kind.importStep, {kind.shape, std::move(*before), std::move(*bytes)});
}

void FileCommands::EnsureLivery() {
  // Exports need a livery's textures; with none shown, the default livery is loaded, which also
  // reloads the texture bitmaps.
  if (m_Document.Livery().empty()) m_Document.ShowLivery(kDefaultLivery);
}

void FileCommands::ExportObj(const PngEncoder& encodePng) {
  const auto path = m_Chooser.Choose(FileAction::Save, kObjFileKind);
  if (!path) return;
  Messages& messages = m_Document.GetMessages();
  // Without a car the file is written empty: a file the player asked for is never left unwritten.
  if (!m_Document.HasCar()) {
    if (const WriteResult written = writeFileAtomically(*path, std::string_view()); !written)
      messages.show(WriteFailureMessage(written, "Cannot create the WaveFront file"));
    return;
  }
  EnsureLivery();
  // The mapping, the bitmaps and the encoder go together so that the export can write the pictures
  // its materials use.
  const ObjTextures textures{m_Document.Mapping(), m_Document.TextureBitmaps(), encodePng};
  tavrel::ExportObj(*path, *m_Document.GetCar(), "car", &textures, m_Document.PathName(), messages);
}

bool FileCommands::ExportGltf(const PngEncoder& encodePng) {
  if (!m_Document.HasCar()) return false;
  const auto path = m_Chooser.Choose(FileAction::Save, kGltfFileKind);
  if (!path) return false;
  EnsureLivery();
  // The chosen file's stem is passed to MakeGltfAsset, for example "car" for car.gltf.
  const GltfAsset asset =
      MakeGltfAsset(BuildCarScene(*m_Document.GetCar(), m_Document.Mapping()), path->stem().string());
  const WriteResult written =
      writeGltfAsset(asset, m_Document.TextureBitmaps(), *path, m_Document.PathName(), encodePng);
  if (!written) m_Document.GetMessages().show(WriteFailureMessage(written));
  // True only when every file was committed; false as well when there is no car or the dialog was
  // cancelled.
  return static_cast<bool>(written);
}

}  // namespace tavrel
