/*
 * Sizes the cell storage, clearing or keeping its values.
 */
#include "core/solver/steptable.h"

void StepTable::Recreate(int highestColumn) {
    // Column 0 counts too: highest column 2 gives 15 cells.
    cells_.assign(static_cast<std::size_t>(highestColumn + 1) * Rows, 0.0);
}

void StepTable::Resize(int highestColumn) {
    cells_.resize(static_cast<std::size_t>(highestColumn + 1) * Rows, 0.0);
}
