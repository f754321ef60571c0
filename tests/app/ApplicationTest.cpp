// Start-up, settings, importing and opening, windows and the menus that follow them.

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "AppFixture.h"
#include "app/Actions.h"
#include "app/CarTree.h"
#include "app/CarTreeModel.h"
#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "document/Document.h"
#include "view/CarView.h"

namespace tavrel::test {
namespace {

using namespace command;

// Helpers that read back the menu bar, the stored INI settings and the MDI windows of the running
// application.
class ApplicationTest : public AppFixture {
 protected:
  // The top-level menu titles in the order the menu bar holds them, mnemonic ampersands included.
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* menu : app->Window().menuBar()->actions()) titles << menu->text();
    return titles;
  }
  static QStringList TitlesOf(const std::vector<MenuTitle>& menu) {
    QStringList titles;
    // A menu table's titles are UTF-8 byte views; each is turned into a QString for comparison
    // with MenuTitles.
    for (const MenuTitle& title : menu) titles << QString::fromUtf8(title.title.data(), qsizetype(title.title.size()));
    return titles;
  }
  QSettings StoredSettings() const {
    // Opens the file afresh at each call, so it reads what the application has written to disk.
    return QSettings(QString::fromStdString(settingsFile.string()), QSettings::IniFormat);
  }
  // The MDI area lists its windows in the order they were made.
  QList<QMdiSubWindow*> Windows() { return app->Window().MdiArea().subWindowList(); }
};

// The patch level question has to wait for the event loop: Start returns without asking, and after
// Settle it has been asked exactly once, with the main window visible.
TEST_F(ApplicationTest, FirstStartAsksThePatchLevelOnceTheWindowIsShownAndStoresIt) {
  AnsweredPatchLevel patched(1);
  std::vector<bool> windowShownWhenAsked;
  // Records whether the main window was visible at each question; the vector's length counts the
  // questions.
  patched.whenAsked = [this, &windowShownWhenAsked] { windowShownWhenAsked.push_back(app->Window().isVisible()); };
  app = std::make_unique<Application>(*settings, messages, chooser, patched);
  app->Start({});
  EXPECT_TRUE(windowShownWhenAsked.empty()) << "asked before the window was up";
  Settle();
  EXPECT_EQ(windowShownWhenAsked, std::vector<bool>{true});
  EXPECT_EQ(app->Program().PatchLevel(), 1);
  EXPECT_EQ(StoredSettings().value("Preferences/ZavPatchLevel").toInt(), 1);
  EXPECT_EQ(app->DocumentCount(), 0u) << "a plain start opens no document";
  EXPECT_EQ(app->Window().windowTitle(), "Zav Tavrel");

  // A second start reads the stored level and asks nothing.
  app.reset();
  AnsweredPatchLevel original(0);
  app = std::make_unique<Application>(*settings, messages, chooser, original);
  app->Start({});
  Settle();
  // A count of zero shows that the level was read from the settings file and nothing was asked.
  EXPECT_EQ(original.asked, 0);
  EXPECT_EQ(app->Program().PatchLevel(), 1);
}

TEST_F(ApplicationTest, RunOptionsOverrideWithoutWritingAndTheEmptyTreeShowsAllCars) {
  StartOnDemo();
  QSettings stored = StoredSettings();
  // StartOnDemo passes the game location and patch level as run options; neither reaches the
  // settings file.
  EXPECT_FALSE(stored.contains("Preferences/ZavPatchLevel"));
  EXPECT_FALSE(stored.contains("Preferences/ZavLocation"));
  QTreeView* tree = app->Window().findChild<QTreeView*>("carTree");
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->model()->rowCount(), 1);
  // With no document the tree holds only its root row.
  EXPECT_EQ(tree->model()->index(0, 0).data().toString(), "All Cars");
}

