#pragma once
// A Tavrel application on the demo game, with its settings in a file of the
// test's own, its messages recorded and its file dialogs answered.

#include <gtest/gtest.h>

#include <QAction>
#include <memory>
#include <optional>

#include "app/Application.h"
#include "app/QtSettings.h"
#include "support/AnsweredPatchLevel.h"
#include "support/AnsweringChooser.h"
#include "support/OutlineItems.h"
#include "support/TestSupport.h"

namespace tavrel::test {

// A textured box, with each place the game puts a part at marked: a mesh that
// File > "New Car From Mesh..." makes a car of.
inline const std::string kBoxMesh =
    "o body\n"
    "v -500 -1500 0\nv 500 -1500 0\nv 500 1500 0\nv -500 1500 0\n"
    "v -500 -1500 800\nv 500 -1500 800\nv 500 1500 800\nv -500 1500 800\n"
    "vt 0 0.4\nvt 1 0.4\nvt 1 1\nvt 0 1\n"
    "usemtl slot3\nf 5/1 6/2 7/3 8/4\n"
    "usemtl paint\nf 1 4 3 2\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n"
    "o helmet\nv 0 0 1000\no front-left-tyre\nv -600 1200 300\no front-right-tyre\nv 600 1200 300\n"
    "o rear-left-tyre\nv -600 -1200 300\no rear-right-tyre\nv 600 -1200 300\n";

class AppFixture : public testing::Test {
 protected:
  static void SetUpTestSuite();
  // The demo game made once for the whole program.
  static const std::filesystem::path& DemoGame();

  // Starts the application and waits until the patch level is read.
  Application& StartApp(const StartOptions& options);
  // Starts on the demo game at patch level 0.
  Application& StartOnDemo(const std::filesystem::path& game = DemoGame());
  // Triggers a command's action as a click would; a disabled action does nothing.
  void Trigger(int id);
  QAction& ActionOf(int id);
  // Runs the deletions that closing windows queued.
  static void Settle();
  std::vector<std::string> MessageTexts() const { return messages.texts(); }

  ScratchFolder dir;
  std::filesystem::path settingsFile = dir / "settings.ini";
  std::unique_ptr<QtSettings> settings = std::make_unique<QtSettings>(QString::fromStdString(settingsFile.string()));
  RecordingMessages messages;
  AnsweringChooser chooser;
  AnsweredPatchLevel patchLevel{0};
  std::unique_ptr<Application> app;
};

}  // namespace tavrel::test
