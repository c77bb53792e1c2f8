#pragma once

#include <cstddef>
#include <vector>

// The meridian of the solved shape, one column per element boundary from the
// mouth (column 0) to the crown (column n). Rows: 0 radius (in), 1 height
// above the load-line point (in), 2 half gore width (in), 3 band area (in2),
// 4 band volume (in3). Stored column by column, so a resize keeps every value
// and adds zero columns at the end.
class StepTable {
public:
    static constexpr int Rows = 5;

    StepTable() = default;
    explicit StepTable(int highestColumn) { Recreate(highestColumn); }

    // Rows 0 to 4, columns 0 to highestColumn, all 0.
    void Recreate(int highestColumn);
    // New highest column index, keeping every stored value; new columns are 0.
    void Resize(int highestColumn);
    int HighestColumn() const { return static_cast<int>(cells_.size() / Rows) - 1; }

    double Get(int row, int column) const { return cells_[index(row, column)]; }
    void Set(int row, int column, double value) { cells_[index(row, column)] = value; }

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(column) * Rows + static_cast<std::size_t>(row);
    }
    std::vector<double> cells_;
};
