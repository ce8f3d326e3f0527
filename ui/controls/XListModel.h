#pragma once
// The model behind the main window's list: a table over what the rows stand for. The rows are never
// copies: row i is record i of the list's source, which gives each cell and tick when a view asks and
// takes a tick the user changes. The list shows the source's first rows, as many as it has been told
// (thumbnails arrive one by one), each with its image for the icon view. UI thread only.

#include <QAbstractTableModel>
#include <QPixmap>
#include <QStringList>

#include <vector>

// What the rows stand for.
class IListRows {
public:
    virtual ~IListRows() = default;
    // Cell 0 is the row's text in both views (the number in the report view, the caption under an
    // icon).
    virtual QString Cell(int row, int column) const = 0;
    virtual bool Ticked(int row) const = 0;
    virtual void SetTicked(int row, bool ticked) = 0;
    // What the list's filter looks in: the row's name.
    virtual QString FilterText(int row) const { return Cell(row, 0); }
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
    void SetColumnHeader(int at, const QString& header);
    void RemoveColumn(int at);
    // The rows' source from now on (none: no rows); no row is shown until ShowRows.
    void SetSource(IListRows* source);
    void RemoveAllRows();
    // The source's next `count` rows are shown (RowsAppended, no CheckChanged); the first of them with
    // `image` in the icon view, when one is given.
    void ShowRows(int count, const QPixmap& image = QPixmap());
    QPixmap Image(int row) const;
    QString Text(int row, int column) const;
    QString FilterText(int row) const;
    void SetCheckBoxes(bool on);
    bool SetChecked(int row, bool checked); // false for a row that is not shown
    bool IsChecked(int row) const;
    // Every shown row's tick and text were changed by their source: the views read them again.
    void RowsChanged();

signals:
    // A row's check box changed, by a click, a key or SetChecked.
    void CheckChanged(int row, bool oldChecked, bool newChecked);
    // Rows first .. first + count - 1 are shown.
    void RowsAppended(int first, int count);

private:
    bool Shown(int row) const { return m_source && row >= 0 && row < m_nShown; }
    IListRows* m_source = nullptr;
    int m_nShown = 0;
    std::vector<QPixmap> m_images; // by row; shorter when the last rows have none
    QStringList m_headers;
    bool m_bCheckBoxes = true;
};
