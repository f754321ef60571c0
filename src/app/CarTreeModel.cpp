/*
 * Shows every registered document's outline as one tree under a single "All Cars" root. Each model
 * index points at an OutlineNode, and the root points at the model's own m_AllCars node. The
 * top-level car rows of all documents lie end to end in registration order: a Listing per document
 * counts the rows it has announced, and FirstRow sums the earlier counts to place them. Document
 * signals drive Qt's begin and end insert and remove calls for whole cars or single shapes,
 * relabel rows when the name changes, and forward selection as ElementSelected. Deeper rows come
 * from a node's made children, fetched lazily through fetchMore and dropped again by Release.
 */
#include "app/CarTreeModel.h"

#include <algorithm>

#include "base/Signal.h"
#include "document/Document.h"

namespace tavrel {
namespace {

// The item pictures by image index.
constexpr const char* kImageFiles[CarTreeModel::kImageCount] = {
    "car",    "points",         "connections",     "commands",      "unused",  "cameras",
    "helmet", "mapped-command", "command-variant", "texture-files", "cockpit", "wheel",
};

}  // namespace

// A registered document and the "Car:" rows the model has announced for it.
struct CarTreeModel::Listing {
  Document* document;
  // Zero while the car is hidden; each pair of shape signals moves it by one between the model's
  // begin and end calls.
  int rows = 0;
  std::vector<Signal<>::Connection> wholeCar;
  std::vector<Signal<std::size_t>::Connection> oneShape;
  Signal<ShapeElement&>::Connection edited;
  Signal<ShapeElement*>::Connection selected;
  Signal<>::Connection renamed;
  std::string name;  // the document's name as the "Car:" items show it

