// Every change to a document's car is a step of its history: made through the
// document, named, undone and redone exactly, and marking the document modified.
#include <gtest/gtest.h>

#include <random>

#include "base/Settings.h"
#include "demo/DemoGame.h"
#include "document/DemoDocumentTest.h"
#include "document/Document.h"
#include "document/Exchanges.h"
#include "document/ProgramValues.h"
#include "modeller/TransferFile.h"
#include "outline/Outline.h"
#include "shape/CameraFile.h"
#include "shape/ShapeFile.h"
#include "support/AnsweringChooser.h"
#include "support/TestSupport.h"

namespace tavrel::test {
namespace {

// The demo car imported from its game, with files to import made from it.
class HistoryTest : public DemoDocumentTest {
 protected:
  void SetUp() override {
    DemoDocumentTest::SetUp();
    ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
    MakeImportFiles();
  }

  // Dereferences the document's car without a check, so it relies on SetUp having imported one.
  Shape& TheCar() { return *document.GetCar(); }
  std::string ItemText(const ShapeElement& element) {
    const OutlineNode* item = ElementItem(*document.Outline(), element);
    // A missing outline node gives a text no label can equal, so a lost item fails the comparison
    // instead of dereferencing null.
    return item != nullptr ? item->text : "(no item)";
  }

  // A helmet, a camera file and a transfer file, each differing from the car's.
  void MakeImportFiles() {
    // The helmet's point 3 is raised by 40, so importing this file is a real change to the car's
    // helmet.
    auto helmet = LoadShapeFile(Game() / "cars" / "demo.ch3", messages, ShapeKind::Helmet);
    helmet->m_Points[3].m_Y += 40;
    ASSERT_TRUE(WritePartFile(dir / "helmet.ch3", *helmet, kPartFileKinds[0], messages));
    // Flipping bits of byte 4 with 0x11 makes the camera file differ from the car's own cameras,
    // so importing it changes something.
    auto cameras = CameraFileBytes(TheCar());
    cameras[4] ^= 0x11;
    WriteBytes(dir / "cameras.cam", {cameras.begin(), cameras.end()});
    auto moved = LoadShapeFile(Game() / "cars" / "demo.cs3", messages);
    // Point 7 is lowered by 12 and connection 2 is pointed at point 3, so the transfer file
    // differs from the car in both points and connections.
    moved->m_Points[7].m_Z -= 12;
    moved->m_Connections[2].m_To = 3;
    ASSERT_TRUE(ExportCtf(dir / "moved.ctf", *moved, messages));
  }

