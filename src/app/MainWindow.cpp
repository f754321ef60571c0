#include "app/MainWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QWhatsThis>
#include <algorithm>

#include "app/Actions.h"
#include "app/CarTree.h"
#include "app/CommandTable.h"

namespace tavrel {
namespace {

// The text field that has the focus, a spin box's or a combo box's own
// included: what Cut, Copy and Paste act on. Null when the focus is elsewhere.
QLineEdit* FocusedTextField() {
  QWidget* focus = QApplication::focusWidget();
  if (auto* field = qobject_cast<QLineEdit*>(focus)) return field;
  if (qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QComboBox*>(focus))
    return focus->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  return nullptr;
}

QToolBar* MakeToolbar(QMainWindow& window, const QString& name, const QString& title) {
  auto* toolbar = new QToolBar(title, &window);
  toolbar->setObjectName(name);
  // The button pictures are drawn for 18 by 15 pixels.
  toolbar->setIconSize(QSize(18, 15));
  return toolbar;
}

}  // namespace

MainWindow::MainWindow(Settings& settings, Messages& messages)
    : m_MdiArea(new QMdiArea(this)),
      m_MainToolbar(MakeToolbar(*this, "mainToolbar", tr("Toolbar"))),
      m_DisplayToolbar(MakeToolbar(*this, "displayToolbar", tr("Display"))) {
  setObjectName("mainWindow");
  setWindowIcon(QIcon(":/icons/tavrel.svg"));
  m_MdiArea->setObjectName("mdiArea");
  m_MdiArea->setViewMode(QMdiArea::SubWindowView);
  m_MdiArea->setWhatsThis(tr("The car windows. Each shows one car; a car can have several windows."));
  setCentralWidget(m_MdiArea);
  // No larger than the screen, so no part of a car view lies where the pointer cannot go.
  resize(QSize(1100, 760).boundedTo(screen()->availableSize()));
  addToolBar(Qt::TopToolBarArea, m_MainToolbar);
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, m_DisplayToolbar);
  CreateStatusBar();
  m_CarTree = new CarTree(settings, messages, *this);

  using namespace command;
  Handle(kCascade, [this] { Cascade(); });
  Handle(kTile, [this] { m_MdiArea->tileSubWindows(); });
  Handle(kArrangeIcons, [this] { ArrangeIcons(); });
  Handle(kHelpTopics, [this] { ShowHelp(); });
  Handle(kHelp, [this] { ShowHelp(); });
  Handle(kDefaultHelp, [this] { ShowHelp(); });
  Handle(kKeyboardAndMouse, [this] { ShowHelp("keyboard-and-mouse"); });
  Handle(kContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
  HandleChanging(
      kCut, [] { FocusedTextField()->cut(); },
      [] { return FocusedTextField() && FocusedTextField()->hasSelectedText() && !FocusedTextField()->isReadOnly(); },
      {});
  HandleChanging(
      kCopy, [] { FocusedTextField()->copy(); },
      [] { return FocusedTextField() && FocusedTextField()->hasSelectedText(); }, {});
  HandleChanging(
      kPaste, [] { FocusedTextField()->paste(); },
      [] { return FocusedTextField() && !FocusedTextField()->isReadOnly(); }, {});
  // "Toolbar" toggles the main toolbar only, the display toolbar stays.
  Handle(
      kToggleToolbar, [this] { m_MainToolbar->setVisible(!m_MainToolbar->isVisible()); },
      [this] { return m_MainToolbar->isVisibleTo(this); });
  Handle(
      kToggleStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
      [this] { return statusBar()->isVisibleTo(this); });
}

void MainWindow::AddToolbars(const Actions& actions) {
  actions.FillToolbar(*m_MainToolbar, MainToolbar());
  actions.FillToolbar(*m_DisplayToolbar, DisplayToolbar());
}

void MainWindow::CreateStatusBar() {
  auto* idle = new QLabel(tr("For Help, press F1"), this);
  idle->setObjectName("statusMessage");
  statusBar()->addWidget(idle, 1);
  // The lock keys' states cannot be read portably: the panes keep their place
  // in the status bar players know, dimmed.
  for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
    auto* label = new QLabel(indicator, this);
    label->setEnabled(false);
    label->setFrameShape(QFrame::StyledPanel);
    statusBar()->addPermanentWidget(label);
  }
}

