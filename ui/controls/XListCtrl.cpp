/*
 * A list widget with a filter box above two views, a report table and an icon grid, stacked so
 * that one shows at a time. Both views read the same CListFilter proxy over CXListModel, so their
 * indexes are in filtered order, and SourceRow maps them back to the model rows that every public
 * row number means. Typing narrows the proxy and updates the count label beside the box. Key
 * presses and double clicks on either view pass through eventFilter, where Space ticks the
 * selection and Home and End move by rows in the report. Column, check and style calls forward to
 * the model or to the report's header.
 */
#include "ui/controls/XListCtrl.h"

#include "ui/controls/Translations.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
// Every icon item takes its whole grid cell, so that captions of one line and of two lines leave
// the images and check boxes of a row at the same height.
class CIconCellDelegate : public QStyledItemDelegate {
public:
    CIconCellDelegate(QListView* view) : QStyledItemDelegate(view), m_view(view) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Spacing is taken off each side, so a 140-wide grid with spacing 6 gives items 128 wide.
        return m_view->gridSize() - QSize(2 * m_view->spacing(), 2 * m_view->spacing());
    }

private:
    QListView* m_view;
};
} // namespace

// Keeps the rows whose name (IListRows::FilterText) holds the typed text, whatever its case.
class CListFilter : public QSortFilterProxyModel {
public:
    CListFilter(CXListModel& model, QObject* parent) : QSortFilterProxyModel(parent), m_model(model) {
        setSourceModel(&model);
    }
    void SetText(const QString& text) {
        // Trimmed, so text of spaces alone filters nothing; invalidateRowsFilter runs
        // filterAcceptsRow again for every row.
        m_text = text.trimmed();
        invalidateRowsFilter();
    }
    bool Passes(int row) const { return m_text.isEmpty() || m_model.FilterText(row).contains(m_text, Qt::CaseInsensitive); }
    bool Active() const { return !m_text.isEmpty(); }

protected:
    // Rows are judged by their row number alone; the parent index plays no part.
    bool filterAcceptsRow(int row, const QModelIndex&) const override { return Passes(row); }

private:
    CXListModel& m_model;
    QString m_text;
};

CXListCtrl::CXListCtrl(QWidget* parent)
    : QWidget(parent), m_model(this), m_pFilter(new CListFilter(m_model, this)), m_pFilterBox(new QLineEdit(this)),
      m_pFilterCount(new QLabel(this)), m_pReport(new QTableView(this)), m_pIcons(new QListView(this)),
      m_pStack(new QStackedLayout) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(m_pFilterBox, 1);
    filterRow->addWidget(m_pFilterCount);
    column->addLayout(filterRow);
    // The stack has no parent of its own until it is added here.
    column->addLayout(m_pStack, 1);
    m_pStack->setContentsMargins(0, 0, 0, 0);
    m_pFilterBox->setClearButtonEnabled(true);
    m_pFilterCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pFilterCount->hide(); // beside the box while a filter is typed; the box takes the width otherwise
    SetFilterTexts();
    // Each change filters first and counts afterwards, so the label shows the new numbers.
    connect(m_pFilterBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_pFilter->SetText(text);
        ShowFilterCount();
    });
    // The label also follows rows added, removed or reset in the proxy, so the counts stay right
    // while the model changes under a typed filter.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_pFilter, signal, this, [this] { ShowFilterCount(); });
    connect(m_pFilter, &QAbstractItemModel::modelReset, this, [this] { ShowFilterCount(); });

    m_pReport->setModel(m_pFilter);
    m_pReport->verticalHeader()->hide();
    m_pReport->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of one line of text plus 6 pixels.
    m_pReport->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_pReport->horizontalHeader()->setStretchLastSection(false);
    m_pReport->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_pReport->horizontalHeader()->setHighlightSections(false);
    m_pReport->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pReport->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pReport->setWordWrap(false);
    m_pReport->setTextElideMode(Qt::ElideRight);
    m_pReport->setCornerButtonEnabled(false);

    m_pIcons->setModel(m_pFilter);
    m_pIcons->setViewMode(QListView::IconMode);
    m_pIcons->setMovement(QListView::Static);
    m_pIcons->setResizeMode(QListView::Adjust);
    m_pIcons->setFlow(QListView::LeftToRight);
    m_pIcons->setWrapping(true);
    m_pIcons->setWordWrap(true);
    // Uniform sizes let the view use one item's size for all; the delegate makes that size the
    // same for every item.
    m_pIcons->setUniformItemSizes(true);
    m_pIcons->setItemDelegate(new CIconCellDelegate(m_pIcons));
    m_pIcons->setSpacing(6);
    m_pIcons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pIcons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetIconSize(QSize(80, 80));

    m_pStack->addWidget(m_pReport);
    m_pStack->addWidget(m_pIcons);
    // Mouse events reach the viewports, and key presses reach the views themselves, so both are
    // watched.
    m_pReport->viewport()->installEventFilter(this);
    m_pIcons->viewport()->installEventFilter(this);
    m_pReport->installEventFilter(this);
    m_pIcons->installEventFilter(this);
    // The report takes focus at first; SetViewMode moves the proxy to whichever view is shown.
    setFocusProxy(m_pReport);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(m_pReport), static_cast<QAbstractItemView*>(m_pIcons)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            // The row is -1 when the click falls outside any item, and the point is mapped from
            // viewport to screen coordinates.
            emit RowMenuRequested(SourceRow(view->indexAt(at)), view->viewport()->mapToGlobal(at));
        });
    }
    // The model's signals are re-emitted as the control's own.
    connect(&m_model, &CXListModel::CheckChanged, this, &CXListCtrl::ItemCheckChanged);
    connect(&m_model, &CXListModel::RowsAppended, this, &CXListCtrl::ItemsAppended);
}