  // Supplies the values each editor confirms with (point, camera, dataValue, confirm) and records
  // what the editors were shown (pointsShown, whats).
  ScriptedEditorHost editors;
};

TEST_F(HistoryTest, EachEditorConfirmedIsOneNamedStepThatRelabelsItsItem) {
  Shape& car = TheCar();
  Point& point = car.m_Points[1];
  const std::array shown{point.m_X, point.m_Y, point.m_Z};
  editors.point = {1, 2, 3};
  // The editor is opened with the point's current coordinates and confirmed with 1, 2, 3.
  document.EditElement(point, editors);
  const PointValues& opened = editors.pointsShown.at(0);
  EXPECT_EQ((std::array{opened.x, opened.y, opened.z}), shown);
  EXPECT_EQ((std::array{point.m_X, point.m_Y, point.m_Z}), (std::array{1, 2, 3}));
  EXPECT_EQ(ItemText(point), *ItemLabel(point));
  EXPECT_EQ(document.UndoName(), "Point Edit");

  Connection& connection = car.m_Connections[0];
  const std::array ends{connection.m_From, connection.m_To, connection.m_U1};
  editors.point = {4, 2, 9};
  // The connection editor reuses the point editor: its X, Y and Z carry From, To and U1, as the
  // shown values checked next prove.
  document.EditElement(connection, editors);
  const PointValues& connectionShown = editors.pointsShown.at(1);
  EXPECT_EQ((std::array{connectionShown.x, connectionShown.y, connectionShown.z}), ends);
  // The label numbers connections from one, so m_Connections[0] is shown as v[1].
  EXPECT_EQ(ItemText(connection), "v[1] 4-> 2  (U1=9 U2=" + std::to_string(connection.m_U2) + ")");
  EXPECT_EQ(document.UndoName(), "Connection Edit");

  Camera& camera = car.m_Cameras[0];
  editors.camera = camera.Fields();
  // 70000 does not fit a 16-bit field: 70000 − 65536 = 4464 is what the record keeps.
  editors.camera.x = 70000;
  document.EditElement(camera, editors);
  EXPECT_EQ(camera.m_Record.X, 4464);  // the low 16 bits
  EXPECT_EQ(ItemText(camera), *ItemLabel(camera));
  EXPECT_EQ(document.UndoName(), "Camera Edit");

  DataValue& value = car.m_DataValues[0];
  // The label is read before the edit, because the data value's item is expected to read the same
  // afterwards.
  const std::string line = ItemText(value);
  editors.dataValue = 65535;
  document.EditElement(value, editors);
  EXPECT_EQ(value.m_Value, 65535);
  EXPECT_EQ(ItemText(value), line) << "a data value's item shows a line of eight";
  EXPECT_EQ(document.UndoName(), "Data Value Edit");

  // Cancelled, or confirmed unchanged: no step.
  editors.confirm = false;
  document.EditElement(point, editors);
  editors.confirm = true;
  editors.dataValue = 65535;
  document.EditElement(value, editors);
  // Neither the cancelled point edit nor the data value confirmed at its current 65535 made a
  // step, so one Undo removes the data value edit and leaves the camera edit on top.
  document.Undo();
  EXPECT_EQ(document.UndoName(), "Camera Edit");
}

// Each editor says what it edits, as the tree lists it.
TEST_F(HistoryTest, EditorsNameTheirElementAsTheTreeListsIt) {
  Shape& car = TheCar();
  // Each editor is cancelled, so only the descriptions they were handed are checked and the
  // history is untouched. Points and data values keep their index, while connections and cameras
  // are numbered from one.
  editors.confirm = false;
  document.EditElement(car.m_Helmet->m_Points[12], editors);
  document.EditElement(car.m_Connections[2], editors);
  document.EditElement(car.m_Cameras[1], editors);
  document.EditElement(car.m_DataValues[8], editors);
  EXPECT_EQ(editors.whats,
            (std::vector<std::string>{"p[12] of the helmet", "v[3] of the car: X and Y are its end points, Z its U1",
                                      "c[2] of the car", "u[8] of the car"}));
}

TEST_F(HistoryTest, APartImportIsNamedForItsPart) {
  // The file dialog is answered with the helmet written in MakeImportFiles.
  chooser.answers = {dir / "helmet.ch3"};
  files.ImportPart(kPartFileKinds[0]);
  EXPECT_EQ(document.UndoName(), "Helmet Import");
}

// A connection end beyond the shape's points is asked about, No first; No makes no step.
TEST_F(HistoryTest, AConnectionEndOutsideTheShapeIsAskedAbout) {
  Connection& connection = TheCar().m_Connections[0];
  const int to = connection.m_To;
  // Only To leaves the shape; From and U1 are kept, so the question concerns the one bad end.
  editors.point = {connection.m_From, 9999, connection.m_U1};
  document.EditElement(connection, editors);
  const std::string question = "Connection v[1] would name point 9999, but the car has " +
                               std::to_string(TheCar().m_PointCount) + " points. Keep it?";
  EXPECT_EQ(messages.asked, std::vector<std::string>{question});
  EXPECT_EQ(messages.defaults, std::vector<Answer>{Answer::No});
  EXPECT_EQ(connection.m_To, to);
  // With no answer scripted, the question took its default No: the end is unchanged and no step
  // exists.
  EXPECT_FALSE(document.CanUndo());

  messages.answers = {true};
  document.EditElement(connection, editors);
  EXPECT_EQ(connection.m_To, 9999);
  EXPECT_EQ(document.UndoName(), "Connection Edit");
}

TEST_F(HistoryTest, UndoPutsBackValuesAndLabelSelectsTheElementAndRedrawsOnce) {
  Point& point = TheCar().m_Points[5];
  const std::array before{point.m_X, point.m_Y, point.m_Z};
  editors.point = {11, 22, 33};
  document.EditElement(point, editors);
  // Selection moves away so that Undo can be seen to select the point again.
  document.SelectElement(TheCar().m_Commands[0]);  // lets go of the point
  int redraws = 0;
  int edits = 0;
  // Counting starts only now, so just Undo and Redo are measured: one redraw and one ElementEdited
  // each, hence 2 and 2 below.
  auto redraw = document.RedrawWanted().Connect([&] { ++redraws; });
  auto edited = document.ElementEdited().Connect([&](ShapeElement& element) {
    ++edits;
    EXPECT_EQ(&element, &point);
  });
  document.Undo();
  EXPECT_EQ((std::array{point.m_X, point.m_Y, point.m_Z}), before);
  EXPECT_EQ(ItemText(point), *ItemLabel(point));
  EXPECT_EQ(document.SelectedPoint(), &point);
  EXPECT_EQ(document.RedoName(), "Point Edit");
  EXPECT_FALSE(document.CanUndo());
  document.Redo();
  EXPECT_EQ(point.m_X, 11);
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(edits, 2);
}

// A modeller's file of the car's points comes back as one step; a refused file makes none.
TEST_F(HistoryTest, WaveFrontPointsImportIsOneStepAndARefusedFileNone) {
  // A fresh import starts an empty history, so the only step counted is the points import.
  ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
  const auto start = CarBytes(TheCar());
  chooser.answers = {dir / "car.obj"};
  // The picture writer returns a single byte; only the vertex lines of the exported file are read
  // back.
  files.ExportObj([](const Picture&) { return std::vector<std::uint8_t>{1}; });
  std::string text;
  for (const std::uint8_t byte : ReadBytes(dir / "car.obj")) text += static_cast<char>(byte);
  // The first line starting "v " after a newline is point 0's vertex.
  const std::size_t point0 = text.find("\nv ") + 1;
  text.replace(point0, text.find('\n', point0) - point0, "v 12.6 -7 3");  // point 0 moved
  WriteBytes(dir / "edited.obj", std::vector<std::uint8_t>(text.begin(), text.end()));

  chooser.answers = {dir / "edited.obj"};
  files.Exchange(kObjPointsImport);
  const Point& point = TheCar().m_Points[0];
  // Coordinates are rounded to whole units: 12.6 becomes 13.
  EXPECT_EQ((std::array{point.m_X, point.m_Y, point.m_Z}), (std::array{13, -7, 3}));
  EXPECT_EQ(ItemText(point), *ItemLabel(point));
  EXPECT_EQ(document.UndoName(), "WaveFront Points Import");
  document.Undo();
  EXPECT_EQ(CarBytes(TheCar()), start);
  EXPECT_FALSE(document.CanUndo());

  // One vertex against the car's 365 points is refused with a message and leaves neither a step
  // nor a change.
  WriteBytes(dir / "short.obj", {'v', ' ', '1', ' ', '2', ' ', '3', '\n'});
  chooser.answers = {dir / "short.obj"};
  files.Exchange(kObjPointsImport);
  EXPECT_FALSE(document.CanUndo());
  EXPECT_EQ(CarBytes(TheCar()), start);
  ASSERT_EQ(messages.texts().size(), 1u);
  EXPECT_NE(messages.texts()[0].find("has 1 vertices, but the shape has 365 points"), std::string::npos)
      << messages.texts()[0];
}

// A view dragging a point shows it moved without a step, and the drop makes one;
// a drag that ends where it began, or is put back, makes none.
TEST_F(HistoryTest, ADraggedPointIsOneStepWhenDroppedAndNoneWhenPutBack) {
  const auto start = CarBytes(TheCar());
  Point& point = TheCar().m_Points[5];
  const PointValues from{point.m_X, point.m_Y, point.m_Z};
  int redraws = 0;
  const auto counting = document.RedrawWanted().Connect([&] { ++redraws; });

  // Each shown position asks for a redraw, hence 2, but changes no history.
  document.ShowPointAt(point, {from.x + 5, from.y, from.z});
  document.ShowPointAt(point, {from.x + 9, from.y - 3, from.z});
  EXPECT_EQ(redraws, 2);
  EXPECT_FALSE(document.CanUndo());
  // MovePoint gets the position where the drag began; the point's shown position becomes the new
  // value, and the step undoes back to from.
  document.MovePoint(point, from);
  EXPECT_EQ((std::array{point.m_X, point.m_Y, point.m_Z}), (std::array{from.x + 9, from.y - 3, from.z}));
  EXPECT_EQ(ItemText(point), *ItemLabel(point));
  EXPECT_EQ(document.UndoName(), "Move Point");
  EXPECT_TRUE(document.IsModified());
  document.Undo();
  EXPECT_EQ(CarBytes(TheCar()), start);
  EXPECT_EQ(ItemText(point), *ItemLabel(point));

  document.ShowPointAt(point, {from.x + 1, from.y, from.z});
  document.ShowPointAt(point, from);
  // The drag ended where it began, so nothing is recorded and the document, already back at its
  // unmodified state through Undo, stays unmodified.
  document.MovePoint(point, from);
  EXPECT_EQ(document.UndoName(), "");
  EXPECT_FALSE(document.IsModified());

  // A tyre's point is a step of the part.
  Point& tyrePoint = TheCar().m_Wheel->m_Points[2];
  const PointValues tyreFrom{tyrePoint.m_X, tyrePoint.m_Y, tyrePoint.m_Z};
  // A tyre point is moved 40 up in Z; undoing it must restore CarBytes, which include the parts.
  document.ShowPointAt(tyrePoint, {tyreFrom.x, tyreFrom.y, tyreFrom.z + 40});
  document.MovePoint(tyrePoint, tyreFrom);
  EXPECT_EQ(document.UndoName(), "Move Point");
  document.Undo();
  EXPECT_EQ(CarBytes(TheCar()), start);
}

// Whatever the steps, undoing them all gives back the car's bytes before them
// (image, parts, cameras), and redoing them all the bytes after them.
TEST_F(HistoryTest, UndoingEveryStepGivesTheBytesBackExactly) {
  // A fixed seed makes the random edit sequence the same on every run of the test.
  std::mt19937 random(16);
  // below(n) gives a value in 0..n-1 by taking the generator's output modulo n.
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::vector<std::function<void()>> kinds = {
      [&] {
        // Half of the point edits go to the car, the rest to one of the four part kinds.
        Shape* shape = below(2) == 0 ? &TheCar() : kPartFileKinds[std::size_t(below(4))].PartOf(TheCar());
        editors.point = {below(2000) - 1000, below(2000) - 1000, below(2000) - 1000};
        document.EditElement(shape->m_Points[std::size_t(below(shape->m_PointCount))], editors);
      },
      [&] {
        // Ends below 300 stay within the car's 365 points, so no out-of-range question is raised
        // and no message appears.
        editors.point = {below(300), below(300), below(9)};
        document.EditElement(TheCar().m_Connections[std::size_t(below(TheCar().m_ConnectionCount))], editors);
      },
      [&] {
        editors.camera = {below(500), below(500), below(500), below(360), below(90), below(90), 1, 2, 0, 256};
        document.EditElement(TheCar().m_Cameras[std::size_t(below(9))], editors);
      },
      [&] {
        editors.dataValue = below(65536);
        // Values up to 65535 all fit the 16-bit field, so no edit is rounded away.
        document.EditElement(TheCar().m_DataValues[std::size_t(below(TheCar().m_DataValueCount))], editors);
      },
      [&] {
        chooser.answers = {dir / "helmet.ch3"};
        files.ImportPart(kPartFileKinds[0]);
      },
      [&] {
        chooser.answers = {dir / "cameras.cam"};
        files.Exchange(kCameraImport);
      },
      [&] {
        chooser.answers = {dir / "moved.ctf"};
        files.Exchange(kCtfImport);
      },
  };
  // Each run re-imports the car, which clears the history left by the run before.
  for (int run = 0; run < 4; ++run) {
    ASSERT_EQ(document.NewFromExecutable(), ExeImport::Imported);
    EXPECT_FALSE(document.CanUndo()) << "a new car starts a new history";
    const auto start = CarBytes(TheCar());
    int steps = 0;
    for (int i = 0; i < 40; ++i) {
      kinds[std::size_t(below(int(kinds.size())))]();
      // An undo followed by further edits discards what could have been redone, testing that
      // replaced steps leave no trace.
      if (below(5) == 0 && document.CanUndo()) document.Undo();  // and the steps undone are then replaced
    }
    const auto end = CarBytes(TheCar());
    // Steps are counted while undoing so that exactly as many redos are made afterwards.
    while (document.CanUndo()) {
      document.Undo();
      ++steps;
    }
    EXPECT_EQ(CarBytes(TheCar()), start) << "run " << run;
    EXPECT_FALSE(document.IsModified());
    for (int i = 0; i < steps; ++i) document.Redo();
    EXPECT_EQ(CarBytes(TheCar()), end) << "run " << run;
    EXPECT_FALSE(document.CanRedo());
  }
  // No question or error message appeared in any run, so every step went through without the
  // player.
  EXPECT_TRUE(messages.texts().empty()) << testing::PrintToString(messages.texts());
}

TEST_F(HistoryTest, ModifiedFollowsTheSavePointThroughUndoAndRedo) {
  int changes = 0;
  // StateChanged fires once for each edit, save, undo and redo below: 1 edit, 2 save, 3 undo, 4
  // redo, 5 undo, 6 edit, 7 undo, giving the 7 checked at the end.
  auto state = document.StateChanged().Connect([&] { ++changes; });
  EXPECT_FALSE(document.IsModified());
  editors.point = {1, 1, 1};
  document.EditElement(TheCar().m_Points[0], editors);
  EXPECT_TRUE(document.IsModified());
  chooser.answers = {dir / "saved.cs3"};
  ASSERT_TRUE(files.Save());
  EXPECT_FALSE(document.IsModified());
  document.Undo();
  EXPECT_TRUE(document.IsModified()) << "undone away from the saved state";
  document.Redo();
  EXPECT_FALSE(document.IsModified()) << "redone back to it";
  document.Undo();
  editors.point = {2, 2, 2};
  // A new edit after an undo drops the redo that led back to the saved state.
  document.EditElement(TheCar().m_Points[0], editors);
  document.Undo();
  // Undo now lands on the imported car, which differs from what was saved, so the document stays
  // modified.
  EXPECT_TRUE(document.IsModified()) << "the saved state was replaced: no undo reaches it";
  EXPECT_EQ(changes, 7);
}

// A car file holds no parts: saving it leaves changed parts unsaved, and says so.
TEST_F(HistoryTest, SavingTheCarFileLeavesChangedPartsModified) {
  editors.point = {5, 5, 5};
  document.EditElement(TheCar().m_Helmet->m_Points[0], editors);
  chooser.answers = {dir / "saved.cs3"};
  ASSERT_TRUE(files.Save());
  EXPECT_TRUE(document.IsModified());
  ASSERT_EQ(messages.texts().size(), 1u);
  // rfind with position 0 checks only that the message begins with this text.
  EXPECT_EQ(messages.texts()[0].rfind("The car is saved in saved.cs3, but the changes to its parts are not", 0), 0u);
  document.Undo();
  // The car file saved equals the imported car, so undoing the helmet edit returns to a state with
  // nothing unsaved.
  EXPECT_FALSE(document.IsModified()) << "back as it was imported";
  editors.point = {6, 6, 6};
  document.EditElement(TheCar().m_Points[0], editors);
  // Saving again after a car-only edit writes everything that changed, so the document is no
  // longer modified.
  ASSERT_TRUE(files.Save());
  EXPECT_FALSE(document.IsModified()) << "only the car changed since";
}

}  // namespace
}  // namespace tavrel::test
