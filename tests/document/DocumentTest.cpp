// The car document: its life (import, open, clear), its commands against
// scripted file choosers and answered questions, and what it announces.
#include <gtest/gtest.h>

#include "base/Settings.h"
#include "demo/DemoGame.h"
#include "document/DemoDocumentTest.h"
#include "document/Document.h"
#include "document/Exchanges.h"
#include "document/ProgramValues.h"
#include "document/RecoveryFile.h"
#include "exe/ExeFile.h"
#include "shape/CameraFile.h"
#include "shape/PartFile.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"
#include "support/AnsweredPatchLevel.h"
#include "support/AnsweringChooser.h"
#include "support/OutlineItems.h"
#include "support/SpoiltCars.h"
#include "support/TestSupport.h"

namespace tavrel::test {
namespace {

// Whether a table holds what texture.cfg in `folder` (or its absence) gives.
bool SameMapping(const CarMappingTable& table, const std::filesystem::path& folder) {
  // Builds the expected table the same way a document reads texture.cfg, then compares all
  // kEntryCount positions; the first differing entry makes the tables differ. A folder with no
  // texture.cfg gives the table as ReadTextureCfg leaves it.
  CarMappingTable expected;
  expected.ReadTextureCfg(folder);
  for (int position = 0; position < CarMappingTable::kEntryCount; ++position)
    if (!(table.GetMapping(position) == expected.GetMapping(position))) return false;
  return true;
}

// Each test gets a fresh document, chooser, settings and message record from the fixture, while
// the demo game itself is shared by the whole suite.
class DocumentTest : public DemoDocumentTest {};

TEST_F(DocumentTest, ImportFromExecutableListsTheCarWithItsParts) {
  // Counts announcements of the car being listed, so the test can check an import lists it exactly
  // once.
  int listed = 0;
  auto connection = document.CarListed().Connect([&] { ++listed; });
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  ASSERT_TRUE(document.HasCar());
  EXPECT_EQ(document.GetCar()->m_Valid, 1);
  EXPECT_EQ(listed, 1);
  ASSERT_NE(document.Outline(), nullptr);
  EXPECT_EQ(document.Outline()->ChildCount(), 5u);  // the car and its four parts
  EXPECT_TRUE(document.GetCar()->m_Cameras[0].m_Loaded);
  EXPECT_TRUE(document.Title().empty());
  EXPECT_TRUE(SameMapping(document.Mapping(), Game())) << "texture.cfg is read before the car is listed";
  // dir is the test's own scratch folder and holds nothing here, so this compares against the
  // table read without any texture.cfg.
  EXPECT_FALSE(SameMapping(document.Mapping(), dir.path())) << "the demo's texture.cfg is not the built-in table";
}

// The screenshot's document: the car and its textures, no outline and no texture files loaded for it.
TEST_F(DocumentTest, ADocumentThatListsNothingStillImportsWithItsTextures) {
  // Called before the import, so the import builds no outline and never announces a listed car.
  document.ListNothing();
  int listed = 0;
  auto connection = document.CarListed().Connect([&] { ++listed; });
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  ASSERT_TRUE(document.HasCar());
  EXPECT_EQ(document.Outline(), nullptr);
  EXPECT_EQ(listed, 0);
  // Showing a livery still loads its texture into the bitmap slots; slot 1 having a width shows a
  // texture was read without any outline.
  document.ShowLivery("Mclare98.jam");
  EXPECT_GT(document.TextureBitmaps().Slot(1).width, 0);
}

TEST_F(DocumentTest, ImportFromMissingExecutableSaysBadExePath) {
  // A folder that does not exist inside the scratch folder, so the executable path names no file.
  program.OverrideGameLocation((dir / "nowhere").string());
  EXPECT_EQ(document.NewFromExecutable(), ExeImport::Failed);
  EXPECT_FALSE(document.HasCar());
  const std::string exe = program.ExecutablePath().string();
  // Two messages in this order, both naming the same path: first the missing executable, then the
  // bad path notice.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{MissingExecutableMessage(exe), "Bad Exe Path " + exe}));
}

TEST_F(DocumentTest, ImportOfAnImageWithoutMagicLeavesTheDocumentEmpty) {
  UseOwnExecutable();
  std::vector<std::uint8_t> exe = ReadBytes(dir / "zav.exe");
  // XOR with 0xFF flips every bit of the first two bytes at the car's position, so the magic no
  // longer matches while the file keeps its size.
  exe[static_cast<std::size_t>(program.Positions().car) + 0] ^= 0xFF;  // the magic number's first byte
  exe[static_cast<std::size_t>(program.Positions().car) + 1] ^= 0xFF;
  WriteBytes(dir / "zav.exe", exe);
  int listed = 0;
  auto connection = document.CarListed().Connect([&] { ++listed; });
  // The import itself still reports Imported; only the car is left out and nothing is listed.
  EXPECT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  EXPECT_FALSE(document.HasCar());
  EXPECT_EQ(listed, 0);
  // With no car, neither Save nor ExportToExe asks for a file, and the executable keeps the bytes
  // written above.
  files.Save();
  document.ExportToExe();
  EXPECT_TRUE(chooser.asked.empty());
  EXPECT_EQ(ReadBytes(dir / "zav.exe"), exe);
}

// Save writes to the document's own file; Save As asks, and the document is
// the new file from then on.
TEST_F(DocumentTest, SaveWritesItsOwnFileAndSaveAsAsksForANewOne) {
  const auto file = dir / "mycar.cs3";
  // The test works on a copy so saving never writes into the shared demo game.
  std::filesystem::copy_file(Game() / "cars" / "demo.cs3", file);
  ASSERT_TRUE(document.Open(file));
  EXPECT_EQ(document.Title(), "mycar.cs3");
  // A shape file opened alone gives a car without its parts, so the outline has one child where an
  // executable import gives five.
  EXPECT_EQ(document.Outline()->ChildCount(), 1u);

  ScriptedEditorHost editors;
  // The scripted editor answers with x = 999 for point 1, which must mark the document modified.
  editors.point = {999, 0, 0};
  document.EditElement(document.GetCar()->m_Points[1], editors);
  EXPECT_TRUE(document.IsModified());
  // The document already has a path, so Save returns it without asking the chooser and clears the
  // modified flag.
  EXPECT_EQ(files.Save(), file);
  EXPECT_TRUE(chooser.asked.empty());
  EXPECT_FALSE(document.IsModified());
  // Loaded once to check it parses, then again to read the edited coordinate back from disk.
  ASSERT_TRUE(LoadShapeFile(file, messages));
  EXPECT_EQ(LoadShapeFile(file, messages)->m_Points[1].m_X, 999);

  // The chooser has no answers yet, so the dialog is cancelled and Save As returns nothing.
  EXPECT_EQ(files.SaveAs(), std::nullopt);  // cancelled
  chooser.answers = {dir / "saved.cs3"};
  EXPECT_EQ(files.SaveAs(), dir / "saved.cs3");
  // Both requests, cancelled and answered, are counted; each asks to save with unnamed.cs3 offered
  // even though the document has a name.
  ASSERT_EQ(chooser.asked.size(), 2u);
  for (const auto& request : chooser.asked) {
    EXPECT_EQ(request.action, FileAction::Save);
    EXPECT_EQ(request.defaultName, "unnamed.cs3");
  }
  // Nothing changed between Save and Save As, so both files hold the same bytes.
  EXPECT_EQ(ReadBytes(dir / "saved.cs3"), ReadBytes(file));
  EXPECT_EQ(document.PathName(), dir / "saved.cs3");
  EXPECT_EQ(document.Title(), "saved.cs3");
}

TEST_F(DocumentTest, ShapeFileWithBadMagicOpensListedWithoutElements) {
  // A zero-filled image of the full image size carries no valid magic; Open still succeeds and
  // lists the car, but with m_Valid at 0.
  std::vector<std::uint8_t> bytes(Shape::kImageSize, 0);
  WriteBytes(dir / "bad.cs3", bytes);
  EXPECT_TRUE(document.Open(dir / "bad.cs3"));
  ASSERT_TRUE(document.HasCar());
  EXPECT_EQ(document.GetCar()->m_Valid, 0);
  EXPECT_NE(document.Outline(), nullptr);
}

// Commands of an empty document say "No Car Loaded": the camera and transfer
// commands after their dialog, the others at once.
TEST_F(DocumentTest, CommandsOfAnEmptyDocument) {
  // asksForAFile marks the commands that show their file dialog before they find there is no car.
  struct Case {
    const char* name;
    std::function<void()> command;
    bool asksForAFile;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"Save", [&] { files.Save(); }, false, {"No Car Loaded"}},
      {"SaveAs", [&] { files.SaveAs(); }, false, {"No Car Loaded"}},
      {"ExportToExe", [&] { document.ExportToExe(); }, false, {"No Car Loaded"}},
      {"ExportCameras", [&] { files.Exchange(kCameraExport); }, true, {"No Car Loaded"}},
      {"ImportCameras", [&] { files.Exchange(kCameraImport); }, true, {"No Car Loaded"}},
      {"ExportCtf", [&] { files.Exchange(kCtfExport); }, true, {"No Car Loaded"}},
      {"ImportCtf", [&] { files.Exchange(kCtfImport); }, true, {"No Car Loaded"}},
      {"ImportObjPoints", [&] { files.Exchange(kObjPointsImport); }, true, {"No Car Loaded"}},
  };
  // Each case starts from cleared records and one chooser answer, so a command that wrote despite
  // having no car would create out.file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chooser.asked.clear();
    messages.shown.clear();
    chooser.answers = {dir / "out.file"};
    c.command();
    EXPECT_EQ(chooser.asked.size(), c.asksForAFile ? 1u : 0u);
    EXPECT_EQ(messages.texts(), c.shown);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.file"));
  }
  // asked is not cleared here, so the one request counted afterwards is the dialog of the last
  // case, ImportObjPoints; any part command asking would raise the count.
  for (const PartFileKind& kind : kPartFileKinds) {
    files.ExportPart(kind);
    files.ImportPart(kind);
  }
  EXPECT_EQ(chooser.asked.size(), 1u) << "the part commands ask nothing without a car";
}

