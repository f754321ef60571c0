#pragma once
// The decoded element tables of a shape, its selections and its part shapes.

#include <memory>
#include <vector>

#include "shape/ShapeElement.h"

namespace tavrel {

class Car;

class Object3D {
 public:
  Object3D();
  virtual ~Object3D();
  Object3D(const Object3D&) = delete;
  Object3D& operator=(const Object3D&) = delete;

  // Drops the point, connection and command selections; the camera stays selected.
  void ClearSelection();

  std::vector<Point> m_Points;
  int m_PointCount = 0;
  std::vector<Connection> m_Connections;
  int m_ConnectionCount = 0;
  std::vector<TextureCmd> m_Commands;  // 1000 entries once decoded
  int m_CommandCount = 0;
  std::vector<DataValue> m_DataValues;
  int m_DataValueCount = 0;

  // The point editor's "View Center" keeps its X, Y, Z here (in m_From, m_To,
  // m_U1). Nothing reads it yet: the car views turn about the car's origin.
  Connection m_ViewCenter;
  Connection* m_SelectedConnection = nullptr;
  Point* m_SelectedPoint = nullptr;
  TextureCmd* m_SelectedCommand = nullptr;

  // Only a car imported from the game's executable has parts.
  std::unique_ptr<Car> m_Wheel;
  std::unique_ptr<Car> m_Helmet;
  std::unique_ptr<Car> m_Cockpit;
  std::unique_ptr<Car> m_SteeringWheel;

  std::int32_t m_Valid = 0;  // 1 after a decode found a good magic number
};

}  // namespace tavrel
