// The command table on its own, without windows.

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>
#include <algorithm>
#include <map>
#include <set>

#include "app/CommandTable.h"
#include "scene/Viewpoint.h"

namespace tavrel {
namespace {

void CollectIds(const std::vector<MenuItem>& items, std::vector<int>& ids) {
  for (const MenuItem& item : items) {
    if (item.id != command::kSeparator && item.id != command::kWindowList) ids.push_back(item.id);
    CollectIds(item.submenu, ids);
  }
}

TEST(CommandTable, IdsAreUniqueAndEveryMenuItemAndButtonHasACommand) {
  std::set<int> ids;
  for (const CommandInfo& info : Commands()) EXPECT_TRUE(ids.insert(info.id).second) << "twice: " << info.id;

  std::vector<int> used;
  for (const auto* menu : {&MainMenu(), &DocumentMenu()})
    for (const MenuTitle& title : *menu) CollectIds(title.items, used);
  for (auto buttons : {MainToolbar(), DisplayToolbar()})
    for (int id : buttons)
      if (id != command::kSeparator) used.push_back(id);
  for (int id : used) EXPECT_NE(FindCommand(id), nullptr) << id;
}

// Each fixed view has one command, its menu text the view's: the scene knows
// the views by name only.
TEST(CommandTable, EveryFixedViewHasItsCommand) {
  const std::map<std::string_view, std::string_view> texts = {{"right", "View Right Side"},
                                                              {"left", "View Left Side"},
                                                              {"front", "View Front"},
                                                              {"bottom", "View Bottom"},
                                                              {"top", "View Top"},
                                                              {"back", "View Back"},
                                                              {"front-left", "View Front Left"},
                                                              {"front-right", "View Front Right"},
                                                              {"back-left", "View Back Left"},
                                                              {"back-right", "View Back Right"}};
  ASSERT_EQ(command::kFixedViewCommands.size(), kFixedViews.size());
  for (const FixedView& view : kFixedViews) {
    const auto fixed = std::ranges::find(command::kFixedViewCommands, view.name, &command::FixedViewCommand::view);
    ASSERT_NE(fixed, command::kFixedViewCommands.end()) << view.name;
    ASSERT_NE(FindCommand(fixed->id), nullptr) << view.name;
    EXPECT_EQ(FindCommand(fixed->id)->menuText, texts.at(view.name));
  }
}

// Every flag a car view stores has one switch, a checkable command of the view.
TEST(CommandTable, EveryDisplayFlagHasItsSwitch) {
  for (const DisplayFlagKey& key : DisplayFlagKeys()) {
    const auto count = std::ranges::count(DisplaySwitches(), key.flag, &DisplaySwitch::flag);
    EXPECT_EQ(count, 1) << key.key;
  }
  EXPECT_EQ(DisplaySwitches().size(), DisplayFlagKeys().size());
  for (const DisplaySwitch& entry : DisplaySwitches()) {
    const CommandInfo* info = FindCommand(entry.id);
    ASSERT_NE(info, nullptr) << entry.menuText;
    EXPECT_EQ(info->menuText, entry.menuText);
    EXPECT_EQ(info->route, Route::View);
    EXPECT_TRUE(info->checkable) << entry.menuText;
  }
}

TEST(CommandTable, NoTwoCommandsShareAKey) {
  std::map<QKeySequence, int> owners;
  for (const CommandInfo& info : Commands())
    for (std::string_view key : info.keys) {
      const QKeySequence sequence(QString::fromUtf8(key.data(), qsizetype(key.size())), QKeySequence::PortableText);
      ASSERT_FALSE(sequence.isEmpty()) << key;
      const auto [owner, added] = owners.emplace(sequence, info.id);
      EXPECT_TRUE(added) << key << " of " << info.id << " is already " << owner->second << "'s";
    }
  // The tab in a menu text names the command's first key.
  for (const CommandInfo& info : Commands())
    if (const auto tab = info.menuText.find('\t'); tab != std::string_view::npos) {
      ASSERT_FALSE(info.keys.empty()) << info.id;
      EXPECT_EQ(info.menuText.substr(tab + 1), info.keys.front());
    }
}

TEST(CommandTable, PromptSplitsIntoStatusTextAndTooltip) {
  const CommandInfo& import = *FindCommand(command::kImportFromExe);
  EXPECT_EQ(import.StatusPrompt(), "Import Car From zav.exe");
  EXPECT_EQ(import.Tooltip(), "Import Car from Exe");
  const CommandInfo& open = *FindCommand(command::kOpen);
  EXPECT_EQ(open.MenuLabel(), "&Load Car...");
  EXPECT_EQ(open.Tooltip(), "Open");
  // Without a tooltip of its own a command says its menu text.
  EXPECT_EQ(FindCommand(command::kEditLocation)->Tooltip(), "Edit Zav Location...");
}

// A button has no words but its tooltip and status text: each has its own.
TEST(CommandTable, EveryButtonHasItsOwnTooltipAndStatusText) {
  for (auto buttons : {MainToolbar(), DisplayToolbar()})
    for (int id : buttons) {
      if (id == command::kSeparator) continue;
      const CommandInfo& info = *FindCommand(id);
      EXPECT_NE(info.prompt.find('\n'), std::string_view::npos) << info.menuText;
      EXPECT_FALSE(info.StatusPrompt().empty()) << info.menuText;
    }
}

// A button's tooltip reads as its menu text: no stray blank, and a switch the
// menu calls "Show ..." says so on its button too.
TEST(CommandTable, ToolbarTooltipsReadAsTheirMenuTexts) {
  for (auto buttons : {MainToolbar(), DisplayToolbar()})
    for (int id : buttons) {
      if (id == command::kSeparator) continue;
      const CommandInfo& info = *FindCommand(id);
      const QString tooltip = QString::fromUtf8(info.Tooltip().data(), qsizetype(info.Tooltip().size()));
      EXPECT_EQ(tooltip, tooltip.trimmed()) << info.menuText;
      if (info.MenuLabel().starts_with("Show ")) {
        EXPECT_TRUE(tooltip.startsWith("Show ")) << info.menuText;
      }
    }
}

// Every menu of the menu bar opens with its own Alt key.
TEST(CommandTable, EveryMenuTitleHasItsOwnAltKey) {
  for (const auto* menu : {&MainMenu(), &DocumentMenu()}) {
    std::set<QChar> keys;
    for (const MenuTitle& title : *menu) {
      const QString text = QString::fromUtf8(title.title.data(), qsizetype(title.title.size()));
      const qsizetype amp = text.indexOf('&');
      ASSERT_TRUE(amp >= 0 && amp + 1 < text.size()) << title.title;
      EXPECT_TRUE(keys.insert(text[amp + 1].toLower()).second) << title.title << " shares its key";
    }
  }
}

}  // namespace
}  // namespace tavrel