TEST_F(DocumentTest, CamerasGoOutAndComeBack) {
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  chooser.answers = {dir / "cams.cam"};
  // Export shows a save dialog offering unnamed.cam and writes exactly kCameraFileSize bytes.
  files.Exchange(kCameraExport);
  EXPECT_EQ(chooser.asked.back().action, FileAction::Save);
  EXPECT_EQ(chooser.asked.back().defaultName, "unnamed.cam");
  const auto exported = ReadBytes(dir / "cams.cam");
  EXPECT_EQ(exported.size(), kCameraFileSize);

  Shape& car = *document.GetCar();
  // Camera 2 is changed after the export; importing the exported file must undo that, making the
  // car's camera bytes equal the file byte for byte.
  car.m_Cameras[2].m_Record.X = 1234;
  chooser.answers = {dir / "cams.cam"};
  files.Exchange(kCameraImport);
  EXPECT_EQ(chooser.asked.back().action, FileAction::Open);
  // The file's bytes are copied into an array of the camera file size so they compare directly
  // with what CameraFileBytes gives.
  std::array<std::uint8_t, kCameraFileSize> expected{};
  std::copy(exported.begin(), exported.end(), expected.begin());
  EXPECT_EQ(CameraFileBytes(car), expected);
}

TEST_F(DocumentTest, APartFileThatFailsTheMagicCheckIsNamedAndLeavesThePart) {
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  // The helmet kind, whose shape the car holds as m_Helmet.
  const PartFileKind& helmet = kPartFileKinds[0];
  chooser.answers = {dir / "helmet.ch3"};
  files.ExportPart(helmet);
  auto bytes = ReadBytes(dir / "helmet.ch3");
  // Stored low byte first, 0x34 then 0x12 read as the 16-bit magic 0x1234, which the message below
  // prints as 1234.
  bytes[0] = 0x34;
  bytes[1] = 0x12;
  WriteBytes(dir / "helmet.ch3", bytes);
  // Kept to show the refused import leaves the helmet's image as it was.
  const auto before = document.GetCar()->m_Helmet->m_Image;
  chooser.answers = {dir / "helmet.ch3"};
  files.ImportPart(helmet);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"helmet.ch3: Bad magic number 1234 in the shape image"});
  EXPECT_EQ(document.GetCar()->m_Helmet->m_Image, before);
}

