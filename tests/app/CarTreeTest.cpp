// The car tree panel in the program: items come and go with the documents, a
// click or an arrow key selects the element of its item, a double-click opens
// the element's editor, and a part import relists only that part.

#include <QDockWidget>
#include <QMdiArea>
#include <QPersistentModelIndex>
#include <QTest>
#include <QTreeView>

#include "AppFixture.h"
#include "ModalDialog.h"
#include "app/CarTree.h"
#include "app/CarTreeModel.h"
#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "document/Document.h"
#include "document/FileCommands.h"
#include "outline/Outline.h"
#include "shape/PartFile.h"

namespace tavrel::test {
namespace {

using namespace command;

// Drives the whole program window; ImportDemo starts the program only when none runs yet, so each
// further call adds one more document to the same window.
class CarTreeTest : public AppFixture {
 protected:
  // The program on the demo game with its car imported; redraw requests counted.
  Document& ImportDemo() {
    if (!app) StartOnDemo();
    Trigger(kImportFromExe);
    Document& document = *app->ActiveDocument();
    // Each imported document gets its own connection, so with two documents redrawCount sums the
    // redraws either one asks for.
    redraws.push_back(document.RedrawWanted().Connect([this] { ++redrawCount; }));
    return document;
  }

  QTreeView& View() {
    // The view is found by its object name, so every test here depends on the window naming its
    // tree "carTree".
    auto* view = app->Window().findChild<QTreeView*>("carTree");
    EXPECT_NE(view, nullptr);
    return *view;
  }
  CarTreeModel& Model() { return app->Window().Tree().Model(); }
  Document& Active() { return *app->ActiveDocument(); }
  // Records a failure and gives an invalid index when the outline has no item, so a missing item
  // fails the test instead of reaching the model with a null node.
  QModelIndex IndexOf(const OutlineNode* node) {
    EXPECT_NE(node, nullptr);
    return node ? Model().IndexOf(*node) : QModelIndex();
  }

  // Where the item starts, scrolled into view: long labels run past the view's edge.
  QPoint Place(const QModelIndex& index) {
    // Scrolling first puts the row inside the viewport, so visualRect gives viewport coordinates a
    // click can use; aiming 8 pixels past the left edge keeps the point on the item whatever the
    // label's length.
    View().scrollTo(index);
    const QRect rect = View().visualRect(index);
    return {rect.left() + 8, rect.center().y()};
  }
  void Click(const QModelIndex& index) {
    const QPoint place = Place(index);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, place);
    // Settle lets the click's selection and redraw handling finish before the test checks the
    // document.
    Settle();
  }
  // The view takes a double-click only on the item the button went down on.
  void DoubleClick(const QModelIndex& index) {
    const QPoint place = Place(index);
    // The single click makes the press that starts the double-click land on the same item, which
    // the view needs before it takes the double-click.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, place);
    QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, place);
    Settle();
  }

  // Tests set this back to zero after their own setup, so only what follows is counted.
  int redrawCount = 0;
  std::vector<Signal<>::Connection> redraws;
};