TEST_F(ApplicationTest, ImportFromExeOpensAWindowOnTheGamesCar) {
  StartOnDemo();
  Trigger(kImportFromExe);
  ASSERT_EQ(app->DocumentCount(), 1u);
  Document* document = app->ActiveDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->HasCar());
  EXPECT_EQ(document->GetCar()->m_Valid, 1);
  EXPECT_NE(document->GetCar()->m_Helmet, nullptr);
  // The outline is made when the car is listed in the tree.
  EXPECT_NE(document->Outline(), nullptr) << "the car was listed";
  EXPECT_EQ(Windows().size(), 1);
  EXPECT_EQ(app->Window().windowTitle(), "Zav Tavrel - car1");
  ASSERT_NE(app->ActiveView(), nullptr);
  EXPECT_EQ(&app->ActiveView()->GetDocument(), document) << "the window shows the car";
  // The streamed front() is evaluated only when the expectation fails, which is only when the list
  // is not empty.
  EXPECT_TRUE(MessageTexts().empty()) << MessageTexts().front();
}

TEST_F(ApplicationTest, ImportFromAWrongLocationStillOpensAnEmptyWindow) {
  // A location with no executable still makes a document; its window opens without a car.
  StartOnDemo(dir / "no-game-here");
  Trigger(kImportFromExe);
  ASSERT_EQ(app->DocumentCount(), 1u);
  EXPECT_FALSE(app->ActiveDocument()->HasCar());
  // The executable is missing; the texture files are too, which the start said once.
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 2u) << testing::PrintToString(texts);
  // rfind with a start position of 0 can match only at 0, so a result of 0 means the text begins
  // with the prefix.
  EXPECT_EQ(texts[0].rfind("Cannot find ZAV.EXE ", 0), 0u) << texts[0];
  EXPECT_EQ(texts[1].rfind("Bad Exe Path ", 0), 0u) << texts[1];
}

// Without the game where the settings point, a start with a car asks the patch
// level first, then says once that there are no texture files (offering the
// location), and then opens the car without a message for each file.
TEST_F(ApplicationTest, AFirstStartWithoutTheGameAsksOnceAndBeforeTheCarOpens) {
  AnsweredPatchLevel answered(0);
  std::vector<std::size_t> openWhenAsked;
  // Records the document count at the moment of asking; a single 0 shows the question came before
  // the car opened.
  answered.whenAsked = [this, &openWhenAsked] { openWhenAsked.push_back(app->DocumentCount()); };
  app = std::make_unique<Application>(*settings, messages, chooser, answered);
  StartOptions options;
  options.file = QString::fromStdString((DemoGame() / "cars" / "demo.cs3").string());
  // The location keeps a trailing slash; the check that the question holds no "//" shows no second
  // separator is added when the location is joined with more.
  options.gameDirectory = (dir / "no-game-here").string() + "/";
  app->Start(options);
  Settle();
  EXPECT_EQ(openWhenAsked, std::vector<std::size_t>{0});
  EXPECT_EQ(app->DocumentCount(), 1u);
  // asked holds the questions, here the one offering the location, while the plain messages must
  // stay empty.
  ASSERT_EQ(messages.asked.size(), 1u) << testing::PrintToString(messages.asked);
  EXPECT_NE(messages.asked[0].find(NativePath("no-game-here/ holds no JAM files")), std::string::npos)
      << messages.asked[0];
  EXPECT_EQ(messages.asked[0].find("//"), std::string::npos) << messages.asked[0];
  EXPECT_TRUE(MessageTexts().empty()) << testing::PrintToString(MessageTexts());
}

// No to the other patch level is as if the import had not been asked for.
TEST_F(ApplicationTest, DecliningTheOtherPatchLevelLeavesNoWindowBehind) {
  StartOptions options;
  options.gameDirectory = DemoGame().string();
  options.patchLevel = 1;  // the demo's executable is at level 0
  StartApp(options);
  // The one queued answer, false, declines the question the import asks about the other level.
  messages.answers = {false};
  Trigger(kImportFromExe);
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_NE(messages.asked.front().find("Use the original level?"), std::string::npos) << messages.asked.front();
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_EQ(app->DocumentCount(), 0u);
  EXPECT_TRUE(Windows().isEmpty());
  // All Cars has no children, so nothing was listed.
  EXPECT_EQ(app->Window().Tree().Model().rowCount(app->Window().Tree().Model().AllCarsIndex()), 0);
}

