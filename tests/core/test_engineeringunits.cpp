// The engineering figures as they are shown and typed: the units of each
// system, their decimals, the margins, and the settings' texts read back.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/engineering/engineeringunits.h"

namespace {

// Each constant selects a whole system of units, not just a length unit: passing Cm also turns
// forces into newtons, pressures into pascals and weights into kilograms.
constexpr DrawingUnit In = DrawingUnit::Inches;
constexpr DrawingUnit Cm = DrawingUnit::Centimetres;

} // namespace

// One figure per quantity and system, to the byte: the conversion, the
// decimals and the unit's name.
TEST(EngineeringUnits, FiguresAsShown) {
    // Pairs of rows give the same solver value to both systems, so a wrong factor shows against
    // its partner. The solver's units can be read off the rows: a pressure is in lbf per square
    // inch, since 0.0069 * 144 = 0.9936 lbf/ft2, and a power is in watts, since 69577.6 shows as
    // 69.6 kW. Decimals belong to the quantity and the system together: a line tension has three
    // in lb/in but one in N/m, where 0.75 * 175.1268 = 131.345 becomes 131.3.
    const struct {
        const char* name;
        Quantity q;
        double value; // in the solver's unit
        DrawingUnit unit;
        const char* text;
    } cases[] = {
        {"ForceLbf", Quantity::Force, 1234.567, In, "1234.57 lbf"},
        {"ForceN", Quantity::Force, 1234.567, Cm, "5491.63 N"},
        {"LineTensionLbPerIn", Quantity::LineTension, 0.75, In, "0.750 lb/in"},
        {"LineTensionNPerM", Quantity::LineTension, 0.75, Cm, "131.3 N/m"},
        {"PressurePsf", Quantity::Pressure, 0.0069, In, "0.9936 lbf/ft2"},
        {"PressurePa", Quantity::Pressure, 0.0069, Cm, "47.57 Pa"},
        {"WeightLb", Quantity::Weight, 1800.68, In, "1800.7 lb"},
        {"WeightKg", Quantity::Weight, 1800.68, Cm, "816.8 kg"},
        {"TemperatureF", Quantity::Temperature, 212, In, "212.0 deg F"},
        {"TemperatureC", Quantity::Temperature, 77, Cm, "25.0 deg C"},
        {"LengthIn", Quantity::Length, 12, In, "12.00 in"},
        {"LengthCm", Quantity::Length, 12, Cm, "30.48 cm"},
        {"HeightFt", Quantity::Height, 1640.4199475065616, In, "1640.42 ft"},
        {"HeightM", Quantity::Height, 1640.4199475065616, Cm, "500.00 m"},
        {"PowerKw", Quantity::Power, 69577.6, In, "69.6 kW"},
        {"PowerKwMetric", Quantity::Power, 69577.6, Cm, "69.6 kW"},
        {"FuelLbPerHour", Quantity::FuelRate, 11.913971670052401, In, "11.91 lb/h"},
        {"FuelKgPerHour", Quantity::FuelRate, 11.913971670052401, Cm, "5.40 kg/h"},
        {"Factor", Quantity::Factor, 7, In, "7.00"},
        {"FactorMetric", Quantity::Factor, 1.4, Cm, "1.40"},
        {"NoGrouping", Quantity::Force, 1234567.891, In, "1234567.89 lbf"},
        // 0.125 is an exact tie and rounds away from zero.
        {"TieRoundsAway", Quantity::Force, 0.125, In, "0.13 lbf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownFigure(c.q, c.value, c.unit), c.text) << c.name;
}

// Shown and back is the figure again, for every quantity in both systems.
TEST(EngineeringUnits, ShownAndBackIsTheSame) {
    // The list is kept by hand, so a quantity added to the enum gets no round trip here until it
    // is added too.
    const Quantity all[] = {Quantity::Force,  Quantity::LineTension, Quantity::Pressure,
                            Quantity::Weight, Quantity::Temperature, Quantity::Length,
                            Quantity::Height, Quantity::Power,       Quantity::FuelRate,
                            Quantity::Factor};
    for (const Quantity q : all)
        for (const DrawingUnit unit : {In, Cm})
            for (const double v : {0.0071, 1.0, 212.0, 12345.678}) {
                // FromShown must undo ToShown for the same quantity and unit, including the offset
                // of 32 between the temperature scales, which a mere factor would miss.
                const double back = FromShown(q, ToShown(q, v, unit), unit);
                // The tolerance is relative, so it shrinks with the value: for 0.0071 it is about
                // 7e-15. Temperature is the tightest case there, because 32 is taken off and put
                // back, and the rounding at that size is nearly as large as the tolerance.
                EXPECT_NEAR(back, v, 1e-12 * std::fabs(v)) << UnitName(q, unit) << " " << v;
            }
    // Values by definition: the pound-force, the pound, the foot, the inch
    // of water.
    EXPECT_EQ(ToShown(Quantity::Force, 1, Cm), 4.4482216152605);
    // Converting 1 yields the factor itself, so exact equality pins the constant to its last bit.
    EXPECT_EQ(ToShown(Quantity::Weight, 1, Cm), 0.45359237);
    EXPECT_EQ(ToShown(Quantity::Height, 1, Cm), 0.3048);
    // This factor follows from two others, 4.4482216152605 / 0.0254^2, and the last bits depend on
    // the order of the arithmetic, hence a tolerance instead of equality.
    EXPECT_NEAR(ToShown(Quantity::Pressure, 1, Cm), 6894.757293168361, 1e-9);
    // The argument is a pressure in lbf per square inch: 6894.757 Pa divided by about 249.089 Pa
    // per inch of water gives 27.68.
    EXPECT_NEAR(InchesOfWater(1), 27.679904710203118, 1e-12);
    EXPECT_EQ(CelsiusFromFahrenheit(212), 100);
    // A value below zero checks the sign as well as the offset: -10 * 1.8 + 32 = 14.
    EXPECT_EQ(FahrenheitFromCelsius(-10), 14);
}

// A margin never reads as more than it is: 0.99999 is "0.99", not "1.00".
TEST(EngineeringUnits, MarginsRoundDown) {
    // Two rows pull against each other. The double nearest 1.15 lies just below it, and 1.15 * 100
    // comes out as 114.99999999999999, so a plain floor would show 1.14. The last row is the
    // largest double below 1 and must still show 0.99, so a loose allowance added before the floor
    // would fail there.
    const struct {
        double margin;
        const char* text;
    } cases[] = {
        {0.99999, "0.99"},
        {1, "1.00"},
        {1.15, "1.15"},
        {2.999, "2.99"},
        {12.3456, "12.34"},
        {0.5, "0.50"},
        {std::nextafter(1.0, 0.0), "0.99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarginFigure(c.margin), c.text) << c.margin;
}

// The window's fields: four decimals at most, no trailing zeros, nothing
// for a setting left to its rule; the share in per cent; temperatures in
// the chosen scale; h always in W/m2K.
TEST(EngineeringUnits, SettingsAsTheFieldsShowThem) {
    // The envelope and suspension factors stay unset here, so the custom rows also show that an
    // unset setting gives an empty text next to ones that are filled.
    EngineeringSettings custom;
    custom.limitFactor = 1.5;
    custom.tapeStrength = 1000;
    custom.fabricStrength = 50;
    custom.hotStrengthShare = 0.85;
    custom.cables = 6;
    custom.cableStrength = 2000;
    custom.cableAngle = 12.5;
    custom.grossWeight = 1500;
    custom.fuel = 120;
    custom.heatTransfer = 5;
    // The texts are positional and must follow the member order of EngineeringTexts, the same
    // order the lambda below uses. The temperature scale is a separate flag: CustomMetric has
    // metric lengths and forces but keeps 212 and 248. Rounding to four decimals shows in the
    // metric row, where 120 lb/h * 0.45359237 = 54.43108 becomes 54.4311.
    const struct {
        const char* name;
        EngineeringSettings settings;
        DrawingUnit unit;
        bool celsius;
        EngineeringTexts texts;
    } cases[] = {
        {"DefaultsInInches",
         {},
         In,
         false,
         {"30", "", "", "", "", "", "100", "", "", "", "12", "212", "248", "", "4", "0.6", ""}},
        {"DefaultsMetric",
         {},
         Cm,
         true,
         {"30", "", "", "", "", "", "100", "", "", "", "30.48", "100", "120", "", "4", "0.6", ""}},
        {"CustomInInches",
         custom,
         In,
         false,
         {"30", "1.5", "", "", "1000", "50", "85", "6", "2000", "12.5", "12", "212", "248", "1500", "5",
          "0.6", "120"}},
        {"CustomMetric",
         custom,
         Cm,
         false,
         {"30", "1.5", "", "", "4448.2216", "8756.3418", "85", "6", "8896.4432", "12.5", "30.48", "212",
          "248", "680.3886", "5", "0.6", "54.4311"}},
    };
    for (const auto& c : cases) {
        const EngineeringTexts t = EngineeringSettingsTexts(c.settings, c.unit, c.celsius);
        // Spreading the members into a vector of strings lets one comparison cover them and lets a
        // failure print the differing texts. A new member has to be added here as well, or it goes
        // unchecked.
        const auto fields = [](const EngineeringTexts& x) {
            return std::vector<std::string>{x.bulgeAngle,
                                            x.limitFactor,
                                            x.envelopeFactor,
                                            x.suspensionFactor,
                                            x.tapeStrength,
                                            x.fabricStrength,
                                            x.hotStrengthShare,
                                            x.cables,
                                            x.cableStrength,
                                            x.cableAngle,
                                            x.crownCapRadius,
                                            x.meanTemperature,
                                            x.maxTemperature,
                                            x.grossWeight,
                                            x.heatTransfer,
                                            x.emissivity,
                                            x.fuel};
        };
        EXPECT_EQ(fields(t), fields(c.texts)) << c.name;
    }
}

// Entries read into the settings in the shown unit; a blank one clears an
// optional setting and is refused for the others.
TEST(EngineeringUnits, EntriesReadBackIntoTheSettings) {
    // An entry has three states: not set leaves its setting alone, blank clears an optional
    // setting, and a text is converted from the shown unit. The metric figures are chosen to land
    // on round solver values, such as 25.4 cm for 10 in and 453.59237 kg for 1000 lb.
    EngineeringEntries entries;
    entries.tapeStrength = "4448.2216152605";
    entries.fabricStrength = "175.12683524647636";
    entries.hotStrengthShare = "80";
    entries.cables = "4";
    entries.crownCapRadius = "25.4";
    entries.meanTemperature = "100";
    entries.maxTemperature = "120";
    entries.grossWeight = "453.59237";
    entries.limitFactor = " ";
    EngineeringSettings s;
    // Set beforehand so that the blank entry, a single space, has something to clear.
    s.limitFactor = 2;
    // The result holds a fault when there is one, so false means that every entry was accepted.
    EXPECT_FALSE(ReadEngineeringEntries(entries, Cm, true, s));
    EXPECT_NEAR(*s.tapeStrength, 1000, 1e-9);
    EXPECT_NEAR(*s.fabricStrength, 1, 1e-12);
    EXPECT_EQ(s.hotStrengthShare, 0.8);
    EXPECT_EQ(s.cables, 4);
    EXPECT_NEAR(s.crownCapRadius, 10, 1e-12);
    EXPECT_EQ(s.meanTemperature, 212);
    EXPECT_EQ(s.maxTemperature, 248);
    EXPECT_NEAR(*s.grossWeight, 1000, 1e-9);
    EXPECT_FALSE(s.limitFactor);
    EXPECT_EQ(s.bulgeAngle, 30); // not given: left alone

    // The settings' own texts read back as the settings.
    EngineeringSettings custom;
    // These figures are shown in the solver's own units and fit in four decimals, so their texts
    // lose nothing. In metric, 1200 lbf would be shown as 5337.8659 N and would not read back
    // exactly.
    custom.envelopeFactor = 6;
    custom.tapeStrength = 1200;
    custom.cableAngle = 7.5;
    custom.fuel = 80;
    const EngineeringTexts t = EngineeringSettingsTexts(custom, In, false);
    // Filled by position, so the order must match the declaration of EngineeringEntries. Unset
    // settings arrive as empty texts, not as missing entries.
    EngineeringEntries all{t.bulgeAngle,
                           t.limitFactor,
                           t.envelopeFactor,
                           t.suspensionFactor,
                           t.tapeStrength,
                           t.fabricStrength,
                           t.hotStrengthShare,
                           t.cables,
                           t.cableStrength,
                           t.cableAngle,
                           t.crownCapRadius,
                           t.meanTemperature,
                           t.maxTemperature,
                           t.grossWeight,
                           t.heatTransfer,
                           t.emissivity,
                           t.fuel};
    EngineeringSettings read;
    // A leftover value that custom does not have: the comparison below holds only if the empty
    // text clears it.
    read.limitFactor = 3;
    EXPECT_FALSE(ReadEngineeringEntries(all, In, false, read));
    EXPECT_EQ(read, custom);
}

// The first fault is named with its entry; every entry is read whatever
// came before; the whole is checked once every entry could be read.
TEST(EngineeringUnits, FaultsNameTheirEntry) {
    using E = EngineeringEntries;
    // The member pointer serves twice: it picks the entry to fill and is what the fault must
    // report back. A blank required entry gets the same message as one out of range, while a
    // number beyond the range of a double, such as 1e999, gets its own.
    const struct {
        const char* name;
        std::optional<std::string> E::*entry;
        const char* text;
        const char* message;
    } cases[] = {
        {"BlankBulge", &E::bulgeAngle, "", "Bulge Angle must be more than 0 and less than 90 degrees"},
        {"BlankShare", &E::hotStrengthShare, "\t",
         "Hot Strength Share must be more than 0 and at most 100 per cent"},
        {"TooLargeTape", &E::tapeStrength, "1e999", "Tape Strength is too large"},
        {"TooLargeMean", &E::meanTemperature, "9e400", "Mean Temperature is too large"},
        {"HalfACable", &E::cables, "2.5", "Number of Cables must be a whole number of at least 1"},
        {"NoCables", &E::cables, "0", "Number of Cables must be a whole number of at least 1"},
        {"NegativeLimit", &E::limitFactor, "-1", "Limit Load Factor must be a positive number"},
        {"ZeroBulge", &E::bulgeAngle, "0", "Bulge Angle must be more than 0 and less than 90 degrees"},
        {"ShareOver", &E::hotStrengthShare, "101",
         "Hot Strength Share must be more than 0 and at most 100 per cent"},
        {"EmissivityOver", &E::emissivity, "1.5", "Emissivity must be from 0 to 1"},
        {"NegativeFuel", &E::fuel, "-5", "Fuel must not be negative"},
        {"ColdMean", &E::meanTemperature, "-460", "Mean Temperature must be above -459.7 deg F"},
    };
    for (const auto& c : cases) {
        E entries;
        entries.*c.entry = c.text;
        // The fuel row keeps its own "-5"; the others get a valid fuel next to their faulty entry.
        entries.fuel = entries.fuel ? entries.fuel : "75"; // read even after a fault
        EngineeringSettings s;
        const auto fault = ReadEngineeringEntries(entries, In, false, s);
        // Stops the test here, since the next lines read through the fault.
        ASSERT_TRUE(fault) << c.name;
        EXPECT_EQ(fault->message, c.message) << c.name;
        EXPECT_EQ(fault->entry, c.entry) << c.name;
        // Fuel follows the other entries in reading order, so 75 arriving in the settings shows
        // that reading went on past the fault.
        if (c.entry != &E::fuel) {
            EXPECT_EQ(s.fuel, 75) << c.name;
        }
    }
    // A fault while reading leaves its setting; the first one is named.
    E two;
    // Both entries are faulty, one too large and one blank though required. Only the cable
    // strength may be reported.
    two.cableStrength = "1e999";
    two.crownCapRadius = "";
    EngineeringSettings s;
    // A value different from the default, so that an overwritten or cleared setting would be
    // noticed.
    s.cableStrength = 500;
    const auto fault = ReadEngineeringEntries(two, In, false, s);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, "Cable Strength is too large");
    EXPECT_EQ(s.cableStrength, 500);
    // The refused blank leaves the default radius of 12 in place.
    EXPECT_EQ(s.crownCapRadius, 12);
}
