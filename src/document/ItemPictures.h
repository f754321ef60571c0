#pragma once
// "Export Item Picture..." and "Import Item Picture...": a JAM item's picture
// out to a PNG file, and a picture of the item's size, painted in any image
// editor, back into the game's JAM file.

#include "textures/Picture.h"

namespace tavrel {

class Document;
class FileChooser;
class JAM;
class Messages;

// Asks for a PNG file ("item-<i>.png" suggested) and writes the item's picture
// there, whole or not at all. False when nothing was written.
bool ExportItemPicture(JAM& jam, int item, FileChooser& chooser, const PngEncoder& encode, Messages& messages);

// Asks for a picture and paints the item with it, as one step of the
// document's history (Document::ImportItemPicture). False when nothing was written.
bool ImportItemPicture(Document& document, JAM& jam, int item, FileChooser& chooser, const PictureDecoder& decode);

}  // namespace tavrel
