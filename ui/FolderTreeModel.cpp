/*
 * Keeps the entries in one flat vector indexed by walk number, and the tree as parent numbers
 * plus, for each folder, a sorted list of the children shown. Found appends and Decided replaces
 * an entry; both adjust the counts and then show or hide single rows, while a changed filter
 * rebuilds the lists in Refilter. Model indexes carry the walk number as their internal id, so
 * lookups go straight to the node. Entries must be found in walk order, a folder before its
 * contents, since parents are worked out from the entries before.
 */
#include "ui/FolderTreeModel.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "folder/EntryVerdict.h"
#include "ui/HostTexts.h"

namespace tolvane {
namespace {

// Size, then time of change; the remainder of a column by this number tells which.
constexpr int kColumnsPerSide = 2;

QString SideName(unsigned sides, unsigned side) {
    if (sides == 3 && side == kBaseSide) return FolderTreeModel::tr("Base");
    // Of three sides, the base comes first: side 1 becomes 0, "First", and side 2 becomes 1,
    // "Second". With two sides the number is used as it is.
    const unsigned edited = sides == 3 ? side - 1 : side;
    return edited == 0 ? FolderTreeModel::tr("First") : FolderTreeModel::tr("Second");
}

QString NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Names are bytes; those that are not UTF-8 are shown as the file system's locale reads them.
    return QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent) {
    // Fetched once, as data hands them out again and again. The application object must exist by
    // now, for its style.
    folderIcon_ = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    fileIcon_ = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

void FolderTreeModel::Start(const std::vector<std::string>& roots) {
    beginResetModel();
    // Replaced inside the reset because the column count depends on it. The filter settings are
    // not touched and apply to the new comparison too.
    roots_ = roots;
    nodes_.clear();
    topShown_.clear();
    ancestry_.clear();
    counts_ = {};
    endResetModel();
}

void FolderTreeModel::Found(std::size_t number, FolderEntry entry) {
    // Numbers are positions in nodes_, so one out of turn is dropped.
    if (number != nodes_.size()) return;
    Node node;
    // Cut to the entry's depth, the list ends with its parent. For entries 0, 1 and 2 at depths 0,
    // 1 and 1, the list is {0, 1} when 2 arrives; it is cut to {0}, giving parent 0, and becomes
    // {0, 2}.
    ancestry_.resize(std::min<std::size_t>(entry.depth, ancestry_.size()));
    if (!ancestry_.empty()) node.parent = ancestry_.back();
    ancestry_.push_back(static_cast<std::uint32_t>(number));
    node.group = GroupOf(entry);
    node.entry = std::move(entry);
    CountIn(node, 1);
    nodes_.push_back(std::move(node));
    // Comes after the push, as Show looks the node up by its number.
    if (Shows(nodes_.back().group)) Show(static_cast<std::uint32_t>(number));
}

void FolderTreeModel::Decided(std::size_t number, FolderEntry entry) {
    // Decided before the window heard of it: found with its verdict.
    if (number == nodes_.size()) return Found(number, std::move(entry));
    if (number >= nodes_.size()) return;
    Node& node = nodes_[number];
    // The old group gives up its count before the group is overwritten.
    CountIn(node, -1);
    node.group = GroupOf(entry);
    node.entry = std::move(entry);
    CountIn(node, 1);
    Regroup(static_cast<std::uint32_t>(number));
}

void FolderTreeModel::SetShowSame(bool show) {
    if (show == showSame_) return;
    showSame_ = show;
    Refilter();
}

void FolderTreeModel::SetOnlyGroup(std::optional<FolderRowGroup> group) {
    if (group == onlyGroup_) return;
    onlyGroup_ = group;
    Refilter();
}

// Looks at the direct parent alone. A folder on one side only, with three files in it, thus counts
// once, for itself, unless its own parent is such a folder too.
bool FolderTreeModel::Covered(const Node& node) const {
    return node.parent != kNoParent && Lone(nodes_[node.parent].entry);
}

void FolderTreeModel::CountIn(const Node& node, int by) {
    // A by of -1 becomes the largest size_t, and unsigned addition wraps: 5 plus that is 4.
    if (!Covered(node)) counts_[static_cast<int>(node.group)] += static_cast<std::size_t>(by);
}

bool FolderTreeModel::Shows(FolderRowGroup group) const {
    // An entry still being compared may turn out the same: it shows where the same ones do.
    if (group == FolderRowGroup::Pending) group = FolderRowGroup::Same;
    // A chosen group overrides showSame_. Choosing Same also brings the pending entries, mapped to
    // it above.
    if (onlyGroup_) return group == *onlyGroup_;
    return showSame_ || group != FolderRowGroup::Same;
}

std::vector<std::uint32_t>& FolderTreeModel::ShownIn(std::uint32_t parent) {
    return parent == kNoParent ? topShown_ : nodes_[parent].shown;
}

const std::vector<std::uint32_t>& FolderTreeModel::ShownIn(std::uint32_t parent) const {
    return parent == kNoParent ? topShown_ : nodes_[parent].shown;
}

int FolderTreeModel::RowIn(std::uint32_t parent, std::uint32_t number) const {
    const std::vector<std::uint32_t>& shown = ShownIn(parent);
    // The lists ascend by walk number, so this finds the row of a shown entry or the place for a
    // new one: in {2, 5, 9}, 5 gives row 1 and 7 gives row 2.
    return static_cast<int>(std::lower_bound(shown.begin(), shown.end(), number) - shown.begin());
}

// A row is shown with the folders above it: they come first, holding no rows yet.
void FolderTreeModel::Show(std::uint32_t number) {
    Node& node = nodes_[number];
    if (node.visible) return;
    // The parent needs a valid index before rows go into it: IndexOf returns an invalid one for a
    // hidden folder, which would announce the row at the top level.
    if (node.parent != kNoParent) Show(node.parent);
    const int row = RowIn(node.parent, number);
    beginInsertRows(IndexOf(node.parent), row, row);
    std::vector<std::uint32_t>& shown = ShownIn(node.parent);
    shown.insert(shown.begin() + row, number);
    // Set before endInsertRows, so that IndexOf already finds the row when views react to the
    // signal.
    nodes_[number].visible = true;
    endInsertRows();
}

// A row goes with the folders above it that then hold nothing the filter shows.
void FolderTreeModel::Hide(std::uint32_t number) {
    Node& node = nodes_[number];
    // The climb ends at the first folder that still holds a shown row or that the filter shows for
    // itself.
    if (!node.visible || !node.shown.empty() || Shows(node.group)) return;
    const std::uint32_t parent = node.parent;
    const int row = RowIn(parent, number);
    beginRemoveRows(IndexOf(parent), row, row);
    std::vector<std::uint32_t>& shown = ShownIn(parent);
    shown.erase(shown.begin() + row);
    node.visible = false;
    endRemoveRows();
    if (parent != kNoParent) Hide(parent);
}

void FolderTreeModel::Regroup(std::uint32_t number) {
    Node& node = nodes_[number];
    if (node.visible) {
        const QModelIndex first = IndexOf(number);
        // Covers the whole row, as a verdict can change text, colour and facts in several columns.
        // It is sent while the row still exists; Hide may remove it next.
        emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    }
    if (Shows(node.group))
        Show(number);
    else
        Hide(number);
}

// Children follow their folder in walk order, so going backwards every folder's rows are known
// before the folder itself is looked at.
void FolderTreeModel::Refilter() {
    // One reset replaces many row signals; views lose their selection and expanded folders with
    // it.
    beginResetModel();
    topShown_.clear();
    for (Node& node : nodes_) {
        node.shown.clear();
        node.visible = false;
    }
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        Node& node = nodes_[i];
        node.visible = Shows(node.group) || !node.shown.empty();
        if (node.visible) ShownIn(node.parent).push_back(static_cast<std::uint32_t>(i));
        // Children were pushed from the last to the first: rows 1 and 3 of folder 0 arrive as {3,
        // 1}. Turning them round restores the ascending order that RowIn searches by.
        std::reverse(node.shown.begin(), node.shown.end());
    }
    std::reverse(topShown_.begin(), topShown_.end());
    endResetModel();
}

QModelIndex FolderTreeModel::IndexOf(std::size_t number) const {
    if (number >= nodes_.size() || !nodes_[number].visible) return {};
    const auto n = static_cast<std::uint32_t>(number);
    return createIndex(RowIn(nodes_[n].parent, n), 0, static_cast<quintptr>(n));
}

std::optional<std::size_t> FolderTreeModel::NumberOf(const QModelIndex& index) const {
    // An index of another model, a proxy's for instance, carries an id that means nothing here.
    if (!index.isValid() || index.model() != this) return std::nullopt;
    return static_cast<std::size_t>(index.internalId());
}

std::optional<std::size_t> FolderTreeModel::NextDifference(std::optional<std::size_t> from,
                                                           bool forward) const {
    const auto wanted = [this](std::size_t i) {
        const Node& node = nodes_[i];
        // A folder shown merely because of its contents fails Shows and is stepped over.
        return node.entry.Listed() && Shows(node.group) && !Covered(node);
    };
    if (forward) {
        for (std::size_t i = from ? *from + 1 : 0; i < nodes_.size(); ++i)
            if (wanted(i)) return i;
    } else {
        // The test lowers i before the body runs, so from 4 the first entry looked at is 3. A
        // start beyond the end is brought back to it.
        for (std::size_t i = from ? std::min(*from, nodes_.size()) : nodes_.size(); i-- > 0;)
            if (wanted(i)) return i;
    }
    return std::nullopt;
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount()) return {};
    // Only column 0 has children, as is usual for Qt tree models; rowCount keeps the same rule.
    if (parent.isValid() && parent.column() != 0) return {};
    const std::uint32_t holder =
        parent.isValid() ? static_cast<std::uint32_t>(parent.internalId()) : kNoParent;
    const std::vector<std::uint32_t>& shown = ShownIn(holder);
    if (row >= static_cast<int>(shown.size())) return {};
    return createIndex(row, column, static_cast<quintptr>(shown[row]));
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const std::uint32_t parent = nodes_[child.internalId()].parent;
    // A shown row's folders are shown too, which Show, Hide and Refilter see to, so IndexOf finds
    // the parent.
    return parent == kNoParent ? QModelIndex() : IndexOf(parent);
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    const std::uint32_t holder =
        parent.isValid() ? static_cast<std::uint32_t>(parent.internalId()) : kNoParent;
    return static_cast<int>(ShownIn(holder).size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const {
    // Two roots give 2 + 2 * 2 = 6 columns, three give 8, the same at each level.
    return kFirstSideColumn + kColumnsPerSide * static_cast<int>(SideCount());
}

QString FolderTreeModel::SideText(const FolderEntry& entry, int column) const {
    // Needs a column from kFirstSideColumn on. Column 5 gives (5 - 2) / 2 = 1 with remainder 1:
    // the second side's time.
    const int side = (column - kFirstSideColumn) / kColumnsPerSide;
    const bool size = (column - kFirstSideColumn) % kColumnsPerSide == 0;
    const EntryFacts& facts = entry.sides[side];
    if (facts.kind == EntryKind::None || facts.kind == EntryKind::Unreadable) return {};
    // A folder has its time shown but no size.
    if (size) return facts.kind == EntryKind::File ? QLocale().toString(facts.size) : QString();
    return QDateTime::fromSecsSinceEpoch(facts.modifiedSeconds).toString("yyyy-MM-dd HH:mm:ss");
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Node& node = nodes_[index.internalId()];
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            if (column == kNameColumn) return NameOf(node.entry.path);
            if (column == kStatusColumn) return StatusText(node.entry);
            return SideText(node.entry, column);
        case Qt::DecorationRole:
            if (column != kNameColumn) return {};
            return ShownAsFolder(node.entry) ? folderIcon_ : fileIcon_;
        case Qt::ForegroundRole:
            // An invalid colour leaves the view its default text colour.
            if (const QColor color = GroupColor(node.group); color.isValid()) return color;
            return {};
        case Qt::ToolTipRole:
            // A reason takes the place of the full path.
            if (!node.entry.reason.empty()) return HostText(node.entry.reason);
            return QString::fromLocal8Bit(node.entry.path.data(),
                                          static_cast<qsizetype>(node.entry.path.size()));
        case Qt::TextAlignmentRole:
            if (column >= kFirstSideColumn && (column - kFirstSideColumn) % kColumnsPerSide == 0)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case kEntryRole:
            // Answers for every column, so any cell of a row leads to its entry.
            return QVariant::fromValue<quint64>(index.internalId());
        default:
            return {};
    }
}

QVariant FolderTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == kNameColumn) return tr("Name");
    if (section == kStatusColumn) return tr("Status");
    // Splits the section as SideText splits a column, so headings and cells stay in step.
    const int side = (section - kFirstSideColumn) / kColumnsPerSide;
    const QString name = SideName(SideCount(), static_cast<unsigned>(side));
    return (section - kFirstSideColumn) % kColumnsPerSide == 0 ? tr("%1 size").arg(name)
                                                               : tr("%1 modified").arg(name);
}

}  // namespace tolvane
