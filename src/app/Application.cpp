#include "app/Application.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "app/Actions.h"
#include "app/CarChildView.h"
#include "app/CarTree.h"
#include "app/CarTreeModel.h"
#include "app/CommandTable.h"
#include "app/JamChildView.h"
#include "app/MainWindow.h"
#include "app/QtPictures.h"
#include "app/TriggerDistanceDialog.h"
#include "app/ValueDialogs.h"
#include "base/Settings.h"
#include "demo/DemoShapes.h"
#include "document/Document.h"
#include "document/Exchanges.h"
#include "document/FileChooser.h"
#include "document/FileCommands.h"
#include "modeller/ObjMesh.h"
#include "shape/ShapeFile.h"
#include "textures/PngCodec.h"
#include "view/GlSupport.h"

static void InitResources() { Q_INIT_RESOURCE(tavrel); }

namespace tavrel {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Keeps the game's last few lines of output, leaving out wine's own debug lines
// ("0048:err:winediag:..."), which bury the reason it gives; a line without its
// end waits for more unless the game has ended.
void KeepLastLines(QProcess& game, QStringList& lines, bool ended) {
  constexpr qsizetype kKept = 8;
  static const QRegularExpression kDebugLine("^[0-9a-f]{4}:(err|fixme|warn|trace):");
  while (game.canReadLine() || (ended && game.bytesAvailable() > 0)) {
    const QString line = QString::fromLocal8Bit(game.readLine()).trimmed();
    if (line.isEmpty() || kDebugLine.match(line).hasMatch()) continue;
    lines << line;
    if (lines.size() > kKept) lines.removeFirst();
  }
}

}  // namespace

// One document with its windows and the commands it handles.
struct Application::OpenDocument : CommandTarget {
  Document* document;  // the workspace's
  std::vector<QMdiSubWindow*> windows;
  bool closing = false;  // the player has answered for its changes: its windows close without a question
  Signal<>::Connection stateChanged;
};

Application::Application(Settings& settings, Messages& messages, FileChooser& chooser, PatchLevelQuestion& patchLevel)
    : m_Settings(settings),
      m_Messages(messages),
      m_Chooser(chooser),
      m_PatchLevel(patchLevel),
      m_Program(settings),
      m_Workspace(m_Program, messages, chooser, settings),
      m_Window(std::make_unique<MainWindow>(settings, messages)),
      m_Actions(new Actions(*m_Window, [this](Route route) { return Resolve(route); })) {
  InitResources();
  m_Window->setWindowIcon(QIcon(":/icons/tavrel.svg"));
  m_Window->setWindowTitle(Text(MainWindowTitle(nullptr)));
  m_Window->AddToolbars(*m_Actions);
  // Leaving the program asks about every document with unsaved changes.
  m_Window->installEventFilter(this);
  connect(&m_Window->MdiArea(), &QMdiArea::subWindowActivated, this, &Application::WindowActivated);
  // A recent file that is gone leaves the list once the player has been told.
  connect(m_Actions, &Actions::RecentFileChosen, this, [this](const QString& path) {
    if (OpenFile(path) || QFileInfo::exists(path)) return;
    m_Workspace.Recent().Remove(path.toStdString());
    m_Actions->SetRecentFiles(m_Workspace.Recent().Paths());
  });
  connect(m_Actions, &Actions::WindowListShowing, m_Window.get(), &MainWindow::ListWindows);
  connect(m_Actions, &Actions::Running, this,
          [this](const QString& title) { m_Chooser.SetTitle(title.toStdString()); });
  // A row of another car's brings that car's window forward.
  connect(&m_Window->Tree(), &CarTree::DocumentClicked, this, [this](Document& document) {
    OpenDocument* entry = EntryFor(document);
    if (entry == nullptr || entry->windows.empty() || EntryOf(m_Window->MdiArea().currentSubWindow()) == entry) return;
    m_Window->MdiArea().setActiveSubWindow(entry->windows.front());
    m_Window->Tree().View().setFocus();  // the keys still walk the tree
  });
  connect(&m_Window->Tree(), &CarTree::JamItemMenuWanted, this,
          [this](Document& document, const std::shared_ptr<JAM>& jam, int item, QPoint globalPosition) {
            m_ItemPictures.ShowMenu(document, jam, item, globalPosition, m_Window.get());
          });
  m_Workspace.SetWindows(
      {[this](Document& document) { OpenWindow(*EntryFor(document)); },
       [this](Document& document) { m_Window->MdiArea().setActiveSubWindow(EntryFor(document)->windows.front()); }});
  m_DocumentAdded = m_Workspace.Added().Connect([this](Document& document) { AddEntry(document); });
  m_DocumentRemoving = m_Workspace.Removing().Connect([this](const Document& document) { RemoveEntry(document); });

  using namespace command;
  Handle(kNew, [] {});  // no kind of document offers a new file: New opens nothing
  Handle(kOpen, [this] { ChooseAndOpen(); });
  Handle(kImportFromExe, [this] { ImportFromExe(); });
  Handle(kNewCarFromMesh, [this] { NewCarFromMesh(); });
  Handle(kEditLocation, [this] { m_Program.EditGameLocation(m_Chooser, m_Messages); });
  Handle(kEditPatchLevel, [this] { m_Program.EditPatchLevel(m_PatchLevel); });
  Handle(kTriggerDistance, [this] { RunTriggerDistance(m_Window.get(), m_Program, m_Messages); });
  Handle(kSetAnimationDelay, [this] { RunAnimationDelay(m_Window.get(), m_Program.m_AnimationDelay, m_Messages); });
  Handle(kLaunchZav, [this] { LaunchGame(); });
  Handle(
      kUseInternalJams, [this] { m_Program.m_UseInternalJams = !m_Program.m_UseInternalJams; },
      [this] { return m_Program.m_UseInternalJams; });
  Handle(kPrintSetup, [this] { QPageSetupDialog(&m_Printer, m_Window.get()).exec(); });
  Handle(kAbout, [this] { ShowAbout(); });
  Handle(kExit, [this] { m_Window->close(); });

  m_Actions->SetRecentFiles(m_Workspace.Recent().Paths());
  WindowActivated();
}