TEST_F(ApplicationTest, OpeningAFileTwiceActivatesItsWindowAndListsItOnce) {
  StartOnDemo();
  const std::filesystem::path car = DemoGame() / "cars" / "demo.cs3";
  // The chooser answers the two Open dialogs in turn; the import between them asks nothing, as the
  // count of 2 below confirms.
  chooser.answers = {car, car};
  Trigger(kOpen);
  Trigger(kImportFromExe);
  Trigger(kOpen);
  // Two documents, the imported car and the file opened once: the second Open activates the window
  // the file already has.
  EXPECT_EQ(app->DocumentCount(), 2u);
  EXPECT_EQ(app->Window().windowTitle(), "Zav Tavrel - demo.cs3");
  ASSERT_EQ(chooser.asked.size(), 2u);
  // The filter keeps the description|pattern| pairs ending with a bar, as the dialog request
  // receives it.
  EXPECT_EQ(chooser.asked.front().filter, "Zav Car Files (*.cs3)|*.cs3|All Files (*.*)|*.*|");
  QSettings stored = StoredSettings();
  // The list stores the canonical path, and opening the same file again adds no second entry.
  EXPECT_EQ(stored.value("Recent File List/File1").toString().toStdString(), std::filesystem::canonical(car).string());
  EXPECT_EQ(stored.value("Recent File List/File2").toString(), "");
  QAction* recent = app->Window().findChild<QAction*>("recentFile1");
  ASSERT_NE(recent, nullptr);
  EXPECT_TRUE(recent->isVisible());
  // "&1" gives the recent file's menu entry its number as the mnemonic.
  EXPECT_EQ(recent->text(), "&1 demo.cs3");
}

// A car file cut short makes no document, no window and no recent file.
TEST_F(ApplicationTest, AFileOfTheWrongLengthOpensNothing) {
  StartOnDemo();
  const std::filesystem::path cut = dir / "cut.cs3";
  auto bytes = ReadBytes(DemoGame() / "cars" / "demo.cs3");
  // 500 bytes against the 133952 that a car shape file must have.
  bytes.resize(500);
  WriteBytes(cut, bytes);
  chooser.answers = {cut};
  Trigger(kOpen);
  EXPECT_EQ(app->DocumentCount(), 0u);
  EXPECT_TRUE(Windows().isEmpty());
  // The message quotes the canonical path of the file it refused.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"\"" + std::filesystem::canonical(cut).string() +
                                                     "\" is 500 bytes long, but a car shape file is 133952 bytes "
                                                     "long, so it was not read"});
  EXPECT_EQ(StoredSettings().value("Recent File List/File1").toString(), "");
}

// A file named on the command line that cannot be opened is reported, and the
// main window opens empty.
TEST_F(ApplicationTest, ACommandLineFileThatCannotBeOpenedLeavesAnEmptyMainWindow) {
  const std::filesystem::path cut = dir / "cut.cs3";
  // 500 zero bytes, a file of the wrong length; the other case is a file that does not exist.
  WriteBytes(cut, std::vector<std::uint8_t>(500));
  for (const std::filesystem::path& file : {dir / "missing.cs3", cut}) {
    // Each start is to report exactly once, so the messages are cleared for each case.
    messages.shown.clear();
    StartOptions options;
    options.gameDirectory = DemoGame().string();
    options.patchLevel = 0;
    options.file = QString::fromStdString(file.string());
    StartApp(options);
    EXPECT_EQ(MessageTexts().size(), 1u) << file;
    EXPECT_TRUE(app->Window().isVisible()) << file;
    EXPECT_EQ(app->DocumentCount(), 0u) << file;
  }
}

