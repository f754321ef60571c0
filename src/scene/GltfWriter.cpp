/*
 * Turns a CarScene into a glTF 2.0 asset: the JSON text, one little-endian binary buffer, and the
 * texture-slot pictures to be written beside it. Build runs meshJson over each mesh first, and as
 * a side effect that appends each primitive's data to the buffer, adds buffer views, accessors and
 * materials, and adds textures and images for slots. It then puts every scene node under one root
 * node that converts axes and units. Every glTF index the builder hands out is its position in its
 * array at the moment of appending, so arrays are only ever added to. Build moves the buffer and
 * pictures out, so each AssetBuilder serves one call.
 */
#include "scene/GltfWriter.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "base/Bytes.h"

namespace tavrel {
namespace {

using Json = nlohmann::ordered_json;

// The numeric codes glTF uses for component types, buffer targets and sampler settings.
constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr int kNearest = 9728;
constexpr int kRepeat = 10497;

constexpr std::array<const char*, kSceneMaterialCount> kMaterialNames = {
    "Slot 1", "Slot 2", "Slot 3", "Slot 4", "Untextured", "Tyre", "Helmet", "Cockpit", "Steering Wheel"};

// Depends on the enum order: Slot1 gives 1 and Slot4 gives 4; meaningful only for slot materials.
int slotOf(SceneMaterial material) { return static_cast<int>(material) + 1; }
// Holds because the four slots come first in SceneMaterial.
bool isSlot(SceneMaterial material) { return material <= SceneMaterial::Slot4; }

class AssetBuilder {
 public:
  explicit AssetBuilder(std::string baseName) : m_BaseName(std::move(baseName)) {}

  // Meshes are built before the nodes, so the mesh index in each SceneNode matches its place in
  // the meshes array.
  GltfAsset Build(const CarScene& scene) {
    Json root;
    root["asset"] = {{"version", "2.0"}, {"generator", "Tavrel"}};
    Json meshes = Json::array();
    for (const SceneMesh& mesh : scene.meshes) meshes.push_back(meshJson(mesh));
    // Turns model axes (x right, y forwards, z up) into glTF's (x left, y up, z forwards),
    // and game units (millimetres) into glTF's metres; the meshes keep game units.
    Json nodes = Json::array({{{"name", "Zav car"},
                               {"rotation", {0.0, 0.70710678118654757, 0.70710678118654757, 0.0}},
                               {"scale", {0.001, 0.001, 0.001}}}});
    Json children = Json::array();
    for (const SceneNode& node : scene.nodes) {
      // The root is node 0, so the first scene node gets index 1, the next 2, and so on.
      children.push_back(nodes.size());
      Json n{{"name", node.name}, {"mesh", node.mesh}};
      const Vec3& at = node.translation;
      // A zero translation is left out, and glTF then places the node at its parent's origin.
      if (at != Vec3{}) n["translation"] = {at.x, at.y, at.z};
      nodes.push_back(n);
    }
    // glTF allows no empty arrays: a car without polygons is a lone root node.
    if (!children.empty()) nodes[0]["children"] = children;
    root["scene"] = 0;
    root["scenes"] = Json::array({{{"name", "Car"}, {"nodes", {0}}}});
    root["nodes"] = nodes;
    GltfAsset asset;
    // With no meshes there is no binary data, so the buffer, views, accessors and materials are
    // all omitted and bufferFile is not set.
    if (!meshes.empty()) {
      root["meshes"] = meshes;
      root["materials"] = m_Materials;
      if (!m_Textures.empty()) {
        root["textures"] = m_Textures;
        root["images"] = m_Images;
        // The view samples the nearest texel and repeats the picture.
        root["samplers"] =
            Json::array({{{"magFilter", kNearest}, {"minFilter", kNearest}, {"wrapS", kRepeat}, {"wrapT", kRepeat}}});
      }
      asset.bufferFile = m_BaseName + ".bin";
      // The file name is percent-encoded because a URI may not hold spaces and similar bytes;
      // byteLength covers the whole buffer.
      root["buffers"] = Json::array({{{"uri", PercentEncoded(asset.bufferFile)}, {"byteLength", m_Buffer.size()}}});
      root["bufferViews"] = m_BufferViews;
      root["accessors"] = m_Accessors;
    }
    // Indents the JSON by one space per level.
    asset.json = root.dump(1);
    asset.buffer = std::move(m_Buffer);
    asset.pictures = std::move(m_Pictures);
    return asset;
  }

 private:
  Json meshJson(const SceneMesh& mesh) {
    Json primitives = Json::array();
    for (const ScenePrimitive& p : mesh.primitives) {
      // Texture coordinates are gathered for every vertex but written only for textured
      // primitives.
      std::vector<float> positions, normals, uvs;
      for (const SceneVertex& v : p.vertices) {
        positions.insert(positions.end(), v.position.begin(), v.position.end());
        normals.insert(normals.end(), v.normal.begin(), v.normal.end());
        uvs.insert(uvs.end(), v.uv.begin(), v.uv.end());
      }
      // glTF requires min and max on POSITION, so only positions are bounded.
      Json attributes{{"POSITION", floatAccessor(positions, 3, true)}, {"NORMAL", floatAccessor(normals, 3, false)}};
      if (p.textured) attributes["TEXCOORD_0"] = floatAccessor(uvs, 2, false);
      // Mode 4 means triangle lists, which matches the index triples MeshCollector produces.
      primitives.push_back({{"attributes", attributes},
                            {"indices", indexAccessor(p.indices)},
                            {"material", materialIndex(p.material)},
                            {"mode", 4}});
    }
    return {{"name", mesh.name}, {"primitives", primitives}};
  }