TEST_F(DocumentTest, PartImportRelistsOnlyThatPartInItsPlace) {
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  const PartFileKind& helmet = kPartFileKinds[0];
  chooser.answers = {dir / "helmet.ch3"};
  files.ExportPart(helmet);
  // The exported part file is exactly the kind's length.
  EXPECT_EQ(ReadBytes(dir / "helmet.ch3").size(), helmet.length);

  Shape& car = *document.GetCar();
  OutlineNode& top = *document.Outline();
  // Item addresses, the helmet's row and text, the car's first point item and its first texture
  // file are taken before the import so their identity can be compared afterwards.
  std::vector<const OutlineNode*> before;
  for (const auto& item : top.MadeChildren()) before.push_back(item.get());
  const std::size_t helmetRow = ShapeItem(top, *car.m_Helmet)->row;
  const std::string helmetText = ShapeItem(top, *car.m_Helmet)->text;
  const OutlineNode* firstPointItem = ElementItem(top, car.m_Points[0]);
  const std::shared_ptr<JAM> firstJam = car.m_CarJams[0].m_Jam;

  std::vector<std::string> events;
  auto unlisted = document.CarUnlisted().Connect([&] { events.push_back("car unlisted"); });
  auto listed = document.CarListed().Connect([&] { events.push_back("car listed"); });
  auto redrawn = document.RedrawWanted().Connect([&] { events.push_back("redraw"); });
  // Makes a handler that logs its label followed by the row it is given.
  const auto record = [&](const char* what) {
    return [&events, what](std::size_t row) { events.push_back(what + std::to_string(row)); };
  };
  auto shapeUnlisting = document.ShapeUnlisting().Connect(record("unlisting "));
  auto shapeUnlisted = document.ShapeUnlisted().Connect(record("unlisted "));
  auto shapeListing = document.ShapeListing().Connect(record("listing "));
  auto shapeListed = document.ShapeListed().Connect([&](std::size_t row) {
    events.push_back("listed " + std::to_string(row));
    EXPECT_EQ(ShapeItem(top, *car.m_Helmet), &top.Child(row)) << "the new items are in place when announced";
  });
  // A point of the old helmet is selected first, so the import has a selection among replaced
  // points to drop.
  document.SelectPickedPoint(car.m_Helmet->m_Points.at(0));
  chooser.answers = {dir / "helmet.ch3"};
  files.ImportPart(helmet);
  EXPECT_EQ(document.SelectedPoint(), nullptr) << "the car keeps no selection among the helmet's old points";
  const std::string row = std::to_string(helmetRow);
  // Only row-level events for the helmet's row fire, in the order unlisting, unlisted, listing,
  // listed, then one redraw; the car itself is neither unlisted nor listed again.
  EXPECT_EQ(events, (std::vector<std::string>{"unlisting " + row, "unlisted " + row, "listing " + row, "listed " + row,
                                              "redraw"}));

  ASSERT_EQ(top.ChildCount(), 5u);
  // Every row keeps its index, and rows other than the helmet's keep the very same item objects,
  // compared by address.
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(top.Child(i).row, i);
    if (i != helmetRow) {
      EXPECT_EQ(&top.Child(i), before[i]) << "row " << i << " kept its item";
    }
  }
  OutlineNode& newHelmet = top.Child(helmetRow);
  EXPECT_EQ(ShapeItem(top, *car.m_Helmet), &newHelmet);
  EXPECT_EQ(newHelmet.text, helmetText);
  EXPECT_EQ(newHelmet.image, 6);
  EXPECT_EQ(ElementItem(top, car.m_Helmet->m_Points.at(0)), &newHelmet.Child(0).Child(0))
      << "the helmet's points are listed anew";
  // The car's own points keep their items and its texture files keep the same shared JAM.
  EXPECT_EQ(ElementItem(top, car.m_Points[0]), firstPointItem);
  EXPECT_EQ(car.m_CarJams[0].m_Jam, firstJam) << "the car's texture files are not read again";
}

