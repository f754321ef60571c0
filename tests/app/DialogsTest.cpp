// The patch level, game location and RCR dialogs, driven as a player would: each
// test answers the modal dialog from a timer, finding its controls by name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <functional>

#include "ModalDialog.h"
#include "app/PatchLevelDialog.h"
#include "app/QtDialogs.h"
#include "app/QtSettings.h"
#include "app/RcrDistancesDialog.h"
#include "app/TriggerDistanceDialog.h"
#include "base/Backup.h"
#include "base/Bytes.h"
#include "base/Settings.h"
#include "demo/ExeBuilder.h"
#include "document/ProgramValues.h"
#include "exe/ExeFile.h"
#include "shape/CameraFile.h"
#include "shape/ShapeFile.h"
#include "support/AnsweredPatchLevel.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

using test::AnswerDialog;
using test::Click;
using test::Find;
using test::kCancel;
using test::kOk;
using test::Message;
using test::SetText;
using test::Text;

// The object name of the RCR dialog's button that writes the values; Click finds it by this name.
constexpr const char* kPatch = "patch";
// The RCR fields in the order of their 32-bit values in the block: field i lies at
// RcrBlockOffset(level) + 4 * i, so field 3 is at offset + 12, as
// PatchWritesEachTypedIntegerIntoItsPlace checks.
constexpr std::array kRcrFields{"cockpitView", "onBoardView", "chaseView", "cameraView"};
// The exact text expected in messages when a field holds no integer; the RCR and trigger tests
// both compare against it.
constexpr const char* kNotAnInteger = "Please enter an integer.";

// Types `typed` into `field` and presses `button`: the dialog must stay open with
// the focus on the field. Then cancels.
void ExpectRefused(QDialog& dialog, const char* field, const QString& typed, const char* button) {
  SetText(dialog, field, typed);
  Click(dialog, button);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), Find<QLineEdit>(dialog, field));
  // After the refusal the dialog is still open, so it is cancelled here to end the modal run.
  Click(dialog, kCancel);
}

// Each test gets a scratch folder as the game location, settings held in memory, and a
// ProgramValues built on them; exe is the executable path that ProgramValues derives from that
// location.
class DialogsTest : public ::testing::Test {
 protected:
  DialogsTest() {
    // The location is overridden before the path is read, so exe lies under dir.
    program.OverrideGameLocation(dir.path().string());
    exe = program.ExecutablePath();
  }

  void Build(const ExeRecipe& recipe) {
    // Tests that loop call Build once per case, so a backup left by an earlier case is removed and
    // each case starts without one.
    std::filesystem::remove(BackupPath(exe));
    ASSERT_TRUE(BuildExe(exe, recipe));
    // The bytes as built; tests compare the file against these to show that nothing was written,
    // or that only one value changed.
    original = test::ReadBytes(exe);
  }
  // The executable as built, with `value` at `offset`.
  std::vector<std::uint8_t> OriginalWith(std::int64_t offset, std::int32_t value) const {
    // Example: OriginalWith(RcrBlockOffset(1) + 4, -1) copies the built bytes and writes -1 over
    // the four bytes at that offset; the cast turns a negative value into its unsigned bit
    // pattern, so -1 becomes 0xFFFFFFFF.
    std::vector<std::uint8_t> bytes = original;
    writeU32(bytes, offset, static_cast<std::uint32_t>(value));
    return bytes;
  }
  // The message a test expects when the executable is absent or cannot be written, shown with the
  // Stop icon.
  Message Missing() const { return {MissingExecutableMessage(exe), Icon::Stop}; }

