#pragma once
// A shape as a WaveFront object a modeller can work on: a `v` line per point,
// in table order and game units (x as drawn); each polygon a face through its
// corners, turned counter-clockwise to the front as modellers expect, with
// texture coordinates and a material per texture slot (an .mtl file and the
// slot pictures beside it); each connection that is a side of no face a line
// `l a b`; each point nothing else names a line to the point nearest it, so
// that a modeller keeps it and every point comes back in order.

#include <filesystem>
#include <string>
#include <vector>

#include "modeller/ObjMesh.h"
#include "textures/CarMappingTable.h"
#include "textures/TextureSlots.h"

namespace tavrel {

class Messages;
class Shape;

// What the car's faces are textured with: the mapping table and slots the view uses.
struct ObjTextures {
  const CarMappingTable& mapping;
  const TextureSlots& slots;
  const PngEncoder& encodePng;
};

struct ObjPictureFile {
  int slot;  // 1 to 4
  std::string file;
};

struct ObjFiles {
  std::string obj;
  std::string mtlFile;  // beside the .obj: BASE.mtl
  std::string mtl;
  std::vector<ObjPictureFile> pictures;  // BASE-slotN.png, the slots the faces use
};

// The files for a shape named `object` ("car", "helmet"), their names made from
// `baseName`. Without a mapping table (a part) the faces are plain.
ObjFiles MakeObjFiles(const Shape& shape, const std::string& object, const CarMappingTable* mapping,
                      const std::string& baseName);

// Writes the .obj, the .mtl and the pictures beside it, all or none, none of
// them over `source`, the file the shape was read from (empty for none). False,
// after a message, when they could not be written.
bool ExportObj(const std::filesystem::path& path, const Shape& shape, const std::string& object,
               const ObjTextures* textures, const std::filesystem::path& source, Messages& messages);

}  // namespace tavrel
