// Arbitrary text as the faces and lines of a modeller's WaveFront file: the
// joins name only vertices the file has, each pair once and in order; every
// face names only vertices, texture coordinates, materials and objects it has;
// its faces become polygons within the corner limit whose index lists walk
// their sides; and the
// search for a vertex order, given the file as its own shape, gives only an
// order under which every join is an edge.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "modeller/MeshPolygons.h"
#include "modeller/ObjMesh.h"
#include "modeller/PointOrder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tavrel::ObjMesh mesh = tavrel::ReadObjMesh(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!mesh.refusal.empty() && (!mesh.vertices.empty() || !mesh.edges.empty())) __builtin_trap();
  const auto count = static_cast<int>(mesh.vertices.size());
  for (const auto& [a, b] : mesh.edges)
    if (a < 0 || a >= b || b >= count) __builtin_trap();
  if (std::adjacent_find(mesh.edges.begin(), mesh.edges.end(), [](const auto& x, const auto& y) { return x >= y; }) !=
      mesh.edges.end())
    __builtin_trap();
  const auto within = [](int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; };
  for (const tavrel::ObjFace& face : mesh.faces) {
    if (face.corners.size() < 3 || (!face.textureCorners.empty() && face.textureCorners.size() != face.corners.size()))
      __builtin_trap();
    for (int corner : face.corners)
      if (!within(corner, mesh.vertices.size())) __builtin_trap();
    for (int corner : face.textureCorners)
      if (!within(corner, mesh.textureCoords.size())) __builtin_trap();
    if (face.material != -1 && !within(face.material, mesh.materials.size())) __builtin_trap();
  }
  if (mesh.vertexObjects.size() != mesh.vertices.size()) __builtin_trap();
  for (int object : mesh.vertexObjects)
    if (object != -1 && !within(object, mesh.objects.size())) __builtin_trap();

  const tavrel::WeldedPoints welded = tavrel::WeldVertices(mesh.vertices);
  std::vector<tavrel::MeshPolygon> polygons;
  for (const tavrel::ObjFace& face : mesh.faces) {
    tavrel::FacePolygons cut = tavrel::GamePolygons(face, welded, 15);
    if ((cut.cut == tavrel::FaceCut::Cut) == cut.polygons.empty()) __builtin_trap();
    for (tavrel::MeshPolygon& polygon : cut.polygons) {
      if (polygon.corners.size() < 3 || polygon.corners.size() > 15) __builtin_trap();
      for (int point : polygon.corners)
        if (!within(point, welded.points.size())) __builtin_trap();
      polygons.push_back(std::move(polygon));
    }
  }
  const tavrel::MeshConnections joined = tavrel::ConnectPolygons(polygons, {});
  for (std::size_t p = 0; p < polygons.size(); ++p)
    for (std::size_t k = 0; k < polygons[p].corners.size(); ++k) {
      const int entry = joined.indexLists[p][k];
      const auto& connection = joined.connections.at(static_cast<std::size_t>(entry < 0 ? -entry : entry) - 1);
      if ((entry > 0 ? connection.first : connection.second) != polygons[p].corners[k]) __builtin_trap();
    }

  const auto order = tavrel::RecoverPointOrder(mesh.vertices, mesh.edges, mesh);
  if (!order) return 0;
  std::vector<int> vertexOf(mesh.vertices.size(), -1);
  for (std::size_t vertex = 0; vertex < order->size(); ++vertex) {
    const int point = (*order)[vertex];
    if (point < 0 || point >= count || vertexOf[static_cast<std::size_t>(point)] != -1) __builtin_trap();
    vertexOf[static_cast<std::size_t>(point)] = static_cast<int>(vertex);
  }
  for (const auto& [a, b] : mesh.edges) {
    const auto joined = tavrel::Joining(vertexOf[static_cast<std::size_t>(a)], vertexOf[static_cast<std::size_t>(b)]);
    if (!std::binary_search(mesh.edges.begin(), mesh.edges.end(), joined)) __builtin_trap();
  }
  return 0;
}
