// The rules of the open documents, without a window: the window layer is two
// functions here that record what they were asked.

#include <fstream>

#include "document/DemoDocumentTest.h"
#include "document/EditorHost.h"
#include "document/RecoveryFile.h"
#include "document/Workspace.h"
#include "shape/ShapeFile.h"
#include "textures/JAM.h"

namespace tavrel::test {
namespace {

class WorkspaceTest : public DemoDocumentTest {
 protected:
  void SetUp() override {
    DemoDocumentTest::SetUp();
    program.m_RecoveryFolder = dir / "recovery";
    workspace.SetWindows({[this](Document& opened) { shown.push_back(&opened); },
                          [this](Document& active) { activated.push_back(&active); }});
    std::filesystem::copy_file(Game() / "cars" / "demo.cs3", car);
  }

  // A document with an unsaved change, as the player leaves it.
  Document& Edited() {
    EXPECT_TRUE(workspace.OpenFile(car));
    Document& edited = *workspace.Documents().back();
    ScriptedEditorHost editors;
    editors.point = {999, 0, 0};
    edited.EditElement(edited.GetCar()->m_Points[1], editors);
    return edited;
  }

  // Recovery files of runs that died (no process has a number that large).
  void WriteOrphans(int count) {
    const auto demo = LoadShapeFile(car, messages);
    std::filesystem::create_directories(program.m_RecoveryFolder);
    for (int i = 1; i <= count; ++i)
      WriteBytes(program.m_RecoveryFolder / ("99999999-" + std::to_string(i) + ".recovery"),
                 RecoveryBytes(*demo, car, "car" + std::to_string(i), std::nullopt));
  }

