#pragma once
// The rows behind the main window's list: cells for the report view, a caption and an image for the
// icon view, and a check box on every row. Rows are added in batches, so that thousands of them
// cost one model update per batch rather than one per row. The model lives on the UI thread; rows
// may be built on any thread and handed over.

#include <QAbstractTableModel>
#include <QPixmap>
#include <QStringList>

#include <vector>

struct XListRow {
    QStringList cells; // cell 0 is the row's text in both views (the number, or the icon's caption)
    bool checked = true;
    QPixmap image; // shown in the icon view; none when null
};

class CXListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int HeaderCount() const { return static_cast<int>(m_headers.size()); }
    void InsertColumn(int at, const QString& header);
    void RemoveColumn(int at);
    void RemoveAllRows();
    void AppendRows(std::vector<XListRow> rows); // RowsAppended, no CheckChanged, for the rows added
    void SetCheckBoxes(bool on);
    bool SetChecked(int row, bool checked); // false for a row that does not exist
    bool IsChecked(int row) const;
    const XListRow* Row(int row) const;

signals:
    // A row's check box changed, by a click, a key or SetChecked.
    void CheckChanged(int row, bool oldChecked, bool newChecked);
    // Rows first .. first + count - 1 were added, each ticked or not as it came.
    void RowsAppended(int first, int count);

private:
    std::vector<XListRow> m_rows;
    QStringList m_headers;
    bool m_bCheckBoxes = true;
};
