// All-or-nothing writes where only POSIX systems can show them: through
// symbolic links, refusals of pipes and devices, a write cut short as on a
// full disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "base/FileWrites.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using Failure = WriteResult::Failure;
using test::Tree;

const std::vector<std::uint8_t> kNew = {1, 2, 3, 4};
const std::vector<std::uint8_t> kOld = {9, 9};

struct Link {
  std::string at;
  std::string to;
  bool absolute = false;  // `to` is then taken from the test folder
};

struct LinkCase {
  const char* name;
  std::vector<Link> links;  // the first is the path written to
  std::string lands;        // the file the write must change
};

TEST(FileWrites, WriteThroughLinksChangesWhatTheyLeadToAndKeepsTheLinks) {
  const LinkCase cases[] = {
      {"absolute link", {{"out/car.cs3", "real/car.cs3", true}}, "real/car.cs3"},
      {"relative link", {{"out/car.cs3", "../real/car.cs3"}}, "real/car.cs3"},
      {"chain of links", {{"out/car.cs3", "next.cs3"}, {"out/next.cs3", "../real/car.cs3"}}, "real/car.cs3"},
      {"link to nothing yet", {{"out/car.cs3", "../real/new.cs3"}}, "real/new.cs3"},
  };
  for (const LinkCase& c : cases) {
    ScratchFolder dir;
    fs::create_directories(dir / "out");
    fs::create_directories(dir / "real");
    test::WriteBytes(dir / "real/car.cs3", kOld);
    fs::permissions(dir / "real/car.cs3", fs::perms(0640));
    for (const Link& link : c.links)
      fs::create_symlink(link.absolute ? dir / link.to : fs::path(link.to), dir / link.at);
    const std::set<std::string> before = Tree(dir.path());

    ASSERT_TRUE(writeFileAtomically(dir / c.links[0].at, kNew)) << c.name;
    EXPECT_EQ(test::ReadBytes(dir / c.lands), kNew) << c.name;
    for (const Link& link : c.links) EXPECT_TRUE(fs::is_symlink(dir / link.at)) << c.name << " " << link.at;
    std::set<std::string> after = before;
    after.insert(c.lands);
    EXPECT_EQ(Tree(dir.path()), after) << c.name;  // no temporary file left
    if (c.lands == "real/car.cs3") {
      EXPECT_EQ(fs::status(dir / c.lands).permissions(), fs::perms(0640)) << c.name;
    }
  }
}

struct RefusalCase {
  const char* name;
  std::string written;
  std::vector<Link> links;
  Failure failure;
  std::error_code cause;
};

TEST(FileWrites, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
  const auto loop = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  const RefusalCase cases[] = {
      {"folder", "folder", {}, Failure::NotAFile, {}},
      {"link to a folder", "link", {{"link", "folder"}}, Failure::NotAFile, {}},
      {"pipe", "pipe", {}, Failure::NotAFile, {}},
      {"link to a pipe", "link", {{"link", "pipe"}}, Failure::NotAFile, {}},
      {"device", "/dev/null", {}, Failure::NotAFile, {}},
      {"link to a device", "link", {{"link", "/dev/null"}}, Failure::NotAFile, {}},
      {"loop of links", "link", {{"link", "other"}, {"other", "link"}}, Failure::Open, loop},
  };
  for (const RefusalCase& c : cases) {
    ScratchFolder dir;
    fs::create_directories(dir / "folder/inside");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    for (const Link& link : c.links) fs::create_symlink(link.to, dir / link.at);
    const fs::path written = dir / c.written;  // an absolute name stays as it is
    const std::set<std::string> before = Tree(dir.path());

    const WriteResult result = writeFileAtomically(written, kNew);
    EXPECT_FALSE(result) << c.name;
    EXPECT_EQ(result.failure, c.failure) << c.name;
    EXPECT_EQ(result.cause, c.cause) << c.name;
    EXPECT_EQ(result.path, written) << c.name;
    EXPECT_EQ(Tree(dir.path()), before) << c.name;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
}

TEST(FileWrites, AWriteCutShortKeepsTheOldFile) {
  ScratchFolder dir;
  test::WriteBytes(dir / "car.cs3", kOld);
  {
    const test::FileSizeLimit limit(1000);
    const WriteResult tooLarge = writeFileAtomically(dir / "car.cs3", std::vector<std::uint8_t>(4096, 7));
    EXPECT_EQ(tooLarge.failure, Failure::Write);
    EXPECT_EQ(WriteFailureMessage(tooLarge), "Cannot write file " + (dir / "car.cs3").string() + ": File too large");
  }
  EXPECT_EQ(test::ReadBytes(dir / "car.cs3"), kOld);
  EXPECT_EQ(Tree(dir.path()), (std::set<std::string>{"car.cs3"}));
}

// A file of the program's own is written where it is named, never where a link planted there leads.
TEST(FileWrites, AnOwnFileRefusesALinkAtItsPlace) {
  ScratchFolder dir;
  test::WriteBytes(dir / "players.cs3", kOld);
  fs::create_symlink(dir / "players.cs3", dir / "1-1.recovery");
  const WriteResult result = writeOwnFileAtomically(dir / "1-1.recovery", kNew);
  EXPECT_EQ(result.failure, Failure::NotAFile);
  EXPECT_EQ(test::ReadBytes(dir / "players.cs3"), kOld);
  EXPECT_TRUE(fs::is_symlink(dir / "1-1.recovery"));
  EXPECT_TRUE(writeOwnFileAtomically(dir / "2-1.recovery", kNew));
  EXPECT_EQ(test::ReadBytes(dir / "2-1.recovery"), kNew);
}

// A symbolic link to a file of the set, or to the file it is made from, is that file.
TEST(StagedFiles, ALinkToAnotherFileOfTheSetIsThatFile) {
  ScratchFolder dir;
  test::WriteBytes(dir / "car.cs3", kOld);
  fs::create_symlink(dir / "car.cs3", dir / "link.cs3");
  fs::create_symlink("out.cs3", dir / "dangling.cs3");  // to a file not made yet
  StagedFiles files;
  files.ReadFrom(dir / "car.cs3");
  EXPECT_EQ(files.Stage(dir / "link.cs3", kNew).failure, Failure::SameFile);
  ASSERT_TRUE(files.Stage(dir / "out.cs3", kNew));
  EXPECT_EQ(files.Stage(dir / "dangling.cs3", kNew).failure, Failure::SameFile);
  EXPECT_EQ(test::ReadBytes(dir / "car.cs3"), kOld);
}

}  // namespace
}  // namespace tavrel