  // A program that is running cannot be opened for writing, not even by root:
  // a stand-in for an executable that cannot be patched.
  void RunExecutableInPlaceOfTheGame() {
    // copy_file with default options fails if exe already exists, so this must run before any
    // Build in the same test.
    std::filesystem::copy_file("/bin/sleep", exe);
    // sleep with argument 60 keeps the copied file running well past the test's dialogs; the
    // destructor kills it.
    running.start(QString::fromStdString(exe.string()), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    // These bytes are the baseline that a refused patch must leave unchanged.
    original = test::ReadBytes(exe);
  }

  // Runs the RCR dialog modally with answer driving it, checks the title, and returns how the
  // dialog closed; if no dialog appears, the callback never runs and result stays Rejected.
  QDialog::DialogCode RunRcr(const std::function<void(QDialog&)>& answer) {
    QDialog::DialogCode result = QDialog::Rejected;
    EXPECT_TRUE(AnswerDialog([&] { RunRcrDistances(nullptr, program, messages); },
                             [&](QDialog& dialog) {
                               EXPECT_EQ(dialog.windowTitle(), "RCR Distances");
                               // The handler is connected before answer runs, so the code of
                               // whichever button closes the dialog is recorded.
                               connect(dialog, result);
                               answer(dialog);
                             }));
    return result;
  }
  bool RunTrigger(const std::function<void(QDialog&)>& answer) {
    // Unlike RunRcr, this returns AnswerDialog's bool, so a test can tell that no trigger dialog
    // was shown at all.
    return AnswerDialog([&] { RunTriggerDistance(nullptr, program, messages); }, answer);
  }
  static void connect(QDialog& dialog, QDialog::DialogCode& result) {
    // result is captured by reference; in RunRcr it is a local that lives until the modal call
    // returns.
    QObject::connect(&dialog, &QDialog::finished, [&result](int code) { result = QDialog::DialogCode(code); });
  }

  // Reads the fields in kRcrFields order, so the vector lines up with the block's values.
  std::vector<QString> ShownDistances(QDialog& dialog) {
    std::vector<QString> shown;
    for (const char* field : kRcrFields) shown.push_back(Text(dialog, field));
    return shown;
  }

  ScratchFolder dir;
  MemorySettings settings;
  // program works through settings, and members are built in declaration order, so settings must
  // stay declared above it.
  ProgramValues program{settings};
  std::filesystem::path exe;
  test::RecordingMessages messages;
  std::vector<std::uint8_t> original;
  QProcess running;

  ~DialogsTest() override {
    // The destructor body runs before the members are destroyed, so the process is killed and
    // waited for before dir removes its folder.
    running.kill();
    running.waitForFinished();
  }
};

// What could not be done never wears the information icon.
TEST_F(DialogsTest, AMessageBoxShowsItsIcon) {
  // Unlike the recording messages of the fixture, this shows actual message boxes that the
  // callback answers.
  QtMessages boxes;
  Messages& sink = boxes;  // the default icon is the interface's
  struct Case {
    Icon icon;
    QMessageBox::Icon shown;
  };
  // Each Icon must map to its box icon: Warning to Warning, Stop to Critical, Information to
  // Information.
  for (const Case& c : {Case{Icon::Warning, QMessageBox::Warning}, Case{Icon::Stop, QMessageBox::Critical},
                        Case{Icon::Information, QMessageBox::Information}}) {
    EXPECT_TRUE(AnswerDialog([&] { sink.show("Refused", c.icon); },
                             [&](QDialog& dialog) {
                               auto* box = qobject_cast<QMessageBox*>(&dialog);
                               ASSERT_NE(box, nullptr);
                               EXPECT_EQ(box->icon(), c.shown);
                               // Accepting closes the box so that show returns and the next case
                               // can run.
                               box->accept();
                             }));
  }
  // Called without an icon, show uses the interface's default, which the box must show as a
  // warning.
  EXPECT_TRUE(AnswerDialog([&] { sink.show("Refused"); },
                           [](QDialog& dialog) {
                             EXPECT_EQ(qobject_cast<QMessageBox*>(&dialog)->icon(), QMessageBox::Warning);
                             dialog.accept();
                           }));
}

TEST_F(DialogsTest, PatchLevelDialogOffersThePatchedGameEveryTime) {
  struct Case {
    const char* radio;  // clicked before the button, if any
    const char* button;
    std::optional<int> level;
  };
  // With no radio clicked, OK gives level 1 because patched starts checked; choosing original and
  // then OK gives 0; Cancel gives no level, whatever was clicked.
  for (const Case& c : {Case{nullptr, kOk, 1}, Case{"original", kOk, 0}, Case{"original", kCancel, std::nullopt},
                        Case{nullptr, kCancel, std::nullopt}}) {
    SCOPED_TRACE(c.button);
    // Starts at -1, which no case expects, so a run that never assigns the result fails the check
    // against either a level or nullopt.
    std::optional<int> chosen = -1;
    EXPECT_TRUE(AnswerDialog([&] { chosen = ChoosePatchLevel(nullptr); },
                             [&](QDialog& dialog) {
                               EXPECT_EQ(dialog.windowTitle(), "Choose Zav Patch Level");
                               auto* unpatched = Find<QRadioButton>(dialog, "original");
                               auto* patched = Find<QRadioButton>(dialog, "patched");
                               ASSERT_TRUE(unpatched && patched);
                               EXPECT_EQ(unpatched->text(), "Original Zav");
                               EXPECT_EQ(patched->text(), "Zav Patch Level 1.13");
                               // Checked in every case: the patched level is preselected each time
                               // the dialog opens.
                               EXPECT_TRUE(patched->isChecked());
                               if (c.radio) Find<QRadioButton>(dialog, c.radio)->click();
                               Click(dialog, c.button);
                             }));
    EXPECT_EQ(chosen, c.level);
  }
}

TEST_F(DialogsTest, TheFolderBrowserGivesTheFolderChosenOrNothing) {
  // Uses the toolkit's own file dialog, so the modal window is a QFileDialog that the callback can
  // cast and work.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  MemorySettings stored;
  QtFileChooser chooser(stored);
  // A non-empty start value, so the nullopt checked after the reject must come from ChooseFolder.
  std::optional<std::filesystem::path> chosen = "unset";
  const std::filesystem::path game = dir / "game";
  std::filesystem::create_directories(game);
  EXPECT_TRUE(AnswerDialog([&] { chosen = chooser.ChooseFolder("Select Zav Location", game); },
                           [&](QDialog& dialog) {
                             EXPECT_EQ(dialog.windowTitle(), "Select Zav Location");
                             auto* browser = qobject_cast<QFileDialog*>(&dialog);
                             ASSERT_TRUE(browser);
                             EXPECT_EQ(browser->fileMode(), QFileDialog::Directory);
                             EXPECT_EQ(browser->directory().absolutePath().toStdString(), game.string());
                             dialog.reject();
                           }));
  EXPECT_EQ(chosen, std::nullopt);

  // The start folder does not exist here; the callback points the browser at dir and accepts, and
  // the result must be that folder.
  EXPECT_TRUE(AnswerDialog([&] { chosen = chooser.ChooseFolder("Select Zav Location", dir / "gone"); },
                           [&](QDialog& dialog) {
                             auto* browser = qobject_cast<QFileDialog*>(&dialog);
                             ASSERT_TRUE(browser);
                             browser->setDirectory(QString::fromStdString(dir.path().string()));
                             dialog.accept();
                           }));
  EXPECT_EQ(chosen, dir.path());
}

TEST_F(DialogsTest, RcrDistancesShowsTheBlockOfTheCurrentPatchLevel) {
  Build(SampleExeRecipe(1));
  const std::vector<QString> gameValues{"3840", "7680", "3840", "7680"};
  const std::vector<QString> zeros(4, "0");
  // Going 1, 0, 1 shows that each opening reads the block of the level current at that moment; in
  // this build the level-0 block reads as zeros.
  for (int level : {1, 0, 1}) {
    test::AnsweredPatchLevel answered(level);
    program.EditPatchLevel(answered);
    RunRcr([&](QDialog& dialog) {
      EXPECT_EQ(ShownDistances(dialog), level == 1 ? gameValues : zeros);
      dialog.reject();
    });
  }
  EXPECT_TRUE(messages.shown.empty());
  // Only rejected dialogs, so the file is untouched.
  EXPECT_EQ(test::ReadBytes(exe), original);
}

TEST_F(DialogsTest, PatchWithoutChangesLeavesTheExecutableAsItWas) {
  Build(SampleExeRecipe(0));
  program.OverridePatchLevel(0);
  EXPECT_EQ(RunRcr([&](QDialog& dialog) {
              EXPECT_EQ(ShownDistances(dialog), (std::vector<QString>{"3840", "7680", "3840", "7680"}));
              // Patch with every value unchanged still closes as Accepted.
              Click(dialog, kPatch);
            }),
            QDialog::Accepted);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(test::ReadBytes(exe), original);
  // When nothing differs, no backup is made either.
  EXPECT_FALSE(std::filesystem::exists(BackupPath(exe)));
}

TEST_F(DialogsTest, PatchWritesEachTypedIntegerIntoItsPlace) {
  struct Case {
    int field;
    QString typed;
    std::int32_t written;
  };
  // Cases: " 42 " is trimmed to 42, "+7" gives 7, and both int32 limits are accepted; for example,
  // field 3 with -2147483648 expects INT32_MIN in the four bytes at RcrBlockOffset(1) + 12.
  for (const Case& c : {Case{1, "-1", -1}, Case{0, " 42 ", 42}, Case{3, "+7", 7}, Case{2, "2147483647", 2147483647},
                        Case{3, "-2147483648", std::numeric_limits<std::int32_t>::min()}}) {
    SCOPED_TRACE(c.typed.toStdString());
    // Each case rebuilds, so its one write is the only difference from original.
    Build(SampleExeRecipe(1));
    program.OverridePatchLevel(1);
    RunRcr([&](QDialog& dialog) {
      SetText(dialog, kRcrFields.at(static_cast<std::size_t>(c.field)), c.typed);
      Click(dialog, kPatch);
    });
    EXPECT_EQ(test::ReadBytes(exe), OriginalWith(RcrBlockOffset(1) + 4 * c.field, c.written));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DialogsTest, TextThatIsNoIntegerIsRefusedOnItsField) {
  Build(SampleExeRecipe(0));
  program.OverridePatchLevel(0);
  // Each must be refused: empty or blank text, a lone sign, letters, a decimal, inner spaces,
  // values one past either int32 limit, a doubled sign, and hex.
  for (const QString typed :
       {"", " ", "-", "+", "abc", "1.5", "12a", "1 2", "2147483648", "-2147483649", "+-3", "0x10"}) {
    SCOPED_TRACE(typed.toStdString());
    // Cleared so that each case expects exactly one message.
    messages.shown.clear();
    RunRcr([&](QDialog& dialog) {
      SetText(dialog, "cockpitView", "1");  // valid, and taken first: still not written
      ExpectRefused(dialog, "chaseView", typed, kPatch);
    });
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kNotAnInteger});
    EXPECT_EQ(test::ReadBytes(exe), original);
  }
}

