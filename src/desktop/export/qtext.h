#pragma once

#include <QString>
#include <string>

// The core's texts are UTF-8 in std::string; every Qt side of the program,
// the exports and the windows alike, shows them through this one conversion.
inline QString q(const std::string& s) { return QString::fromStdString(s); }
