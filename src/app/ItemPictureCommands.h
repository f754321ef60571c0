#pragma once
// "Export Item Picture..." and "Import Item Picture..." as the JAM view and the
// tree's JAM item rows offer them: with the program's file dialogs and
// messages, Qt's PNG encoder and picture reader.

#include <QPoint>
#include <memory>

class QWidget;

namespace tavrel {

class Document;
class FileChooser;
class JAM;
class Messages;

class ItemPictureCommands {
 public:
  ItemPictureCommands(FileChooser& chooser, Messages& messages) : m_Chooser(chooser), m_Messages(messages) {}

  void Export(JAM& jam, int item);
  void Import(Document& document, JAM& jam, int item);
  // A menu of both for the item at a global position.
  void ShowMenu(Document& document, const std::shared_ptr<JAM>& jam, int item, QPoint globalPosition, QWidget* parent);

 private:
  FileChooser& m_Chooser;
  Messages& m_Messages;
};

}  // namespace tavrel