TEST_F(DialogsTest, EnterClosesRcrDistancesWithoutWriting) {
  Build(SampleExeRecipe(0));
  program.OverridePatchLevel(0);
  EXPECT_EQ(RunRcr([&](QDialog& dialog) {
              auto* field = Find<QLineEdit>(dialog, "onBoardView");
              ASSERT_TRUE(field);
              field->setText("5");
              // Return closes the dialog as Accepted, yet the typed 5 is not written, so Enter
              // does not act as Patch.
              QTest::keyClick(field, Qt::Key_Return);
            }),
            QDialog::Accepted);
  EXPECT_EQ(test::ReadBytes(exe), original);
}

TEST_F(DialogsTest, MissingExecutableShowsZerosAndKeepsTheDialogOpenOnPatch) {
  // No Build: the executable never exists in this test.
  RunRcr([&](QDialog& dialog) {
    // Opening shows the message once and shows every value as zero.
    EXPECT_EQ(messages.shown, std::vector<Message>{Missing()});
    EXPECT_EQ(ShownDistances(dialog), std::vector<QString>(4, "0"));
    Click(dialog, kPatch);
    EXPECT_TRUE(dialog.isVisible());
    Click(dialog, kCancel);
  });
  // Patch adds a second message and leaves the dialog open.
  EXPECT_EQ(messages.shown, std::vector<Message>(2, Missing()));
  EXPECT_FALSE(std::filesystem::exists(exe));
}