// However a car comes in, its window is a place to look at it: alone it
// fills the area; the next one joins the cascade at a size that still shows the car.
TEST_F(ApplicationTest, EveryWayACarComesInFillsTheEmptyAreaAndTheNextWindowCascades) {
  const QString demo = QString::fromStdString((DemoGame() / "cars" / "demo.cs3").string());
  // Each route opens the demo car from a fresh start; the application is reset at the end of each
  // pass.
  const std::vector<std::pair<const char*, std::function<void()>>> routes = {
      {"command line",
       [&] {
         StartOptions options;
         options.gameDirectory = DemoGame().string();
         options.patchLevel = 0;
         options.file = demo;
         StartApp(options);
       }},
      {"File > Open",
       [&] {
         StartOnDemo();
         chooser.answers = {demo.toStdString()};
         Trigger(kOpen);
       }},
      {"Import From Exe",
       [&] {
         StartOnDemo();
         Trigger(kImportFromExe);
       }},
  };
  for (const auto& [route, open] : routes) {
    open();
    // Settle runs the queued layout and deletions before the sizes are read.
    Settle();
    ASSERT_EQ(Windows().size(), 1) << route;
    const QWidget& area = *app->Window().MdiArea().viewport();
    // A width of at least 700 comes from the main window's own size, which keeps the size checks
    // below meaningful.
    EXPECT_GE(area.width(), 700) << route << ": the main window's own size";
    // A lone window's geometry equals the viewport rectangle: it fills the whole area.
    EXPECT_EQ(Windows().front()->geometry(), area.rect()) << route;
    ASSERT_NE(app->ActiveView(), nullptr) << route;
    // The view leaves at most 20 pixels across and 60 down for the sub-window's frame and title
    // bar.
    EXPECT_GE(app->ActiveView()->width(), area.width() - 20) << route;
    EXPECT_GE(app->ActiveView()->height(), area.height() - 60) << route;

    Trigger(kNewWindow);
    ASSERT_EQ(Windows().size(), 2) << route;
    // The second window sits one cascade step, 24 by 24, from the first.
    EXPECT_EQ(Windows().back()->pos(), QPoint(24, 24)) << route;
    EXPECT_GE(Windows().back()->width(), 600) << route;
    // Wider than 600 yet narrower than the area, so it neither fills the area nor shrinks to a
    // minimal size.
    EXPECT_LT(Windows().back()->width(), area.width()) << route;
    app.reset();
  }
}

TEST_F(ApplicationTest, LaunchZavSaysWhyItCannot) {
  StartOnDemo(dir / "no-game-here");
  Trigger(kLaunchZav);
  EXPECT_EQ(MessageTexts(),
            std::vector<std::string>{"Cannot launch Zav: " + NativePath((dir / "no-game-here" / "zav.exe").string()) +
                                     " is not there."});
  app.reset();
  messages.shown.clear();
  StartOnDemo();
  const QByteArray path = qgetenv("PATH");
  // A PATH holding only the scratch folder hides wine; PATH is put back right after the trigger so
  // later steps find their tools.
  qputenv("PATH", QByteArray::fromStdString(dir.path().string()));
  Trigger(kLaunchZav);
  qputenv("PATH", path);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Cannot launch Zav: wine, which runs it here, was not found."});
}

// The game that started but ended with an error says why, in what it printed
// last; one that ends well says nothing.
TEST_F(ApplicationTest, LaunchZavSaysWhyTheGameStopped) {
  // A shell script run as wine, and the messages expected once it ends.
  struct Case {
    std::string script;
    std::vector<std::string> messages;
  };
  const std::string exe = NativePath((DemoGame() / "zav.exe").string());
  // In the second case the wine diagnostic line on standard output is not quoted, while both lines
  // of the third case are, the last lacking its newline; kill -9 ends the script by a signal,
  // which the message calls a crash.
  const std::vector<Case> cases = {
      {"exit 0", {}},
      {"echo '0048:err:winediag:nodrv_CreateWindow noise'\necho 'wine: Bad EXE format for zav.exe.' >&2\nexit 3",
       {"Zav (" + exe + ") stopped: wine ended with exit status 3:\n\nwine: Bad EXE format for zav.exe."}},
      {"printf 'first\\nlast without its end'\nexit 1",
       {"Zav (" + exe + ") stopped: wine ended with exit status 1:\n\nfirst\nlast without its end"}},
      {"kill -9 $$", {"Zav (" + exe + ") stopped: wine crashed."}},
  };
  StartOnDemo();
  const QByteArray path = qgetenv("PATH");
  for (const Case& game : cases) {
    messages.shown.clear();
    // The script is written afresh for each case; owner_all makes it executable.
    WriteText(dir / "wine", "#!/bin/sh\n" + game.script + "\n");
    std::filesystem::permissions(dir / "wine", std::filesystem::perms::owner_all);
    // The scratch folder goes before the real PATH, so this wine is found first while the script's
    // shell still finds its own commands.
    qputenv("PATH", QByteArray::fromStdString(dir.path().string()) + ":" + path);
    Trigger(kLaunchZav);
    qputenv("PATH", path);
    // The launch runs as a QProcess child of the application; waiting up to 20 seconds until none
    // is left gives its end handler time to report before the check.
    QTRY_VERIFY_WITH_TIMEOUT(app->findChildren<QProcess*>().isEmpty(), 20000);
    EXPECT_EQ(MessageTexts(), game.messages) << game.script;
  }
}