  // `row` is local to this document; callers subtract FirstRow first.
  OutlineNode& CarItem(int row) const { return *document->Outline()->MadeChildren()[std::size_t(row)]; }
  // The element's item while the model shows the car's rows.
  OutlineNode* ItemOf(const ShapeElement& element) const {
    // While the car's rows are hidden there is no item, so edits and selections emit nothing.
    return rows > 0 && document->Outline() != nullptr ? ElementItem(*document->Outline(), element) : nullptr;
  }
};

CarTreeModel::CarTreeModel(QObject* parent) : QAbstractItemModel(parent), m_AllCars("All Cars", 0) {
  // Icons load from the resource path, e.g. index 0 is ":/tree/car.svg".
  for (int i = 0; i < kImageCount; ++i) m_Images[std::size_t(i)] = QIcon(QString(":/tree/%1.svg").arg(kImageFiles[i]));
}

CarTreeModel::~CarTreeModel() = default;

void CarTreeModel::AddDocument(Document& document) {
  // Registering a document twice does nothing.
  if (ListingOf(document)) return;
  // Each Listing is held on the heap, so the references captured by its signal lambdas stay valid
  // as m_Listings grows; the Listing owns those connections.
  auto& listing = *m_Listings.emplace_back(std::make_unique<Listing>());
  listing.document = &document;
  listing.wholeCar.push_back(document.CarListed().Connect([this, &listing] { Show(listing); }));
  listing.wholeCar.push_back(document.CarUnlisted().Connect([this, &listing] { Hide(listing); }));
  // A shape listed anew in place: its row goes and comes back.
  listing.oneShape.push_back(document.ShapeUnlisting().Connect([this, &listing](std::size_t row) {
    // FirstRow plus the shape's local row: with two earlier documents showing 3 and 2 rows, local
    // row 1 here is model row 6.
    const int at = FirstRow(listing) + int(row);
    beginRemoveRows(AllCarsIndex(), at, at);
  }));
  listing.oneShape.push_back(document.ShapeUnlisted().Connect([this, &listing](std::size_t) {
    // The count changes between the begin and end calls, so rowCount matches the announced change
    // once end is called.
    --listing.rows;
    endRemoveRows();
  }));
  listing.oneShape.push_back(document.ShapeListing().Connect([this, &listing](std::size_t row) {
    const int at = FirstRow(listing) + int(row);
    beginInsertRows(AllCarsIndex(), at, at);
  }));
  listing.oneShape.push_back(document.ShapeListed().Connect([this, &listing](std::size_t) {
    ++listing.rows;
    endInsertRows();
  }));
  listing.edited = document.ElementEdited().Connect([this, &listing](ShapeElement& element) {
    if (const OutlineNode* item = listing.ItemOf(element)) Changed(*item);
  });
  listing.selected = document.SelectionChanged().Connect([this, &listing](ShapeElement* element) {
    OutlineNode* item = element != nullptr ? listing.ItemOf(*element) : nullptr;
    if (item == nullptr) return;
    if (const QModelIndex index = IndexOf(*item); index.isValid()) emit ElementSelected(index);
  });
  // Its "Car:" items carry its name, which a save under another name changes.
  listing.name = document.Name();
  listing.renamed = document.StateChanged().Connect([this, &listing] {
    // StateChanged fires for other reasons as well; only a different name refreshes the labels.
    if (listing.document->Name() == listing.name) return;
    listing.name = listing.document->Name();
    if (listing.rows == 0) return;
    const int first = FirstRow(listing);
    // Every top row of this document changes, since Label appends the name to each one.
    emit dataChanged(index(first, 0, AllCarsIndex()), index(first + listing.rows - 1, 0, AllCarsIndex()));
  });
  // A document whose outline is already made shows its rows at once.
  Show(listing);
}

void CarTreeModel::RemoveDocument(const Document& document) {
  Listing* listing = ListingOf(document);
  if (!listing) return;
  // Its rows are removed first, so the rows of later listings move up before this listing is
  // erased.
  Hide(*listing);
  std::erase_if(m_Listings, [listing](const std::unique_ptr<Listing>& entry) { return entry.get() == listing; });
}

Document* CarTreeModel::DocumentOf(const QModelIndex& index) const {
  const OutlineNode* node = NodeOf(index);
  // Up to the document's outline, the one node without a parent.
  while (node != nullptr && node->parent != nullptr) node = node->parent;
  for (const auto& listing : m_Listings)
    if (node != nullptr && listing->document->Outline() == node) return listing->document;
  return nullptr;
}

CarTreeModel::Listing* CarTreeModel::ListingOf(const Document& document) const {
  const auto found =
      std::ranges::find_if(m_Listings, [&](const auto& listing) { return listing->document == &document; });
  return found == m_Listings.end() ? nullptr : found->get();
}

// Sums the rows of the listings before this one, since registration order is row order.
int CarTreeModel::FirstRow(const Listing& listing) const {
  int row = 0;
  for (const auto& earlier : m_Listings) {
    if (earlier.get() == &listing) break;
    row += earlier->rows;
  }
  return row;
}

int CarTreeModel::TopRowOf(const OutlineNode& carItem) const {
  for (const auto& listing : m_Listings)
    if (listing->rows > 0 && listing->document->Outline() == carItem.parent)
      return FirstRow(*listing) + int(carItem.row);
  // -1 when its document is hidden or not registered; IndexOf turns that into an invalid index.
  return -1;
}

void CarTreeModel::Show(Listing& listing) {
  const OutlineNode* outline = listing.document->Outline();
  const int count = outline ? int(outline->MadeChildren().size()) : 0;
  // If the rows are already shown, or nothing has been made yet, nothing is announced; a later
  // CarListed calls this again.
  if (listing.rows > 0 || count == 0) return;
  const int first = FirstRow(listing);
  // All rows are inserted at once: a car of 4 shapes after 3 earlier rows takes rows 3 to 6.
  beginInsertRows(AllCarsIndex(), first, first + count - 1);
  listing.rows = count;
  endInsertRows();
}

void CarTreeModel::Hide(Listing& listing) {
  if (listing.rows == 0) return;
  const int first = FirstRow(listing);
  beginRemoveRows(AllCarsIndex(), first, first + listing.rows - 1);
  listing.rows = 0;
  endRemoveRows();
}

void CarTreeModel::Changed(const OutlineNode& node) {
  const QModelIndex index = IndexOf(node);
  if (index.isValid()) emit dataChanged(index, index);
}

// The root is always row 0 under the invisible root, and its node is the model's own m_AllCars.
QModelIndex CarTreeModel::AllCarsIndex() const { return createIndex(0, 0, const_cast<OutlineNode*>(&m_AllCars)); }

OutlineNode* CarTreeModel::NodeOf(const QModelIndex& index) const {
  auto* node = static_cast<OutlineNode*>(index.internalPointer());
  // The root's index carries a node pointer, but it yields null here, so callers treat the root as
  // having no outline node.
  return index.isValid() && node != &m_AllCars ? node : nullptr;
}

QModelIndex CarTreeModel::IndexOf(const OutlineNode& node) const {
  if (&node == &m_AllCars) return AllCarsIndex();
  if (node.parent == nullptr) return {};
  // A "Car:" item: its parent is a document's outline, which has no parent.
  const int row = node.parent->parent == nullptr ? TopRowOf(node) : int(node.row);
  return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<OutlineNode*>(&node));
}

