// The value editors, the animation delay and the car texture dialog, each
// answered from a timer as a player would answer it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "AppFixture.h"
#include "ModalDialog.h"
#include "app/CarTree.h"
#include "app/CommandTable.h"
#include "app/MainWindow.h"
#include "app/ValueDialogs.h"
#include "document/Document.h"
#include "shape/Camera.h"
#include "support/TestSupport.h"
#include "view/CarView.h"

namespace tavrel::test {
namespace {

// Each refusal is checked by comparing its whole text with the messages the fixture collects, so
// any change in wording here must match the dialogs exactly.
constexpr const char* kNotAnInteger = "Please enter an integer.";
constexpr const char* kNotPositive = "Please enter a positive integer.";
constexpr const char* kOutOfRange = "Please enter an integer between 0 and 65535.";

// Every label the dialog shows, in no particular order.
QStringList Labels(QDialog& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
  // findChildren gives no fixed order, so the labels are sorted; an expected list must be sorted
  // the same way, case-sensitively, which puts "New Value:" before "u[0] of the car".
  texts.sort();
  return texts;
}

// A refused value must leave the dialog showing, with the focus back on the field that was
// refused, rather than closing or moving on.
void ExpectStillOpenOn(QDialog& dialog, const char* field) {
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), Find<QLineEdit>(dialog, field));
}

class ValueDialogsTest : public AppFixture {
 protected:
  // Runs the point editor while the given answer acts on the open dialog, checks the title first,
  // and returns whether the editor reported OK; viewCenter defaults to doing nothing.
  bool RunPoint(
      PointValues& values, const std::function<void(QDialog&)>& answer,
      const std::function<void()>& viewCenter = [] {}) {
    // Starts false so that only the editor's own return value can make it true.
    bool confirmed = false;
    EXPECT_TRUE(
        AnswerDialog([&] { confirmed = RunPointEditor(nullptr, "p[1] of the car", values, viewCenter, messages); },
                     [&](QDialog& dialog) {
                       EXPECT_EQ(dialog.windowTitle(), "Point Values Editor");
                       answer(dialog);
                     }));
    return confirmed;
  }
};

TEST_F(ValueDialogsTest, PointArrowsStepEachFieldWithinTheirRange) {
  enum Action { ClickUp, ClickDown, KeyUp, KeyDown };
  struct Step {
    const char* arrows;
    const char* field;
    Action action;
    const char* shown;
  };
  // x starts mid-range, while y and z start at the bottom and top of the arrows' range, so an
  // arrow pressed towards the limit must leave them where they are.
  PointValues values{5, -32760, 32760};
  EXPECT_TRUE(RunPoint(values, [](QDialog& dialog) {
    // Traced: x 5 up to 6 and back to 5; y stays at -32760 on the down arrow, then the Up key
    // gives -32759; z stays at 32760 on the up arrow, then falls to 32759 and 32758.
    for (const Step& step : {Step{"xArrows", "x", ClickUp, "6"}, Step{"xArrows", "x", KeyDown, "5"},
                             Step{"yArrows", "y", ClickDown, "-32760"}, Step{"yArrows", "y", KeyUp, "-32759"},
                             Step{"zArrows", "z", ClickUp, "32760"}, Step{"zArrows", "z", ClickDown, "32759"},
                             Step{"zArrows", "z", KeyDown, "32758"}}) {
      // The action prints as its enum number, 0 to 3, which is enough to tell the steps apart.
      SCOPED_TRACE(std::string(step.arrows) + " " + std::to_string(step.action));
      auto* arrows = Find<QWidget>(dialog, step.arrows);
      auto* field = Find<QLineEdit>(dialog, step.field);
      ASSERT_TRUE(arrows && field);
      if (step.action == ClickUp || step.action == ClickDown) {
        auto* arrow = arrows->findChild<QToolButton*>(step.action == ClickUp ? "up" : "down");
        ASSERT_TRUE(arrow);
        arrow->click();
      } else {
        QTest::keyClick(field, step.action == KeyUp ? Qt::Key_Up : Qt::Key_Down);
      }
      EXPECT_EQ(field->text(), step.shown);
    }
    // The range holds for the arrows only.
    SetText(dialog, "x", "40000");
    Click(dialog, kOk);
  }));
  // 40000 lies beyond what the arrows allow yet is stored as typed, while y and z keep the last
  // values the arrows left.
  EXPECT_EQ(values.x, 40000);
  EXPECT_EQ(values.y, -32759);
  EXPECT_EQ(values.z, 32758);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ValueDialogsTest, ViewCenterLeavesTheDialogOpenAndTheValuesAsOpened) {
  PointValues values{1, 2, 3};
  // Counts the calls to the centring callback, which must happen exactly once.
  int centred = 0;
  const bool confirmed = RunPoint(
      values,
      [&](QDialog& dialog) {
        // The 99 is typed before centring, so the callback can show that typed text has not yet
        // reached the values.
        SetText(dialog, "x", "99");
        Click(dialog, "viewCenter");
        EXPECT_EQ(centred, 1);
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog, kCancel);
      },
      [&] {
        ++centred;
        // The caller centres on these: the typed 99 is not taken.
        EXPECT_EQ(values.x, 1);
      });
  // Cancel after centring still returns false, and the value stays as it was when the dialog
  // opened.
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(centred, 1);
  EXPECT_EQ(values.x, 1);
}

