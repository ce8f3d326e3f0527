#pragma once
// The main window's list control: one model shown either as report rows (columns with headers,
// grid lines, full-row selection, a check box in every row) or as large icons with their captions
// under them and a check box on every item, under a filter box that keeps the rows whose name holds
// what is typed. It knows nothing of records: row i is row i of the source the window gives it
// (IListRows), whether the filter shows it or not; the views look through the filter (a proxy over
// the model, which copies nothing). UI thread only.

#include "ui/controls/XListModel.h"

#include <QWidget>

class QTableView;
class QListView;
class QStackedLayout;
class QAbstractItemView;
class QKeyEvent;
class QLabel;
class QLineEdit;
class CListFilter;

class CXListCtrl : public QWidget {
    Q_OBJECT
public:
    enum ViewMode { Report, Icon };
    // Extended style bits, as the window sets them when it builds a view's columns.
    enum : unsigned { ExGridLines = 0x1, ExCheckBoxes = 0x4, ExFullRowSelect = 0x20 };

    explicit CXListCtrl(QWidget* parent = nullptr);

    // Columns (report view).
    int GetColumnCount() const;
    void InsertColumn(int at, const QString& header, int width);
    void DeleteColumn(int at);
    void SetColumnHeader(int at, const QString& header) { m_model.SetColumnHeader(at, header); }
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    void SetExtendedStyle(unsigned bits); // replaces every other bit

    // Rows.
    int GetItemCount() const { return m_model.rowCount(); }
    // The rows' source from now on; no row is shown until ShowItems.
    void SetSource(IListRows* source) { m_model.SetSource(source); }
    void DeleteAllItems();
    // The source's next rows; the first of them with its image in the icon view.
    void ShowItems(int count, const QPixmap& image = QPixmap()) { m_model.ShowRows(count, image); }
    void SetCheck(int row, bool checked);
    bool GetCheck(int row) const { return m_model.IsChecked(row); }
    QString GetItemText(int row, int column) const;
    // Whether the filter lets row show (an empty filter lets every row show).
    bool PassesFilter(int row) const;
    QLineEdit* FilterBox() const { return m_pFilterBox; }
    QString FilterCount() const; // "显示 120 / 8639" while a filter is typed, else empty
    // The first row, from the top, in the selected state; -1 when none is selected.
    int GetFirstSelectedItem() const;
    void SelectItem(int row);

    // Display mode.
    void SetViewMode(ViewMode mode);
    ViewMode GetViewMode() const { return m_mode; }
    void SetIconSize(const QSize& size);
    void Arrange(); // lays the icons out again from the left edge

    // The width of the area that shows the rows, without frame and scroll bar.
    int ClientWidth() const;

    QTableView* ReportView() const { return m_pReport; }
    QListView* IconView() const { return m_pIcons; }
    QAbstractItemView* CurrentView() const;
    CXListModel& Model() { return m_model; }

signals:
    void ItemCheckChanged(int row, bool oldChecked, bool newChecked);
    void ItemsAppended(int first, int count);
    // A double-click anywhere in the list, on a row or not (the window looks at the selection).
    void DoubleClicked();
    // The context menu asked for over row (-1: over no row), at a point of the screen.
    void RowMenuRequested(int row, const QPoint& global);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Space ticks or unticks the selected rows (both views); Home and End go to the first and the last
    // row (report view). True when the key was used.
    bool HandleKey(QAbstractItemView* view, QKeyEvent* event);
    int SourceRow(const QModelIndex& shown) const;
    void ShowFilterCount();
    void SetFilterTexts(); // in the language the window speaks
    CXListModel m_model;
    CListFilter* m_pFilter;
    QLineEdit* m_pFilterBox;
    QLabel* m_pFilterCount;
    QTableView* m_pReport;
    QListView* m_pIcons;
    QStackedLayout* m_pStack;
    ViewMode m_mode = Report;
};
