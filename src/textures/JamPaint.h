#pragma once
// Painting a JAM item: a picture of the item's size becomes the canvas bytes
// whose colours through the item's Palette1 are nearest its own, and those
// bytes go into the file, whole or not at all, after its backup is made. A
// byte whose colour the picture keeps is never changed, so a picture exported
// and imported unchanged leaves the file as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "textures/ColourMatch.h"
#include "textures/JAM.h"
#include "textures/Picture.h"

namespace tavrel {

class Messages;

struct PaintOptions {
  bool dither = false;  // Floyd-Steinberg: a shade the palette lacks becomes a mix of its neighbours
  ColourDistance distance = ColourDistance::Perceptual;
};

struct ItemPaint {
  std::string refusal;                    // empty when the picture could be painted; else why not
  std::vector<CanvasByteChange> changes;  // in canvas order; empty when the item shows the picture already
  std::vector<int> alsoChanged;           // the other items whose pixels the changes reach
};

// What happens when the picture also changes canvas bytes other items show:
// the player is asked (no by default), it is refused, or it is taken.
enum class SharedBytes { Ask, Refuse, Take };

// "item 4", "items 4 and 7", "items 4, 7 and 9".
std::string ItemList(const std::vector<int>& items);

// Why item `item` of a loaded JAM cannot be painted: there is no such item, or
// it does not lie wholly on the canvas; nothing when it can.
std::optional<std::string> WhyNotPaintable(const JAM& jam, int item);

// A picture for item `item` of a loaded JAM read from a file with `decode`:
// refused before the file is read when the item cannot be painted, and its
// pixels decoded only when it is no larger than the item (nor than any item
// picture, JAMEntry::kMaxPixels), so neither an item nor a picture that
// claims a huge size costs anything. Refused when the file cannot be read, is
// longer than 64 MB or is not a picture `decode` reads.
struct PictureFile {
  std::string refusal;
  RgbaPicture picture;
};
PictureFile ReadItemPicture(const std::filesystem::path& path, const PictureDecoder& decode, const JAM& jam, int item);

// What painting `picture` over item `item` of a loaded JAM changes. A pixel of
// alpha 0 keeps its byte; one partly transparent is mixed over the colour the
// item shows there. Refused: no such item, an item that does not lie wholly on
// the canvas, a picture of another size (naming both sizes).
ItemPaint PaintItem(const JAM& jam, int item, const RgbaPicture& picture, const PaintOptions& options = {});

struct PaintToWrite {
  std::optional<ItemPaint> paint;  // none when nothing is to be written
  bool sharedRefused = false;      // none only for the bytes other items share
};

// The paint to write, the same for the program and tavrel-cli: none, after a
// message naming the JAM file and ending "; nothing was written", when it is
// refused, or when it reaches other items and that is refused or answered no.
// Its changes are empty when the item shows the picture already.
PaintToWrite PaintItemAsAsked(const JAM& jam, int item, const RgbaPicture& picture, const PaintOptions& options,
                              SharedBytes shared, Messages& messages);

// Changes to the canvas bytes of a JAM file, scrambled with `seed`.
struct CanvasEdit {
  std::filesystem::path file;
  std::uint32_t seed = 0;
  std::vector<CanvasByteChange> changes;
};

// Puts each change's `after` byte (backwards: its `before` byte) into the file,
// scrambled again with the edit's seed, after making sure the file's backup is
// there. The file is read anew and must still hold the bytes the edit starts
// from; otherwise, and when the file cannot be written, nothing is written and
// a message says why. True when the file holds the new bytes.
bool WriteCanvasEdit(const CanvasEdit& edit, bool forward, Messages& messages);

}  // namespace tavrel
