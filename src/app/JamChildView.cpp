/*
 * Wires a JamView into command routing: zoom, the id toggle, and the two item-picture commands,
 * which are enabled only while an item is chosen. It also opens the item context menu and forwards
 * the view's status text to the main window's status bar.
 */
#include "app/JamChildView.h"

#include "app/CommandTable.h"
#include "app/ItemPictureCommands.h"
#include "app/MainWindow.h"

namespace tavrel {

JamChildView::JamChildView(Document& document, Messages& messages, std::uint32_t jamSeed, ItemPictureCommands& pictures,
                           MainWindow& window)
    : JamView(document, messages, jamSeed) {
  using namespace command;
  Handle(kZoomIn, [this] { ZoomIn(); });
  Handle(kZoomOut, [this] { ZoomOut(); });
  Handle(
      kShowJamIds, [this] { ToggleJamIds(); }, [this] { return ShowsJamIds(); });
  // A CurrentItem() below 0 means no item is chosen, and that disables both picture commands.
  const auto itemChosen = [this] { return CurrentItem() >= 0; };
  HandleChanging(kExportItemPicture, [this, &pictures] { pictures.Export(*Jam(), CurrentItem()); }, itemChosen, {});
  HandleChanging(kImportItemPicture, [this, &pictures, &document] { pictures.Import(document, *Jam(), CurrentItem()); },
                 itemChosen, {});
  // pictures and document are captured by reference, so both must outlive this view.
  connect(this, &JamView::ItemMenuWanted, this, [this, &pictures, &document](int item, QPoint globalPosition) {
    pictures.ShowMenu(document, Jam(), item, globalPosition, this);
  });
  connect(this, &JamView::StatusText, &window, &MainWindow::SetStatusText);
}

}  // namespace tavrel
