#pragma once

// A point of a flat pattern or a layout, inches.
struct Point2 {
    double x = 0;
    double y = 0;
};