// A recent file that is gone is reported once and leaves the list.
TEST_F(ApplicationTest, ARecentFileThatIsGoneLeavesTheList) {
  StartOnDemo();
  const std::filesystem::path car = dir / "gone.cs3";
  std::filesystem::copy_file(DemoGame() / "cars" / "demo.cs3", car);
  chooser.answers = {car};
  Trigger(kOpen);
  Trigger(kClose);
  // The file is removed only after Close, so the recent list still names it.
  std::filesystem::remove(car);
  QAction* recent = app->Window().findChild<QAction*>("recentFile1");
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  Settle();
  ASSERT_EQ(MessageTexts().size(), 1u);
  // The message starts "Cannot open " followed by the file that is gone.
  EXPECT_EQ(MessageTexts()[0].rfind("Cannot open ", 0), 0u) << MessageTexts()[0];
  EXPECT_EQ(StoredSettings().value("Recent File List/File1").toString(), "");
  EXPECT_FALSE(recent->isVisible());
}

TEST_F(ApplicationTest, NewWindowNumbersTheTitlesAndTheDocumentGoesWithItsLastWindow) {
  StartOnDemo();
  chooser.answers = {DemoGame() / "cars" / "demo.cs3"};
  Trigger(kOpen);
  Trigger(kNewWindow);
  QStringList titles;
  for (QMdiSubWindow* window : Windows()) titles << window->windowTitle();
  // The titles number the windows of one document from 1.
  EXPECT_EQ(titles, QStringList({"demo.cs3:1", "demo.cs3:2"}));

  Windows().front()->close();
  Settle();
  ASSERT_EQ(Windows().size(), 1);
  // With one window left, the number goes from its title.
  EXPECT_EQ(Windows().front()->windowTitle(), "demo.cs3");
  EXPECT_EQ(app->DocumentCount(), 1u);

  Trigger(kNewWindow);
  // Closing the last window ends the document as well.
  Trigger(kClose);
  EXPECT_TRUE(Windows().isEmpty());
  EXPECT_EQ(app->DocumentCount(), 0u);
  EXPECT_EQ(app->Window().windowTitle(), "Zav Tavrel");
}

