#include "ui/controls/XListModel.h"

int CXListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CXListModel::columnCount(const QModelIndex& parent) const {
    // The icon view shows column 0, so there is always one, headers or not.
    return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(m_headers.size()));
}

const XListRow* CXListModel::Row(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return nullptr;
    return &m_rows[static_cast<size_t>(row)];
}

QVariant CXListModel::data(const QModelIndex& index, int role) const {
    const XListRow* row = Row(index.row());
    if (!row)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return row->cells.value(index.column());
    case Qt::CheckStateRole:
        if (index.column() == 0 && m_bCheckBoxes)
            return row->checked ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::DecorationRole:
        if (index.column() == 0 && !row->image.isNull())
            return row->image;
        return QVariant();
    default:
        return QVariant();
    }
}

bool CXListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0)
        return false;
    return SetChecked(index.row(), value.toInt() == Qt::Checked);
}

Qt::ItemFlags CXListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0 && m_bCheckBoxes)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant CXListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return m_headers.value(section);
    return QVariant();
}

void CXListModel::InsertColumn(int at, const QString& header) {
    at = std::clamp(at, 0, static_cast<int>(m_headers.size()));
    // The first header takes the place of the headerless column the model always has.
    if (m_headers.isEmpty()) {
        m_headers.append(header);
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return;
    }
    beginInsertColumns(QModelIndex(), at, at);
    m_headers.insert(at, header);
    for (XListRow& row : m_rows)
        if (row.cells.size() > at)
            row.cells.insert(at, QString());
    endInsertColumns();
}

void CXListModel::RemoveColumn(int at) {
    if (at < 0 || at >= m_headers.size())
        return;
    if (m_headers.size() == 1) {
        m_headers.clear();
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return;
    }
    beginRemoveColumns(QModelIndex(), at, at);
    m_headers.removeAt(at);
    for (XListRow& row : m_rows)
        if (row.cells.size() > at)
            row.cells.removeAt(at);
    endRemoveColumns();
}

void CXListModel::RemoveAllRows() {
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void CXListModel::AppendRows(std::vector<XListRow> rows) {
    if (rows.empty())
        return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    endInsertRows();
    emit RowsAppended(first, static_cast<int>(m_rows.size()) - first);
}

void CXListModel::SetCheckBoxes(bool on) {
    if (m_bCheckBoxes == on)
        return;
    m_bCheckBoxes = on;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

bool CXListModel::SetChecked(int row, bool checked) {
    if (!Row(row))
        return false;
    XListRow& r = m_rows[static_cast<size_t>(row)];
    const bool old = r.checked;
    if (old == checked)
        return true;
    r.checked = checked;
    const QModelIndex i = index(row, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
    emit CheckChanged(row, old, checked);
    return true;
}

bool CXListModel::IsChecked(int row) const {
    const XListRow* r = Row(row);
    return r && r->checked;
}
