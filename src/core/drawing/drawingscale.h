#pragma once

#include <string>

// The scale a printed drawing is stated at: 1:n, n from the round series 1,
// 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, ... that a scale rule carries.
// The smallest n at which a drawing of the size (in) fits the room (in, on
// paper); 0 when no room is given or the size is not a number.
int RoundScale(double width, double height, double roomWidth, double roomHeight);

// "Scale 1:50".
std::string ScaleText(int n);