// Cascade gives the windows the size a new window gets (not the GL view's
// missing size hint); Arrange Icons lines up the minimised windows only.
TEST_F(ApplicationTest, CascadeKeepsAUsableSizeAndArrangeIconsMovesOnlyMinimisedWindows) {
  StartOnDemo();
  Trigger(kImportFromExe);
  Trigger(kNewWindow);
  Trigger(kNewWindow);
  const QList<QMdiSubWindow*> windows = Windows();
  ASSERT_EQ(windows.size(), 3);
  const QSize usable = windows[1]->size();  // the first filled the empty area
  ASSERT_GE(usable.width(), 600);
  // A smaller window and a minimised one give Arrange Icons one window to leave alone and one to
  // move.
  windows[1]->resize(200, 150);
  windows[2]->showMinimized();
  // Lets the minimising finish before the geometry is read.
  QCoreApplication::processEvents();
  const QRect before = windows[1]->geometry();

  Trigger(kArrangeIcons);
  EXPECT_EQ(windows[1]->geometry(), before);
  EXPECT_EQ(windows[2]->x(), 0);
  // The minimised window lines up at the bottom-left of the area.
  EXPECT_EQ(windows[2]->geometry().bottom(), app->Window().MdiArea().viewport()->height() - 1);

  Trigger(kCascade);
  // Cascade leaves minimised windows as they are and gives the others the size a new window gets.
  EXPECT_TRUE(windows[2]->isMinimized());
  QList<QPoint> places;
  for (QMdiSubWindow* window : {windows[0], windows[1]}) {
    EXPECT_EQ(window->size(), usable);
    places << window->pos();
  }
  // Sorted by x because the order in which Cascade places the two windows is not checked.
  std::sort(places.begin(), places.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
  EXPECT_EQ(places, QList<QPoint>({QPoint(0, 0), QPoint(24, 24)}));
}

TEST_F(ApplicationTest, MenusFollowTheActiveWindow) {
  StartOnDemo();
  EXPECT_EQ(MenuTitles(), TitlesOf(MainMenu()));
  // The same action is titled "Load Helmet" here and "Import Helmet" once a document window is
  // active.
  EXPECT_EQ(ActionOf(kImportHelmet).text(), "Load Helmet");
  // Nothing on the route handles these without a document window.
  for (int id : {kImportHelmet, kExportObj, kSetCarTextureJam, kSave, kExportToExe})
    EXPECT_FALSE(ActionOf(id).isEnabled()) << id;
  for (int id : {kOpen, kImportFromExe, kEditPatchLevel, kTriggerDistance, kNew, kLaunchZav, kSetAnimationDelay})
    EXPECT_TRUE(ActionOf(id).isEnabled()) << id;

  Trigger(kImportFromExe);
  // A document window brings the document's menu bar in place of the main one.
  EXPECT_EQ(MenuTitles(), TitlesOf(DocumentMenu()));
  EXPECT_EQ(ActionOf(kImportHelmet).text(), "Import Helmet");
  for (int id : {kSave, kSaveAs, kExportToExe, kExportObj, kImportHelmet, kPrint, kRcrDistances, kJamView,
                 kSetCarTextureJam, kShowCar, kNormalView, kZoomIn})
    EXPECT_TRUE(ActionOf(id).isEnabled()) << id;
  // No handler anywhere: undo with nothing done, the clipboard commands without a text field in focus, F6, and the JAM
  // view's own command in a car view.
  for (int id : {kUndo, kCut, kCopy, kPaste, kNextPane, kShowJamIds}) EXPECT_FALSE(ActionOf(id).isEnabled()) << id;

  Trigger(kClose);
  EXPECT_EQ(MenuTitles(), TitlesOf(MainMenu()));
}

// Save in the File menu, the Window menu's list of windows, the tree bringing
// a car's window forward, the mark after the window number, and the tree
// naming a car by the file it was saved as.
TEST_F(ApplicationTest, MenusAndWindowsAsADesktopEditorHasThem) {
  StartOnDemo();
  const std::filesystem::path demo = DemoGame() / "cars" / "demo.cs3";
  chooser.answers = {demo};
  Trigger(kOpen);
  Trigger(kNewWindow);
  Trigger(kImportFromExe);
  // A top-level menu by its title, mnemonic included; null when no title matches.
  const auto menuTitled = [this](const QString& title) {
    for (QAction* action : app->Window().menuBar()->actions())
      if (action->text() == title) return action->menu();
    return static_cast<QMenu*>(nullptr);
  };
  QMenu* file = menuTitled("&File");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->actions().contains(&ActionOf(kSave)));
  EXPECT_EQ(ActionOf(kSave).shortcut(), QKeySequence("Ctrl+S"));

  QMenu* windowMenu = menuTitled("&Window");
  ASSERT_NE(windowMenu, nullptr);
  const auto listed = [&] {
    // The window list is rebuilt when the menu is about to show, so the signal is emitted by hand
    // before the list is read.
    emit windowMenu->aboutToShow();
    QStringList texts;
    // Only entries marked with the windowList property count; the checked one is the active
    // window.
    for (const QAction* action : windowMenu->actions())
      if (action->property("windowList").toBool() && !action->isSeparator())
        texts << action->text() + (action->isChecked() ? " (active)" : "");
    return texts;
  };
  EXPECT_EQ(listed(), QStringList({"&1 demo.cs3:1", "&2 demo.cs3:2", "&3 car1 (active)"}));
  for (QAction* action : windowMenu->actions())
    if (action->text() == "&2 demo.cs3:2") action->trigger();
  EXPECT_EQ(app->Window().MdiArea().activeSubWindow(), Windows()[1]);
  EXPECT_EQ(listed(), QStringList({"&1 demo.cs3:1", "&2 demo.cs3:2 (active)", "&3 car1"})) << "listed anew each time";

  // A click on the imported car's row brings its window forward.
  Document& imported = *app->Documents().back();
  QTreeView& tree = app->Window().Tree().View();
  const QModelIndex row = app->Window().Tree().Model().IndexOf(*ItemOf(imported, *imported.GetCar()));
  // Scrolled into view so that the click at the row's centre lands on it.
  tree.scrollTo(row);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(row).center());
  EXPECT_EQ(app->ActiveDocument(), &imported);

  ScriptedEditorHost editors;
  editors.point = {1, 2, 3};
  Document& opened = *app->Documents().front();
  // Editing a point through the document marks it changed, and its second window's title gets " *"
  // after the number.
  opened.EditElement(opened.GetCar()->m_Points[0], editors);
  EXPECT_EQ(Windows()[1]->windowTitle(), "demo.cs3:2 *");

  const std::filesystem::path saved = dir / "mine.cs3";
  chooser.answers = {saved};
  Trigger(kSaveAs);
  // After Save As the car's row names the full saved path followed by the file name in brackets.
  EXPECT_EQ(app->Window().Tree().Model().data(row).toString().toStdString(), "Car:" + saved.string() + " (mine.cs3)");
}

