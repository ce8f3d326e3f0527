/*
 * Adapts an IListRows source to Qt's table model. It copies no cell and keeps only the count of
 * the source's first rows now shown, the headers, the check-box switch and an optional image per
 * row. Every read goes through Shown, so a row past m_nShown, or a missing source, gives an empty
 * value. Every tick goes through SetChecked, which writes the source and then emits dataChanged
 * and CheckChanged. Rows only grow, through ShowRows, and only go away all at once, by a reset.
 */
#include "ui/controls/XListModel.h"

int CXListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_nShown; }

int CXListModel::columnCount(const QModelIndex& parent) const {
    // The icon view shows column 0, so there is always one, headers or not.
    return parent.isValid() ? 0 : std::max<int>(1, static_cast<int>(m_headers.size()));
}

QString CXListModel::Text(int row, int column) const { return Shown(row) ? m_source->Cell(row, column) : QString(); }

// Rows past the end of m_images, or with an empty slot left behind by resize, give a null pixmap,
// which data treats as no decoration.
QPixmap CXListModel::Image(int row) const {
    return row >= 0 && static_cast<size_t>(row) < m_images.size() ? m_images[static_cast<size_t>(row)] : QPixmap();
}

QVariant CXListModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    if (!Shown(row))
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return m_source->Cell(row, index.column());
    case Qt::CheckStateRole:
        if (index.column() == 0 && m_bCheckBoxes)
            return m_source->Ticked(row) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::DecorationRole:
        if (index.column() == 0 && !Image(row).isNull())
            return Image(row);
        return QVariant();
    default:
        return QVariant();
    }
}

bool CXListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0)
        return false;
    // Any state other than Qt::Checked, Qt::PartiallyChecked included, unticks the row. A row that
    // is not shown gives false, which tells the view the edit was refused.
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

QString CXListModel::FilterText(int row) const { return Shown(row) ? m_source->FilterText(row) : QString(); }

void CXListModel::SetColumnHeader(int at, const QString& header) {
    if (at < 0 || at >= m_headers.size())
        return;
    m_headers[at] = header;
    emit headerDataChanged(Qt::Horizontal, at, at);
}

void CXListModel::InsertColumn(int at, const QString& header) {
    // With headers A and B, at = 7 becomes 2 and the header goes last, while at = -3 becomes 0.
    at = std::clamp(at, 0, static_cast<int>(m_headers.size()));
    // The first header takes the place of the headerless column the model always has.
    if (m_headers.isEmpty()) {
        m_headers.append(header);
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return;
    }
    beginInsertColumns(QModelIndex(), at, at);
    m_headers.insert(at, header);
    endInsertColumns();
}

void CXListModel::RemoveColumn(int at) {
    if (at < 0 || at >= m_headers.size())
        return;
    // This mirrors InsertColumn: the last header goes but the column stays, since columnCount
    // never falls below one, so only its caption is refreshed.
    if (m_headers.size() == 1) {
        m_headers.clear();
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return;
    }
    beginRemoveColumns(QModelIndex(), at, at);
    m_headers.removeAt(at);
    endRemoveColumns();
}

void CXListModel::SetSource(IListRows* source) {
    beginResetModel();
    m_source = source;
    m_nShown = 0;
    m_images.clear();
    endResetModel();
}

void CXListModel::RemoveAllRows() {
    // When there is nothing to drop, skipping the reset spares the views a full relayout and the
    // loss of their selection and scroll position.
    if (m_nShown == 0 && m_images.empty())
        return;
    beginResetModel();
    m_nShown = 0;
    m_images.clear();
    endResetModel();
}

void CXListModel::ShowRows(int count, const QPixmap& image) {
    if (!m_source || count <= 0)
        return;
    const int first = m_nShown;
    // The image is there before the row is: the icon view lays the row out with it.
    if (!image.isNull()) {
        // Only the first new row gets the image, and the vector grows just far enough to hold it.
        // For example, with 5 rows shown, ShowRows(3, img) stores img at index 5, sizes m_images
        // to 6, inserts rows 5 to 7 and emits RowsAppended(5, 3).
        if (m_images.size() <= static_cast<size_t>(first))
            m_images.resize(static_cast<size_t>(first) + 1);
        m_images[static_cast<size_t>(first)] = image;
    }
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_nShown += count;
    endInsertRows();
    emit RowsAppended(first, count);
}

void CXListModel::SetCheckBoxes(bool on) {
    if (m_bCheckBoxes == on)
        return;
    m_bCheckBoxes = on;
    if (m_nShown > 0)
        emit dataChanged(index(0, 0), index(m_nShown - 1, 0), {Qt::CheckStateRole});
}

bool CXListModel::SetChecked(int row, bool checked) {
    if (!Shown(row))
        return false;
    const bool old = m_source->Ticked(row);
    // An unchanged tick still counts as success but sends no signal, so CheckChanged always
    // carries oldChecked != newChecked.
    if (old == checked)
        return true;
    // The source is written before the signals go out, so a slot that reads Ticked or IsChecked
    // already sees the new state.
    m_source->SetTicked(row, checked);
    const QModelIndex i = index(row, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
    emit CheckChanged(row, old, checked);
    return true;
}

bool CXListModel::IsChecked(int row) const { return Shown(row) && m_source->Ticked(row); }

void CXListModel::RowsChanged() {
    if (m_nShown > 0)
        emit dataChanged(index(0, 0), index(m_nShown - 1, columnCount() - 1));
}
