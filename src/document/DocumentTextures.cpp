// The document's texture slots, the livery they show and the mapping table,
// read from the game's files.

#include "document/Document.h"
#include "document/ProgramValues.h"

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
  LoadCarTextures(m_TextureBitmaps, sources, m_Messages);
  m_TexturesChanged.Emit();
  UpdateAllViews();
}

void Document::ReloadTextureCfg() {
  ReadMapping();
  m_TexturesChanged.Emit();
  UpdateAllViews();
}

}  // namespace tavrel
