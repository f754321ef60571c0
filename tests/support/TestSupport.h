#pragma once
// Shared test helpers: a recording message sink, a scripted editor host, a
// temporary folder, and a decoded car made from a shape recipe.

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Messages.h"
#include "base/Vec3.h"
#include "document/EditorHost.h"
#include "scratch/ScratchFolder.h"
#include "shape/Shape.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeImageBuilder.h"

namespace tavrel {
// Problems print as their severity and text in a failed expectation.
void PrintTo(const ShapeProblem& problem, std::ostream* out);
}  // namespace tavrel

namespace tavrel::test {

// For the few tests of what Windows does not have (modes, devices, symbolic
// links a user may make), which skip there saying why.
inline constexpr bool kOnWindows = std::filesystem::path::preferred_separator == '\\';

// A path written with '/' as this system writes it: with its own separators.
inline std::string NativePath(const std::string& path) { return std::filesystem::path(path).make_preferred().string(); }

// Every entry under a folder, links and folders included, as relative names.
std::set<std::string> Tree(const std::filesystem::path& root);

struct Message {
  std::string text;
  Icon icon;
  bool operator==(const Message&) const = default;
};

class RecordingMessages : public Messages {
 public:
  using Messages::ask;
  using Messages::choose;
  void show(const std::string& text, Icon icon) override { shown.push_back({text, icon}); }
  bool ask(const std::string& text, Answer byDefault) override {
    asked.push_back(text);
    defaults.push_back(byDefault);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  Choice choose(const std::string& text, const ChoiceButtons& buttons) override {
    asked.push_back(text);
    buttonTexts.push_back(buttons);
    defaults.push_back(Answer::Yes);
    if (choices.empty()) return Choice::No;
    const Choice choice = choices.front();
    choices.erase(choices.begin());
    return choice;
  }
  std::vector<std::string> texts() const;

  std::vector<Message> shown;
  std::vector<std::string> asked;
  std::vector<Answer> defaults;            // each question's default answer
  std::vector<bool> answers;               // given to the questions in turn; no when none is left
  std::vector<Choice> choices;             // given to the questions with Cancel in turn; no when none is left
  std::vector<ChoiceButtons> buttonTexts;  // each question with Cancel's buttons
};

// Answers every editor with the values it is given, or with Cancel.
class ScriptedEditorHost : public EditorHost {
 public:
  bool EditPoint(const std::string& what, PointValues& values, const ViewCenter& viewCenter) override;
  bool EditCamera(const std::string& what, CameraFields& fields) override;
  bool EditDataValue(const std::string& what, int& value) override;

  bool confirm = true;
  PointValues point;
  CameraFields camera;
  int dataValue = 0;
  // What the editors were opened with.
  std::vector<PointValues> pointsShown;
  std::vector<CameraFields> camerasShown;
  std::vector<int> dataValuesShown;
  std::vector<std::string> whats;  // what each editor said it edits
};

// A car whose image holds the shape of `recipe`, decoded with its table offset.
std::unique_ptr<Shape> DecodedCar(const ShapeRecipe& recipe, Messages& messages);
std::unique_ptr<Shape> DecodedCar(const ShapeRecipe& recipe);

// What saving and exporting would write of a car: its image with its edits,
// each part's file and the camera file, one after the other.
std::vector<std::uint8_t> CarBytes(Shape& car);

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, const std::string& text);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);
std::string ReadText(const std::filesystem::path& path);  // byte for byte, no line ends translated

// The offsets at which two files of equal length differ.
std::vector<std::size_t> ChangedOffsets(const std::vector<std::uint8_t>& before,
                                        const std::vector<std::uint8_t>& after);
// Some byte changed, and every changed byte lies in one of `ranges`, each from
// its first offset up to its second.
void ExpectChangesOnlyIn(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                         const std::vector<std::pair<std::int64_t, std::int64_t>>& ranges);

// Each coordinate within 1e-9 of the expected one; a failure names both points.
testing::AssertionResult Near(Vec3 actual, Vec3 expected);

// What a patch of zav.exe at level `patched` says when the shape is whole only
// at level `built`.
std::string WrongLevelMessage(const std::string& shape, int patched, int built);

// Makes `folder` the working directory for the object's life: texture.cfg is
// read from there, as the game's tools expect.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder);
  ~InFolder();
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path m_Previous;
};

}  // namespace tavrel::test
