// FolderTreeModel: the tree of a folder comparison as the pane's view shows it: the union of
// the sides' entries in walk order, each row with its name, its status and each side's size
// and time of change. Entries arrive as the scan finds and decides them. The rows shown are the
// entries whose group the filter shows, and the folders that hold them: by default every group
// but the same entries (and the entries not decided yet, which may turn out the same); one
// group alone when the bar chooses it.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "folder/FolderEntry.h"
#include "ui/FolderRowGroup.h"

namespace tolvane {

class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column { kNameColumn, kStatusColumn, kFirstSideColumn };
    // A row's entry number in walk order, as a quint64 under this role.
    static constexpr int kEntryRole = Qt::UserRole + 1;

    explicit FolderTreeModel(QObject* parent = nullptr);

    // Empties the tree for a comparison of these roots (two or three).
    void Start(const std::vector<std::string>& roots);
    const std::vector<std::string>& Roots() const { return roots_; }
    unsigned SideCount() const { return static_cast<unsigned>(roots_.size()); }

    // An entry the scan found, at the next number in walk order.
    void Found(std::size_t number, FolderEntry entry);
    // An entry decided, by the scan or again after its files changed; one not found yet is
    // found with its verdict.
    void Decided(std::size_t number, FolderEntry entry);

    void SetShowSame(bool show);
    bool ShowsSame() const { return showSame_; }
    // One group alone, or none for the default.
    void SetOnlyGroup(std::optional<FolderRowGroup> group);
    std::optional<FolderRowGroup> OnlyGroup() const { return onlyGroup_; }

    // Whether the entry is on one side only (its folder's entries are then its own too).
    static bool Lone(const FolderEntry& entry) {
        return entry.status == EntryStatus::OnlyFirst || entry.status == EntryStatus::OnlySecond;
    }
    // Entries in a folder that one side holds alone are not counted, nor stepped to: the
    // folder's row speaks for them, as its line of the listing does.
    std::size_t Count(FolderRowGroup group) const { return counts_[static_cast<int>(group)]; }
    std::size_t EntryCount() const { return nodes_.size(); }
    const FolderEntry& Entry(std::size_t number) const { return nodes_[number].entry; }
    // The row of an entry; invalid while the filter hides it.
    QModelIndex IndexOf(std::size_t number) const;
    std::optional<std::size_t> NumberOf(const QModelIndex& index) const;
    // The nearest entry after (or before) the given one in walk order that is not the same and
    // that the filter shows; from nothing, the first (or last).
    std::optional<std::size_t> NextDifference(std::optional<std::size_t> from, bool forward) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    static constexpr std::uint32_t kNoParent = UINT32_MAX;

    struct Node {
        FolderEntry entry;
        std::uint32_t parent = kNoParent;
        std::vector<std::uint32_t> shown;  // children shown, in walk order
        FolderRowGroup group = FolderRowGroup::Pending;
        bool visible = false;
    };

    bool Shows(FolderRowGroup group) const;
    bool Covered(const Node& node) const;
    void CountIn(const Node& node, int by);
    std::vector<std::uint32_t>& ShownIn(std::uint32_t parent);
    const std::vector<std::uint32_t>& ShownIn(std::uint32_t parent) const;
    int RowIn(std::uint32_t parent, std::uint32_t number) const;
    void Show(std::uint32_t number);
    void Hide(std::uint32_t number);
    void Regroup(std::uint32_t number);
    void Refilter();
    QString SideText(const FolderEntry& entry, int column) const;

    std::vector<std::string> roots_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> topShown_;
    std::vector<std::uint32_t> ancestry_;  // the folders above the entry found last
    std::array<std::size_t, kFolderRowGroups> counts_{};
    bool showSame_ = false;
    std::optional<FolderRowGroup> onlyGroup_;
    QIcon folderIcon_;
    QIcon fileIcon_;
};

}  // namespace tolvane