// Each element editor refuses a field without a number on that field, keeps
// every value, and Cancel then changes nothing.
TEST_F(ValueDialogsTest, EditorsRefuseAFieldWithoutANumber) {
  PointValues point{1, 2, 3};
  CameraFields camera{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  int dataValue = 7;
  struct Case {
    const char* title;
    std::function<bool()> run;
    const char* first;  // a field given a number before `field` is refused
    const char* field;
    const char* typed;
  };
  // Two editors fail on a field after the first; the data value editor fails on an empty field and
  // on 3000000000, a number too large for an int.
  const std::vector<Case> cases{
      {"Point Values Editor",
       [&] {
         return RunPointEditor(
             nullptr, "p[1] of the car", point, [] {}, messages);
       },
       "x", "y", "12a"},
      {"In Car Camera Editor", [&] { return RunCameraEditor(nullptr, "c[1] of the car", camera, messages); }, "x",
       "frontWheel", "x"},
      {"New Data Value", [&] { return RunDataValueEditor(nullptr, "u[0] of the car", dataValue, messages); }, "value",
       "value", ""},
      {"New Data Value", [&] { return RunDataValueEditor(nullptr, "u[0] of the car", dataValue, messages); }, "value",
       "value", "3000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    messages.shown.clear();
    // Starts true, so a false afterwards shows the editor really returned false.
    bool confirmed = true;
    EXPECT_TRUE(AnswerDialog([&] { confirmed = c.run(); },
                             [&](QDialog& dialog) {
                               EXPECT_EQ(dialog.windowTitle(), c.title);
                               // Room beside the title for the frame's icon and buttons.
                               EXPECT_GE(dialog.width(), dialog.fontMetrics().horizontalAdvance(c.title) + 100);
                               // The 55 typed into an earlier field must not survive the Cancel;
                               // for the data value cases first and field are the same, so the
                               // typed text replaces it.
                               SetText(dialog, c.first, "55");
                               SetText(dialog, c.field, c.typed);
                               Click(dialog, kOk);
                               ExpectStillOpenOn(dialog, c.field);
                               Click(dialog, kCancel);
                             }));
    EXPECT_FALSE(confirmed);
    // Exactly one message per case, and 3000000000 counts as not an integer rather than out of
    // range.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{kNotAnInteger});
  }
  // None of the 55s typed before the refusal reached the values.
  EXPECT_EQ(point.x, 1);
  EXPECT_EQ(camera.x, 1);
  EXPECT_EQ(dataValue, 7);
}

// The tree's editors refuse a value through the program's message sink.
TEST_F(ValueDialogsTest, TheTreesEditorsRefuseThroughTheProgramsMessages) {
  MemorySettings stored;
  QMainWindow window;
  // The tree gets its own window and in-memory settings, with the fixture's messages as its sink,
  // so a refusal can only arrive there through the tree.
  CarTree tree(stored, messages, window);
  int value = 7;
  bool confirmed = true;
  EXPECT_TRUE(AnswerDialog([&] { confirmed = tree.EditDataValue("u[0] of the car", value); },
                           [](QDialog& dialog) {
                             SetText(dialog, "value", "abc");
                             Click(dialog, kOk);
                             ExpectStillOpenOn(dialog, "value");
                             Click(dialog, kCancel);
                           }));
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(value, 7);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kNotAnInteger);
}

TEST_F(ValueDialogsTest, DataValueEditorTakesTheTypedNumber) {
  int value = 7;
  bool confirmed = false;
  EXPECT_TRUE(AnswerDialog([&] { confirmed = RunDataValueEditor(nullptr, "u[0] of the car", value, messages); },
                           [](QDialog& dialog) {
                             // Only two labels: the prompt and the element's name passed in by the
                             // caller.
                             EXPECT_EQ(Labels(dialog), QStringList({"New Value:", "u[0] of the car"}));
                             EXPECT_EQ(Text(dialog, "value"), "7");
                             // -70000 is accepted and stored whole: this editor takes any int,
                             // unlike the camera's 16-bit fields.
                             SetText(dialog, "value", "-70000");
                             Click(dialog, kOk);
                           }));
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(value, -70000);
}

TEST_F(ValueDialogsTest, CameraEditorStoresLowSixteenBitsAndWholeDegrees) {
  Camera camera;
  // Designated initializers follow the record's field order, hence Z before Y.
  camera.SetRecord({.X = 10,
                    .Z = 30,
                    .Y = 20,
                    .Direction = 1000,
                    .Pitch = -364,
                    .Roll = 0,
                    .Detail1 = 1,
                    .Detail2 = 2,
                    .RearWheel = 256,
                    .FrontWheel = 1});
  // Fields() turns the record into editable values; the editor changes only these, and SetFields
  // writes them back afterwards.
  CameraFields fields = camera.Fields();
  EXPECT_TRUE(AnswerDialog([&] { ASSERT_TRUE(RunCameraEditor(nullptr, "c[1] of the car", fields, messages)); },
                           [](QDialog& dialog) {
                             EXPECT_EQ(dialog.windowTitle(), "In Car Camera Editor");
                             QStringList labels{"X:",
                                                "Y:",
                                                "Z:",
                                                "Direction:",
                                                "Pitch:",
                                                "Roll:",
                                                "Detail1:",
                                                "Detail2",
                                                "Rear Wheel (Sprite/Polygon)",
                                                "Front Wheel (Sprite/Polygon)",
                                                "(0=both poly 1=left 256=right)",
                                                "c[1] of the car"};
                             labels.sort();
                             EXPECT_EQ(Labels(dialog), labels);
                             struct Shown {
                               const char* field;
                               const char* text;
                             };
                             // Angles are shown in whole degrees: Direction 1000 shows as 5 (1000
                             // / 182 = 5.49, cut down), and Pitch -364 as -2.
                             for (const Shown& shown :
                                  {Shown{"x", "10"}, Shown{"y", "20"}, Shown{"z", "30"}, Shown{"direction", "5"},
                                   Shown{"pitch", "-2"}, Shown{"roll", "0"}, Shown{"detail1", "1"},
                                   Shown{"detail2", "2"}, Shown{"rearWheel", "256"}, Shown{"frontWheel", "1"}})
                               EXPECT_EQ(Text(dialog, shown.field), shown.text) << shown.field;
                             // 70000 does not fit 16 bits, and 360 degrees times 182 gives 65520,
                             // which also wraps.
                             SetText(dialog, "x", "70000");
                             SetText(dialog, "roll", "360");
                             Click(dialog, kOk);
                           }));
  // Nothing reaches the camera until the fields are set back on it.
  camera.SetFields(fields);
  const CameraRecord& stored = camera.m_Record;
  EXPECT_EQ(stored.X, 4464);  // 70000 - 65536
  EXPECT_EQ(stored.Y, 20);
  EXPECT_EQ(stored.Z, 30);
  EXPECT_EQ(stored.Direction, 1000);  // shown as 5 degrees and left so: the raw value stays
  EXPECT_EQ(stored.Pitch, -364);      // a multiple of 182 stays
  EXPECT_EQ(stored.Roll, -16);        // 360 x 182 = 65520
  EXPECT_EQ(stored.RearWheel, 256);
  // The degree fields read 5 for the direction and 0 for the roll typed as 360.
  EXPECT_EQ(camera.m_DirectionDeg, 5);
  EXPECT_EQ(camera.m_RollDeg, 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ValueDialogsTest, AnimationDelayTakesAnIntegerFromZeroTo65535) {
  StartOnDemo();
  ProgramValues& program = app->Program();
  // Kept so the test can show that neither the refusals nor the Cancel changes the delay.
  const unsigned before = program.m_AnimationDelay;
  EXPECT_TRUE(AnswerDialog([&] { Trigger(command::kSetAnimationDelay); },
                           [&](QDialog& dialog) {
                             EXPECT_EQ(dialog.windowTitle(), "Animation Delay Speed");
                             EXPECT_EQ(Labels(dialog), QStringList{"Animation Frame Delay"});
                             EXPECT_EQ(Text(dialog, "value"), QString::number(before));
                             // Each refusal adds one message: 65536 and 99999999999 are out of
                             // range, while -1 and abc are not positive integers.
                             for (const char* refused : {"65536", "-1", "abc", "99999999999"}) {
                               SetText(dialog, "value", refused);
                               Click(dialog, kOk);
                               ExpectStillOpenOn(dialog, "value");
                             }
                             Click(dialog, kCancel);
                           }));
  EXPECT_EQ(program.m_AnimationDelay, before);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{kOutOfRange, kNotPositive, kNotPositive, kOutOfRange}));

  // 65535 is the top of the range, and " 0 " shows that surrounding spaces are accepted; the check
  // trims them the same way.
  for (const char* accepted : {"65535", " 0 "}) {
    EXPECT_TRUE(AnswerDialog([&] { Trigger(command::kSetAnimationDelay); },
                             [&](QDialog& dialog) {
                               SetText(dialog, "value", accepted);
                               Click(dialog, kOk);
                             }));
    EXPECT_EQ(program.m_AnimationDelay, QString(accepted).trimmed().toUInt());
  }
  // Still only the four messages from the refusals, so accepted values add none.
  EXPECT_EQ(messages.shown.size(), 4u);
}

