// The document's texture slots, the livery they show and the mapping table,
// read from the game's files.

#include <algorithm>

#include "base/Format.h"
#include "base/Messages.h"
#include "document/Document.h"
#include "document/ProgramValues.h"
#include "textures/JamPaint.h"

namespace tavrel {

void Document::ShowLivery(const std::string& name) {
  m_Livery = name;
  ResetTextureBitmaps(m_TextureBitmaps);
  ReloadTextures();
}

void Document::ReloadTextures() {
  TextureSources sources;
  sources.m_GameLocation = m_Program.GameLocation();
  sources.m_CarJamName = m_Livery;
  sources.m_UseInternalJams = m_Program.m_UseInternalJams;
  sources.m_DrawRcrJam = m_Program.m_DrawRcrJam;
  sources.m_JamSeed = m_Program.m_JamSeed;
  LoadCarTextures(m_TextureBitmaps, sources, JamMessages());
  m_TexturesChanged.Emit();
  UpdateAllViews();
}

// A car with its own mapping keeps it: a modder may have edited the one beside its file.
void Document::ReloadTextureCfg() {
  if (m_OwnMapping && !m_PathName.empty())
    if (auto beside = ReadOwnMapping(m_PathName)) m_OwnMapping = std::move(beside);
  ReadMapping();
  m_TexturesChanged.Emit();
  UpdateAllViews();
}

bool Document::ImportItemPicture(JAM& jam, int item, const RgbaPicture& picture) {
  std::optional<ItemPaint> paint = PaintItemAsAsked(jam, item, picture, {}, SharedBytes::Ask, m_Messages).paint;
  if (!paint) return false;
  if (paint->changes.empty()) {
    m_Messages.show(format("Item %d of %s shows the picture already; nothing was written", item,
                           jam.FullPath().filename().string().c_str()),
                    Icon::Information);
    return false;
  }
  auto edit = std::make_unique<CanvasEdit>(CanvasEdit{jam.FullPath(), jam.Seed(), std::move(paint->changes)});
  if (!WriteCanvasEdit(*edit, true, m_Messages)) return false;
  Record({.name = "Picture Import", .canvas = std::move(edit)});
  return true;
}

void Document::TakeCanvas(const CanvasEdit& edit, bool forward) {
  ShowPaintedFile(edit, forward);
  m_FilePainted.Emit(edit, forward);
}

void Document::ShowPaintedFile(const CanvasEdit& edit, bool forward) {
  std::vector<std::shared_ptr<JAM>> jams;
  if (m_SelectedJam) jams.push_back(m_SelectedJam);
  if (m_Car)
    for (const JamFile& file : m_Car->m_CarJams)
      if (file.m_Jam) jams.push_back(file.m_Jam);
  std::ranges::sort(jams);
  jams.erase(std::unique(jams.begin(), jams.end()), jams.end());
  for (const std::shared_ptr<JAM>& jam : jams)
    if (jam->IsLoaded() && jam->FullPath() == edit.file) jam->TakeCanvasChanges(edit.changes, forward);
  // The slots read the files anew; a document whose views showed no livery yet has none to read.
  if (!m_Livery.empty())
    ReloadTextures();
  else
    m_TexturesChanged.Emit();
}

}  // namespace tavrel
