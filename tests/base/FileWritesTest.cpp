// All-or-nothing writes: failures that leave the old file, and sets of files
// that go into place together or not at all (links, pipes, devices and full
// disks: FileWritesPosixTest.cpp).
#include <gtest/gtest.h>

#include <set>

#include "base/FileWrites.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using Failure = WriteResult::Failure;
using test::Tree;

const std::vector<std::uint8_t> kNew = {1, 2, 3, 4};
const std::vector<std::uint8_t> kOld = {9, 9};

TEST(FileWrites, FailedWritesKeepTheOldFileAndSayWhatFailed) {
  ScratchFolder dir;
  test::WriteBytes(dir / "car.cs3", kOld);
  fs::create_directories(dir / "folder.cs3");
  const fs::path missing = dir / "no-such-folder" / "car.cs3";
  // A file made read-only is refused, whoever runs the program; one that may be written keeps its mode.
  fs::permissions(dir / "car.cs3", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(WriteFailureMessage(writeFileAtomically(dir / "car.cs3", kNew)),
            "Cannot open file for writing: " + (dir / "car.cs3").string() + " (Permission denied)");
  EXPECT_EQ(test::ReadBytes(dir / "car.cs3"), kOld);
  fs::permissions(dir / "car.cs3", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(writeFileAtomically(dir / "car.cs3", kNew));
  EXPECT_EQ(test::ReadBytes(dir / "car.cs3"), kNew);
  if (!test::kOnWindows) {  // where files have no group, the system reports modes of its own
    EXPECT_EQ(fs::status(dir / "car.cs3").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }

  EXPECT_EQ(WriteFailureMessage(writeFileAtomically(missing, kNew)),
            "Cannot open file for writing: " + missing.string() + " (No such file or directory)");
  EXPECT_EQ(WriteFailureMessage(writeFileAtomically(dir / "folder.cs3", kNew), "Cannot Open Camera File for Saving"),
            "Cannot Open Camera File for Saving: " + (dir / "folder.cs3").string() + " (it is not a regular file)");
}

// A set goes into place whole or not at all: nothing moves before the commit,
// and a failure part way through the moves puts back the files already
// replaced and removes the new ones.
TEST(StagedFiles, FilesGoIntoPlaceTogetherOrNotAtAll) {
  struct Case {
    bool lastBlocked;  // something takes the last file's place once it has been staged
    Failure failure;
    std::vector<std::uint8_t> oldFileAfter;
    std::set<std::string> tree;
  };
  const Case cases[] = {
      {false, Failure::None, kNew, {"new.bin", "old.bin", "last.gltf"}},
      {true, Failure::Replace, kOld, {"old.bin", "last.gltf", "last.gltf/inside"}},
  };
  for (const Case& c : cases) {
    ScratchFolder dir;
    test::WriteBytes(dir / "old.bin", kOld);
    StagedFiles files;
    for (const char* name : {"new.bin", "old.bin", "last.gltf"}) ASSERT_TRUE(files.Stage(dir / name, kNew));
    EXPECT_EQ(test::ReadBytes(dir / "old.bin"), kOld);
    EXPECT_FALSE(fs::exists(dir / "new.bin"));
    if (c.lastBlocked) fs::create_directories(dir / "last.gltf" / "inside");

    const WriteResult committed = files.Commit();
    EXPECT_EQ(committed.failure, c.failure);
    EXPECT_EQ(committed.path, c.lastBlocked ? dir / "last.gltf" : fs::path());
    EXPECT_EQ(test::ReadBytes(dir / "old.bin"), c.oldFileAfter);
    EXPECT_EQ(Tree(dir.path()), c.tree);
  }
}

// Two files of a set that are one file would land one on the other, and a
// file a set is made from would be lost under it: both are refused when staged,
// naming both, and nothing is written.
TEST(StagedFiles, TwoFilesThatAreOneAreRefused) {
  ScratchFolder dir;
  test::WriteBytes(dir / "car.cs3", kOld);
  fs::create_directory(dir / "sub");
  fs::create_hard_link(dir / "car.cs3", dir / "hard.cs3");
  const struct {
    const char* name;
    fs::path first;
    fs::path second;
    bool firstIsRead;
  } cases[] = {
      {"the same name", dir / "out.cs3", dir / "out.cs3", false},
      {"another spelling", dir / "out.cs3", dir / "sub" / ".." / "out.cs3", false},
      {"a hard link", dir / "car.cs3", dir / "hard.cs3", false},
      {"the input", dir / "car.cs3", dir / "car.cs3", true},
      {"the input by a hard link", dir / "hard.cs3", dir / "car.cs3", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StagedFiles files;
    if (c.firstIsRead)
      files.ReadFrom(c.first);
    else
      ASSERT_TRUE(files.Stage(c.first, kNew));
    const WriteResult second = files.Stage(c.second, kNew);
    EXPECT_EQ(second.failure, Failure::SameFile);
    EXPECT_EQ(WriteFailureMessage(second),
              "Cannot write file " + c.second.string() + ": it is the same file as " + c.first.string());
  }
  EXPECT_EQ(Tree(dir.path()), (std::set<std::string>{"car.cs3", "hard.cs3", "sub"}));
  EXPECT_EQ(test::ReadBytes(dir / "car.cs3"), kOld);
  StagedFiles apart;
  apart.ReadFrom(dir / "car.cs3");
  EXPECT_TRUE(apart.Stage(dir / "out.cs3", kNew));
  EXPECT_TRUE(apart.Stage(dir / "sub" / "out.cs3", kNew));
}

}  // namespace
}  // namespace tavrel