TEST_F(CarTreeTest, TwoDocumentsGiveTenCarItemsAndClosingOneTakesItsFive) {
  // Started first so the dock is checked on an empty program; the two ImportDemo calls then skip
  // starting it again.
  StartOnDemo();
  auto* dock = app->Window().findChild<QDockWidget*>("carTreeDock");
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->windowTitle(), "Cars");
  EXPECT_EQ(app->Window().dockWidgetArea(dock), Qt::LeftDockWidgetArea);
  EXPECT_EQ(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

  Document& first = ImportDemo();
  Document& second = ImportDemo();
  const QModelIndex allCars = Model().AllCarsIndex();
  // Five top items for each document gives ten under "All Cars".
  ASSERT_EQ(Model().rowCount(allCars), 10);
  EXPECT_TRUE(View().isExpanded(allCars));
  // Each document's items carry its name.
  EXPECT_EQ(Model().index(0, 0, allCars).data().toString(), "Car:Import From Exe (car1)");
  // Row 5 is the second document's "Car:" item, labelled with its car's name and the untitled name
  // "car2".
  EXPECT_EQ(Model().index(5, 0, allCars).data().toString(),
            "Car:" + QString::fromStdString(second.GetCar()->GetName()) + " (car2)");
  EXPECT_EQ(Model().index(6, 0, allCars).data().toString(), "Car:Helmet (car2)");
  // Saving under a file name changes the suffix from "car2" to "fast.cs3" on the item that already
  // exists.
  chooser.answers = {dir / "fast.cs3"};
  ASSERT_TRUE(FileCommands(second, chooser).SaveAs().has_value());
  EXPECT_EQ(Model().index(6, 0, allCars).data().toString(), "Car:Helmet (fast.cs3)");

  // Activating the first subwindow makes kClose close the first document; the assert confirms that
  // before counting rows.
  app->Window().MdiArea().setActiveSubWindow(app->Window().MdiArea().subWindowList().front());
  ASSERT_EQ(app->ActiveDocument(), &first);
  Trigger(kClose);
  ASSERT_EQ(app->DocumentCount(), 1u);
  ASSERT_EQ(Model().rowCount(allCars), 5);
  // The five rows left map, in order, to the second document's top outline nodes.
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(Model().NodeOf(Model().index(row, 0, allCars)), second.Outline()->MadeChildren()[std::size_t(row)].get());
}

// Without a width in the settings the tree shows the demo's point labels whole.
TEST_F(CarTreeTest, TheDefaultWidthShowsWholePointLabels) {
  Shape& car = *ImportDemo().GetCar();
  // Pending events run before anything is measured, so the view's layout is settled.
  QCoreApplication::processEvents();
  for (const Point& point : car.m_Points) {
    const QModelIndex index = IndexOf(ItemOf(Active(), point));
    View().scrollTo(index);
    const int textWidth = View().fontMetrics().horizontalAdvance(index.data().toString());
    const QRect shown = View().visualRect(index);
    // The item's left edge plus the icon's width plus the label's text width must fit within the
    // viewport's width.
    EXPECT_LE(shown.left() + View().iconSize().width() + textWidth, View().viewport()->width())
        << index.data().toString().toStdString();
  }
}

TEST_F(CarTreeTest, SelectingACarPointThenAHelmetPoint) {
  Shape& car = *ImportDemo().GetCar();
  Shape& helmet = *car.m_Helmet;
  Document& document = *app->ActiveDocument();
  // A camera and a command are selected beforehand, so the click shows what it keeps and what it
  // replaces; the counter is then reset so only the clicks count.
  document.SelectElement(car.m_Cameras[2]);
  document.SelectElement(car.m_Commands[0]);
  redrawCount = 0;

  Click(IndexOf(ItemOf(document, car.m_Points[3])));
  // The car's selection holds only point 3 after the click.
  EXPECT_EQ(document.GetSelection().Of(ShapeKind::Car), (ShapeSelection{3, {}, {}}));
  EXPECT_EQ(document.GetSelection().Camera(), 2) << "a camera's selection stays";
  EXPECT_EQ(redrawCount, 1);

  // The car's selected point too, as a view's pick makes it: a double click in a view edits it.
  Click(IndexOf(ItemOf(document, helmet.m_Points[1])));
  EXPECT_EQ(document.GetSelection().Of(ShapeKind::Helmet).point, 1);
  EXPECT_EQ(document.SelectedPoint(), &helmet.m_Points[1]);
  EXPECT_EQ(redrawCount, 2) << "the helmet is drawn in its car's views";

  // Group and "Car:" items are no elements: nothing changes.
  Click(IndexOf(ItemOf(document, car)));
  Click(IndexOf(ItemOf(document, car.m_Points[0])->parent));
  EXPECT_EQ(document.SelectedPoint(), &helmet.m_Points[1]);
  EXPECT_EQ(redrawCount, 2);
}