// The combo's entries in the order it shows them, so the test can check that the list is sorted.
QStringList Entries(const QComboBox& combo) {
  QStringList entries;
  for (int i = 0; i < combo.count(); ++i) entries << combo.itemText(i);
  return entries;
}

TEST_F(ValueDialogsTest, CarJamDialogOffersTheLiveriesSortedAndTakesATypedName) {
  const QStringList sorted{"Arrows98.jam", "Benett98.jam", "Ferrar98.jam", "Jordan98.jam",
                           "Mclare98.jam", "Minard98.jam", "Prost98.jam",  "Sauber98.jam",
                           "Stewar98.jam", "Tyrrel98.jam", "Willia98.jam"};
  struct Case {
    const char* typed;  // over the edit field, then Enter; none: OK as it opened
    std::optional<std::string> chosen;
  };
  // One case accepts the opened choice; the other types a name that is in no list, with a
  // capitalisation the list never uses.
  for (const Case& c : {Case{nullptr, "Jordan98.jam"}, Case{"my livery.JAM", "my livery.JAM"}}) {
    std::optional<std::string> chosen;
    EXPECT_TRUE(AnswerDialog([&] { chosen = ChooseCarJam(nullptr, "Jordan98.jam"); },
                             [&](QDialog& dialog) {
                               EXPECT_EQ(dialog.windowTitle(), "Set Car Texture Jam");
                               EXPECT_EQ(Labels(dialog), QStringList{"Car Jam:"});
                               auto* combo = Find<QComboBox>(dialog, "livery");
                               ASSERT_TRUE(combo && combo->isEditable());
                               EXPECT_EQ(Entries(*combo), sorted);
                               EXPECT_EQ(combo->currentText(), "Jordan98.jam");
                               // The opened name is selected as a list entry, at its sorted place,
                               // not just shown as text.
                               EXPECT_EQ(combo->currentIndex(), sorted.indexOf("Jordan98.jam"));
                               // With nothing to type, OK is clicked on the livery the dialog
                               // opened with.
                               if (!c.typed) return Click(dialog, kOk);
                               combo->lineEdit()->setText(c.typed);
                               // Return in the edit field is what confirms the dialog, so the
                               // typed text comes back as the choice.
                               QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
                               EXPECT_EQ(Entries(*combo), sorted) << "a typed name joins no list";
                             }));
    EXPECT_EQ(chosen, c.chosen);
  }
  // Starts as a value, so nullopt afterwards can only come from the Cancel.
  std::optional<std::string> cancelled = "";
  EXPECT_TRUE(AnswerDialog([&] { cancelled = ChooseCarJam(nullptr, "Arrows98.jam"); },
                           [](QDialog& dialog) { Click(dialog, kCancel); }));
  EXPECT_EQ(cancelled, std::nullopt);
}

