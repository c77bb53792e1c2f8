#pragma once

// Layouts are given in twips, 1/1440 inch: 15 twips are one pixel at 96 dots
// per inch. Every figure of the layouts is a multiple of 15.
constexpr int TwipsPerPixel = 15;
constexpr int px(int twips) { return (twips + TwipsPerPixel / 2) / TwipsPerPixel; }