void CXListCtrl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The placeholder, accessible name and count are read again in the new language.
    if (event->type() == QEvent::LanguageChange)
        SetFilterTexts();
}

void CXListCtrl::SetFilterTexts() {
    m_pFilterBox->setPlaceholderText(TrQ("XListCtrl", "筛选：输入名称中的字"));
    m_pFilterBox->setAccessibleName(TrQ("XListCtrl", "筛选"));
    ShowFilterCount();
}

QString CXListCtrl::FilterCount() const {
    // An empty count hides the label through ShowFilterCount.
    if (!m_pFilter->Active())
        return QString();
    // Rows shown out of all rows, e.g. 3 of 12 while a filter is typed.
    return TrQ("XListCtrl", "显示 %1 / %2").arg(m_pFilter->rowCount()).arg(m_model.rowCount());
}

void CXListCtrl::ShowFilterCount() {
    const QString count = FilterCount();
    m_pFilterCount->setText(count);
    m_pFilterCount->setVisible(!count.isEmpty());
}

bool CXListCtrl::PassesFilter(int row) const { return m_pFilter->Passes(row); }

int CXListCtrl::SourceRow(const QModelIndex& shown) const {
    // -1 for an invalid index, such as one taken from an empty spot.
    return shown.isValid() ? m_pFilter->mapToSource(shown).row() : -1;
}

