#pragma once

#include <QString>

// A widget with the object name its window's tests and layouts find it by,
// for building a window's controls in one expression each.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
