/*
 * Moves a JAM item's picture to and from a PNG file. Export chooses a path, renders the item into
 * a Picture, encodes it and writes it atomically. Import chooses a file, checks it against the
 * item through ReadItemPicture, and hands an accepted picture to the document, which makes the
 * history step.
 */
#include "document/ItemPictures.h"

#include <string>

#include "base/FileWrites.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "document/Document.h"
#include "document/FileChooser.h"
#include "textures/JAM.h"
#include "textures/JamPaint.h"

namespace tavrel {
namespace {

constexpr std::string_view kPngFilter = "PNG Pictures (*.png)|*.png|All Files (*.*)|*.*||";

}  // namespace

bool ExportItemPicture(JAM& jam, int item, FileChooser& chooser, const PngEncoder& encode, Messages& messages) {
  const std::string name = format("item-%d.png", item);
  const auto path = chooser.Choose(FileAction::Save, {name, "png", kPngFilter});
  if (!path) return false;
  Picture picture;
  const bool made = jam.MakeBitmap(picture, item);
  // The item is released whether or not the bitmap was made, before any message or write.
  jam.ReleaseItem(item);
  const auto bytes = made ? encode(picture) : std::nullopt;
  if (!bytes) {
    messages.show(format("Item %d of %s has no picture (%d x %d pixels)", item,
                         jam.FullPath().filename().string().c_str(), jam.GetWidth(item), jam.GetHeight(item)),
                  Icon::Stop);
    return false;
  }
  const WriteResult written = writeFileAtomically(*path, *bytes);
  if (!written) messages.show(WriteFailureMessage(written), Icon::Stop);
  return static_cast<bool>(written);
}

bool ImportItemPicture(Document& document, JAM& jam, int item, FileChooser& chooser, const PictureDecoder& decode) {
  const auto path = chooser.Choose(FileAction::Open, {"*.png", "png", kPngFilter});
  if (!path) return false;
  const PictureFile file = ReadItemPicture(*path, decode, jam, item);
  // A non-empty refusal stops here, so the document is never given a picture and the JAM file
  // stays as it was.
  if (!file.refusal.empty()) {
    document.GetMessages().show(file.refusal + "; nothing was written", Icon::Stop);
    return false;
  }
  return document.ImportItemPicture(jam, item, file.picture);
}

}  // namespace tavrel