TEST_F(DialogsTest, AnExecutableThatCannotBeWrittenKeepsTheDialogOpenOnPatch) {
  RunExecutableInPlaceOfTheGame();
  RunRcr([&](QDialog& dialog) {
    // The running file can still be read, so opening shows no message; only the write on Patch
    // fails.
    EXPECT_TRUE(messages.shown.empty());
    Click(dialog, kPatch);
    EXPECT_TRUE(dialog.isVisible());
    Click(dialog, kCancel);
  });
  // The write failure is reported with the same Stop message as a missing file.
  EXPECT_EQ(messages.shown, std::vector<Message>{Missing()});
  EXPECT_EQ(test::ReadBytes(exe), original);
}

TEST_F(DialogsTest, ABlockPastTheEndShowsZerosAndPatchWritesNothing) {
  ExeRecipe recipe = SampleExeRecipe(0);
  recipe.size = static_cast<std::uint64_t>(RcrBlockOffset(0)) + 6;  // the first value and half the second
  Build(recipe);
  program.OverridePatchLevel(0);
  EXPECT_EQ(RunRcr([&](QDialog& dialog) {
              // Only the whole first value is read; the partial second value and the two missing
              // ones show 0.
              EXPECT_EQ(ShownDistances(dialog), (std::vector<QString>{"3840", "0", "0", "0"}));
              Click(dialog, kPatch);
            }),
            QDialog::Accepted);
  // Patch still closes as Accepted, but it reports that the block cannot be found and writes
  // nothing.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Failed to find RCR Distance Data"});
  EXPECT_EQ(test::ReadBytes(exe), original);
}

