/*
 * Holds every command as constant tables and builds from them the command list, the two menu bars
 * and the two toolbar id lists that the header's functions hand out. The display switches sit in
 * their own table, and MakeCommands appends them to the other commands as checkable view commands,
 * so kCommands is the single list that Commands and FindCommand search. Each menu bar is a tree of
 * MenuTitle and MenuItem values holding ids, built on its first request and kept for the program's
 * life. Small text helpers split a command's menu text at its tab and its prompt at its line
 * break.
 */
#include "app/CommandTable.h"

#include <algorithm>

namespace tavrel {
namespace {

using enum Route;
using enum Refresh;
using namespace command;

// One row a switch: adding a display switch touches its row here and the flag's in the scene.
constexpr DisplaySwitch kDisplaySwitches[] = {
    {kFillPolygons, &DisplayFlags::showFilled, "Fill Polygons", "Fill Polygons\nFill Polygons", "fill", AllViews},
    {kShowPoints, &DisplayFlags::showPoints, "Show Points", "Show Points\nShow Points", "points", AllViews},
    {kShowTyres, &DisplayFlags::showTyres, "Show Tyres", "Show Tyres\nShow Tyres", "tyres", AllViews},
    {kShowHelmet, &DisplayFlags::showHelmet, "Show Helmet", "Show Helmet\nShow Helmet", "helmet", AllViews},
    {kDrawAxis, &DisplayFlags::showAxis, "Draw Axis", "Draw Axis\nDraw Axis", "axis", AllViews},
    {kShowCameras, &DisplayFlags::showCameras, "Show InCar Cameras", "Show InCar Cameras\nShow Cameras", "cameras",
     AllViews},
    {kUseTextureMaps, &DisplayFlags::showTexture, "Use Texture Maps", "Use Texture Maps\nTexture Maps", "textures",
     AllViews},
    {kShowShadowBox, &DisplayFlags::showShadowBox, "Show Shadow Box", "Show Shadow Box", "", AllViews},
    {kShowLines, &DisplayFlags::showLines, "Show Verticies", "Show Verticies\nShow Verticies", "verticies", AllViews},
    {kBackfaceCulling, &DisplayFlags::showCulling, "Backface Culling", "Backface Culling\nBackface Culling", "culling",
     AllViews},
    {kShowNormals, &DisplayFlags::showNormals, "Show Normals", "Show Normals\nShow Normals", "normals", AllViews},
    {kShowSingleColor, &DisplayFlags::showSingleColor, "Show Single Color", "Show Single Color\nShow Single Color", "",
     AllViews},
    {kLighting, &DisplayFlags::showLighting, "Lighting", "Lighting\nLighting", "", AllViews},
    {kShowCar, &DisplayFlags::showCar, "Show Car", "Show Car\nShow Car", "car", AllViews},
    {kShowPointNumbers, &DisplayFlags::showPointNumbers, "Show Point Numbers", "Show Point Numbers\nShow Point Numbers",
     "point-numbers", AllViews},
    {kShowVertexNumbers, &DisplayFlags::showVertexNumbers, "Show Vertex Numbers",
     "Show Vertex Numbers\nShow Vertex Numbers", "vertex-numbers", AllViews},
    {kShowCameraNumbers, &DisplayFlags::showCameraNumbers, "Show Camera Numbers", "Show Camera Numbers\nCamera Numbers",
     "", AllViews},
    {kShowPolygonNumbers, &DisplayFlags::showPolygonNumbers, "Show Polygon Numbers",
     "Show Polygon Numbers\nShow Polygon Numbers", "polygon-numbers", AllViews},
    {kShowNoseCone, &DisplayFlags::showNoseDetail, "Show Nose Cone Indicator", "Show Nose Cone Indicator", "",
     ThisView},
    {kShowCockpit, &DisplayFlags::showCockpit, "Show Cockpit", "Show Cockpit\nShow Cockpit", "cockpit", ThisView},
    {kShowSteeringWheel, &DisplayFlags::showSWheel, "Show Steering Wheel", "Show Steering Wheel\nShow Steering Wheel",
     "steering-wheel", ThisView},
};

// Every command but the display switches: its menu text, its prompt ("status text\ntooltip"), keys, icon and who
// handles it.
const std::vector<CommandInfo> kOtherCommands = {
    // ---- application ----
    {kLaunchZav, "Launch Zav", "Launch Zav\nRun Zav", {}, "", Application},
    {kEditLocation, "Edit Zav Location...", "", {}, "", Application},
    {kImportFromExe,
     "Import From Exe...",
     "Import Car From zav.exe\nImport Car from Exe",
     {},
     "import-exe",
     Application},
    {kNewCarFromMesh,
     "New Car From Mesh...",
     "Make a new car from a modeller's WaveFront mesh\nNew Car From Mesh",
     {},
     "",
     Application},
    {kTriggerDistance, "Set RCR distance trigger", "", {}, "", Application},
    {kSetAnimationDelay, "Set Animation Delay", "", {}, "", Application},
    {kUseInternalJams, "Use Internal Jams", "", {}, "", Application, true},
    {kEditPatchLevel, "Edit Zav Patch Level", "", {}, "", Application},
    {kNew, "&New", "Create a new document\nNew", {"Ctrl+N"}, "new", Application},
    {kOpen, "&Load Car...\tCtrl+O", "Open an existing document\nOpen", {"Ctrl+O"}, "open", Application},
    {kPrintSetup, "P&rint Setup...", "Change the printer and printing options\nPrint Setup", {}, "", Application},
    {kRecentFile, "Recent File", "Open this document", {}, "", Application},
    {kAbout, "&About Tavrel...", "Show the program's version and the libraries it uses\nAbout", {}, "", Application},
    {kExit, "E&xit", "Quit the application; prompts to save documents\nExit", {}, "", Application},
    // ---- main frame ----
    {kArrangeIcons, "&Arrange Icons", "Line up the minimised windows\nArrange Icons", {}, "", MainFrame},
    {kCascade, "&Cascade", "Arrange the windows so that they overlap\nCascade Windows", {}, "", MainFrame},
    {kTile, "&Tile", "Arrange the windows side by side\nTile Windows", {}, "", MainFrame},
    {kHelpTopics, "&Help Topics", "Open the user guide\nHelp Topics", {}, "", MainFrame},
    {kKeyboardAndMouse,
     "&Keyboard and Mouse",
     "What the mouse and the keys do in the car view\nKeyboard and Mouse",
     {},
     "",
     MainFrame},
    {kContextHelp,
     "What's &This?",
     "Click on a part of the window to learn about it\nWhat's This",
     {"Shift+F1"},
     "",
     MainFrame},
    {kHelp, "&Help", "Open the user guide\nHelp", {"F1"}, "", MainFrame},
    {kDefaultHelp, "&Help", "Open the user guide\nHelp", {}, "", MainFrame},
    {kToggleToolbar, "&Toolbar", "Show or hide the toolbar\nToggle ToolBar", {}, "", MainFrame, true},
    {kToggleStatusBar, "&Status Bar", "Show or hide the status bar\nToggle StatusBar", {}, "", MainFrame, true},
    // On the text field that has the focus.
    {kCopy, "&Copy\tCtrl+C", "Copy the selection to the clipboard\nCopy", {"Ctrl+C", "Ctrl+Ins"}, "", MainFrame},
    {kCut, "Cu&t\tCtrl+X", "Cut the selection to the clipboard\nCut", {"Ctrl+X", "Shift+Del"}, "", MainFrame},
    {kPaste, "&Paste\tCtrl+V", "Insert the clipboard's contents\nPaste", {"Ctrl+V", "Shift+Ins"}, "", MainFrame},
    // ---- nobody handles these: always disabled ----
    {kNextPane, "Next Pane", "Switch to the next window pane\nNext Pane", {"F6"}, "", View},
    {kPreviousPane, "Previous Pane", "Switch back to the previous window pane\nPrevious Pane", {"Shift+F6"}, "", View},
    // ---- document ----
    {kUndo, "&Undo\tCtrl+Z", "Undo the last change\nUndo", {"Ctrl+Z", "Alt+Backspace"}, "", Document},
    {kRedo, "&Redo\tCtrl+Y", "Redo the last change undone\nRedo", {"Ctrl+Y", "Ctrl+Shift+Z"}, "", Document},
    {kExportToExe, "Export To Exe...", "Export Car to zav.exe\nExport Car to Exe", {}, "export-exe", Document},
    {kJamView, "JAM View", "", {}, "", Document},
    {kImportHelmet, "Import Helmet", "", {}, "", Document},
    {kExportObj, "Export WaveFront (*.obj)", "", {}, "", Document},
    {kExportCameras, "Export Cameras...", "Save cameras to disk\nSave Camera File", {}, "", Document},
    {kImportCameras, "Import Cameras...", "Load cameras from disk\nLoad Camera File", {}, "", Document},
    {kExportCtf, "Export CTF...", "", {}, "", Document},
    {kImportCtf, "Import CTF...", "", {}, "", Document},
    {kExportHelmet, "Export Helmet", "", {}, "", Document},
    {kImportWheels, "Import Wheels", "", {}, "", Document},
    {kExportWheels, "ExportWheels", "", {}, "", Document},
    {kImportCockpit, "Import Cockpit", "", {}, "", Document},
    {kExportCockpit, "Export Cockpit", "", {}, "", Document},
    {kImportSteeringWheel, "Import Steering Wheel", "", {}, "", Document},
    {kExportSteeringWheel, "Export Steering Wheel", "", {}, "", Document},
    {kExportGltf, "Export glTF...", "Export the car, its parts and textures as glTF\nExport glTF", {}, "", Document},
    {kImportObjPoints,
     "Import WaveFront Points...",
     "Take the car's points back from a WaveFront file a modeller wrote\nImport WaveFront Points",
     {},
     "",
     Document},
    {kNewWindow, "&New Window", "Open another window on the active document\nNew Window", {}, "", Document},
    {kClose, "&Close", "Close the active document\nClose", {"Ctrl+W", "Ctrl+F4"}, "", Document},
    {kSave, "&Save\tCtrl+S", "Save the active document\nSave", {"Ctrl+S"}, "save", Document},
    {kSaveAs, "Save &As...", "Save the active document with a new name\nSave As", {}, "", Document},
    // ---- car view ----
    {kSetCarTextureJam, "Set Car Texture Jam", "", {}, "", View},
    {kCameraViews[0], "View From Camera 1", "", {}, "", View, true},
    {kCameraViews[3], "View From Camera 4", "", {}, "", View, true},
    {kCameraViews[2], "View From Camera 3", "", {}, "", View, true},
    {kCameraViews[4], "View From Camera 5", "", {}, "", View, true},
    {kCameraViews[5], "View From Camera 6", "", {}, "", View, true},
    {kCameraViews[6], "View From Camera 7", "", {}, "", View, true},
    {kCameraViews[7], "View From Camera 8", "", {}, "", View, true},
    {kCameraViews[8], "View From Camera 9", "", {}, "", View, true},
    {kNormalView, "Normal View", "", {}, "", View, true},
    {kCameraViews[1], "View From Camera 2", "", {}, "", View, true},
    {kFixedViewCommands[0].id, "View Right Side", "", {}, "", View},
    {kFixedViewCommands[1].id, "View Left Side", "", {}, "", View},
    {kFixedViewCommands[2].id, "View Front", "", {}, "", View},
    {kFixedViewCommands[3].id, "View Bottom", "", {}, "", View},
    {kFixedViewCommands[4].id, "View Top", "", {}, "", View},
    {kFixedViewCommands[5].id, "View Back", "", {}, "", View},
    {kFixedViewCommands[6].id, "View Front Left", "", {}, "", View},
    {kFixedViewCommands[7].id, "View Front Right", "", {}, "", View},
    {kFixedViewCommands[8].id, "View Back Left", "", {}, "", View},
    {kFixedViewCommands[9].id, "View Back Right", "", {}, "", View},
    {kStartStopAnimation, "Start/Stop Animation", "", {}, "", View, true},
    {kZoomIn, "Zoom In", "Zoom In\nZoom In", {}, "zoom-in", View},
    {kZoomOut, "Zoom Out", "Zoom Out\nZoom Out", {}, "zoom-out", View},
    {kFitCar,
     "&Fit Car\tHome",
     "Show the whole car as large as the view allows, from where it is seen\nFit Car",
     {"Home"},
     "fit-car",
     View},
    {kResetView,
     "&Reset View",
     "Show the car from the starting angles and distance\nReset View",
     {},
     "reset-view",
     View},
    {kShowJamIds, "Show RCR Jam Ids", "Show RCR Jam Ids", {}, "", View, true},
    {kExportItemPicture,
     "Export Item Picture...",
     "Write the chosen JAM item's picture as a PNG file\nExport Item Picture",
     {},
     "",
     View},
    {kImportItemPicture,
     "Import Item Picture...",
     "Paint the chosen JAM item with a picture of its size, in its palette's nearest colours\nImport Item Picture",
     {},
     "",
     View},
    {kExportRcrJam, "Export RCR JAM", "Export RCR JAM", {}, "", View},
    {kDrawRcrJam, "Draw RCR Jam", "Draw RCR Jam", {}, "", View, true},
    {kProduceRcrImages, "Produce RCR Images", "Produce RCR Images", {}, "", View},
    {kRcrDistances, "RCR Distances", "", {}, "", View},
    {kReloadTextureCfg, "Reload Texture.cfg", "Reload Texture.cfg\nReload Texture.cfg", {}, "reload", View},
    {kPrint, "&Print...\tCtrl+P", "Print the active document\nPrint", {"Ctrl+P"}, "", View},
    {kPrintDirect, "Print Directly", "Print the active document without asking\nPrint Directly", {}, "", View},
    {kPrintPreview, "Print Pre&view", "Display full pages\nPrint Preview", {}, "", View},
};

// The result lists the other commands first, in table order, followed by one row per display
// switch in kDisplaySwitches order, so a switch's row sits after every non-switch row.
std::vector<CommandInfo> MakeCommands() {
  // Starts from a copy of kOtherCommands, which is defined earlier in this file and so is already
  // initialised when kCommands is built from it during static initialisation.
  std::vector<CommandInfo> commands = kOtherCommands;
  // Each switch becomes a View-routed, checkable command with no keys; only its id, menu text,
  // prompt and icon come from the switch's row, while its flag and refresh kind stay in
  // kDisplaySwitches.
  for (const DisplaySwitch& entry : kDisplaySwitches)
    commands.push_back({entry.id, entry.menuText, entry.prompt, {}, entry.icon, View, true});
  return commands;
}

// Built once, at static initialisation, and never changed afterwards, so the spans and pointers
// that Commands and FindCommand return into it stay valid for the whole run.
const std::vector<CommandInfo> kCommands = MakeCommands();

// Pairs each part's shape kind with its export and import command ids, so callers can look up both
// ids from the part's kind instead of naming each command.
const std::vector<PartCommands> kPartCommands = {
    {ShapeKind::Helmet, kExportHelmet, kImportHelmet},
    {ShapeKind::Cockpit, kExportCockpit, kImportCockpit},
    {ShapeKind::Wheel, kExportWheels, kImportWheels},
    {ShapeKind::SteeringWheel, kExportSteeringWheel, kImportSteeringWheel},
};

// A default MenuItem has the separator id, no text and no submenu, and it marks a divider wherever
// it appears in a menu list.
constexpr MenuItem kSep{};

// Leaving the text empty keeps the command's own menu text; a non-empty text replaces it in this
// menu only, as with kImportHelmet shown as "Load Helmet" in the main File menu.
MenuItem Item(int id, std::string_view text = {}) { return {id, text, {}}; }

// Both menu bars end with this same Help menu, so an item added here shows up whether or not a
// document window is active.
MenuTitle HelpMenu() { return {"&Help", {Item(kHelpTopics), Item(kKeyboardAndMouse), kSep, Item(kAbout)}}; }

// The menu bar shown while no document window is active; it offers only commands that need no car,
// together with Undo, Redo and the JAM settings.
std::vector<MenuTitle> MakeMainMenu() {
  return {
      {"&File",
       {Item(kOpen), Item(kSave), Item(kImportHelmet, "Load Helmet"), Item(kImportFromExe), Item(kNewCarFromMesh),
        Item(kLaunchZav), Item(kExportObj), kSep, Item(kPrintSetup), kSep, Item(kRecentFile), kSep, Item(kExit)}},
      {"&Edit", {Item(kUndo), Item(kRedo), kSep, Item(kEditLocation), Item(kEditPatchLevel), Item(kTriggerDistance)}},
      {"&View", {Item(kToggleToolbar), Item(kToggleStatusBar)}},
      {"&JAM", {Item(kSetCarTextureJam), Item(kUseInternalJams)}},
      HelpMenu(),
  };
}

// The menu bar of a document window, containing the file, edit, view, animation, camera, JAM and
// window menus.
std::vector<MenuTitle> MakeDocumentMenu() {
  // The Camera menu opens with Normal View, then lists the nine camera views in kCameraViews
  // order, which is camera order 1 to 9 even though kOtherCommands lists their rows in a different
  // order.
  std::vector<MenuItem> cameraItems = {Item(kNormalView)};
  for (int id : kCameraViews) cameraItems.push_back(Item(id));
  // A divider separates the camera views from the ten fixed views, which then follow in
  // kFixedViewCommands order, from right side to back-right.
  cameraItems.push_back(kSep);
  for (const FixedViewCommand& fixed : kFixedViewCommands) cameraItems.push_back(Item(fixed.id));
  // The items with id 0, a title and their own item lists make the Import and Export submenus;
  // kWindowList in the Window menu stands for the list of open windows rather than for a command.
  return {
      {"&File",
       {Item(kOpen),
        Item(kImportFromExe),
        Item(kNewCarFromMesh),
        Item(kLaunchZav),
        Item(kClose),
        Item(kSave),
        Item(kSaveAs),
        Item(kExportToExe),
        kSep,
        Item(kExportCameras),
        Item(kImportCameras),
        kSep,
        Item(kExportCtf),
        Item(kImportCtf),
        Item(kExportObj),
        Item(kImportObjPoints),
        Item(kExportGltf),
        kSep,
        MenuItem{
            0, "Import", {Item(kImportHelmet), Item(kImportWheels), Item(kImportCockpit), Item(kImportSteeringWheel)}},
        MenuItem{
            0, "Export", {Item(kExportHelmet), Item(kExportWheels), Item(kExportCockpit), Item(kExportSteeringWheel)}},
        kSep,
        Item(kPrint),
        Item(kPrintPreview),
        kSep,
        Item(kRecentFile),
        kSep,
        Item(kExit)}},
      {"&Edit",
       {Item(kUndo), Item(kRedo), kSep, Item(kCut), Item(kCopy), Item(kPaste), kSep, Item(kEditLocation),
        Item(kRcrDistances), Item(kTriggerDistance)}},
      {"&View",
       {Item(kToggleToolbar), Item(kToggleStatusBar), kSep, Item(kShowLines), Item(kShowPoints), kSep,
        Item(kShowVertexNumbers), Item(kShowPointNumbers), Item(kShowCameraNumbers), kSep, Item(kShowCar),
        Item(kShowTyres), Item(kShowHelmet), Item(kShowSingleColor), Item(kLighting), kSep, Item(kFitCar),
        Item(kResetView)}},
      {"&Animate", {Item(kStartStopAnimation), Item(kSetAnimationDelay)}},
      {"&Camera", cameraItems},
      {"&JAM",
       {Item(kSetCarTextureJam), Item(kJamView), Item(kShowJamIds), Item(kExportItemPicture), Item(kImportItemPicture),
        Item(kUseInternalJams), kSep, Item(kDrawRcrJam), Item(kProduceRcrImages)}},
      {"&Window", {Item(kNewWindow), Item(kCascade), Item(kTile), Item(kArrangeIcons), Item(kWindowList)}},
      HelpMenu(),
  };
}

// A one-letter name for the separator id, so the toolbar lists below stay compact; each S splits
// the buttons into groups.
constexpr int S = command::kSeparator;
// Buttons of the main toolbar, in order from left to right; each id must have a row in kCommands
// for its picture and tooltip to be found.
constexpr int kMainToolbar[] = {
    kNew,           kOpen,       kSave, S,           kZoomIn,      kZoomOut, kFitCar,      kResetView,         S,
    kShowCar,       kShowTyres,  S,     kShowHelmet, kShowCameras, S,        kShowCockpit, kShowSteeringWheel, S,
    kImportFromExe, kExportToExe};
// Buttons of the display toolbar: nearly all of them are display switches, plus the texture reload
// command.
constexpr int kDisplayToolbar[] = {kUseTextureMaps,
                                   kReloadTextureCfg,
                                   S,
                                   kFillPolygons,
                                   S,
                                   kShowPoints,
                                   kShowLines,
                                   kDrawAxis,
                                   S,
                                   kShowPointNumbers,
                                   kShowVertexNumbers,
                                   kShowPolygonNumbers,
                                   kBackfaceCulling,
                                   kShowNormals};

// Takes the text up to the first end character, excluding it; when that character is absent, find
// yields npos and the whole text comes back. For example, "&Undo\tCtrl+Z" with '\t' gives "&Undo".
std::string_view UpTo(std::string_view text, char end) { return text.substr(0, text.find(end)); }

}  // namespace

// Takes the prompt up to its line break, so "Zoom In\nZoom In" gives "Zoom In"; a prompt with no
// break, such as "Show Shadow Box", is returned whole, and an empty prompt stays empty.
std::string_view CommandInfo::StatusPrompt() const { return UpTo(prompt, '\n'); }

// Falls back to the menu label rather than to the prompt when there is no line break; for example,
// kEditLocation's empty prompt gives the tooltip "Edit Zav Location...", keeping its ampersands
// and dots.
std::string_view CommandInfo::Tooltip() const {
  const auto lineBreak = prompt.find('\n');
  // The text after the first line break is the tooltip, so "Save the active document\nSave" gives
  // "Save".
  return lineBreak == std::string_view::npos ? MenuLabel() : prompt.substr(lineBreak + 1);
}

// The ampersand that marks the mnemonic is kept, so "&Print...\tCtrl+P" gives "&Print...", and a
// text with no tab is returned whole.
std::string_view CommandInfo::MenuLabel() const { return UpTo(menuText, '\t'); }

// A view of the static list built by MakeCommands, which contains both the other commands and the
// display switches.
std::span<const CommandInfo> Commands() { return kCommands; }

// Worked example: "&Load Car...\tCtrl+O" is cut at the tab to "&Load Car...", every '&' is removed
// to give "Load Car...", and the trailing dots are dropped, leaving "Load Car".
std::string DialogTitle(std::string_view menuText) {
  std::string title(UpTo(menuText, '\t'));
  std::erase(title, '&');
  // Only one trailing "..." is removed, and a text that doesn't end in three dots is left as it
  // is.
  if (title.ends_with("...")) title.resize(title.size() - 3);
  return title;
}

// Searches linearly by id and returns the first match, or null for an id that has no row, such as
// kSeparator or kWindowList.
const CommandInfo* FindCommand(int id) {
  const auto found = std::ranges::find(kCommands, id, &CommandInfo::id);
  // The pointer refers into kCommands, which lives for the whole run, so callers may keep it.
  return found == kCommands.end() ? nullptr : &*found;
}

std::span<const DisplaySwitch> DisplaySwitches() { return kDisplaySwitches; }

std::span<const PartCommands> PartCommandIds() { return kPartCommands; }

// The local static is built on the first call, and C++ makes that initialisation happen only once
// even if calls race, so every call returns the same vector.
const std::vector<MenuTitle>& MainMenu() {
  static const std::vector<MenuTitle> menu = MakeMainMenu();
  return menu;
}

// Built the same way as MainMenu, once on first use, and then shared by every document window.
const std::vector<MenuTitle>& DocumentMenu() {
  static const std::vector<MenuTitle> menu = MakeDocumentMenu();
  return menu;
}

// Both toolbar lists are constexpr arrays, so the returned spans never dangle.
std::span<const int> MainToolbar() { return kMainToolbar; }
std::span<const int> DisplayToolbar() { return kDisplayToolbar; }

}  // namespace tavrel
