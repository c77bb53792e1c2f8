#pragma once

#include "core/drawing/patternpieces.h"

class QBoxLayout;
class QComboBox;
class QWidget;

// The drawings' unit as the windows that draw offer it: a "&Units:" label
// and its box of Inches and Centimetres, named CboUnits, added to the bar.
QComboBox* addUnitsBox(QWidget* owner, QBoxLayout* bar);

// The unit the box shows.
DrawingUnit unitOf(const QComboBox* box);