TEST_F(ValueDialogsTest, SetCarTextureJamGivesTheDocumentItsLivery) {
  StartOnDemo();
  Trigger(command::kImportFromExe);
  CarView* view = app->ActiveView();
  ASSERT_TRUE(view);
  struct Case {
    const char* button;
    const char* kept;
  };
  // Cancel comes first so the second dialog still opens on the demo's livery, Mclare98.jam; both
  // runs then pick Willia98.jam.
  for (const Case& c : {Case{kCancel, "Mclare98.jam"}, Case{kOk, "Willia98.jam"}}) {
    EXPECT_TRUE(AnswerDialog([&] { Trigger(command::kSetCarTextureJam); },
                             [&](QDialog& dialog) {
                               // The dialog is owned by the main window, not left without a
                               // parent.
                               EXPECT_EQ(dialog.parentWidget(), &app->Window());
                               EXPECT_EQ(Find<QComboBox>(dialog, "livery")->currentText(), "Mclare98.jam")
                                   << "opens on the livery the view shows";
                               Find<QComboBox>(dialog, "livery")->setCurrentText("Willia98.jam");
                               Click(dialog, c.button);
                             }));
    EXPECT_EQ(view->GetDocument().Livery(), c.kept);
  }
  // The livery is the document's: another window of it shows the same, and
  // leaves the pictures of the first as they are.
  const std::vector<std::uint8_t> shown = view->GetDocument().TextureBitmaps().Slot(1).rgb;
  // A second window on the same document.
  Trigger(command::kNewWindow);
  ASSERT_NE(app->ActiveView(), view);
  EXPECT_EQ(app->ActiveView()->GetDocument().Livery(), "Willia98.jam");
  // Slot 1's pixels are compared byte for byte with the copy taken before the second window
  // opened.
  EXPECT_EQ(view->GetDocument().TextureBitmaps().Slot(1).rgb, shown);
}

}  // namespace
}  // namespace tavrel::test
