#pragma once
// The car view: the car in 3D in a GL widget, with its own display flags and
// viewpoint. The left button turns the model (Ctrl: about z), a click stops the
// animation and selects the point under the mouse, a double click edits it, and
// Shift + left drag moves it (X, Y or Z holds it to one axis). The flags come
// from the settings when the view is made and go back when it goes.

#include <QOpenGLWidget>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "base/Signal.h"
#include "document/PointMove.h"
#include "scene/DisplayFlags.h"
#include "scene/Viewpoint.h"
#include "view/GlFrame.h"

namespace tavrel {

class Document;
class EditorHost;
class Point;
class ProgramValues;
class Settings;

class CarView : public QOpenGLWidget {
  Q_OBJECT
 public:
  // `editors` edits the point a double click picks: the tree panel, which relabels its item.
  CarView(Document& document, ProgramValues& program, EditorHost& editors, QWidget* parent = nullptr);
  ~CarView() override;

  Document& GetDocument() { return m_Document; }
  DisplayFlags& Flags() { return m_Flags; }
  Viewpoint& View() { return m_Viewpoint; }
  ProgramValues& Program() { return m_Program; }

  // Turns the animation on at the application's delay, or off.
  void ToggleAnimation();
  // The frame as the window shows it, labels included; a null image when none can be made.
  QImage GrabFrame();

 protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // One notch of the wheel zooms as the zoom commands do, towards the pointer; + and - as they do.
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Another window taking the mouse or the keys puts a dragged point back, as
  // does a key that may run a command.
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ReleaseTextures();
  ViewMatrices CurrentView() const;
  // The main window's status bar names the point being moved; empty without one.
  void ShowDragStatus();
  // The point shown at `at` (as the pick finds it) becomes the selection; null
  // and the selection as it was when no point is that near.
  Point* SelectPointAt(QPointF at);

  Document& m_Document;
  ProgramValues& m_Program;
  EditorHost& m_Editors;
  DisplayFlags m_Flags;
  Viewpoint m_Viewpoint;
  MouseRotation m_Rotation;
  PointMove m_PointMove;
  GlFrame m_Frame;
  QTimer m_Animation;
  int m_WheelRest = 0;  // eighths of a degree turned short of a whole notch
  QPoint m_PressedAt;   // where the left button went down: a release near it is a click
  std::vector<Signal<>::Connection> m_Connections;
  Signal<std::size_t>::Connection m_ShapeUnlisting;
};

}  // namespace tavrel
