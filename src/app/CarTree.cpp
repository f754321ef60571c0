/*
 * Builds the car tree dock: a QTreeView over a CarTreeModel, placed in the main window's left dock
 * area, with its sizes read from settings. When the view's current row changes, Selected asks that
 * row's document to select its element. The model's ElementSelected signal comes back through
 * Follow, which moves the current row with m_Following set, so Selected does not select the
 * element a second time. Double-clicks, clicks and context-menu requests find the row's document
 * through the model and then edit, report or ask for a menu; the three Edit methods run the value
 * dialogs over the dock's window.
 */
#include "app/CarTree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

#include "app/CarTreeModel.h"
#include "app/ValueDialogs.h"
#include "base/Settings.h"
#include "document/Document.h"
#include "outline/JamOutline.h"
#include "outline/Outline.h"
#include "shape/JamFile.h"

namespace tavrel {

CarTree::CarTree(Settings& settings, Messages& messages, QMainWindow& window)
    : QDockWidget(tr("Cars"), &window),
      m_Messages(messages),
      m_Model(new CarTreeModel(this)),
      m_View(new QTreeView(this)) {
  m_View->setIconSize(QSize(16, 15));
  // Only read, never written: a player may set them in the settings file by hand.
  const int width = settings.ReadInt(kPreferences, "TreeWidth", DefaultWidth());
  const int height = settings.ReadInt(kPreferences, "TreeHeight", 10);
  const int left = settings.ReadInt(kPreferences, "TreeLeft", 10);
  const int top = settings.ReadInt(kPreferences, "TreeTop", 10);
  const int right = settings.ReadInt(kPreferences, "TreeRight", 100);
  const int bottom = settings.ReadInt(kPreferences, "TreeBottom", 110);
  setObjectName("carTreeDock");
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  resize(width, height);

  m_View->setObjectName("carTree");
  m_View->setHeaderHidden(true);
  // Long labels scroll sideways, as in a tree control, instead of being cut short.
  m_View->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_View->header()->setStretchLastSection(false);
  m_View->setUniformRowHeights(true);
  m_View->setModel(m_Model);
  m_View->setWhatsThis(tr("Every car that is open, with its parts, points, connections and cameras."));
  // Where the tree stands until the dock first lays it out: inside the
  // rectangle from the settings, 4 pixels in, 12 pixels shorter when docked.
  m_View->setGeometry(left + 4, top + 4, right - left - 8, bottom - top - 12);
  setWidget(m_View);
  m_View->expand(m_Model->AllCarsIndex());
  // Only the "All Cars" root is kept expanded as car rows arrive; rows inserted deeper are left as
  // they are.
  connect(m_Model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
    if (parent == m_Model->AllCarsIndex()) m_View->expand(parent);
  });
  // The selection model exists only after setModel, so this connection must come after it.
  connect(m_View->selectionModel(), &QItemSelectionModel::currentChanged, this, &CarTree::Selected);
  connect(m_Model, &CarTreeModel::ElementSelected, this, &CarTree::Follow);
  connect(m_View, &QTreeView::doubleClicked, this, &CarTree::DoubleClicked);
  connect(m_View, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    if (Document* document = m_Model->DocumentOf(index)) emit DocumentClicked(*document);
  });
  // Collapsing a row lets the model drop rows that it remakes on demand.
  connect(m_View, &QTreeView::collapsed, m_Model, &CarTreeModel::Release);
  m_View->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_View, &QTreeView::customContextMenuRequested, this, &CarTree::ContextMenuAt);
  // The filter takes "*" before the tree view sees the key, so the view's own recursive expansion
  // never runs.
  m_View->installEventFilter(this);

  window.addDockWidget(Qt::LeftDockWidgetArea, this);
  // resizeDocks works only once the dock has been added, and it applies the width horizontally.
  window.resizeDocks({this}, {width}, Qt::Horizontal);
}

