#pragma once
// The car tree panel: a dock at the left or right of the main window holding
// the tree of every open car, its parts and their elements. Selecting an item
// makes its element the selection of its shape; double-clicking opens the
// element's value editor, which the panel runs as the documents' editor host.

#include <QDockWidget>
#include <memory>

#include "document/EditorHost.h"

class QMainWindow;
class QTreeView;

namespace tavrel {

class CarTreeModel;
class Document;
class JAM;
class Messages;
class Settings;

class CarTree : public QDockWidget, public EditorHost {
  Q_OBJECT
 public:
  // Docks itself at the left of `window`; its editors refuse a value through `messages`.
  CarTree(Settings& settings, Messages& messages, QMainWindow& window);

  QTreeView& View() { return *m_View; }
  CarTreeModel& Model() { return *m_Model; }

  bool EditPoint(const std::string& what, PointValues& values, const ViewCenter& viewCenter) override;
  bool EditCamera(const std::string& what, CameraFields& fields) override;
  bool EditDataValue(const std::string& what, int& value) override;

 signals:
  // A row of the document's was clicked.
  void DocumentClicked(Document& document);
  // A JAM item's row asks for its context menu, at a global position.
  void JamItemMenuWanted(Document& document, std::shared_ptr<JAM> jam, int item, QPoint globalPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The width when the settings give none.
  int DefaultWidth() const;
  void Selected(const QModelIndex& current);
  // The row of what a document selected becomes current, shown, without selecting it again.
  void Follow(const QModelIndex& index);
  void DoubleClicked(const QModelIndex& index);
  void ContextMenuAt(QPoint position);
  // What "*" does: expands the item and everything below it that is already
  // made; a texture file's lazily made rows stay shut, for every colour table of
  // every car would be millions of rows.
  void ExpandBelow(const QModelIndex& index);

  Messages& m_Messages;
  CarTreeModel* m_Model;
  QTreeView* m_View;
  bool m_Following = false;
};

}  // namespace tavrel