bool CXListCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The double click is signalled but not consumed, so the view still receives it.
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_pReport->viewport() || watched == m_pIcons->viewport()))
        emit DoubleClicked();
    if (event->type() == QEvent::KeyPress && (watched == m_pReport || watched == m_pIcons) &&
        HandleKey(static_cast<QAbstractItemView*>(watched), static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool CXListCtrl::HandleKey(QAbstractItemView* view, QKeyEvent* event) {
    const int rows = m_pFilter->rowCount();
    // With no row shown, or with Ctrl or Alt held, the view handles the key as usual.
    if (rows == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Space) {
        // Every selected row takes the opposite of the current row's tick.
        QList<int> selected;
        // selectedIndexes gives one index per cell, so a row selected across 4 columns arrives 4
        // times; each row is kept once.
        for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
            if (!selected.contains(SourceRow(index)))
                selected << SourceRow(index);
        // The current index decides; without one, the first selected row does.
        const int current = view->currentIndex().isValid() ? SourceRow(view->currentIndex())
                                                           : (selected.isEmpty() ? -1 : selected.first());
        // Nothing to tick, but the key is still consumed.
        if (current < 0)
            return true;
        if (!selected.contains(current))
            selected << current;
        // If the current row is ticked, every selected row is unticked, whatever its own tick was.
        const bool checked = !m_model.IsChecked(current);
        for (int row : selected)
            m_model.SetChecked(row, checked);
        return true;
    }
    if (view == m_pReport && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        // By rows, as a list of records reads: the first and the last row, not the row's first cell.
        const int row = event->key() == Qt::Key_Home ? 0 : rows - 1;
        // The column is kept, and is at least 0 when there is no current index; in the icon view,
        // Home and End are left to the view.
        const QModelIndex target = m_pFilter->index(row, std::max(0, view->currentIndex().column()));
        view->setCurrentIndex(target);
        view->scrollTo(target);
        return true;
    }
    return false;
}

int CXListCtrl::GetColumnCount() const { return m_model.HeaderCount(); }

void CXListCtrl::InsertColumn(int at, const QString& header, int width) {
    m_model.InsertColumn(at, header);
    // The width goes to the column clamped into 0..count-1, so an `at` of -1 sets column 0.
    SetColumnWidth(std::clamp(at, 0, GetColumnCount() - 1), width);
}

void CXListCtrl::DeleteColumn(int at) { m_model.RemoveColumn(at); }

void CXListCtrl::SetColumnWidth(int column, int width) {
    // The list takes widths as 16-bit values.
    m_pReport->horizontalHeader()->resizeSection(column, std::max(0, static_cast<int>(static_cast<int16_t>(width))));
}

int CXListCtrl::GetColumnWidth(int column) const { return m_pReport->horizontalHeader()->sectionSize(column); }

void CXListCtrl::SetExtendedStyle(unsigned bits) {
    // Each flag is set from its own bit, so a bit that is left out turns its feature off.
    m_pReport->setShowGrid((bits & ExGridLines) != 0);
    m_pReport->setSelectionBehavior((bits & ExFullRowSelect) ? QAbstractItemView::SelectRows
                                                             : QAbstractItemView::SelectItems);
    m_model.SetCheckBoxes((bits & ExCheckBoxes) != 0);
}

void CXListCtrl::DeleteAllItems() { m_model.RemoveAllRows(); }

void CXListCtrl::SetCheck(int row, bool checked) { m_model.SetChecked(row, checked); }

QString CXListCtrl::GetItemText(int row, int column) const { return m_model.Text(row, column); }

int CXListCtrl::GetFirstSelectedItem() const {
    // The lowest model row among the selected cells of the shown view only, or -1 when none is
    // selected.
    int first = -1;
    for (const QModelIndex& i : CurrentView()->selectionModel()->selectedIndexes())
        if (first == -1 || SourceRow(i) < first)
            first = SourceRow(i);
    return first;
}

void CXListCtrl::SelectItem(int row) {
    QAbstractItemView* view = CurrentView();
    const QModelIndex i = m_pFilter->mapFromSource(m_model.index(row, 0));
    // Replaces the selection with the whole row, then moves the current index without touching the
    // selection.
    view->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

void CXListCtrl::SetViewMode(ViewMode mode) {
    m_mode = mode;
    QAbstractItemView* view = mode == Report ? static_cast<QAbstractItemView*>(m_pReport) : m_pIcons;
    // Focus is read from the old view before the switch, and handed to the new view only if the
    // old one held it.
    const bool hadFocus = CurrentView()->hasFocus();
    m_pStack->setCurrentWidget(view);
    setFocusProxy(view);
    if (hadFocus)
        view->setFocus();
}

void CXListCtrl::SetIconSize(const QSize& size) {
    m_pIcons->setIconSize(size);
    // Room for the image and two lines of caption under it.
    const int lineHeight = fontMetrics().height();
    // E.g. an 80×80 icon with a 16-pixel line height gives a 140×142 grid.
    m_pIcons->setGridSize(QSize(size.width() + 60, size.height() + 3 * lineHeight + 14));
}

void CXListCtrl::Arrange() {
    // Only the icon grid is laid out again; the report is left as it is.
    if (m_mode == Icon)
        m_pIcons->doItemsLayout();
}

int CXListCtrl::ClientWidth() const {
    // Worked out from the control's own size, so that it is right before the view has been laid out.
    int w = width() - 2 * m_pReport->frameWidth();
    const QScrollBar* bar = m_pReport->verticalScrollBar();
    // The scroll bar is taken off only in report mode, and only while it is visible.
    if (m_mode == Report && bar->isVisible())
        w -= bar->width();
    return std::max(0, w);
}

QAbstractItemView* CXListCtrl::CurrentView() const {
    // Follows m_mode, which SetViewMode sets together with the stack's page.
    return m_mode == Report ? static_cast<QAbstractItemView*>(m_pReport) : m_pIcons;
}