TEST_F(DocumentTest, ExportToExeAnsweredNoChangesOnlyTheCarAndTheCameras) {
  UseOwnExecutable();
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  const auto before = ReadBytes(dir / "zav.exe");
  Shape& car = *document.GetCar();
  car.m_Points[0].m_X += 7;
  car.m_Cameras[0].m_Record.X += 3;
  // Answering No to the advanced exporting question is what restricts the patch to the car image
  // and the camera block.
  messages.answers = {false};
  document.ExportToExe();
  EXPECT_EQ(messages.asked, (std::vector<std::string>{"Do you want advanced exporting!..."}));

  const auto after = ReadBytes(dir / "zav.exe");
  ASSERT_EQ(after.size(), before.size());
  // Tells whether a byte offset lies in [start, start + length).
  const auto inside = [&](std::size_t at, std::int64_t start, std::size_t length) {
    return at >= static_cast<std::size_t>(start) && at < static_cast<std::size_t>(start) + length;
  };
  std::size_t changed = 0;
  // Every changed byte must fall in the car image or the camera block, and since both a point and
  // a camera were edited at least one byte must change.
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (after[at] == before[at]) continue;
    ++changed;
    EXPECT_TRUE(inside(at, program.Positions().car, Shape::kImageSize) ||
                inside(at, program.Positions().cameras, kCameraFileSize))
        << "byte " << at;
  }
  EXPECT_GT(changed, 0u);
}

