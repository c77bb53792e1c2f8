/*
 * Adds a labelled unit box to a bar and maps its current row back to a DrawingUnit.
 */
#include "desktop/support/unitsbox.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

QComboBox* addUnitsBox(QWidget* owner, QBoxLayout* bar) {
    auto* label = new QLabel(QStringLiteral("&Units:"), owner);
    bar->addWidget(label);
    auto* box = new QComboBox(owner);
    box->setObjectName(QStringLiteral("CboUnits"));
    box->addItems({QStringLiteral("Inches"), QStringLiteral("Centimetres")});
    // The buddy makes the label's mnemonic, Alt+U, move the focus to the box.
    label->setBuddy(box);
    bar->addWidget(box);
    return box;
}

DrawingUnit unitOf(const QComboBox* box) {
    // Depends on the order of addItems above; no selection, -1, reads as inches.
    return box->currentIndex() == 1 ? DrawingUnit::Centimetres : DrawingUnit::Inches;
}
