/*
 * Shows the items of one JAM file in a scrolling viewport, each at the rectangle that JamLayout
 * gives for its canvas position and size at the current zoom. paintEvent loads the JAM when it is
 * not loaded, trying again at every repaint and reporting a failure through a deferred message. It
 * then has DrawItems paint the exposed items from a per-item cache of QImages that PictureOf
 * fills, add the id outlines when they are switched on, and draw a dashed outline round the
 * current item. The cache is emptied whenever the document signals that textures changed. A mouse
 * move renders one pixel through the same DrawItems path, without making pictures, to report the
 * colour and canvas byte under the pointer.
 */
#include "view/JamView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "base/Messages.h"
#include "document/Document.h"
#include "textures/JAM.h"
#include "textures/Picture.h"

namespace tavrel {
namespace {

// Follows the JAM's native path and ": " in the message paintEvent reports when a load fails.
constexpr const char* kTroubleLoading =
    "Trouble Loading JAM File perhaps I don't know Zav Location or Jam Does not exist/corrupt";
// Pixels that one arrow click on either scroll bar moves; the page step follows the viewport size
// instead.
constexpr int kLineStep = 16;

// JamRect holds x, y, width and height in the same order as QRect, so the fields map one to one.
QRect ToQRect(const JamRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Gives a QImage that owns its own pixels, so the picture can be dropped once this returns.
QImage ToImage(const Picture& picture) {
  // Reads picture.rgb in place, three bytes per pixel and width * 3 bytes per row with no padding,
  // so a 10 x 4 picture has rows of 30 bytes.
  const QImage rgb(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
  // Converted once here, so painting only copies.
  return rgb.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// The JAM is taken once from the document's selection and held by shared pointer, so a later
// change of selection leaves this view on its own JAM.
JamView::JamView(Document& document, Messages& messages, std::uint32_t jamSeed, QWidget* parent)
    : QAbstractScrollArea(parent), m_Messages(messages), m_JamSeed(jamSeed), m_Jam(document.SelectedJam()) {
  setObjectName("jamView");
  // Every repaint starts from a cleared background, so a smaller drawing after
  // a zoom leaves nothing of the larger one behind.
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  // Tracking on the viewport delivers moves with no button held, so the status text follows the
  // pointer.
  viewport()->setMouseTracking(true);
  horizontalScrollBar()->setSingleStep(kLineStep);
  verticalScrollBar()->setSingleStep(kLineStep);
  // Ranges are set now from the layout's starting zoom; resizeEvent and Zoomed keep them current
  // afterwards.
  UpdateScrollRanges();
  // A painted item: the pictures are made anew from the file's new bytes.
  m_TexturesChanged = document.TexturesChanged().Connect([this] {
    // Every cached picture goes; PictureOf sizes the vector again and remakes each picture at its
    // next paint.
    m_Pictures.clear();
    viewport()->update();
  });
}

void JamView::SetCurrentItem(int item) {
  // An index outside 0 to ItemCount() - 1, or any index while there is no JAM, becomes -1, so the
  // current item is either a valid index or -1.
  m_CurrentItem = m_Jam && item >= 0 && item < m_Jam->ItemCount() ? item : -1;
  viewport()->update();
}

int JamView::ItemAt(QPoint position) const {
  if (!m_Jam || !m_Jam->IsLoaded()) return -1;
  // Item rectangles are in area coordinates, so the scroll offset is added to the viewport
  // position before testing.
  const QPoint at = position + ScrollOffset();
  // Searches from the last item down: where items overlap, the one drawn last, which lies on top,
  // is found.
  for (int i = m_Jam->ItemCount() - 1; i >= 0; --i)
    if (ItemRect(i).contains(at)) return i;
  return -1;
}

void JamView::mousePressEvent(QMouseEvent* event) {
  // A left press outside every item gives -1 here, which clears the choice.
  if (event->button() == Qt::LeftButton) SetCurrentItem(ItemAt(event->position().toPoint()));
  QAbstractScrollArea::mousePressEvent(event);
}

void JamView::contextMenuEvent(QContextMenuEvent* event) {
  const int item = ItemAt(event->pos());
  // A right click over the background shows no menu and keeps the current item as it was.
  if (item < 0) return;
  SetCurrentItem(item);
  // The item is made current before the signal, so whatever handles the menu finds it as
  // CurrentItem.
  emit ItemMenuWanted(item, event->globalPos());
}

void JamView::ToggleJamIds() {
  m_ShowJamIds = !m_ShowJamIds;
  viewport()->update();
}

void JamView::ZoomIn() {
  m_Layout.ZoomIn();
  Zoomed();
}

void JamView::ZoomOut() {
  m_Layout.ZoomOut();
  Zoomed();
}

void JamView::Zoomed() {
  // A zoom changes the area's size, so the ranges are reset before the repaint; a scroll bar's
  // value is clamped into its new range.
  UpdateScrollRanges();
  viewport()->update();
}

void JamView::UpdateScrollRanges() {
  const QSize page = viewport()->size();
  // Each range runs from 0 to the area size less the page, never below 0: an area 1000 wide in a
  // 400 wide viewport scrolls 0 to 600, and one narrower than the viewport does not scroll.
  horizontalScrollBar()->setRange(0, std::max(0, m_Layout.AreaWidth() - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, m_Layout.AreaHeight() - page.height()));
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setPageStep(page.height());
}

// The scroll bar values are the area coordinates of the viewport's top-left corner.
QPoint JamView::ScrollOffset() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

void JamView::resizeEvent(QResizeEvent* event) {
  // The base class lays out the viewport first, so the size UpdateScrollRanges reads is the new
  // one.
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
}

// Moves the pixels already drawn by dx, dy; only the uncovered strip is then repainted.
void JamView::scrollContentsBy(int dx, int dy) { viewport()->scroll(dx, dy); }

QString JamView::JamName() const {
  return m_Jam ? QString::fromStdString(m_Jam->FullPath().filename().string()) : QString();
}

void JamView::Report(std::string text) {
  if (m_Reporting) return;
  // The flag is set before the deferred call and cleared only after show returns, so reports made
  // while the box is waiting or open are dropped.
  m_Reporting = true;
  // A zero-delay single shot runs once control is back in the event loop, so no message box opens
  // from inside a paint event.
  QTimer::singleShot(0, this, [this, text = std::move(text)] {
    m_Messages.show(text);
    m_Reporting = false;
  });
}

void JamView::paintEvent(QPaintEvent* event) {
  // Without a JAM nothing is drawn and the auto-filled background stays.
  if (!m_Jam) return;
  // A JAM whose file was missing is tried again at every repaint.
  if (!m_Jam->IsLoaded() && !m_Jam->Load(false, m_Messages, m_JamSeed)) {
    // make_preferred turns the separators into the platform's own before the path goes into the
    // message.
    Report(std::filesystem::path(m_Jam->FullPath()).make_preferred().string() + ": " + kTroubleLoading);
    return;
  }
  QPainter painter(viewport());
  // Only the exposed rectangle is drawn, and any picture missing there is made now.
  DrawItems(painter, event->rect(), true);
}

void JamView::DrawItems(QPainter& painter, const QRect& exposed, bool makePictures) {
  if (!m_Jam || !m_Jam->IsLoaded()) return;
  const QPoint offset = ScrollOffset();
  // The painter is moved by minus the scroll offset so every item rectangle stays in area
  // coordinates; the exposed rectangle moves the other way to be compared with them: offset (100,
  // 50) turns exposed (0, 0, 10, 10) into (100, 50, 10, 10).
  const QRect area = exposed.translated(offset);
  painter.translate(-offset);
  // Items are drawn in index order, so a later item covers an earlier one, which ItemAt mirrors by
  // searching backwards.
  for (int i = 0; i < m_Jam->ItemCount(); ++i) {
    const QRect target = ItemRect(i);
    if (!target.intersects(area)) continue;
    // Scaled pictures copy the nearest source pixel: the item's own colours.
    if (const QImage* picture = PictureOf(i, makePictures)) painter.drawImage(target, *picture);
  }
  if (m_ShowJamIds) DrawJamIds(painter, area);
  // The index is checked against the count again, so a current item the JAM does not hold draws no
  // outline.
  if (m_CurrentItem >= 0 && m_CurrentItem < m_Jam->ItemCount()) {
    painter.setPen(QPen(palette().highlight().color(), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel right and bottom puts the outline's right and bottom edges on the
    // item's last column and row instead of one past them.
    painter.drawRect(ItemRect(m_CurrentItem).adjusted(0, 0, -1, -1));
  }
}

QRect JamView::ItemRect(int i) const {
  // Needs m_Jam to be set; the layout maps the item's canvas position and size to area coordinates
  // at the current zoom.
  return ToQRect(m_Layout.ItemRect(m_Jam->GetX(i), m_Jam->GetY(i), m_Jam->GetWidth(i), m_Jam->GetHeight(i)));
}

// Each item gets an outline of its drawn size in a column at the left edge, with
// "#id(hex id)" over its middle.
void JamView::DrawJamIds(QPainter& painter, const QRect& area) {
  painter.setPen(QPen(Qt::black, 1));
  // Opaque mode paints the white background behind each label, so the text stays readable over the
  // pictures.
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(Qt::white);
  painter.setFont(font());
  const QFontMetrics metrics(font());
  // Zoomed out the labels would run into each other: every step-th is written, the same ones at every repaint.
  const int step = m_Layout.IdLabelStep(metrics.height());
  for (int i = 0; i < m_Jam->ItemCount(); ++i) {
    const JamRect outline = m_Layout.IdOutline(i, m_Jam->GetWidth(i), m_Jam->GetHeight(i));
    // An outline whose row misses the exposed rows is skipped, neither stroked nor labelled.
    if (!JamLayout::IdRowMeets(outline, metrics.height(), area.top(), area.bottom())) continue;
    // A pen of width 1 strokes the rectangle's edges from (x, y) to (x + w, y + h).
    painter.drawRect(ToQRect(outline));
    // Every outline is stroked, but only indices that are multiples of step get a label: with a
    // step of 3, items 0, 3 and 6.
    if (i % step != 0) continue;
    const QString label = QString::fromStdString(JamIdLabel(m_Jam->GetJamId(i)));
    const JamPoint labelAt = JamLayout::IdLabelAt(outline);
    // The text box is the label's one-line size from the font metrics, placed at the point the
    // layout gives.
    painter.drawText(QRect(QPoint(labelAt.x, labelAt.y), metrics.size(Qt::TextSingleLine, label)),
                     Qt::AlignLeft | Qt::AlignTop, label);
  }
}

const QImage* JamView::PictureOf(int i, bool make) {
  // The cache is sized to the item count on first use and after a clear; a resize keeps the
  // entries already made.
  if (m_Pictures.size() != static_cast<std::size_t>(m_Jam->ItemCount()))
    m_Pictures.resize(static_cast<std::size_t>(m_Jam->ItemCount()));
  std::optional<QImage>& cached = m_Pictures[static_cast<std::size_t>(i)];
  if (!cached && make) {
    Picture picture;
    // A failed MakeBitmap is cached as a null image, so it is not tried again and gives null
    // below, as a picture not yet made does.
    cached = m_Jam->MakeBitmap(picture, i) ? ToImage(picture) : QImage();
    // The image holds the picture now; the JAM's copy would only double it.
    m_Jam->ReleaseItem(i);
  }
  return cached && !cached->isNull() ? &*cached : nullptr;
}

QColor JamView::PixelAt(QPoint position) {
  // Renders just the pixel at `position` into a 1 x 1 image that starts in the viewport's
  // background colour, so a spot with no item reads as background.
  QImage pixel(1, 1, QImage::Format_RGB32);
  pixel.fill(viewport()->palette().color(viewport()->backgroundRole()));
  QPainter painter(&pixel);
  painter.translate(-position);
  // With makePictures false a mouse move never makes pictures: an item not yet painted reads as
  // background.
  DrawItems(painter, QRect(position, QSize(1, 1)), false);
  // The painter has to end before the image's pixel is read.
  painter.end();
  return pixel.pixelColor(0, 0);
}

void JamView::mouseMoveEvent(QMouseEvent* event) {
  if (m_Jam) {
    const QPoint position = event->position().toPoint();
    const QPoint onArea = position + ScrollOffset();
    // The pointer in area coordinates goes through the layout to canvas pixel coordinates, which
    // pick the byte shown.
    const JamPoint canvas = m_Layout.CanvasPoint({onArea.x(), onArea.y()});
    const QColor colour = PixelAt(position);
    emit StatusText(QString::fromStdString(
        JamStatusText(m_Jam->CanvasByte(canvas.x, canvas.y), colour.red(), colour.green(), colour.blue(), canvas)));
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

}  // namespace tavrel