// What a view picks, or an undo changes, becomes the current row, shown; the
// tree does not select it a second time.
TEST_F(CarTreeTest, TheRowFollowsWhatTheDocumentSelects) {
  Document& document = ImportDemo();
  Shape& helmet = *document.GetCar()->m_Helmet;
  const QModelIndex row = IndexOf(ItemOf(Active(), helmet.m_Points[5]));
  // SelectPickedPoint is the route a view's pick takes; the tree only follows it, so the redraw
  // count stays zero.
  ASSERT_TRUE(document.SelectPickedPoint(helmet.m_Points[5]));
  EXPECT_EQ(View().currentIndex(), row);
  EXPECT_TRUE(View().isExpanded(row.parent()));
  EXPECT_TRUE(View().viewport()->rect().intersects(View().visualRect(row)));
  EXPECT_EQ(redrawCount, 0);

  // Point 0 becomes current, point 5 is edited as one undoable step, and point 0 is clicked again,
  // so only the undo can move the row back to point 5.
  Click(IndexOf(ItemOf(Active(), helmet.m_Points[0])));
  ScriptedEditorHost editors;
  editors.point = {7, 8, 9};
  document.EditElement(helmet.m_Points[5], editors);
  Click(IndexOf(ItemOf(Active(), helmet.m_Points[0])));
  Trigger(kUndo);
  EXPECT_EQ(View().currentIndex(), row) << "the undone point";
}

TEST_F(CarTreeTest, ArrowKeysSelectLikeClicks) {
  Shape& car = *ImportDemo().GetCar();
  Click(IndexOf(ItemOf(Active(), car.m_Points[0])));
  const Document& document = *app->ActiveDocument();
  ASSERT_EQ(document.SelectedPoint(), &car.m_Points[0]);
  for (int point = 1; point <= 2; ++point) {
    QTest::keyClick(&View(), Qt::Key_Down);
    EXPECT_EQ(document.SelectedPoint(), &car.m_Points[std::size_t(point)]);
  }
  QTest::keyClick(&View(), Qt::Key_Up);
  EXPECT_EQ(document.SelectedPoint(), &car.m_Points[1]);
  // Four redraws: one for the first click, two for Down and one for Up, each selecting a point.
  EXPECT_EQ(redrawCount, 4);
}

TEST_F(CarTreeTest, ATextureFilesItemBecomesTheSelectedJamWithoutARedraw) {
  Document& document = ImportDemo();
  Shape& car = *document.GetCar();
  document.SelectElement(car.m_Points[0]);
  redrawCount = 0;
  // Clicking the fifth texture file's item selects its JAM but leaves the selected point and asks
  // for no redraw.
  Click(IndexOf(ItemOf(document, car.m_CarJams[4])));
  ASSERT_NE(car.m_CarJams[4].m_Jam, nullptr);
  EXPECT_EQ(document.SelectedJam(), car.m_CarJams[4].m_Jam);
  EXPECT_EQ(document.SelectedPoint(), &car.m_Points[0]);
  EXPECT_EQ(redrawCount, 0);

  // Its item lines, an item's lines and a colour table's rows are made as the
  // view expands each level, and not before.
  const auto expand = [&](OutlineNode& node) {
    EXPECT_TRUE(node.MadeChildren().empty()) << node.text << ": shown but not expanded";
    View().expand(IndexOf(&node));
    Settle();
    EXPECT_FALSE(node.MadeChildren().empty()) << node.text;
    EXPECT_EQ(Model().rowCount(IndexOf(&node)), static_cast<int>(node.MadeChildren().size())) << node.text;
  };
  // The texture file's item is expanded first, so its item-count child is shown but not yet
  // expanded.
  View().expand(IndexOf(ItemOf(Active(), car.m_CarJams[4])));
  Settle();
  OutlineNode& count = *ItemOf(Active(), car.m_CarJams[4])->MadeChildren().front();
  expand(count);
  OutlineNode& itemLine = *count.MadeChildren().front();
  expand(itemLine);
  OutlineNode& table = *itemLine.MadeChildren().back();
  expand(table);
  // The colour table gets all 256 rows once its own level is expanded.
  EXPECT_EQ(table.MadeChildren().size(), 256u);
}