TEST_F(DialogsTest, TriggerButtonsShowTheirValueAndOkWritesIt) {
  struct Case {
    const char* button;
    QString shown;
    const char* closer;
    std::int32_t written;
  };
  // Each preset button puts its value in the field without closing the dialog; OK writes the
  // field, while Cancel leaves the 1234 from the recipe, so that case expects the original bytes.
  for (const Case& c : {Case{"rcrJamsOnly", "0", kOk, 0}, Case{"tavrelDefault", "10000", kOk, 10000},
                        Case{"gameDefault", "3200", kCancel, 1234}}) {
    SCOPED_TRACE(c.button);
    ExeRecipe recipe = SampleExeRecipe(1);
    // Written into the build, so the field must first show 1234.
    recipe.triggerDistance = 1234;
    Build(recipe);
    EXPECT_TRUE(RunTrigger([&](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Distance to RCR image trigger");
      EXPECT_EQ(Text(dialog, "distance"), "1234");
      Click(dialog, c.button);
      EXPECT_EQ(Text(dialog, "distance"), c.shown);
      EXPECT_TRUE(dialog.isVisible());
      Click(dialog, c.closer);
    }));
    EXPECT_EQ(test::ReadBytes(exe), OriginalWith(kTriggerOffset, c.written));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DialogsTest, TriggerRefusesTextThatIsNoInteger) {
  Build(SampleExeRecipe(0));
  EXPECT_TRUE(RunTrigger([&](QDialog& dialog) { ExpectRefused(dialog, "distance", "far", kOk); }));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kNotAnInteger});
  EXPECT_EQ(test::ReadBytes(exe), original);
}

TEST_F(DialogsTest, TriggerOfAnExecutableThatCannotBeWrittenShowsNoDialog) {
  RunExecutableInPlaceOfTheGame();
  // A running executable gets no dialog at all, so AnswerDialog returns false.
  EXPECT_FALSE(RunTrigger([](QDialog& dialog) { dialog.reject(); }));
  std::filesystem::remove(exe);
  // After the file is removed there is still no dialog.
  EXPECT_FALSE(RunTrigger([](QDialog& dialog) { dialog.reject(); }));
  // Each of the two attempts shows the Stop message once.
  EXPECT_EQ(messages.shown, std::vector<Message>(2, Missing()));
}

TEST_F(DialogsTest, TriggerPastTheEndShowsZeroAndWritesNothing) {
  ExeRecipe recipe = SampleExeRecipe(0);
  // Three bytes past the offset, one short of a full 32-bit value, so the field reads 0.
  recipe.size = static_cast<std::uint64_t>(kTriggerOffset) + 3;
  Build(recipe);
  EXPECT_TRUE(RunTrigger([&](QDialog& dialog) {
    EXPECT_EQ(Text(dialog, "distance"), "0");
    // Even with a preset picked and OK pressed, nothing is written and the failure is reported.
    Click(dialog, "tavrelDefault");
    Click(dialog, kOk);
  }));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Failed to find RCR Trigger Data"});
  EXPECT_EQ(test::ReadBytes(exe), original);
}