// Files players met: one cut short is not opened; the others open, Export To
// Exe and Save refuse those that are not whole, asks about index errors (No first)
// and patches a whole but odd one only into the car's own tables.
TEST_F(DocumentTest, SpoiltCarFilesAreRefusedOrPatchedOnlyIntoTheCarsOwnTables) {
  UseOwnExecutable();
  const auto original = ReadBytes(dir / "zav.exe");
  const auto carAt = static_cast<std::size_t>(program.Positions().car);
  // Each spoilt variant of the demo file is tried against a fresh copy of the original executable,
  // written back at the top of every pass.
  for (const SpoiltCar& spoilt : SpoiltCars(ReadBytes(Game() / "cars" / "demo.cs3"))) {
    SCOPED_TRACE(spoilt.name);
    WriteBytes(dir / "zav.exe", original);
    const auto file = dir / spoilt.name;
    WriteBytes(file, spoilt.bytes);
    messages.shown.clear();
    messages.asked.clear();
    messages.defaults.clear();
    // Only short.cs3 fails to open; its single message quotes the path and the first problem.
    if (!document.Open(file)) {
      EXPECT_EQ(spoilt.name, "short.cs3");
      EXPECT_EQ(messages.texts(), std::vector<std::string>{"\"" + file.string() + "\" " + spoilt.firstProblem});
      continue;
    }
    // Up to two questions are answered No; each severity below checks which of them were asked.
    messages.answers = {false, false};
    document.ExportToExe();
    const auto after = ReadBytes(dir / "zav.exe");
    switch (spoilt.severity) {
      case Severity::Error:
        EXPECT_TRUE(messages.asked.empty());
        ASSERT_FALSE(messages.shown.empty());
        // rfind from position 0 can only match at the start, so a result of 0 means the last
        // message begins with the refusal.
        EXPECT_EQ(messages.shown.back().text.rfind(
                      "Cannot patch \"" + file.string() + "\" into ZAV.EXE: " + spoilt.firstProblem, 0),
                  0u)
            << messages.shown.back().text;
        EXPECT_EQ(after, original);
        EXPECT_FALSE(files.Save());
        EXPECT_EQ(messages.shown.back(),
                  (Message{file.string() + " was not written: the car is not whole: " + spoilt.firstProblem + ".",
                           Icon::Stop}));
        EXPECT_EQ(ReadBytes(file), spoilt.bytes);
        // A one-line CTF import shows edits are refused too; nothing was changed, so there is
        // nothing to undo.
        WriteText(dir / "points.ctf", "0\n");
        chooser.answers = {dir / "points.ctf"};
        files.Exchange(kCtfImport);
        EXPECT_EQ(
            messages.shown.back(),
            (Message{"points.ctf was not imported: the car is not whole: " + spoilt.firstProblem + ".", Icon::Stop}));
        EXPECT_FALSE(document.CanUndo());
        break;
      case Severity::IndexError:
        ASSERT_EQ(messages.asked.size(), 1u);
        EXPECT_NE(messages.asked[0].find(spoilt.firstProblem), std::string::npos) << messages.asked[0];
        // The index-error question offers No as its default, and answered No the executable stays
        // as it was.
        EXPECT_EQ(messages.defaults[0], Answer::No);
        EXPECT_EQ(after, original);
        break;
      case Severity::Warning: {
        EXPECT_EQ(messages.asked, std::vector<std::string>{"Do you want advanced exporting!..."});
        // ShapeExtent gives how far the car's own tables reach from carAt; every byte outside
        // [carAt, carAt + extent) must be untouched.
        const std::size_t extent = ShapeExtent(*document.GetCar(), ShapeKind::Car);
        ASSERT_EQ(after.size(), original.size());
        EXPECT_NE(after, original);
        for (std::size_t at = 0; at < after.size(); ++at)
          EXPECT_TRUE(after[at] == original[at] || (at >= carAt && at < carAt + extent)) << "byte " << at;
        // This patch leaves a backup; removing it lets the check below hold for every severity.
        std::filesystem::remove(dir / "zav.exe.bak");
        break;
      }
    }
    // No case may leave a backup of the executable behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "zav.exe.bak"));
  }
}

