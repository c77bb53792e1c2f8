#pragma once

// π and the factors between the units a user types and reads and the units
// the arithmetic works in (inches, pounds, lb/in2, lb/in3). Every conversion
// of the program names one of these, so a factor exists once. Each is
// applied as the single multiplication or division it names, never folded
// into another constant: the outputs depend on the exact operations.

inline constexpr double Pi = 3.141592653589793;

// Material weight: 16 oz per lb times 1296 in2 per yd2, so 1 lb/in2 is
// 20736 oz/yd2.
inline constexpr double OzPerYd2PerLbPerIn2 = 20736;
// Specific lift: 1000 ft3 = 1728000 in3, so 1 lb/in3 is 1728000 lb/1000 ft3.
inline constexpr double LbPer1000Ft3PerLbPerIn3 = 1728000;
inline constexpr double CubicInchesPerCubicFoot = 1728;
inline constexpr double SquareInchesPerSquareFoot = 144;
inline constexpr double InchesPerFoot = 12;
inline constexpr double MillimetresPerInch = 25.4;
inline constexpr double CentimetresPerInch = 2.54;
// Fabric is sold by the yard (or the metre) and weighed by the ounce per
// square yard (or the gram per square metre).
inline constexpr double InchesPerYard = 36;
inline constexpr double MetresPerYard = 0.9144;
inline constexpr double GramsPerOunce = 28.349523125;
inline constexpr double SquareMetresPerSquareYard = 0.83612736;

// The metric figures of the drawings: the inch is 0.0254 m and the pound
// 0.45359237 kg by definition, so areas, volumes and weights per area or
// volume follow from these two without a rounded factor of their own.
inline constexpr double MetresPerInch = 0.0254;
inline constexpr double KilogramsPerPound = 0.45359237;
inline constexpr double GramsPerKilogram = 1000;
// The foot is 0.3048 m by definition, its square 0.09290304 m2: the
// loading chart's altitudes and the fuel estimate's surface in metres.
inline constexpr double MetresPerFoot = 0.3048;
inline constexpr double SquareMetresPerSquareFoot = 0.09290304;

// Degrees and radians as the figures of the program convert them: the
// degrees over 180 times π, the radians over π times 180.
inline double Radians(double degrees) { return degrees / 180 * Pi; }
inline double Degrees(double radians) { return radians / Pi * 180; }
