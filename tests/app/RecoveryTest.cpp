// Recovery after a crash, for real: a program with unsaved changes is killed,
// and the next start offers them back, byte for byte.

#include <csignal>
#include <cstdlib>
#include <set>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QMenu>
#include <QProcess>

#include "AppFixture.h"
#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "document/Document.h"
#include "document/RecoveryFile.h"
#include "shape/ShapeFile.h"

namespace tavrel::test {
namespace {

constexpr const char* kChildFolder = "TAVREL_RECOVERY_CHILD";
constexpr const char* kChildMesh = "TAVREL_RECOVERY_CHILD_MESH";  // a mesh to make the car of, instead of the edit

// Every entry of a mapping table as text, to compare tables across processes.
std::string MappingText(const CarMappingTable& table) {
  std::string text;
  for (int position = 0; position < CarMappingTable::kEntryCount; ++position) {
    const MappingEntry entry = table.GetMapping(position);
    text += std::to_string(entry.mapped) + "," + std::to_string(entry.texture);
    for (std::size_t k = 0; k < entry.u.size(); ++k)
      text += "," + std::to_string(entry.u[k]) + "," + std::to_string(entry.v[k]);
    text += "\n";
  }
  return text;
}

// The program that dies: run only as the child of the tests below, which name
// its recovery folder. It imports the demo car and moves a point (or makes a
// car from a mesh), writes what the car and its mapping then hold beside the
// recovery file, and is killed.
class RecoveryChildProcess : public AppFixture {};

TEST_F(RecoveryChildProcess, EditsAndIsKilled) {
  const char* folder = std::getenv(kChildFolder);
  if (folder == nullptr) GTEST_SKIP() << "the child of RecoveryTest.KilledWithUnsavedChangesTheNextStartOffersThem";
  StartOptions options;
  options.gameDirectory = DemoGame().string();
  options.patchLevel = 0;
  options.recoveryFolder = folder;
  StartApp(options);
  if (const char* mesh = std::getenv(kChildMesh)) {
    chooser.answers = {mesh};
    Trigger(command::kNewCarFromMesh);
  } else {
    Trigger(command::kImportFromExe);
    ScriptedEditorHost editors;
    editors.point = {999, 1, 2};
    app->ActiveDocument()->EditElement(app->ActiveDocument()->GetCar()->m_Points[1], editors);
  }
  const Document& document = *app->ActiveDocument();
  WriteBytes(std::filesystem::path(folder) / "expected.bin", CarBytes(*document.GetCar()));
  WriteText(std::filesystem::path(folder) / "expected-mapping.txt", MappingText(document.Mapping()));
  std::raise(SIGKILL);
}

class RecoveryTest : public AppFixture {
 protected:
  // Runs the child and waits for it to be killed.
  void RunChildThatDies(const std::optional<std::filesystem::path>& mesh = std::nullopt) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildFolder, QString::fromStdString(folder.string()));
    if (mesh) environment.insert(kChildMesh, QString::fromStdString(mesh->string()));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RecoveryChildProcess.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
    ASSERT_EQ(OrphanedRecoveryFiles(folder).size(), 1u);
  }
  Application& StartWithRecovery() {
    StartOptions options;
    options.gameDirectory = DemoGame().string();
    options.patchLevel = 0;
    options.recoveryFolder = folder;
    return StartApp(options);
  }

  std::filesystem::path folder = dir / "recovery";
};

TEST_F(RecoveryTest, KilledWithUnsavedChangesTheNextStartOffersThem) {
  RunChildThatDies();
  messages.answers = {true};
  StartWithRecovery();
  EXPECT_EQ(messages.asked,
            std::vector<std::string>{"Tavrel did not close properly. Recover the unsaved changes to car1?"});
  ASSERT_EQ(app->DocumentCount(), 1u);
  Document& document = *app->ActiveDocument();
  EXPECT_TRUE(document.IsModified());
  EXPECT_EQ(CarBytes(*document.GetCar()), ReadBytes(folder / "expected.bin"));
  EXPECT_TRUE(OrphanedRecoveryFiles(folder).empty()) << "this program keeps the changes now";

  // Saved, the changes need no recovery file any more.
  chooser.answers = {dir / "recovered.cs3"};
  Trigger(command::kSave);
  EXPECT_FALSE(document.IsModified());
  EXPECT_EQ(std::ranges::count_if(std::filesystem::directory_iterator(folder),
                                  [](const auto& entry) { return entry.path().extension() == ".recovery"; }),
            0);
}

// A car made from a mesh comes back with the mapping made with it, started
// from another working folder than the game's.
TEST_F(RecoveryTest, ACarFromAMeshComesBackWithItsOwnMapping) {
  WriteText(dir / "box.obj", kBoxMesh);
  RunChildThatDies(dir / "box.obj");
  messages.answers = {true};
  StartWithRecovery();
  ASSERT_EQ(app->DocumentCount(), 1u);
  const Document& document = *app->ActiveDocument();
  EXPECT_EQ(CarBytes(*document.GetCar()), ReadBytes(folder / "expected.bin"));
  EXPECT_EQ(MappingText(document.Mapping()), ReadText(folder / "expected-mapping.txt"));
  EXPECT_EQ(document.MappingNote(), "its own mapping");
}

TEST_F(RecoveryTest, NoLetsTheChangesGo) {
  RunChildThatDies();
  messages.answers = {false};
  StartWithRecovery();
  EXPECT_EQ(messages.asked.size(), 1u);
  EXPECT_EQ(app->DocumentCount(), 0u);
  EXPECT_TRUE(OrphanedRecoveryFiles(folder).empty());
}