  // glTF's binary data is little-endian whatever the host.
  int bufferView(const std::vector<std::uint32_t>& words, int target) {
    // Each view starts at the current end of the buffer; since every value is a 4-byte word, every
    // offset stays a multiple of 4 as float accessors need.
    const std::size_t offset = m_Buffer.size();
    for (std::uint32_t word : words) appendU32(m_Buffer, word);
    m_BufferViews.push_back(
        {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", m_Buffer.size() - offset}, {"target", target}});
    return static_cast<int>(m_BufferViews.size()) - 1;
  }

  int floatAccessor(const std::vector<float>& values, int components, bool withBounds) {
    std::vector<std::uint32_t> words;
    // The float's bits are taken as a word, so bufferView stores them little-endian too.
    for (float value : values) words.push_back(std::bit_cast<std::uint32_t>(value));
    // The count is in elements, not floats: 4 vertices give 12 position floats, and 12 / 3 gives
    // 4.
    Json accessor{{"bufferView", bufferView(words, kArrayBuffer)},
                  {"componentType", kFloat},
                  {"count", values.size() / static_cast<std::size_t>(components)},
                  {"type", components == 3 ? "VEC3" : "VEC2"}};
    if (withBounds) {
      // Starting low at the largest float and high at the lowest means the first value of each
      // component sets both.
      std::vector<float> low(static_cast<std::size_t>(components), std::numeric_limits<float>::max());
      std::vector<float> high(static_cast<std::size_t>(components), std::numeric_limits<float>::lowest());
      for (std::size_t i = 0; i < values.size(); ++i) {
        // The component is found by position: with 3 components, value 4 is the y of the second
        // vertex.
        const std::size_t c = i % static_cast<std::size_t>(components);
        low[c] = std::min(low[c], values[i]);
        high[c] = std::max(high[c], values[i]);
      }
      accessor["min"] = low;
      accessor["max"] = high;
    }
    m_Accessors.push_back(accessor);
    return static_cast<int>(m_Accessors.size()) - 1;
  }

  // The indices count from the first vertex of their own primitive, so each primitive's index
  // accessor refers only to its own vertex accessors.
  int indexAccessor(const std::vector<std::uint32_t>& indices) {
    m_Accessors.push_back({{"bufferView", bufferView(indices, kElementArrayBuffer)},
                           {"componentType", kUnsignedInt},
                           {"count", indices.size()},
                           {"type", "SCALAR"}});
    return static_cast<int>(m_Accessors.size()) - 1;
  }

  // Materials (and for slots their texture and picture) are made when first used.
  int materialIndex(SceneMaterial material) {
    const auto known = m_MaterialIndices.find(material);
    if (known != m_MaterialIndices.end()) return known->second;
    const std::array<double, 3>& colour = PlainColour(material);
    Json pbr{
        {"baseColorFactor", {colour[0], colour[1], colour[2], 1.0}}, {"metallicFactor", 0.0}, {"roughnessFactor", 0.7}};
    // One picture per slot used, for example base name "car" and Slot2 give "car-slot2.png"; the
    // picture's number is the slot.
    if (isSlot(material)) {
      const std::string file = m_BaseName + "-slot" + std::to_string(slotOf(material)) + ".png";
      m_Pictures.push_back({slotOf(material), file});
      m_Images.push_back({{"uri", PercentEncoded(file)}});
      // Sampler 0 is the single sampler Build writes whenever any texture exists.
      m_Textures.push_back({{"sampler", 0}, {"source", m_Images.size() - 1}});
      pbr["baseColorTexture"] = {{"index", m_Textures.size() - 1}};
    }
    m_Materials.push_back({{"name", kMaterialNames[static_cast<std::size_t>(material)]},
                           {"pbrMetallicRoughness", pbr},
                           {"doubleSided", true}});
    const int index = static_cast<int>(m_Materials.size()) - 1;
    m_MaterialIndices[material] = index;
    return index;
  }

  std::string m_BaseName;
  std::vector<std::uint8_t> m_Buffer;
  Json m_BufferViews = Json::array();
  Json m_Accessors = Json::array();
  Json m_Materials = Json::array();
  Json m_Textures = Json::array();
  Json m_Images = Json::array();
  std::map<SceneMaterial, int> m_MaterialIndices;
  std::vector<GltfPictureFile> m_Pictures;
};

}  // namespace

// Keeps ASCII letters, digits and "-._~" and writes every other byte as %XX in upper-case hex;
// each byte of a multi-byte UTF-8 character is encoded on its own.
std::string PercentEncoded(std::string_view name) {
  constexpr char kHex[] = "0123456789ABCDEF";
  constexpr std::string_view kUnreserved = "-._~";
  std::string uri;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII by value: a locale's notion of a letter must not reach the URI.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       kUnreserved.find(c) != std::string_view::npos;
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      // High nibble, then low: a space, byte 0x20, becomes "%20".
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    }
  }
  return uri;
}

// A fresh builder for each call, as Build empties the builder's buffer and picture list.
GltfAsset MakeGltfAsset(const CarScene& scene, const std::string& baseName) {
  return AssetBuilder(baseName).Build(scene);
}

}  // namespace tavrel