// The guide opens where it says what the mouse and the keys do.
TEST_F(ApplicationTest, KeyboardAndMouseOpensTheGuideAtItsSection) {
  StartOnDemo();
  Trigger(kKeyboardAndMouse);
  auto* help = app->Window().findChild<QTextBrowser*>("helpWindow");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // Lets the scroll to the section happen before its value is read.
  QCoreApplication::processEvents();
  EXPECT_GT(help->verticalScrollBar()->value(), 0);
  // The block at the browser's top-left corner is the section's heading.
  EXPECT_EQ(help->cursorForPosition({10, 10}).block().text(), "Keyboard and Mouse");
}

// The guide opens wholly on the screen, frame room included, wherever the main window stands.
TEST_F(ApplicationTest, TheGuideOpensInsideTheScreen) {
  StartOnDemo();
  const QRect area = app->Window().screen()->availableGeometry();
  for (const QPoint corner : {area.topLeft(), area.bottomRight()}) {
    // The main window is placed 100 pixels inside the top-left corner of the available area, then
    // inside its bottom-right corner.
    app->Window().move(corner - QPoint(100, 100));
    Trigger(kHelpTopics);
    auto* help = app->Window().findChild<QTextBrowser*>("helpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(area.contains(help->geometry())) << help->geometry().y() << "+" << help->height();
    // Leaves at least 48 pixels of frame room above and below the guide.
    EXPECT_LE(help->height(), area.height() - 2 * 48);
    help->close();
    Settle();
  }
}

// Each file dialog is titled with the text of the command that opens it, in the menu shown.
TEST_F(ApplicationTest, FileDialogsAreTitledWithTheirCommands) {
  StartOnDemo();
  Trigger(kOpen);
  Trigger(kNewCarFromMesh);
  // Import From Exe opens no dialog, so it adds no title to the list.
  Trigger(kImportFromExe);
  Trigger(kSaveAs);
  Trigger(kExportCameras);
  Trigger(kImportHelmet);
  std::vector<std::string> titles;
  for (const auto& request : chooser.asked) titles.push_back(request.title);
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Load Car", "New Car From Mesh", "Save As", "Export Cameras", "Import Helmet"}));
  EXPECT_EQ(chooser.Title(), "") << "no title left over for a dialog no command opened";
}

// Cut, Copy and Paste act on the text field that has the focus, a spin box's
// included, and are disabled where there is none.
TEST_F(ApplicationTest, ClipboardCommandsActOnTheFocusedTextField) {
  StartOnDemo();
  auto* panel = new QWidget(&app->Window());
  // A separate top-level window, so its fields can take the focus from the main window.
  panel->setWindowFlag(Qt::Window);
  auto* field = new QLineEdit("front wing", panel);
  auto* spin = new QSpinBox(panel);
  spin->setRange(0, 99999);
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(field);
  layout->addWidget(spin);
  panel->show();
  panel->activateWindow();
  const auto enabled = [this] {
    // Update recomputes the enabled states from the focused widget; the vector reads Cut, Copy,
    // Paste.
    app->GetActions().Update();
    return std::vector<bool>{ActionOf(kCut).isEnabled(), ActionOf(kCopy).isEnabled(), ActionOf(kPaste).isEnabled()};
  };

  field->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), field);
  field->deselect();
  // With nothing selected there is nothing to cut or copy, but Paste only needs an editable field.
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true})) << "nothing selected";
  field->setSelection(0, 5);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
  Trigger(kCut);
  EXPECT_EQ(field->text(), " wing");
  EXPECT_EQ(QApplication::clipboard()->text(), "front");
  field->setReadOnly(true);
  field->selectAll();
  // A read-only field can be copied from but neither cut nor pasted into.
  EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false})) << "read-only";
  Trigger(kCopy);
  EXPECT_EQ(QApplication::clipboard()->text(), " wing");

  QApplication::clipboard()->setText("2480");
  spin->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), spin);
  // The spin box's inner line edit is selected so that the paste replaces its whole text.
  spin->findChild<QLineEdit*>()->selectAll();
  Trigger(kPaste);
  EXPECT_EQ(spin->value(), 2480);

  panel->close();
  app->Window().activateWindow();
  app->Window().setFocus();
  // Waits until the focus has left every line edit before the states are read.
  QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false})) << "no text field in focus";
}