Application::~Application() {
  // The windows go first, telling nobody: no document is left to update, and
  // the main window is no longer there to retitle.
  disconnect(&m_Window->MdiArea(), nullptr, this, nullptr);
  m_DocumentAdded.Reset();
  m_DocumentRemoving.Reset();
  for (const auto& entry : m_Documents) m_Window->Tree().Model().RemoveDocument(*entry->document);
  m_Documents.clear();
  m_Window.reset();
  // A game still running outlives the editor, and says nothing more.
  for (QProcess* game : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    game->disconnect(this);
    game->setParent(nullptr);
  }
}

void Application::Start(const StartOptions& options) {
  if (options.gameDirectory) m_Program.OverrideGameLocation(*options.gameDirectory);
  if (options.patchLevel) m_Program.OverridePatchLevel(*options.patchLevel);
  m_Program.m_RecoveryFolder = options.recoveryFolder;
  // Shown first: a window placed before the area has its size would be placed in nothing.
  m_Window->show();
  // Queued, so the main window is painted before the patch level is asked for;
  // the questions of the start come before any car opens.
  QTimer::singleShot(0, this, [this, file = options.file, importFromExe = options.importFromExe] {
    m_Program.ReadPatchLevel(m_PatchLevel);
    m_Program.OfferGameLocation(m_Chooser, m_Messages);
    if (!file.isEmpty()) OpenFile(file);
    m_Workspace.OfferRecovery();
    emit PatchLevelRead();
    if (importFromExe) ImportFromExe();
  });
}

CommandTarget* Application::Resolve(Route route) {
  switch (route) {
    case Route::View: {
      // Whatever kind of view the active window shows handles its own commands.
      QMdiSubWindow* window = m_Window->MdiArea().currentSubWindow();
      return window ? dynamic_cast<CommandTarget*>(window->widget()) : nullptr;
    }
    case Route::Document:
      return EntryOf(m_Window->MdiArea().currentSubWindow());
    case Route::MainFrame:
      return m_Window.get();
    case Route::Application:
      return this;
  }
  return nullptr;
}