// An executable at the other level than the stored one: one question, and the
// answer holds for this and later imports.
TEST_F(DocumentTest, AnExecutableAtTheOtherPatchLevelIsOfferedOnce) {
  // The stored preference says level 1 while the demo game was made at level 0, so importing at
  // level 1 finds no car.
  settings.WriteInt(kPreferences, "ZavPatchLevel", 1);
  AnsweredPatchLevel cancelled;
  program.ReadPatchLevel(cancelled);
  messages.answers = {false};
  // Declining the question leaves no car and the level unchanged.
  EXPECT_EQ(document.NewFromExecutable(), ExeImport::Declined);
  EXPECT_FALSE(document.HasCar());
  EXPECT_EQ(program.PatchLevel(), 1);

  // Accepting switches to level 0 and stores it; the question was asked once for each of the two
  // imports.
  messages.answers = {true};
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  const std::string question =
      "zav.exe does not hold a car at patch level 1.13, but it does at the original level. Use the original level?";
  EXPECT_EQ(messages.asked, (std::vector<std::string>{question, question}));
  EXPECT_TRUE(messages.shown.empty()) << "no bad magic number for any shape";
  ASSERT_TRUE(document.HasCar());
  EXPECT_EQ(document.GetCar()->m_Valid, 1);
  EXPECT_EQ(program.PatchLevel(), 0);
  EXPECT_EQ(settings.ReadInt(kPreferences, "ZavPatchLevel", -1), 0);

  // A new document on the same program imports without a further question, since the stored level
  // is now 0.
  Document later{program, messages};
  ASSERT_EQ(later.NewFromExecutable(), ExeImport::Imported);
  EXPECT_EQ(messages.asked.size(), 2u);
}

