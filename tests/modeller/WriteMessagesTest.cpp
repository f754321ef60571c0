// What every file writer tells the user when its write fails: the file's name
// and what failed, starting with the writer's own words when the file could
// not be made, and the old file kept.
#include <gtest/gtest.h>

#include <functional>

#include "demo/ExeBuilder.h"
#include "modeller/ObjExport.h"
#include "modeller/TransferFile.h"
#include "shape/CameraFile.h"
#include "shape/PartFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using test::Message;

// One writer under test: name labels failures, and openText and icon are what its could-not-create
// message must start with and carry.
struct Writer {
  const char* name;
  std::string openText;
  Icon icon;
  std::function<bool(const fs::path&, Messages&)> write;
};

// The lambdas hold car, helmet and helmetKind by reference, so the returned writers can only be
// used while those live.
std::vector<Writer> Writers(Shape& car, Shape& helmet) {
  const PartFileKind& helmetKind = *FindPartFileKind(ShapeKind::Helmet);
  return {
      {"shape file", "Cannot open file for writing", Icon::Warning,
       [&car](const fs::path& path, Messages& messages) { return car.SaveShapeFile(path, messages); }},
      {"part file", "Cannot open file for writing", Icon::Warning,
       [&helmet, &helmetKind](const fs::path& path, Messages& messages) {
         return WritePartFile(path, helmet, helmetKind, messages);
       }},
      {"camera file", "Cannot Open Camera File for Saving", Icon::Stop,
       [&car](const fs::path& path, Messages& messages) { return SaveCameras(path, car, messages); }},
      {"transfer file", "Cannot create the transfer file", Icon::Warning,
       [&car](const fs::path& path, Messages& messages) { return ExportCtf(path, car, messages); }},
      {"object file", "Cannot create the WaveFront file", Icon::Warning,
       [&car](const fs::path& path, Messages& messages) { return ExportObj(path, car, "car", nullptr, {}, messages); }},
  };
}

TEST(WriteMessages, NameTheFileAndWhatFailed) {
  const auto car = test::DecodedCar(SampleShapeRecipe(ShapeKind::Car));
  const auto helmet = test::DecodedCar(SampleShapeRecipe(ShapeKind::Helmet));
  for (const Writer& writer : Writers(*car, *helmet)) {
    ScratchFolder dir;
    // Its parent folder does not exist.
    const fs::path missing = dir / "no-such-folder" / "out";
    // A folder stands where the file should go, and the writer must refuse it as not a regular
    // file.
    const fs::path folder = dir / "folder";
    // An existing three-byte file that a failed write must leave as it was.
    const fs::path old = dir / "old";
    fs::create_directories(folder);
    test::WriteBytes(old, {1, 2, 3});
    test::RecordingMessages messages;
    // Both failures go to the same recorder, in call order.
    EXPECT_FALSE(writer.write(missing, messages)) << writer.name;
    EXPECT_FALSE(writer.write(folder, messages)) << writer.name;
    std::vector<Message> expected = {
        {writer.openText + ": " + missing.string() + " (No such file or directory)", writer.icon},
        {writer.openText + ": " + folder.string() + " (it is not a regular file)", writer.icon},
    };
    // Runs only where the test can cap how large a file may grow. With a 16-byte cap the write
    // fails partway and reports "File too large".
    if (test::FileSizeLimit::Available()) {
      // Every one of these files is longer than this.
      const test::FileSizeLimit limit(16);
      EXPECT_FALSE(writer.write(old, messages)) << writer.name;
      expected.push_back({"Cannot write file " + old.string() + ": File too large", writer.icon});
    }
    EXPECT_EQ(messages.shown, expected) << writer.name;
    EXPECT_EQ(test::ReadBytes(old), (std::vector<std::uint8_t>{1, 2, 3})) << writer.name;
    // Only the folder and the old file remain, so the failed writes left no partial or spare files
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2) << writer.name;  // nothing left beside them
  }
}

}  // namespace
}  // namespace tavrel
