/*
 * Fills a combo box from PaperTable and reads the choice back by row number, so the box must keep
 * the table's order.
 */
#include "desktop/support/paperbox.h"

#include <QComboBox>
#include <algorithm>
#include <cstddef>

#include "desktop/export/qtext.h"

QComboBox* newPaperBox(QWidget* owner) {
    auto* box = new QComboBox(owner);
    box->setObjectName(QStringLiteral("CboPaper"));
    for (const PaperInfo& row : PaperTable)
        box->addItem(q(row.name));
    return box;
}

Paper paperOf(const QComboBox* box) {
    // No selection is index -1, which max raises to row 0.
    return PaperTable[static_cast<std::size_t>(std::max(0, box->currentIndex()))].paper;
}