TEST_F(DocumentTest, UnlistingTheCarAnnouncesItOnce) {
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  int unlisted = 0;
  auto connection = document.CarUnlisted().Connect([&] { ++unlisted; });
  // Unlisting twice announces once: the second call finds nothing listed.
  document.UnlistCar();
  document.UnlistCar();
  EXPECT_EQ(unlisted, 1);
  EXPECT_EQ(document.Outline(), nullptr);
  EXPECT_TRUE(document.HasCar()) << "the car stays until the document goes";
}

TEST_F(DocumentTest, SelectingAJamAnnouncesIt) {
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  int changed = 0;
  auto connection = document.SelectionChanged().Connect([&](ShapeElement*) { ++changed; });
  // Selecting the car's fourth texture file entry makes its JAM the selected one and raises
  // exactly one selection change.
  document.SelectElement(document.GetCar()->m_CarJams[3]);
  EXPECT_EQ(document.SelectedJam(), document.GetCar()->m_CarJams[3].m_Jam);
  EXPECT_EQ(changed, 1);
}

// A car made from a mesh keeps the mapping made with it wherever it goes.
class OwnMappingTest : public DemoDocumentTest {
 protected:
  // texture.cfg is copied beside the test's executable while the texture cfg folder points
  // elsewhere, so any mapping found must come from the mesh's own text or from the game folder.
  void SetUp() override {
    DemoDocumentTest::SetUp();
    UseOwnExecutable();
    std::filesystem::copy_file(Game() / "texture.cfg", dir / "texture.cfg");
    program.m_TextureCfgFolder = dir / "elsewhere";
    made.file = ReadBytes(Game() / "cars" / "demo.cs3");
    // Its one entry gives position 0 texture 2 and leaves position 1 unmapped, as the tests below
    // check.
    made.textureCfg = "// made from a mesh\n0,2,3,1,2,3,4,5,6\n";
    // An empty Shape as template gives a car with no parts.
    document.NewFromMesh(made, "new", Shape());
  }
  // Compares all kEntryCount positions of two tables already read.
  static bool SameTable(const CarMappingTable& a, const CarMappingTable& b) {
    for (int position = 0; position < CarMappingTable::kEntryCount; ++position)
      if (!(a.GetMapping(position) == b.GetMapping(position))) return false;
    return true;
  }

  MeshShape made;
};

TEST_F(OwnMappingTest, IsSavedBesideTheCarAndReadBackWhenItOpens) {
  EXPECT_EQ(document.MappingNote(), "its own mapping");
  EXPECT_EQ(document.Mapping().GetMapping(0).texture, 2);
  EXPECT_FALSE(document.Mapping().IsMapped(1)) << "the game's mapping of position 1 is not the car's";
  // Saving writes the mesh's mapping text verbatim as new.texture.cfg beside new.cs3.
  ASSERT_TRUE(document.SaveTo(dir / "new.cs3"));
  EXPECT_EQ(ReadText(dir / "new.texture.cfg"), made.textureCfg);

  // A second document opening the saved file must read that side file back to the same table.
  Document reopened{program, messages};
  ASSERT_TRUE(reopened.Open(dir / "new.cs3"));
  EXPECT_TRUE(SameTable(reopened.Mapping(), document.Mapping()));
  EXPECT_EQ(reopened.MappingNote(), "its own mapping");
  // Reload reads the car's own again, as a modder edited it.
  WriteText(dir / "new.texture.cfg", "0,4,0\n");
  // Reload reads the edited side file, so position 0 now maps to texture 4.
  reopened.ReloadTextureCfg();
  EXPECT_EQ(reopened.Mapping().GetMapping(0).texture, 4);
  EXPECT_EQ(reopened.MappingNote(), "its own mapping");
}