  std::filesystem::path car = dir / "mine.cs3";
  Workspace workspace{program, messages, chooser, settings};
  std::vector<Document*> shown;
  std::vector<Document*> activated;
};

// A file opens once: its other names (relative, through a link) activate it.
TEST_F(WorkspaceTest, AFileOpensOnceAndIsRemembered) {
  if (test::kOnWindows) GTEST_SKIP() << "a program may not make symbolic links on Windows";
  ASSERT_TRUE(workspace.OpenFile(car));
  ASSERT_EQ(shown.size(), 1u);
  std::filesystem::create_symlink(car, dir / "link.cs3");
  EXPECT_TRUE(workspace.OpenFile(dir / "link.cs3"));
  EXPECT_TRUE(workspace.OpenFile(dir / "." / "mine.cs3"));
  EXPECT_EQ(workspace.Documents().size(), 1u);
  EXPECT_EQ(activated, (std::vector<Document*>{shown[0], shown[0]}));
  EXPECT_EQ(workspace.Recent().Paths(), std::vector<std::string>{std::filesystem::canonical(car).string()});
}

// Nothing opens, and nothing is remembered, for a file that is not there or a
// file that gives no car.
TEST_F(WorkspaceTest, WhatGivesNoCarLeavesNoDocument) {
  std::ofstream(dir / "short.cs3") << "not a car";
  struct Case {
    std::filesystem::path file;
    std::string said;
  };
  const Case cases[] = {
      {dir / "gone.cs3", "Cannot open " + (dir / "gone.cs3").string() + "."},
      {dir / "short.cs3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    messages = {};
    EXPECT_FALSE(workspace.OpenFile(c.file));
    EXPECT_TRUE(workspace.Documents().empty());
    EXPECT_TRUE(workspace.Recent().Paths().empty());
    if (!c.said.empty()) {
      EXPECT_EQ(messages.texts(), std::vector<std::string>{c.said});
    }
  }
}

// "Save changes to mine.cs3?": Yes saves, No lets go, Cancel keeps it open.
TEST_F(WorkspaceTest, TheCloseQuestion) {
  struct Case {
    Choice answer;
    bool mayClose;
    bool saved;
  };
  for (const Case c :
       {Case{Choice::Yes, true, true}, Case{Choice::No, true, false}, Case{Choice::Cancel, false, false}}) {
    test::WriteBytes(car, test::ReadBytes(Game() / "cars" / "demo.cs3"));
    Document& edited = Edited();
    messages = {};
    messages.choices = {c.answer};
    EXPECT_EQ(workspace.MayClose(edited), c.mayClose);
    EXPECT_EQ(messages.asked, std::vector<std::string>{"Save changes to mine.cs3?"});
    EXPECT_EQ(LoadShapeFile(car, messages)->m_Points[1].m_X == 999, c.saved);
    workspace.Remove(edited);
  }
  // Nothing to save, nothing asked.
  messages = {};
  ASSERT_TRUE(workspace.OpenFile(car));
  EXPECT_TRUE(workspace.MayClose(*workspace.Documents().back()));
  EXPECT_TRUE(messages.asked.empty());
}

// One orphan is one question; many are one question with three answers.
// Whatever is recovered opens modified, saving to its file; a recovery file
// goes once its changes are recovered or let go, and stays for Later.
TEST_F(WorkspaceTest, RecoveryOffers) {
  struct Case {
    int orphans;
    std::vector<Choice> offer;
    std::vector<bool> each;
    std::size_t recovered;
    std::size_t left;
  };
  const Case cases[] = {
      {1, {}, {true}, 1, 0},           {1, {}, {false}, 0, 0},
      {3, {Choice::Yes}, {}, 3, 0},    {3, {Choice::No}, {true, false, true}, 2, 0},
      {3, {Choice::Cancel}, {}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orphans * 10 + int(c.each.size()));
    WriteOrphans(c.orphans);
    messages = {};
    messages.choices = c.offer;
    messages.answers = c.each;
    workspace.OfferRecovery();
    EXPECT_EQ(messages.asked.size(), c.offer.size() + c.each.size());
    ASSERT_EQ(workspace.Documents().size(), c.recovered);
    for (Document* recovered : workspace.Documents()) {
      EXPECT_TRUE(recovered->IsModified());
      EXPECT_EQ(recovered->PathName(), car);
      workspace.Remove(*recovered);
    }
    EXPECT_EQ(OrphanedRecoveryFiles(program.m_RecoveryFolder).size(), c.left);
    std::filesystem::remove_all(program.m_RecoveryFolder);
  }
}

// What one car's window paints into a JAM file, every other car that lists it shows.
TEST_F(WorkspaceTest, APaintedJamFileShowsInEveryOpenCar) {
  std::filesystem::copy(Game() / "zavjams", dir / "zavjams", std::filesystem::copy_options::recursive);
  program.OverrideGameLocation(dir.path().string());
  std::filesystem::copy_file(car, dir / "other.cs3");
  ASSERT_TRUE(workspace.OpenFile(car));
  ASSERT_TRUE(workspace.OpenFile(dir / "other.cs3"));
  Document& painter = *workspace.Documents()[0];
  Document& viewer = *workspace.Documents()[1];
  JAM& painted = *painter.GetCar()->m_CarJams[8].m_Jam;
  JAM& viewed = *viewer.GetCar()->m_CarJams[8].m_Jam;
  ASSERT_NE(&painted, &viewed);
  const auto firstPixel = [](JAM& jam) {
    Picture picture;
    jam.MakeBitmap(picture, 0);
    jam.ReleaseItem(0);
    return picture.At(0, 0);
  };
  const Rgb before = firstPixel(viewed);
  Picture picture;
  ASSERT_TRUE(painted.MakeBitmap(picture, 0));
  RgbaPicture white{picture.width, picture.height, {}};
  for (std::size_t p = 0; p < picture.rgb.size(); p += 3)
    white.rgba.insert(white.rgba.end(), {picture.rgb[p], picture.rgb[p + 1], picture.rgb[p + 2], 255});
  std::fill_n(white.rgba.begin(), 3, std::uint8_t{255});
  int viewerTextures = 0;
  auto connection = viewer.TexturesChanged().Connect([&] { ++viewerTextures; });

  ASSERT_TRUE(painter.ImportItemPicture(painted, 0, white));
  EXPECT_EQ(firstPixel(viewed), (Rgb{255, 255, 255}));
  EXPECT_EQ(viewerTextures, 1);
  painter.Undo();
  EXPECT_EQ(firstPixel(viewed), before);
  EXPECT_EQ(viewerTextures, 2);
  EXPECT_FALSE(viewer.CanUndo()) << "the step is the painter's";
}

}  // namespace
}  // namespace tavrel::test