QModelIndex CarTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // Bounds are checked first, so every branch below can index directly.
  if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return AllCarsIndex();
  if (const OutlineNode* node = NodeOf(parent))
    return createIndex(row, 0, node->MadeChildren()[std::size_t(row)].get());
  // Here the parent is "All Cars": walk the listings to find the document that holds this model
  // row.
  int first = 0;
  for (const auto& listing : m_Listings) {
    if (row < first + listing->rows) return createIndex(row, 0, &listing->CarItem(row - first));
    first += listing->rows;
  }
  return {};
}

QModelIndex CarTreeModel::parent(const QModelIndex& index) const {
  const OutlineNode* node = NodeOf(index);
  if (node == nullptr) return {};
  // A car item's parent is its document's outline, which is not shown, so the item's parent
  // becomes "All Cars".
  return node->parent->parent == nullptr ? AllCarsIndex() : IndexOf(*node->parent);
}

int CarTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return 1;
  // From the start of fetchMore until beginInsertRows, the node reports no rows, so views see its
  // children only through the insertion.
  if (const OutlineNode* node = NodeOf(parent)) return node == m_Fetching ? 0 : int(node->MadeChildren().size());
  int rows = 0;
  for (const auto& listing : m_Listings) rows += listing->rows;
  return rows;
}

int CarTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool CarTreeModel::hasChildren(const QModelIndex& parent) const {
  // Outline nodes answer from HasChildren, which can be true before any rows are made, so the view
  // shows an expander and then calls fetchMore.
  if (const OutlineNode* node = NodeOf(parent)) return node->HasChildren();
  return rowCount(parent) > 0;
}

QVariant CarTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto* node = static_cast<const OutlineNode*>(index.internalPointer());
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(Label(*node));
    // The JAM outline's lines use images past the list's end: they have no picture.
    case Qt::DecorationRole:
      return node->image >= 0 && node->image < kImageCount ? QVariant(m_Images[std::size_t(node->image)]) : QVariant();
    default:
      return {};
  }
}

std::string CarTreeModel::Label(const OutlineNode& node) const {
  // Only car items, the children of a document's outline, get the document's name appended in
  // parentheses; with an empty name they keep the plain text.
  if (node.parent == nullptr || node.parent->parent != nullptr) return node.text;
  for (const auto& listing : m_Listings)
    if (listing->document->Outline() == node.parent && !listing->document->Name().empty())
      return node.text + " (" + listing->document->Name() + ")";
  return node.text;
}

bool CarTreeModel::canFetchMore(const QModelIndex& parent) const {
  const OutlineNode* node = NodeOf(parent);
  // There is more to fetch only when the node has children but none are made yet.
  return node != nullptr && node->HasChildren() && node->MadeChildren().empty();
}

void CarTreeModel::fetchMore(const QModelIndex& parent) {
  OutlineNode* node = NodeOf(parent);
  if (node == nullptr || !canFetchMore(parent)) return;
  m_Fetching = node;
  const int count = int(node->ChildCount());
  // With no children nothing is inserted, and the guard is cleared before returning.
  if (count == 0) {
    m_Fetching = nullptr;
    return;
  }
  beginInsertRows(parent, 0, count - 1);
  m_Fetching = nullptr;
  endInsertRows();
}

void CarTreeModel::Release(const QModelIndex& parent) {
  OutlineNode* node = NodeOf(parent);
  // Only nodes that remake their rows release them on collapse; any other node keeps its rows, and
  // an empty node has none to remove.
  if (node == nullptr || !node->Remakes() || node->MadeChildren().empty()) return;
  beginRemoveRows(parent, 0, int(node->MadeChildren().size()) - 1);
  // After this, canFetchMore can answer true again, so the next expand fetches the rows anew.
  node->ReleaseChildren();
  endRemoveRows();
}

}  // namespace tavrel
