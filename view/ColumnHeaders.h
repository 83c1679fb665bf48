// ColumnHeaders: the strip over the side-by-side columns that names the file each one shows
// (a merge's middle column is the output), each name over its column and cut short with "..."
// where the column is too narrow for it.
#pragma once

#include <QStringList>
#include <QWidget>

namespace tolvane {

class ColumnHeaders : public QWidget {
public:
    explicit ColumnHeaders(QWidget* parent);

    void SetNames(const QStringList& names);
    const QStringList& Names() const { return names_; }
    int HeaderHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList names_;
};

}  // namespace tolvane