std::vector<Document*> Application::Documents() const { return m_Workspace.Documents(); }

Application::OpenDocument* Application::EntryOf(const QMdiSubWindow* window) {
  if (!window) return nullptr;
  for (auto& entry : m_Documents)
    if (std::ranges::find(entry->windows, window) != entry->windows.end()) return entry.get();
  return nullptr;
}

Document* Application::ActiveDocument() {
  OpenDocument* entry = EntryOf(m_Window->MdiArea().currentSubWindow());
  return entry ? entry->document : nullptr;
}

CarView* Application::ActiveView() {
  QMdiSubWindow* window = m_Window->MdiArea().currentSubWindow();
  return window ? qobject_cast<CarView*>(window->widget()) : nullptr;
}

Application::OpenDocument* Application::EntryFor(const Document& document) {
  const auto found = std::ranges::find_if(m_Documents, [&document](const auto& e) { return e->document == &document; });
  return found == m_Documents.end() ? nullptr : found->get();
}

void Application::AddEntry(Document& document) {
  auto& entry = *m_Documents.emplace_back(std::make_unique<OpenDocument>());
  entry.document = &document;
  AddDocumentCommands(entry);
  m_Window->Tree().Model().AddDocument(document);
}

void Application::RemoveEntry(const Document& document) {
  m_Window->Tree().Model().RemoveDocument(document);
  std::erase_if(m_Documents, [&document](const auto& e) { return e->document == &document; });
}

void Application::AddDocumentCommands(OpenDocument& entry) {
  using namespace command;
  Document& document = *entry.document;
  FileCommands files{document, m_Chooser};
  const auto saved = [this](const std::optional<std::filesystem::path>& path) {
    if (!path) return;
    m_Window->SetStatusText(
        QString("Saved to %1").arg(QDir::toNativeSeparators(QString::fromStdString(path->string()))));
  };
  entry.Handle(kSave, [files, saved]() mutable { saved(files.Save()); });
  entry.Handle(kSaveAs, [files, saved]() mutable { saved(files.SaveAs()); });
  entry.HandleChanging(
      kUndo, [&document] { document.Undo(); }, [&document] { return document.CanUndo(); },
      [&document] { return document.CanUndo() ? "&Undo " + document.UndoName() : std::string("&Undo"); });
  entry.HandleChanging(
      kRedo, [&document] { document.Redo(); }, [&document] { return document.CanRedo(); },
      [&document] { return document.CanRedo() ? "&Redo " + document.RedoName() : std::string("&Redo"); });
  entry.Handle(kExportToExe, [&document] { document.ExportToExe(); });
  entry.Handle(kExportCameras, [files]() mutable { files.Exchange(kCameraExport); });
  entry.Handle(kImportCameras, [files]() mutable { files.Exchange(kCameraImport); });
  entry.Handle(kExportCtf, [files]() mutable { files.Exchange(kCtfExport); });
  entry.Handle(kImportCtf, [files]() mutable { files.Exchange(kCtfImport); });
  // Both exports in the livery the document shows.
  entry.Handle(kExportObj, [files]() mutable { files.ExportObj(EncodePngFile); });
  entry.Handle(kImportObjPoints, [files]() mutable { files.Exchange(kObjPointsImport); });
  entry.Handle(kExportGltf, [files]() mutable { files.ExportGltf(EncodePngFile); });
  for (const PartCommands& part : PartCommandIds()) {
    const PartFileKind& kind = *FindPartFileKind(part.shape);
    entry.Handle(part.exportId, [files, &kind]() mutable { files.ExportPart(kind); });
    entry.Handle(part.importId, [files, &kind]() mutable { files.ImportPart(kind); });
  }
  entry.Handle(kJamView, [this, &entry] { OpenJamWindow(entry); });
  // One more window of the active window's kind.
  entry.Handle(kNewWindow, [this, &entry] {
    QMdiSubWindow* active = m_Window->MdiArea().currentSubWindow();
    if (active && dynamic_cast<JamView*>(active->widget())) return OpenJamWindow(entry);
    OpenWindow(entry, ViewKind::Car);
  });
  entry.Handle(kClose, [this, &entry] {
    if (!MayClose(entry)) return;
    entry.closing = true;
    for (QMdiSubWindow* window : std::vector(entry.windows)) window->close();
  });
  entry.stateChanged = document.StateChanged().Connect([this, &entry] {
    Retitle(entry);
    WindowActivated();
  });
}