// A new car shows the parts of the car it was made over at its markers, as a
// car from the game does; a template without parts gives none.
TEST_F(OwnMappingTest, HasThePartsOfTheCarItWasMadeOver) {
  // Made over the empty template in SetUp, the car has no helmet.
  EXPECT_EQ(document.GetCar()->m_Helmet, nullptr);
  Document game{program, messages};
  ASSERT_EQ(game.NewFromExecutable(), ExeImport::Imported);
  // Remade over the game's car, each part is a separate copy with the same point count.
  document.NewFromMesh(made, "new", *game.GetCar());
  for (const PartFileKind& kind : kPartFileKinds) {
    const Shape* part = kind.PartOf(*document.GetCar());
    ASSERT_NE(part, nullptr) << kind.name;
    ASSERT_NE(part, kind.PartOf(*game.GetCar())) << "a copy of its own";
    EXPECT_EQ(part->m_PointCount, kind.PartOf(*game.GetCar())->m_PointCount) << kind.name;
    EXPECT_NE(part->m_PointCount, 0) << kind.name;
  }
  EXPECT_NE(ItemOf(document, *document.GetCar()->m_Helmet), nullptr) << "the tree lists them";
}

TEST_F(OwnMappingTest, ComesBackFromTheRecoveryFile) {
  // Recovery goes to a folder of its own, so the one file written while making the car is all it
  // holds.
  program.m_RecoveryFolder = dir / "recovery";
  Document crashed{program, messages};
  crashed.NewFromMesh(made, "new", Shape());
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(program.m_RecoveryFolder)) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  // The recovery file must parse back into something Recover accepts.
  auto recovered = ReadRecovery(ReadBytes(kept[0]));
  ASSERT_TRUE(recovered);
  Document back{program, messages};
  back.Recover(std::move(*recovered));
  EXPECT_TRUE(SameTable(back.Mapping(), document.Mapping()));
  EXPECT_EQ(back.MappingNote(), "its own mapping");
}

TEST_F(OwnMappingTest, ExportToExeMakesItTheGamesAndAnImportShowsTheCarThroughIt) {
  const std::string before = ReadText(dir / "texture.cfg");
  // With the game at dir, the export writes the car's mapping text over dir/texture.cfg and keeps
  // the old text as texture.cfg.bak.
  const std::vector<ExportStep> steps = document.ExportToExe();
  ASSERT_TRUE(AllPatched(steps)) << ::testing::PrintToString(messages.texts());
  EXPECT_EQ(ReadText(dir / "texture.cfg"), made.textureCfg);
  EXPECT_EQ(ReadText(dir / "texture.cfg.bak"), before);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(
      messages.shown.back().text.starts_with("Finished Patching ZAV.EXE\n\nThe car's own mapping is now the game's"))
      << messages.shown.back().text;

  // A fresh import from the patched game shows the same table as the car's own mapping.
  Document imported{program, messages};
  ASSERT_EQ(imported.NewFromExecutable(), ExeImport::Imported);
  EXPECT_TRUE(SameTable(imported.Mapping(), document.Mapping()));
  EXPECT_EQ(imported.MappingNote(), "") << "the game folder's mapping is the game's";
}

// A game car has no mapping of its own: a file saved from it keeps none beside it.
TEST_F(OwnMappingTest, AGameCarIsDrawnThroughTheGamesMappingAndSavesNone) {
  // A car imported from the game shows the texture.cfg copied into dir in SetUp, and saving it
  // writes no mapping file beside it.
  Document game{program, messages};
  ASSERT_EQ(game.NewFromExecutable(), ExeImport::Imported);
  EXPECT_EQ(game.MappingNote(), "");
  EXPECT_TRUE(SameMapping(game.Mapping(), dir.path()));
  ASSERT_TRUE(game.SaveTo(dir / "game.cs3"));
  EXPECT_FALSE(std::filesystem::exists(dir / "game.texture.cfg"));
}

}  // namespace
}  // namespace tavrel::test
