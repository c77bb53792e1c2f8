#pragma once

#include "core/drawing/fullsizelayout.h"

class QComboBox;
class QWidget;

// The full-size print's paper as the windows that print one offer it: a box
// of the papers' names in the core's table order, named CboPaper.
QComboBox* newPaperBox(QWidget* owner);

// The paper the box shows; the first while it shows none.
Paper paperOf(const QComboBox* box);