bool Application::MayClose(OpenDocument& entry) { return entry.closing || m_Workspace.MayClose(*entry.document); }

// A document's last window, or the main window, closes only when the player
// has answered for every document with unsaved changes that would go with it.
bool Application::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close) return QObject::eventFilter(watched, event);
  const auto keepOpen = [event] {
    event->ignore();
    return true;
  };
  if (watched == m_Window.get()) {
    for (const auto& entry : m_Documents)
      if (!MayClose(*entry)) return keepOpen();
    for (const auto& entry : m_Documents) entry->closing = true;
    return false;
  }
  OpenDocument* entry = EntryOf(qobject_cast<QMdiSubWindow*>(watched));
  if (entry != nullptr && entry->windows.size() == 1 && !MayClose(*entry)) return keepOpen();
  return false;
}

QWidget* Application::MakeView(OpenDocument& entry, ViewKind kind) {
  if (kind == ViewKind::Jam)
    return new JamChildView(*entry.document, m_Messages, m_Program.m_JamSeed, m_ItemPictures, *m_Window);
  // The tree, saving and the exports need no GL: the document stays, its window empty.
  if (!CanMakeGlContext()) {
    m_Messages.show("Cannot Make OpenGL Context", Icon::Stop);
    auto* empty = new QWidget;
    empty->setObjectName("carViewWithoutGl");
    return empty;
  }
  return new CarChildView(*entry.document, m_Program, m_Window->Tree(), m_Messages, m_Chooser, m_Printer);
}

QMdiSubWindow* Application::OpenWindow(OpenDocument& entry, ViewKind kind) {
  QWidget* view = MakeView(entry, kind);
  QMdiSubWindow* window = m_Window->MdiArea().addSubWindow(view);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->installEventFilter(this);
  // The platform's close keys close the document (asking once for its changes),
  // wherever the focus is; the window's own menu would take them while it has the focus.
  for (QAction* action : window->systemMenu()->actions())
    if (QKeySequence::keyBindings(QKeySequence::Close).contains(action->shortcut())) action->setShortcuts({});
  window->setWindowIcon(QIcon(":/icons/car-document.svg"));
  m_Window->PlaceNewWindow(*window);
  entry.windows.push_back(window);
  // Told when the view has gone, not the window: a window says it is destroyed
  // before its view is, and the view's last words (a drag put back, the livery
  // kept for the next start) still need the document.
  connect(view, &QObject::destroyed, this, [this, window] { WindowGone(window); });
  Retitle(entry);
  window->show();
  m_Window->MdiArea().setActiveSubWindow(window);
  WindowActivated();
  return window;
}

// A JAM window shows the JAM selected in the tree: without one it says so and opens none.
void Application::OpenJamWindow(OpenDocument& entry) {
  if (!entry.document->SelectedJam()) return m_Messages.show("You must select a JAM file from the tree first!");
  OpenWindow(entry, ViewKind::Jam);
}

void Application::WindowGone(const QMdiSubWindow* window) {
  const auto owner = std::ranges::find_if(m_Documents, [window](const auto& entry) {
    return std::ranges::find(entry->windows, window) != entry->windows.end();
  });
  if (owner == m_Documents.end()) return;
  std::erase((*owner)->windows, window);
  // The document goes with its last window, and its items with it.
  if ((*owner)->windows.empty()) {
    m_Workspace.Remove(*(*owner)->document);
  } else {
    Retitle(**owner);
  }
  WindowActivated();
}

void Application::Retitle(OpenDocument& entry) {
  for (std::size_t i = 0; i < entry.windows.size(); ++i) {
    const auto* jam = dynamic_cast<const JamView*>(entry.windows[i]->widget());
    const std::string jamName = jam ? jam->JamName().toStdString() : std::string();
    entry.windows[i]->setWindowTitle(Text(WindowTitle(*entry.document, i, entry.windows.size(), jamName)));
  }
}

