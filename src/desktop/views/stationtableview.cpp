/*
 * Fills a read-only table with station figures and keeps the same table as text for the clipboard.
 * showRows() builds the cells and the text from the same rows and unit, and clearRows() empties
 * both, so a copy matches what is shown. Copying reads the stored text and never the cells or the
 * selection.
 */
#include "desktop/views/stationtableview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "desktop/export/qtext.h"

StationTableView::StationTableView(QWidget* owner) : QTableWidget(owner) {
    setObjectName(QStringLiteral("TblStations"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    setMinimumWidth(240);
    clearRows();
}

// clear() drops the items and headers but keeps the table's dimensions, so the counts are zeroed
// separately.
void StationTableView::clearRows() {
    clear();
    setRowCount(0);
    setColumnCount(0);
    text_.clear();
}

void StationTableView::showRows(const std::vector<StationRow>& rows, DrawingUnit unit) {
    const std::vector<std::string> columns = StationColumns(unit);
    // The counts come first, because header labels and items are taken only for columns and rows
    // that exist.
    setColumnCount(static_cast<int>(columns.size()));
    setRowCount(static_cast<int>(rows.size()));
    QStringList titles;
    // Two lines a title, so the columns stay as narrow as their figures.
    for (const std::string& c : columns)
        titles << q(c).replace(QStringLiteral(" ("), QStringLiteral("\n("));
    setHorizontalHeaderLabels(titles);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::vector<std::string> cells = StationCells(rows[static_cast<std::size_t>(r)], unit);
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            // setItem() hands the item to the table, which deletes it when it is replaced or
            // cleared.
            auto* item = new QTableWidgetItem(q(cells[static_cast<std::size_t>(c)]));
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    }
    // Done after the filling, since the widths are measured from the contents.
    resizeColumnsToContents();
    text_ = q(StationTableText(rows, unit));
}

// With no table shown, the clipboard keeps what it had.
void StationTableView::copyToClipboard() const {
    if (!text_.isEmpty())
        QGuiApplication::clipboard()->setText(text_);
}

// The copy key is caught before the base class, whose own handling would copy just the current
// cell.
void StationTableView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