void CarTree::ContextMenuAt(QPoint position) {
  const QModelIndex index = m_View->indexAt(position);
  const OutlineNode* node = m_Model->NodeOf(index);
  Document* document = m_Model->DocumentOf(index);
  const JamFile* file = node != nullptr ? JamFileOfItemLine(*node) : nullptr;
  // Only rows that belong to a JAM file item, with a loaded JAM and a document, get a menu; any
  // other right-click is ignored.
  if (file == nullptr || file->m_Jam == nullptr || document == nullptr) return;
  // The row becomes current first, which also selects its element through Selected.
  m_View->setCurrentIndex(index);
  emit JamItemMenuWanted(*document, file->m_Jam, node->jamItem, m_View->viewport()->mapToGlobal(position));
}

// Wide enough for a point's whole label three levels down, beside the scroll bar.
int CarTree::DefaultWidth() const {
  const int label = m_View->fontMetrics().horizontalAdvance("p[000] -0000 -0000 -0000 (U1=0)");
  const int scrollBar = m_View->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // The sum is four indentation steps, the icon, the sample label, the scroll bar and 16 pixels of
  // margin; any total under 200 becomes 200.
  return std::max(200, 4 * m_View->indentation() + m_View->iconSize().width() + label + scrollBar + 16);
}

bool CarTree::eventFilter(QObject* watched, QEvent* event) {
  // Only "*" pressed on the tree view itself is handled here; every other event goes on to the
  // dock's default filter.
  if (watched != m_View || event->type() != QEvent::KeyPress ||
      static_cast<QKeyEvent*>(event)->key() != Qt::Key_Asterisk)
    return QDockWidget::eventFilter(watched, event);
  ExpandBelow(m_View->currentIndex());
  return true;
}

void CarTree::ExpandBelow(const QModelIndex& index) {
  const OutlineNode* node = m_Model->NodeOf(index);
  // An invalid index, or a node that remakes its rows, stops the descent, so such a node is
  // neither expanded nor walked.
  if (!index.isValid() || (node != nullptr && node->Remakes())) return;
  m_View->expand(index);
  for (int row = 0; row < m_Model->rowCount(index); ++row) {
    const QModelIndex child = m_Model->index(row, 0, index);
    // Only children that report children are recursed into, so leaves are not expanded.
    if (m_Model->hasChildren(child)) ExpandBelow(child);
  }
}

// Selecting and editing go through the element's document, which redraws its views.
void CarTree::Selected(const QModelIndex& current) {
  const OutlineNode* node = m_Model->NodeOf(current);
  Document* document = m_Model->DocumentOf(current);
  ShapeElement* element = node != nullptr ? ElementSelectedBy(*node) : nullptr;
  // While Follow moves the row, m_Following stops the document from being asked to select the same
  // element again.
  if (!m_Following && element != nullptr && document != nullptr) document->SelectElement(*element);
}

void CarTree::Follow(const QModelIndex& index) {
  // When the row is already current, nothing moves and the view does not scroll.
  if (index == m_View->currentIndex()) return;
  m_Following = true;
  m_View->setCurrentIndex(index);
  m_View->scrollTo(index);
  m_Following = false;
}

void CarTree::DoubleClicked(const QModelIndex& index) {
  const OutlineNode* node = m_Model->NodeOf(index);
  Document* document = m_Model->DocumentOf(index);
  // The tree itself is passed as the editor host, so the document can call back the Edit methods
  // below.
  if (node != nullptr && node->element != nullptr && document != nullptr) document->EditElement(*node->element, *this);
}

bool CarTree::EditPoint(const std::string& what, PointValues& values, const ViewCenter& viewCenter) {
  // Each editor returns the dialog's result; the dialogs are parented to the dock's window.
  return RunPointEditor(window(), what, values, viewCenter, m_Messages);
}

bool CarTree::EditCamera(const std::string& what, CameraFields& fields) {
  return RunCameraEditor(window(), what, fields, m_Messages);
}

bool CarTree::EditDataValue(const std::string& what, int& value) {
  return RunDataValueEditor(window(), what, value, m_Messages);
}

}  // namespace tavrel
