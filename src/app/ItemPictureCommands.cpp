#include "app/ItemPictureCommands.h"

#include <QMenu>

#include "app/CommandTable.h"
#include "app/QtPictures.h"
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
  const auto label = [](int id) { return QString::fromUtf8(FindCommand(id)->MenuLabel()); };
  QMenu menu(parent);
  menu.setObjectName("itemPictureMenu");
  menu.addAction(label(command::kExportItemPicture), [this, jam, item] { Export(*jam, item); });
  menu.addAction(label(command::kImportItemPicture), [this, &document, jam, item] { Import(document, *jam, item); });
  menu.exec(globalPosition);
}

}  // namespace tavrel