// Orphans of a run that is gone: the demo car's changes, each under its own name.
void writeOrphans(const std::filesystem::path& folder, const std::filesystem::path& game, int count) {
  std::filesystem::create_directories(folder);
  RecordingMessages quiet;
  auto car = LoadShapeFile(game / "cars" / "demo.cs3", quiet);
  for (int i = 1; i <= count; ++i)
    WriteBytes(folder / ("99999999-" + std::to_string(i) + ".recovery"),
               RecoveryBytes(*car, {}, "car" + std::to_string(i), std::nullopt));
}

// Many orphans are one question: all, one by one, or later. Later keeps every
// file for the next start; the question lists ten names and counts the rest.
TEST_F(RecoveryTest, ManyOrphansAreOfferedInOneQuestion) {
  struct Case {
    int orphans;
    Choice offer;
    std::vector<bool> eachAnswer;
    std::size_t recovered;
    std::size_t left;
  };
  const Case cases[] = {
      {12, Choice::Cancel, {}, 0, 12},
      {3, Choice::Yes, {}, 3, 0},
      {3, Choice::No, {true, false, true}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orphans);
    std::filesystem::remove_all(folder);
    writeOrphans(folder, DemoGame(), c.orphans);
    const std::string changed = "2026-01-02 03:04";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      QFile file(QString::fromStdString(entry.path().string()));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4)), QFileDevice::FileModificationTime));
    }
    messages = {};
    messages.choices = {c.offer};
    messages.answers = c.eachAnswer;
    StartWithRecovery();
    ASSERT_FALSE(messages.asked.empty());
    ASSERT_EQ(messages.buttonTexts.size(), 1u);
    EXPECT_EQ(messages.buttonTexts[0].yes, "Recover &All");
    EXPECT_EQ(messages.buttonTexts[0].no, "&Choose...");
    EXPECT_EQ(messages.buttonTexts[0].cancel, "&Later");
    EXPECT_EQ(messages.asked.size(), 1 + c.eachAnswer.size());
    EXPECT_EQ(app->DocumentCount(), c.recovered);
    EXPECT_EQ(OrphanedRecoveryFiles(folder).size(), c.left);
    if (c.orphans == 12) {
      std::string listed;
      for (int i = 1; i <= 10; ++i) listed += "\ncar" + std::to_string(i) + ", changed " + changed;
      EXPECT_EQ(messages.asked[0],
                "Tavrel did not close properly. It kept the unsaved changes to 12 cars:" + listed +
                    "\nand 2 more\nRecover them all, choose which, or keep them for the next start?");
    }
    app.reset();
  }
}

// However a car came in (recovered, even two of one name from two runs,
// imported, made from a mesh, loaded from a file of a name another has), no two
// open cars share a name, in the tree, the windows or the Window menu.
TEST_F(RecoveryTest, NoTwoOpenCarsShareAName) {
  std::filesystem::create_directories(folder);
  RecordingMessages quiet;
  const std::filesystem::path demo = DemoGame() / "cars" / "demo.cs3";
  auto car = LoadShapeFile(demo, quiet);
  WriteBytes(folder / "99999998-1.recovery", RecoveryBytes(*car, {}, "car2", std::nullopt));
  WriteBytes(folder / "99999999-1.recovery", RecoveryBytes(*car, {}, "car2", std::nullopt));
  WriteBytes(folder / "99999999-2.recovery", RecoveryBytes(*car, demo, "demo.cs3", std::nullopt));
  messages.choices = {Choice::Yes};
  StartWithRecovery();
  ASSERT_EQ(app->DocumentCount(), 3u);

  Trigger(command::kImportFromExe);
  Trigger(command::kImportFromExe);
  WriteText(dir / "box.obj", kBoxMesh);
  chooser.answers = {dir / "box.obj"};
  Trigger(command::kNewCarFromMesh);
  std::filesystem::create_directories(dir / "other");
  std::filesystem::copy_file(demo, dir / "other" / "demo.cs3");
  app->OpenFile(QString::fromStdString((dir / "other" / "demo.cs3").string()));
  Settle();

  std::multiset<std::string> names;
  for (const Document* document : app->Documents()) names.insert(document->Name());
  EXPECT_EQ(names,
            (std::multiset<std::string>{"car2", "car2 (2)", "demo.cs3", "car1", "car3", "car4", "demo.cs3 (2)"}));
  QMenu menu;
  app->Window().ListWindows(menu);
  QStringList entries;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) entries << action->text().section(' ', 1).remove(" *");
  ASSERT_EQ(entries.size(), 7);
  entries.removeDuplicates();
  EXPECT_EQ(entries.size(), 7) << entries.join(", ").toStdString();
}

// A recovery file this program cannot read is kept aside and named once; a
// file of another name is none of its own and is left where it is.
TEST_F(RecoveryTest, UnreadableFilesAreKeptAsideAndOthersLeftAlone) {
  std::filesystem::create_directories(folder);
  WriteBytes(folder / "99999999-1.recovery", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'a', 'r'});
  WriteBytes(folder / "notes.recovery", {'x'});
  StartWithRecovery();
  EXPECT_TRUE(messages.asked.empty());
  const std::filesystem::path aside = folder / "unreadable" / "99999999-1.recovery";
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{"Tavrel could not read these recovery files of an earlier run; they were kept:\n" +
                                     aside.string()});
  EXPECT_EQ(ReadBytes(aside), (std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'c', 'a', 'r'}));
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.recovery"));
  EXPECT_FALSE(std::filesystem::exists(folder / "99999999-1.recovery"));
}

}  // namespace
}  // namespace tavrel::test