TEST(QtFileFilterTest, NamesKeptPatternsAddedAndAllFilesShowFilesWithoutAnExtension) {
  // Pipe-separated name and pattern pairs become ";;"-joined Qt filters: "*.*" becomes "*", so
  // files without an extension show, and when the name lacks its patterns, a ";" list is appended
  // in parentheses, separated by spaces.
  EXPECT_EQ(QtFileFilter("Zav Car Files (*.cs3)|*.cs3|All Files (*.*)|*.*|"), "Zav Car Files (*.cs3);;All Files (*)");
  EXPECT_EQ(QtFileFilter("Zav Helmet Files (*.ch3)|*.ch3|All Files(*.*)|*.*|"),
            "Zav Helmet Files (*.ch3);;All Files(*)");
  EXPECT_EQ(QtFileFilter("Pictures|*.png;*.bmp|"), "Pictures (*.png *.bmp)");
}

// Open starts with an empty name, Save with the kind's; each kind opens where it was last used.
TEST(QtFileChooserTest, OpenStartsEmptyAndEachKindRemembersItsFolder) {
  // The toolkit's own dialog, whatever the desktop offers, so the test can work it.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
  ScratchFolder dir;
  const std::filesystem::path folder = dir / "cars";
  std::filesystem::create_directories(folder);
  test::WriteBytes(folder / "mine", {1});  // no extension: "All Files" shows it
  MemorySettings settings;
  QtFileChooser chooser(settings);
  const auto nameField = [](QDialog& dialog) { return dialog.findChild<QLineEdit*>("fileNameEdit")->text(); };
  std::optional<std::filesystem::path> chosen;
  // The title is set before Choose and must appear on the dialog that follows.
  chooser.SetTitle("Load Car");
  ASSERT_TRUE(test::AnswerDialog([&] { chosen = chooser.Choose(FileAction::Open, kCarFileKind); },
                                 [&](QDialog& dialog) {
                                   // The static_cast holds only because native dialogs are turned
                                   // off above.
                                   auto& files = static_cast<QFileDialog&>(dialog);
                                   EXPECT_EQ(dialog.windowTitle(), "Load Car");
                                   EXPECT_EQ(nameField(dialog), "");
                                   EXPECT_TRUE(files.nameFilters().contains("All Files (*)"));
                                   files.setDirectory(QString::fromStdString(folder.string()));
                                   // The filter must be "All Files" for the extensionless file to
                                   // be picked.
                                   files.selectNameFilter("All Files (*)");
                                   files.selectFile(QString::fromStdString((folder / "mine").string()));
                                   dialog.accept();
                                 }));
  ASSERT_TRUE(chosen.has_value());
  // canonical makes the paths comparable even when the scratch path goes through a symlink.
  EXPECT_EQ(std::filesystem::canonical(*chosen), std::filesystem::canonical(folder / "mine"));

  // Another kind keeps its own folder.
  const std::filesystem::path cameras = dir / "cameras";
  std::filesystem::create_directories(cameras);
  test::WriteBytes(cameras / "in.cam", {1});
  // A camera file opened from another folder must not move the folder remembered for cars.
  ASSERT_TRUE(test::AnswerDialog([&] { chosen = chooser.Choose(FileAction::Open, kCameraFileKind); },
                                 [&](QDialog& dialog) {
                                   static_cast<QFileDialog&>(dialog).selectFile(
                                       QString::fromStdString((cameras / "in.cam").string()));
                                   dialog.accept();
                                 }));
  ASSERT_TRUE(chosen.has_value());

  // Save for cars must open in the cars folder used last for that kind, not in cameras, and must
  // propose "unnamed.cs3".
  ASSERT_TRUE(test::AnswerDialog([&] { chosen = chooser.Choose(FileAction::Save, kCarFileKind); },
                                 [&](QDialog& dialog) {
                                   auto& files = static_cast<QFileDialog&>(dialog);
                                   EXPECT_EQ(std::filesystem::canonical(files.directory().absolutePath().toStdString()),
                                             std::filesystem::canonical(folder));
                                   EXPECT_EQ(nameField(dialog), "unnamed.cs3");
                                   dialog.reject();
                                 }));
  EXPECT_FALSE(chosen.has_value());
  // Turned back on so that later tests in the process get native dialogs again.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
}

