#include "view/CarView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QStatusTipEvent>
#include <QWheelEvent>
#include <array>
#include <optional>
#include <string>

#include "base/Settings.h"
#include "document/Document.h"
#include "document/ElementValues.h"
#include "document/ProgramValues.h"
#include "outline/Outline.h"
#include "scene/PointPicking.h"
#include "shape/Shape.h"

namespace tavrel {
namespace {

PickShapes pickShapes(const DisplayFlags& flags) {
  return {flags.showCar, flags.showHelmet, flags.showCockpit, flags.showTyres, flags.showSWheel};
}

// The axis a key holds a dragged point to: X, Y or Z, as modellers press them.
std::optional<DragAxis> axisOfKey(int key) {
  switch (key) {
    case Qt::Key_X:
      return DragAxis::X;
    case Qt::Key_Y:
      return DragAxis::Y;
    case Qt::Key_Z:
      return DragAxis::Z;
    default:
      return std::nullopt;
  }
}

std::string axisText(DragAxis axis) {
  constexpr std::array<const char*, 3> kNames{"X (width)", "Y (length)", "Z (height)"};
  return kNames[static_cast<std::size_t>(axis)];
}

// What holds the dragged point, for the status bar: "in the Y-Z plane (length
// and height); X, Y or Z holds one axis" or "along Y (length) only".
std::string holdText(std::optional<DragAxis> held, DragAxis facing) {
  if (held) return "along " + axisText(*held) + " only";
  constexpr std::array<const char*, 3> kPlanes{"Y-Z plane (length and height)", "X-Z plane (width and height)",
                                               "X-Y plane (width and length)"};
  return std::string("in the ") + kPlanes[static_cast<std::size_t>(facing)] + "; X, Y or Z holds one axis";
}

}  // namespace

CarView::CarView(Document& document, ProgramValues& program, EditorHost& editors, QWidget* parent)
    : QOpenGLWidget(parent),
      m_Document(document),
      m_Program(program),
      m_Editors(editors),
      m_Flags(ReadDisplayFlags(program.Store())),
      m_PointMove(document),
      m_Frame(document.TextureBitmaps()) {
  setObjectName("carView");
  setMouseTracking(false);
  setFocusPolicy(Qt::StrongFocus);  // + and - zoom once the view is clicked
  setMinimumSize(64, 48);
  connect(&m_Animation, &QTimer::timeout, this, [this] {
    if (m_Viewpoint.AnimationTick()) update();
  });
  const auto redraw = [this] { update(); };
  m_Connections.push_back(document.RedrawWanted().Connect(redraw));
  m_Connections.push_back(document.CarListed().Connect(redraw));
  m_Connections.push_back(document.CarUnlisted().Connect(redraw));
  // A shape listed anew has new points: a drag of one of the old ones just ends.
  const auto forget = [this] {
    m_PointMove.Forget();
    ShowDragStatus();
  };
  m_Connections.push_back(document.CarUnlisted().Connect(forget));
  m_ShapeUnlisting = document.ShapeUnlisting().Connect([forget](std::size_t) { forget(); });
  m_Connections.push_back(document.StateChanged().Connect([this] {
    m_PointMove.DocumentChanged();
    ShowDragStatus();
  }));
  // The textures are made again from the slots at the next textured frame.
  m_Connections.push_back(document.TexturesChanged().Connect([this] { m_Frame.Drawing().ForgetTextures(); }));
  // The first view shows the stored livery; later ones show what the document shows.
  if (document.Livery().empty()) document.ShowLivery(m_Flags.m_CarJamName);
}

CarView::~CarView() {
  // The livery shown last is the next start's.
  m_Flags.m_CarJamName = m_Document.Livery();
  WriteDisplayFlags(m_Program.Store(), m_Flags);
  ReleaseTextures();
  // The base class destroys the context after this object is gone; its
  // aboutToBeDestroyed must not call back into what is left of it.
  if (context()) disconnect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CarView::ReleaseTextures);
}

void CarView::ToggleAnimation() {
  if (m_Viewpoint.m_Animating) {
    m_Viewpoint.m_Animating = false;
    m_Animation.stop();
    return;
  }
  m_Animation.start(static_cast<int>(m_Program.m_AnimationDelay));
  m_Viewpoint.m_Animating = true;
}

QImage CarView::GrabFrame() { return grabFramebuffer(); }

void CarView::initializeGL() {
  // A new context (the widget moved to another window) holds none of the old
  // context's textures: they are made again at the next textured frame.
  m_Frame.Drawing().ForgetTextures();
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CarView::ReleaseTextures, Qt::UniqueConnection);
}

void CarView::ReleaseTextures() {
  if (context() == nullptr) return;
  makeCurrent();
  m_Frame.Drawing().ReleaseTextures();
  doneCurrent();
}

ViewMatrices CarView::CurrentView() const {
  return ViewMatricesFor(m_Viewpoint, m_Document.GetCar(), {width(), height()});
}

void CarView::paintGL() {
  Shape* car = m_Document.GetCar();
  const ViewMatrices view = CurrentView();
  const FrameInput input{car, m_Document.Mapping(), m_Flags, m_Document.GetSelection()};
  const qreal ratio = devicePixelRatioF();
  const QSize devicePixels(qRound(width() * ratio), qRound(height() * ratio));
  if (!m_Frame.Draw3D(input, view, devicePixels, palette().color(QPalette::Base))) return;
  QPainter painter(this);
  PaintLabels(painter, m_Frame.Labels(input), view);
}