// "*" on "All Cars" opens every car's items, but not a texture file's lazily
// made rows: those would be hundreds of thousands for each car.
TEST_F(CarTreeTest, StarExpandsAllButTheTextureFilesRows) {
  Shape& car = *ImportDemo().GetCar();
  // The current index has to be "All Cars" for the asterisk key to expand from there.
  View().setCurrentIndex(Model().AllCarsIndex());
  QTest::keyClick(&View(), Qt::Key_Asterisk);
  Settle();
  EXPECT_TRUE(View().isExpanded(IndexOf(ItemOf(Active(), car.m_Points[0])->parent)));
  EXPECT_TRUE(View().isExpanded(IndexOf(ItemOf(Active(), car.m_Helmet->m_Points[0])->parent)));
  const OutlineNode& jam = *ItemOf(Active(), car.m_CarJams[4]);
  EXPECT_TRUE(View().isExpanded(IndexOf(&jam)));
  // The JAM's first child stays collapsed and has made no rows of its own.
  EXPECT_FALSE(View().isExpanded(IndexOf(jam.MadeChildren().front().get())));
  EXPECT_TRUE(jam.MadeChildren().front()->MadeChildren().empty());
}

TEST_F(CarTreeTest, DoubleClickOnAPointEditsItAndRelabelsItsItem) {
  Document& document = ImportDemo();
  Point& point = document.GetCar()->m_Points[2];
  // The point's values are copied before the dialog opens, so the editor's x field can be checked
  // against them.
  const PointValues opened{point.m_X, point.m_Y, point.m_Z};
  const QModelIndex index = IndexOf(ItemOf(Active(), point));
  const bool shown = AnswerDialog([&] { DoubleClick(index); },
                                  [&](QDialog& dialog) {
                                    EXPECT_EQ(Text(dialog, "x").toInt(), opened.x);
                                    SetText(dialog, "x", "-11");
                                    // View Center leaves the dialog open and asks for a redraw;
                                    // the remaining fields are set afterwards.
                                    test::Click(dialog, "viewCenter");
                                    EXPECT_TRUE(dialog.isVisible());
                                    SetText(dialog, "y", "22");
                                    SetText(dialog, "z", "33");
                                    test::Click(dialog, kOk);
                                  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(std::vector<int>({point.m_X, point.m_Y, point.m_Z}), std::vector<int>({-11, 22, 33}));
  // Relabelled in the form it was listed in.
  EXPECT_EQ(index.data().toString().toStdString(), "p[2] -11 22 33 (U1=" + std::to_string(point.m_U1) + ")");
  EXPECT_GE(redrawCount, 2) << "after View Center and after the edit";
}

// A camera relabels its item as it was listed; a data-value line carries
// its first value, whose editor keeps the line's label.
TEST_F(CarTreeTest, DoubleClickOnACameraOrADataValueLineOpensItsEditor) {
  Document& document = ImportDemo();
  Shape& car = *document.GetCar();
  Camera& camera = car.m_Cameras[0];
  const QModelIndex cameraIndex = IndexOf(ItemOf(Active(), camera));
  ASSERT_TRUE(AnswerDialog([&] { DoubleClick(cameraIndex); },
                           [](QDialog& dialog) {
                             SetText(dialog, "x", "70000");
                             SetText(dialog, "direction", "1000");
                             test::Click(dialog, kOk);
                           }));
  // 70000 does not fit in 16 bits and wraps: 70000 − 65536 = 4464, the x value the label then
  // shows.
  EXPECT_EQ(camera.m_Record.X, 70000 - 65536);
  EXPECT_EQ(camera.m_DirectionDeg, -80) << "182000 raw units kept in 16 bits are -14608";
  EXPECT_EQ(cameraIndex.data().toString().toStdString(), *ItemLabel(camera));
  EXPECT_TRUE(cameraIndex.data().toString().startsWith("c[1] (4464,"));
  EXPECT_TRUE(cameraIndex.data().toString().endsWith(
      QString(" (%1 %2)").arg(camera.m_Record.RearWheel).arg(camera.m_Record.FrontWheel)));

  // The data-value line's label starts with "u[8]" and must still read the same after its value
  // changes.
  DataValue& value = car.m_DataValues[8];
  const QModelIndex line = IndexOf(ItemOf(Active(), value));
  const QString label = line.data().toString();
  ASSERT_TRUE(label.startsWith("u[8]"));
  ASSERT_TRUE(AnswerDialog([&] { DoubleClick(line); },
                           [](QDialog& dialog) {
                             SetText(dialog, "value", "4321");
                             test::Click(dialog, kOk);
                           }));
  EXPECT_EQ(value.m_Value, 4321);
  EXPECT_EQ(line.data().toString(), label);
}

TEST_F(CarTreeTest, DoubleClickOnAGroupOrCarItemOpensNothing) {
  Shape& car = *ImportDemo().GetCar();
  // One item is a points' group and the other the car's "Car:" item; neither has an element
  // editor.
  for (const OutlineNode* item : {ItemOf(Active(), car.m_Points[0])->parent, ItemOf(Active(), car)}) {
    const std::string before = item->text;
    const QModelIndex index = IndexOf(item);
    const bool expanded = View().isExpanded(index);
    // AnswerDialog returning false means no dialog opened; the expanded state flips instead,
    // because the view handled the double-click.
    EXPECT_FALSE(AnswerDialog([&] { DoubleClick(index); }, [](QDialog& dialog) { dialog.reject(); })) << before;
    EXPECT_NE(View().isExpanded(index), expanded) << "the double-click reached the view";
    EXPECT_EQ(item->text, before);
  }
  // Double-clicking items without an element asks for no redraw.
  EXPECT_EQ(redrawCount, 0);
}

TEST_F(CarTreeTest, APartImportRelistsOnlyThatPart) {
  Shape& car = *ImportDemo().GetCar();
  // The first part's commands are the helmet's; exporting it first gives the import a file to
  // read.
  const PartCommands& helmet = PartCommandIds().front();
  chooser.answers = {dir / "helmet.ch3"};
  Trigger(helmet.exportId);
  const QModelIndex allCars = Model().AllCarsIndex();
  std::vector<const OutlineNode*> nodes;
  std::vector<QPersistentModelIndex> rows;
  // Persistent indexes of the five top rows, and the nodes behind them, are recorded before the
  // import.
  for (int row = 0; row < 5; ++row) {
    rows.emplace_back(Model().index(row, 0, allCars));
    nodes.push_back(Model().NodeOf(rows.back()));
  }
  const QPersistentModelIndex carPoint = IndexOf(ItemOf(Active(), car.m_Points[0]));
  // The car points' group is expanded so the test can check that the import leaves it expanded.
  View().expand(carPoint.parent());

  chooser.answers = {dir / "helmet.ch3"};
  Trigger(helmet.importId);
  ASSERT_EQ(Model().rowCount(allCars), 5);
  for (int row = 0; row < 5; ++row) {
    // Row 1 is the helmet's row and is checked on its own below.
    if (row == 1) continue;
    // Every other row keeps its index and the same outline node.
    EXPECT_EQ(rows[std::size_t(row)], Model().index(row, 0, allCars)) << row;
    EXPECT_EQ(Model().NodeOf(Model().index(row, 0, allCars)), nodes[std::size_t(row)]) << row;
  }
  EXPECT_FALSE(rows[1].isValid()) << "the helmet's old items are gone";
  EXPECT_EQ(Model().NodeOf(Model().index(1, 0, allCars)), ItemOf(Active(), *car.m_Helmet));
  // The car point's persistent index still resolves to the same point's item.
  EXPECT_EQ(Model().NodeOf(carPoint), ItemOf(Active(), car.m_Points[0]));
  EXPECT_TRUE(View().isExpanded(carPoint.parent())) << "the car's items keep their state";
}

}  // namespace
}  // namespace tavrel::test
