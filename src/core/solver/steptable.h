#pragma once

#include <cstddef>
#include <vector>

// The rows of the StepTable, in the order BALLSTEP.TXT writes them. The solver
// fills the first two, the gore geometry the other three.
enum class StepRow {
    Radius,        // in
    Height,        // in, above the load-line point
    HalfGoreWidth, // in
    BandArea,      // in2
    BandVolume,    // in3
};

// The meridian of the solved shape, one column per element boundary from the
// mouth (column 0) to the crown (column n), one row per StepRow. Stored
// column by column, so a resize keeps every value and adds zero columns at
// the end.
class StepTable {
public:
    static constexpr int Rows = 5;
    // Every row, in order.
    static constexpr StepRow AllRows[Rows] = {StepRow::Radius, StepRow::Height, StepRow::HalfGoreWidth,
                                              StepRow::BandArea, StepRow::BandVolume};

    StepTable() = default;
    explicit StepTable(int highestColumn) { Recreate(highestColumn); }

    // Every row, columns 0 to highestColumn, all 0.
    void Recreate(int highestColumn);
    // New highest column index, keeping every stored value; new columns are 0.
    void Resize(int highestColumn);
    int HighestColumn() const { return static_cast<int>(cells_.size() / Rows) - 1; }

    double Get(StepRow row, int column) const { return cells_[index(row, column)]; }
    void Set(StepRow row, int column, double value) { cells_[index(row, column)] = value; }

private:
    static std::size_t index(StepRow row, int column) {
        return static_cast<std::size_t>(column) * Rows + static_cast<std::size_t>(row);
    }
    std::vector<double> cells_;
};