// The settings file a child run is given; set only for the child of the test below.
constexpr const char* kChildSettings = "TAVREL_TEST_CHILD_SETTINGS";

// A run with a settings file of its own: it opens a file dialog and the folder
// browser, and stores a setting, as the program does.
TEST(SettingsFileChild, OpensDialogsAndStoresASetting) {
  const char* ini = std::getenv(kChildSettings);
  // In a normal run the variable is unset, so the test skips.
  if (ini == nullptr) GTEST_SKIP() << "the child of QtSettingsTest.ARunWithASettingsFileWritesNothingToTheHomeFolder";
  KeepToolkitStoresBeside(ini);
  QtSettings settings(ini);
  QtFileChooser chooser(settings);
  // The dialogs work in the settings file's folder, where the parent wrote car.cs3.
  const std::filesystem::path folder = std::filesystem::path(ini).parent_path();
  std::optional<std::filesystem::path> chosen;
  ASSERT_TRUE(AnswerDialog([&] { chosen = chooser.Choose(FileAction::Open, kCarFileKind); },
                           [&](QDialog& dialog) {
                             static_cast<QFileDialog&>(dialog).selectFile(
                                 QString::fromStdString((folder / "car.cs3").string()));
                             dialog.accept();
                           }));
  ASSERT_TRUE(chosen.has_value());
  ASSERT_TRUE(AnswerDialog([&] { chosen = chooser.ChooseFolder("Select Zav Location", folder); },
                           [&](QDialog& dialog) { dialog.accept(); }));
  // The parent reads this value back from settings.ini to show that the store was written.
  settings.WriteInt("Preferences", "ZavPatchLevel", 1);
}

// Nothing of a run given a settings file reaches the user's own store: the
// home and configuration folders stay empty, the file dialogs' history is kept
// beside the settings file. (Caches, the GL driver's and the fonts', are no
// settings and go elsewhere.)
TEST(QtSettingsTest, ARunWithASettingsFileWritesNothingToTheHomeFolder) {
  ScratchFolder dir;
  const std::filesystem::path home = dir / "home";
  const std::filesystem::path run = dir / "run";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(run);
  test::WriteBytes(run / "car.cs3", {1});
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // HOME and the XDG config and data folders all point at the empty home folder, so anything the
  // child stores there shows up in the tree check.
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
    environment.insert(variable, QString::fromStdString(home.string()));
  environment.insert("XDG_CACHE_HOME", QString::fromStdString((dir / "cache").string()));
  // Setting this variable is what makes the child test run instead of skipping.
  environment.insert(kChildSettings, QString::fromStdString((run / "settings.ini").string()));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // Runs this same test binary, filtered down to the child test.
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SettingsFileChild.*"});
  // Waits up to 60 seconds for the child to finish.
  ASSERT_TRUE(child.waitForFinished(60000));
  const std::string output = child.readAll().toStdString();
  ASSERT_EQ(child.exitCode(), 0) << output;
  // A skipped test also exits with 0, so the OK line is needed to show that the child really ran.
  ASSERT_NE(output.find("[       OK ] SettingsFileChild"), std::string::npos) << output;

  // The home folder must still be empty after the child has opened dialogs and stored a setting.
  EXPECT_EQ(test::Tree(home), std::set<std::string>{});
  EXPECT_TRUE(std::filesystem::exists(run / "QtProject.conf")) << "the dialogs' history, beside the settings";
  // The value written through QtSettings must read back as an INI entry under Preferences.
  EXPECT_EQ(QSettings(QString::fromStdString((run / "settings.ini").string()), QSettings::IniFormat)
                .value("Preferences/ZavPatchLevel")
                .toInt(),
            1);
}

}  // namespace
}  // namespace tavrel
