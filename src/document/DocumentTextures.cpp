// The document's texture slots and mapping table, read from the game's files.

#include "document/Document.h"
#include "document/ProgramValues.h"

namespace tavrel {

void Document::ReloadTextureCfg() {
  ReadMapping();
  UpdateAllViews();
}

void Document::LoadTextures(const std::string& liveryName) {
  TextureSources sources;
  sources.m_GameLocation = m_Program.GameLocation();
  sources.m_CarJamName = liveryName;
  sources.m_UseInternalJams = m_Program.m_UseInternalJams;
  sources.m_DrawRcrJam = m_Program.m_DrawRcrJam;
  sources.m_JamSeed = m_Program.m_JamSeed;
  LoadCarTextures(m_TextureBitmaps, sources, m_Messages);
}

void Document::ResetTextures(const std::string& liveryName) {
  ResetTextureBitmaps(m_TextureBitmaps);
  LoadTextures(liveryName);
}

}  // namespace tavrel
