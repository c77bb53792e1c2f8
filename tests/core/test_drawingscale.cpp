#include <gtest/gtest.h>

#include <cmath>

#include "core/drawing/drawingscale.h"

// The smallest round scale that fits, the tighter of the two directions
// deciding; an exact fit takes that scale, a hair over takes the next.
TEST(Drawing, RoundScale) {
    struct Case {
        const char* name;
        double width, height, roomWidth, roomHeight;
        int scale;
    };
    const Case cases[] = {
        {"fits at full size", 3, 2, 7, 9, 1},
        {"exact fit at 1:2", 14, 1, 7, 9, 2},
        {"just over 1:2", 14.01, 1, 7, 9, 5},
        {"height decides", 10, 900, 7, 9, 100},
        {"2.5 from the second decade", 170, 10, 7, 9, 25},
        {"an envelope on a page", 720, 780, 7.5, 6, 200},
        {"a gore on a page", 662, 31, 7.5, 3, 100},
        {"250", 1800, 10, 7.5, 3, 250},
        {"no room", 10, 10, 0, 9, 0},
        {"not a number", NAN, 10, 7, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundScale(c.width, c.height, c.roomWidth, c.roomHeight), c.scale) << c.name;
    EXPECT_EQ(ScaleText(50), "Scale 1:50");
}