void MainWindow::PlaceWindow(QMdiSubWindow& window, int index) {
  // Large enough to look at the car, small enough that cascaded windows stay in reach.
  const QSize area = m_MdiArea->viewport()->size();
  const auto side = [](int room, int least) { return std::min(room, std::max(least, room * 3 / 4)); };
  window.resize(side(area.width(), 600), side(area.height(), 420));
  window.move(QPoint(24, 24) * (index % 8));
}

// Alone, it takes the whole area, so the car is not a small picture in a large
// grey field; beside others it joins their cascade, never out of sight. Not
// maximised: the area would then maximise every window that comes after it.
void MainWindow::PlaceNewWindow(QMdiSubWindow& window) {
  const QList<QMdiSubWindow*> windows = m_MdiArea->subWindowList();
  const auto others = std::ranges::count_if(windows, [&window](const QMdiSubWindow* other) {
    return other != &window && other->isVisible() && !other->isMinimized();
  });
  if (others == 0) return window.setGeometry(m_MdiArea->viewport()->rect());
  PlaceWindow(window, static_cast<int>(windows.size()) - 1);
}

void MainWindow::ListWindows(QMenu& menu) {
  for (QAction* action : menu.actions())
    if (action->property("windowList").toBool()) delete action;
  const QList<QMdiSubWindow*> windows = m_MdiArea->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  menu.addSeparator()->setProperty("windowList", true);
  for (int i = 0; i < windows.size(); ++i) {
    QMdiSubWindow* window = windows[i];
    QAction* action = menu.addAction(QString("&%1 %2").arg(i + 1).arg(window->windowTitle()));
    action->setProperty("windowList", true);
    action->setCheckable(true);
    action->setChecked(window == m_MdiArea->activeSubWindow());
    connect(action, &QAction::triggered, this, [this, window] { m_MdiArea->setActiveSubWindow(window); });
  }
}

void MainWindow::Cascade() {
  int index = 0;
  for (QMdiSubWindow* window : m_MdiArea->subWindowList(QMdiArea::StackingOrder)) {
    if (window->isMinimized() || window->isHidden()) continue;
    if (window->isMaximized()) window->showNormal();
    PlaceWindow(*window, index++);
    window->raise();
  }
}

void MainWindow::ArrangeIcons() {
  int x = 0;
  const int bottom = m_MdiArea->viewport()->height();
  for (QMdiSubWindow* window : m_MdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (!window->isMinimized()) continue;
    window->move(x, bottom - window->height());
    x += window->width();
  }
}

void MainWindow::SetStatusText(const QString& text) {
  statusBar()->showMessage(text);
  statusBar()->repaint();
}

// The guide opens over the main window, wholly on its screen, frame and title
// bar included, however small the screen.
void MainWindow::PlaceHelp(QWidget& help) const {
  constexpr int kFrameRoom = 48;  // what a window manager adds around it
  const QRect area = screen()->availableGeometry().adjusted(0, kFrameRoom, -kFrameRoom, -kFrameRoom);
  const QSize size = QSize(720, 860).boundedTo(area.size());
  QRect placed(QPoint(), size);
  placed.moveCenter(frameGeometry().center());
  placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - size.width() + 1));
  placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - size.height() + 1));
  help.setGeometry(placed);
}

void MainWindow::ShowHelp(const QString& section) {
  if (!m_Help) {
    m_Help = new QTextBrowser(this);
    m_Help->setWindowFlag(Qt::Window);
    m_Help->setObjectName("helpWindow");
    m_Help->setWindowTitle(tr("Zav Tavrel Help"));
    m_Help->setAttribute(Qt::WA_DeleteOnClose);
    m_Help->setSource(QUrl("qrc:/guide.html"));
    PlaceHelp(*m_Help);
  }
  m_Help->show();
  if (!section.isEmpty()) m_Help->scrollToAnchor(section);
  m_Help->raise();
  m_Help->activateWindow();
}

}  // namespace tavrel
