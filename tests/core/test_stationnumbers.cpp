#include <gtest/gtest.h>

#include <cmath>

#include "core/drawing/stationnumbers.h"

// A number is the distance as BALLOON.TXT rounds it, without the zeros and
// the point that say nothing; centimetres come from the same inches.
TEST(StationNumbers, TextIsTheFilesDistanceShortened) {
    const struct {
        double distance;
        const char* text;
    } cases[] = {
        {0, "0"},       {36, "36"},       {37.5, "37.5"},      {36 * 2.54, "91.44"},
        {6.25, "6.25"}, {0.125, "0.13"},  {99.996, "100"},     {12 * 25.4, "304.8"},
        {1000, "1000"}, {16764, "16764"}, {662.4049, "662.4"}, {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StationNumberText(c.distance), c.text) << c.distance;
    EXPECT_EQ(StationNumberText(36 * UnitsPerInch(DrawingUnit::Centimetres)), "91.44");
    EXPECT_EQ(StationNumberText(36 * UnitsPerInch(DrawingUnit::Inches)), "36");
}

// The smallest step of 1, 2, 5, 10, 20, 50, ... whose distance on the output
// takes the numbers' extent; a tie is room enough; with no room short of the
// last station, the mouth alone.
TEST(StationNumbers, StepIsTheSmallestOfTheSeriesWithRoom) {
    const struct {
        const char* name;
        double spacing, extent;
        int stations, step;
    } cases[] = {
        {"Roomy", 10, 5, 100, 1},
        {"ExactlyOneSpacing", 10, 10, 100, 1},
        {"JustOver", 10, 10.01, 100, 2},
        {"Five", 3, 14, 100, 5},
        {"Ten", 3, 16, 100, 10},
        {"Fifty", 1, 45, 1000, 50},
        {"TwoHundred", 0.1, 15, 1000, 200},
        {"NoRoomShortOfTheEnd", 1, 150, 100, 100},
        {"NoRoomSevenStations", 1, 150, 7, 10},
        {"NoLength", 0, 1, 10, 10},
        {"NotANumber", NAN, 1, 10, 10},
        {"OneStation", 0, 1, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StationNumberStep(c.spacing, c.extent, c.stations), c.step) << c.name;
}

// The mouth and the multiples of the step; never the end of the piece, even
// on a multiple.
TEST(StationNumbers, NumberedStations) {
    const struct {
        int row;
        bool end;
        int step;
        bool numbered;
    } cases[] = {{0, false, 5, true},  {5, false, 5, true}, {10, false, 5, true}, {7, false, 5, false},
                 {10, true, 5, false}, {0, false, 1, true}, {13, false, 1, true}, {13, true, 1, false}};
    for (const auto& c : cases) {
        StationMark m;
        m.row = c.row;
        m.end = c.end;
        EXPECT_EQ(StationNumbered(m, c.step), c.numbered)
            << c.row << (c.end ? " end" : "") << " / " << c.step;
    }
}
