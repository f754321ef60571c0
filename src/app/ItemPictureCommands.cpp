/*
 * Runs item-picture export and import through the document-layer functions. It hands them the
 * shared file chooser together with PNG encoding and Qt picture decoding. It also offers both
 * commands as a popup menu for one item.
 */
#include "app/ItemPictureCommands.h"

#include <QMenu>
#include <functional>

#include "app/CommandTable.h"
#include "app/QtPictures.h"
#include "document/FileChooser.h"
#include "document/ItemPictures.h"
#include "textures/PngCodec.h"

namespace tavrel {

void ItemPictureCommands::Export(JAM& jam, int item) {
  ExportItemPicture(jam, item, m_Chooser, EncodePngFile, m_Messages);
}

void ItemPictureCommands::Import(Document& document, JAM& jam, int item) {
  ImportItemPicture(document, jam, item, m_Chooser, DecodePicture);
}

void ItemPictureCommands::ShowMenu(Document& document, const std::shared_ptr<JAM>& jam, int item, QPoint globalPosition,
                                   QWidget* parent) {
  QMenu menu(parent);
  menu.setObjectName("itemPictureMenu");
  // Each entry titles its dialog as the menu command does.
  const auto add = [this, &menu](int id, std::function<void()> run) {
    // FindCommand's result is dereferenced unchecked, so every id given to add must be in the
    // command table.
    const CommandInfo& info = *FindCommand(id);
    menu.addAction(QString::fromUtf8(info.MenuLabel()),
                   [this, title = DialogTitle(info.menuText), run = std::move(run)] {
                     m_Chooser.SetTitle(title);
                     run();
                     m_Chooser.SetTitle({});
                   });
  };
  // The shared_ptr is copied into each entry, so the JAM stays alive while the menu runs, even if
  // the caller lets go of it.
  add(command::kExportItemPicture, [this, jam, item] { Export(*jam, item); });
  add(command::kImportItemPicture, [this, &document, jam, item] { Import(document, *jam, item); });
  // exec blocks until an entry is chosen or the menu closes; the menu is local and goes away on
  // return.
  menu.exec(globalPosition);
}

}  // namespace tavrel