void Application::WindowActivated() {
  const OpenDocument* entry = EntryOf(m_Window->MdiArea().currentSubWindow());
  m_Window->setWindowTitle(Text(MainWindowTitle(entry ? entry->document : nullptr)));
  m_Actions->ShowMenu(*m_Window->menuBar(), entry != nullptr);
  m_Actions->Update();
}

void Application::ImportFromExe() { m_Workspace.ImportFromExe(); }

// The active window's car lends what the mesh cannot give, and its parts; with
// none, the demo car does.
void Application::NewCarFromMesh() {
  const auto path = m_Chooser.Choose(FileAction::Open, kObjFileKind);
  if (!path) return;
  const Document* active = ActiveDocument();
  if (active != nullptr && active->HasCar()) return m_Workspace.NewCarFromMesh(*path, *active->GetCar());
  m_Workspace.NewCarFromMesh(*path, *demo::DecodedDemoCarWithParts());
}

bool Application::OpenFile(const QString& path) {
  if (!m_Workspace.OpenFile(path.toStdString())) return false;
  m_Actions->SetRecentFiles(m_Workspace.Recent().Paths());
  return true;
}

void Application::ChooseAndOpen() {
  // The Open dialog lists the car files once, then all files.
  if (const auto path = m_Chooser.Choose(FileAction::Open, kCarFileKind))
    OpenFile(QString::fromStdString(path->string()));
}

// The game is a Windows program: on Windows it starts by itself, elsewhere under wine.
// It runs as a program of its own; an end with an error is said with what it printed last.
void Application::LaunchGame() {
  const QFileInfo exe(QString::fromStdString(m_Program.ExecutablePath().string()));
  const std::string path = QDir::toNativeSeparators(exe.filePath()).toStdString();
  if (!exe.isFile()) return m_Messages.show("Cannot launch Zav: " + path + " is not there.", Icon::Stop);
  auto* game = new QProcess(this);
  game->setWorkingDirectory(exe.absolutePath());
  game->setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_WIN
  game->setProgram(exe.absoluteFilePath());
#else
  const QString wine = QStandardPaths::findExecutable("wine");
  if (wine.isEmpty()) {
    delete game;
    return m_Messages.show("Cannot launch Zav: wine, which runs it here, was not found.", Icon::Stop);
  }
  game->setProgram(wine);
  game->setArguments({exe.fileName()});
#endif
  auto lastLines = std::make_shared<QStringList>();
  connect(game, &QProcess::readyRead, game, [game, lastLines] { KeepLastLines(*game, *lastLines, false); });
  connect(game, &QProcess::finished, this, [this, game, path, lastLines](int exitCode, QProcess::ExitStatus status) {
    game->deleteLater();
    KeepLastLines(*game, *lastLines, true);
    if (status == QProcess::NormalExit && exitCode == 0) return;
    const std::string how =
        status == QProcess::CrashExit ? " crashed" : " ended with exit status " + std::to_string(exitCode);
    const std::string said = lastLines->isEmpty() ? "." : ":\n\n" + lastLines->join('\n').toStdString();
    m_Messages.show("Zav (" + path + ") stopped: " + QFileInfo(game->program()).fileName().toStdString() + how + said,
                    Icon::Stop);
  });
  game->start();
  if (game->waitForStarted()) return;
  m_Messages.show("Cannot launch Zav (" + path + "): " + game->errorString().toStdString(), Icon::Stop);
  delete game;
}

void Application::ShowAbout() {
  QMessageBox::about(
      m_Window.get(), tr("About Tavrel"),
      tr("<h3>Zav Tavrel %1</h3>"
         "<p>An editor for the car shapes of the racing game Zav: import the car from the game, "
         "view and edit it, and write it back.</p>"
         "<p>Built with:</p><ul>"
         "<li>Qt %2 (Widgets, GUI, Print Support), under the GNU Lesser General Public License v3</li>"
         "<li>the GNU C++ standard library, under the GNU General Public License v3 with the GCC Runtime Library "
         "Exception</li></ul>")
          .arg(TAVREL_VERSION, qVersion()));
}

}  // namespace tavrel
