// The recent-file list, titles and "already open", without windows.

#include "document/OpenDocuments.h"

#include <gtest/gtest.h>

#include "DemoDocumentTest.h"

namespace tavrel::test {
namespace {

using Paths = std::vector<std::string>;

// Each case seeds the list and then adds one path: a path already listed moves to the front
// instead of repeating, and a fifth distinct path pushes the oldest out.
TEST(RecentFiles, AddsToTheFrontOnceAndKeepsTheNewestFour) {
  struct Case {
    const char* name;
    Paths before;
    std::string added;
    Paths after;
  };
  for (const Case& c : {
           Case{"into an empty list", {}, "a", {"a"}},
           Case{"before the others", {"a", "b"}, "c", {"c", "a", "b"}},
           Case{"moved to the front", {"a", "b", "c"}, "c", {"c", "a", "b"}},
           Case{"the first stays first", {"a", "b"}, "a", {"a", "b"}},
           Case{"the oldest drops off", {"a", "b", "c", "d"}, "e", {"e", "a", "b", "c"}},
           Case{"one of four moved", {"a", "b", "c", "d"}, "d", {"d", "a", "b", "c"}},
       }) {
    MemorySettings settings;
    RecentFiles recent(settings);
    // Seeded in reverse because each Add puts its path at the front: adding b and then a yields a,
    // b.
    for (auto path = c.before.rbegin(); path != c.before.rend(); ++path) recent.Add(*path);
    ASSERT_EQ(recent.Paths(), c.before) << c.name;
    recent.Add(c.added);
    EXPECT_EQ(recent.Paths(), c.after) << c.name;
    // A fresh RecentFiles on the same settings reads back the same list, so each Add is stored at
    // once.
    EXPECT_EQ(RecentFiles(settings).Paths(), c.after) << c.name << ": kept in the settings";
  }
}

TEST(RecentFiles, AFileRemovedLeavesTheOthersInOrder) {
  MemorySettings settings;
  RecentFiles recent(settings);
  for (const char* path : {"d", "c", "b", "a"}) recent.Add(path);
  // Removing closes the gap; removing a path not listed leaves the list as it was.
  recent.Remove("b");
  EXPECT_EQ(recent.Paths(), (Paths{"a", "c", "d"}));
  recent.Remove("not listed");
  EXPECT_EQ(recent.Paths(), (Paths{"a", "c", "d"}));
  // Four entries shrink to three, so the fourth slot is written empty and no longer holds d.
  EXPECT_EQ(settings.ReadString("Recent File List", "File4", "unset"), "") << "the freed entry is emptied";
}

TEST(RecentFiles, ReadsTheStoredEntriesSkippingEmptyOnes) {
  MemorySettings settings;
  settings.WriteString("Recent File List", "File1", "/cars/one.cs3");
  settings.WriteString("Recent File List", "File3", "/cars/three.cs3");
  settings.WriteString("Recent File List", "File5", "/cars/five.cs3");
  // File2 is empty and skipped; File5 lies beyond the four slots kept and is not read.
  EXPECT_EQ(RecentFiles(settings).Paths(), (Paths{"/cars/one.cs3", "/cars/three.cs3"}));
}

TEST(OpenDocuments, UntitledNamesCountUpPassingOverNamesTaken) {
  UntitledNames names;
  const auto taken = [](const std::string& name) { return name == "car2" || name == "car3"; };
  // Next counts up from 1 and passes over names the predicate reports taken: car1 is free, car2
  // and car3 are taken, so the second call gives car4.
  EXPECT_EQ(names.Next(taken), "car1");
  EXPECT_EQ(names.Next(taken), "car4");
}

class OpenDocumentsTest : public DemoDocumentTest {};

TEST_F(OpenDocumentsTest, TitlesMarkUnsavedChanges) {
  document.SetUntitledName("car1");
  EXPECT_EQ(DocumentTitle(document), "car1");
  EXPECT_EQ(MainWindowTitle(nullptr), "Zav Tavrel");
  ASSERT_TRUE(document.Open(Game() / "cars" / "demo.cs3"));
  EXPECT_EQ(MainWindowTitle(&document), "Zav Tavrel - demo.cs3");
  Point& point = document.GetCar()->m_Points.front();
  const PointValues before{point.m_X, point.m_Y, point.m_Z};
  point.m_X += 10;
  // MovePoint gets the point already moved and its old values, and records the step that makes the
  // document modified.
  document.MovePoint(point, before);
  ASSERT_TRUE(document.IsModified());
  EXPECT_EQ(DocumentTitle(document), "demo.cs3 *");
  EXPECT_EQ(MainWindowTitle(&document), "Zav Tavrel - demo.cs3 *");

  // Windows are numbered when there are more; the mark follows the number.
  struct Case {
    std::size_t index;
    std::size_t count;
    std::string_view jam;
    std::string expected;
  };
  // A window is numbered index + 1 after a colon only when count exceeds 1, and a JAM name that is
  // not empty follows after " - ".
  for (const Case& c :
       {Case{0, 1, "", "demo.cs3 *"}, Case{0, 2, "", "demo.cs3:1 *"}, Case{1, 2, "", "demo.cs3:2 *"},
        Case{0, 1, "test.jam", "demo.cs3 * - test.jam"}, Case{2, 3, "test.jam", "demo.cs3:3 * - test.jam"}})
    EXPECT_EQ(WindowTitle(document, c.index, c.count, c.jam), c.expected);
}

TEST_F(OpenDocumentsTest, AFileIsFoundOpenUnderAnyOfItsNames) {
  if (test::kOnWindows) GTEST_SKIP() << "a program may not make symbolic links on Windows";
  std::filesystem::copy_file(Game() / "cars" / "demo.cs3", dir / "car.cs3");
  std::filesystem::create_symlink(dir / "car.cs3", dir / "link.cs3");
  ASSERT_TRUE(document.Open(dir / "car.cs3"));
  Document untitled{program, messages};
  const std::vector<Document*> open = {&untitled, &document};

  EXPECT_EQ(DocumentWithFile(open, dir / "car.cs3"), &document);
  EXPECT_EQ(DocumentWithFile(open, dir / "link.cs3"), &document);
  // A path through . and .. names the same file and still matches.
  EXPECT_EQ(DocumentWithFile(open, dir / "." / ".." / dir.path().filename() / "car.cs3"), &document);
  // InFolder makes dir the current folder, so a bare relative name is resolved against it.
  const InFolder inFolder(dir.path());
  EXPECT_EQ(DocumentWithFile(open, "car.cs3"), &document);
  EXPECT_EQ(DocumentWithFile(open, "other.cs3"), nullptr);
  EXPECT_EQ(DocumentWithFile(open, ""), nullptr) << "an untitled document has no file";
}

}  // namespace
}  // namespace tavrel::test