void CarView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_Animation.stop();
    m_Viewpoint.m_Animating = false;
    if (event->modifiers().testFlag(Qt::ShiftModifier) &&
        m_PointMove.Grab(pickShapes(m_Flags), CurrentView(), event->position().x(), event->position().y())) {
      ShowDragStatus();
      update();
      return event->accept();
    }
    m_PressedAt = event->position().toPoint();
    m_Rotation.Press(m_PressedAt.x(), m_PressedAt.y(), event->modifiers().testFlag(Qt::ControlModifier));
  }
  QOpenGLWidget::mousePressEvent(event);
}

void CarView::mouseMoveEvent(QMouseEvent* event) {
  // A release that went elsewhere (to a dialog the press opened) ends the drag here.
  if (!event->buttons().testFlag(Qt::LeftButton)) {
    m_Rotation.Release();
    m_PointMove.Cancel();
    ShowDragStatus();
  }
  if (m_PointMove.Grabbed() != nullptr) {
    m_PointMove.MoveTo(CurrentView(), event->position().x(), event->position().y());
    return ShowDragStatus();
  }
  const QPoint at = event->position().toPoint();
  if (m_Rotation.MoveTo(at.x(), at.y(), m_Viewpoint)) update();
  QOpenGLWidget::mouseMoveEvent(event);
}

// A click, the pointer let go where it was pressed, selects the point there: the
// selection changes only as the player means it to, never under a pointer at rest.
void CarView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const bool dragging = m_PointMove.Grabbed() != nullptr;
    m_Rotation.Release();
    m_PointMove.Drop();
    ShowDragStatus();
    const QPoint at = event->position().toPoint();
    if (!dragging && (at - m_PressedAt).manhattanLength() < QApplication::startDragDistance()) SelectPointAt(at);
  }
  QOpenGLWidget::mouseReleaseEvent(event);
}

// A double click edits the point under the pointer; on the background it does nothing.
void CarView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    if (Point* point = SelectPointAt(event->position()); point != nullptr) m_Document.EditElement(*point, m_Editors);
  QOpenGLWidget::mouseDoubleClickEvent(event);
}

Point* CarView::SelectPointAt(QPointF at) {
  Shape* car = m_Document.GetCar();
  if (car == nullptr) return nullptr;
  const auto hit = PickPoint(*car, pickShapes(m_Flags), CurrentView(), at.x(), at.y());
  if (!hit) return nullptr;
  Point& point = hit->shape->m_Points[static_cast<std::size_t>(hit->index)];
  if (m_Document.SelectPickedPoint(point)) update();
  return &point;
}

// A notch is 120 eighths of a degree; the small steps of a touchpad add up to
// notches. Each zooms towards what is under the pointer, as modellers do.
void CarView::wheelEvent(QWheelEvent* event) {
  constexpr int kNotch = 120;
  const QPointF at = event->position();
  const auto zoom = [this, at](double factor) { m_Viewpoint.ZoomAt(factor, at.x(), at.y(), {width(), height()}); };
  m_WheelRest += event->angleDelta().y();
  for (; m_WheelRest >= kNotch; m_WheelRest -= kNotch) zoom(Viewpoint::kZoomInFactor);
  for (; m_WheelRest <= -kNotch; m_WheelRest += kNotch) zoom(Viewpoint::kZoomOutFactor);
  event->accept();
  update();
}

void CarView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      if (m_PointMove.Grabbed() == nullptr) return QOpenGLWidget::keyPressEvent(event);
      m_PointMove.Cancel();
      return ShowDragStatus();
    case Qt::Key_X:
    case Qt::Key_Y:
    case Qt::Key_Z:
      if (m_PointMove.Grabbed() == nullptr) return QOpenGLWidget::keyPressEvent(event);
      m_PointMove.ToggleAxis(*axisOfKey(event->key()), CurrentView());
      return ShowDragStatus();
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // + without Shift
      m_Viewpoint.ZoomIn();
      break;
    case Qt::Key_Minus:
      m_Viewpoint.ZoomOut();
      break;
    default:
      return QOpenGLWidget::keyPressEvent(event);
  }
  update();
}

// A key that may run a command puts a dragged point back first, as the focus
// going elsewhere does: a save must write the car as its steps left it. X, Y
// and Z hold the drag to an axis instead, whatever shortcut they might be.
bool CarView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && m_PointMove.Grabbed() != nullptr) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (axisOfKey(key)) {
      event->accept();
      return true;
    }
    if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta) {
      m_PointMove.Cancel();
      ShowDragStatus();
    }
  }
  return QOpenGLWidget::event(event);
}

void CarView::focusOutEvent(QFocusEvent* event) {
  m_PointMove.Cancel();
  ShowDragStatus();
  QOpenGLWidget::focusOutEvent(event);
}

// The main window's status bar takes the text, as it takes a menu item's prompt:
// "helmet p[76] 10 20 30 (U1=0) - in the Y-Z plane (length and height); X, Y or
// Z holds one axis - Esc puts it back".
void CarView::ShowDragStatus() {
  const Point* point = m_PointMove.Grabbed();
  Shape* car = m_Document.GetCar();
  const auto ref = point != nullptr && car != nullptr ? RefOf(*car, *point) : std::nullopt;
  const std::string text = ref ? ShapeName(ref->shape) + " " + ItemLabel(*point).value_or("") + " - " +
                                     holdText(m_PointMove.HeldAxis(), FacingAxis(CurrentView())) + " - Esc puts it back"
                               : std::string();
  QStatusTipEvent tip(QString::fromStdString(text));
  QCoreApplication::sendEvent(this, &tip);
}

}  // namespace tavrel