TEST_F(ApplicationTest, NewOpensNothingAndUseInternalJamsToggles) {
  StartOnDemo();
  Trigger(kNew);
  EXPECT_EQ(app->DocumentCount(), 0u);
  // The program value starts switched on; each trigger flips it.
  ASSERT_TRUE(app->Program().m_UseInternalJams);
  Trigger(kUseInternalJams);
  EXPECT_FALSE(app->Program().m_UseInternalJams);
  // The action's check mark follows the program value.
  EXPECT_FALSE(ActionOf(kUseInternalJams).isChecked());
  Trigger(kUseInternalJams);
  EXPECT_TRUE(ActionOf(kUseInternalJams).isChecked());
}

TEST_F(ApplicationTest, ToolbarToggleHidesTheMainToolbarOnly) {
  StartOnDemo();
  auto* mainToolbar = app->Window().findChild<QWidget*>("mainToolbar");
  auto* displayToolbar = app->Window().findChild<QWidget*>("displayToolbar");
  Trigger(kToggleToolbar);
  EXPECT_FALSE(mainToolbar->isVisible());
  EXPECT_TRUE(displayToolbar->isVisible());
  EXPECT_FALSE(ActionOf(kToggleToolbar).isChecked());
}

// Run by its own entry with the platform's GL switched off; skipped elsewhere.
// The tree, saving and the exports need no GL: the car stays, its window empty.
TEST_F(ApplicationTest, WithoutOpenGlACarWindowSaysSoAndKeepsTheDocument) {
  if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") != "none") GTEST_SKIP() << "needs QT_XCB_GL_INTEGRATION=none";
  StartOnDemo();
  Trigger(kImportFromExe);
  // The one message is the failure to make the GL context; the import itself succeeds.
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Cannot Make OpenGL Context"});
  ASSERT_EQ(app->DocumentCount(), 1u);
  ASSERT_EQ(Windows().size(), 1);
  // The window holds a widget of its own in place of the car view.
  EXPECT_EQ(Windows().front()->widget()->objectName(), "carViewWithoutGl");
  EXPECT_EQ(app->Window().Tree().Model().rowCount(app->Window().Tree().Model().AllCarsIndex()), 5)
      << "the car and its parts";

  const std::filesystem::path saved = dir / "saved.cs3";
  chooser.answers = {saved};
  Trigger(kSaveAs);
  // Saving writes the file without any GL.
  EXPECT_TRUE(std::filesystem::exists(saved));
  Trigger(kClose);
  EXPECT_EQ(app->DocumentCount(), 0u);
}

}  // namespace
}  // namespace tavrel::test
