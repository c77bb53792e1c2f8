#pragma once

#include <QTableWidget>
#include <vector>

#include "core/drawing/stationtable.h"

// The station table of the drawings window: one row a station of
// BALLOON.TXT, the figures in the drawing unit and as a tape measure reads
// them. Ctrl+C copies the whole table, not only the current cell, as
// tab-separated text.
class StationTableView : public QTableWidget {
public:
    explicit StationTableView(QWidget* owner);

    void showRows(const std::vector<StationRow>& rows, DrawingUnit unit);
    void clearRows();

    // The table as the clipboard gets it; empty before the first design.
    QString text() const { return text_; }
    void copyToClipboard() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString text_;
};
