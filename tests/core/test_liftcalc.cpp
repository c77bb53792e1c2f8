#include "core/lift/liftcalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

constexpr double HotAir = LiftGasRow(LiftGas::HotAir).molecularWeight;
constexpr double Helium = LiftGasRow(LiftGas::Helium).molecularWeight;
constexpr double Hydrogen = LiftGasRow(LiftGas::Hydrogen).molecularWeight;
constexpr double Ammonia = LiftGasRow(LiftGas::Ammonia).molecularWeight;

// The calculator window's inputs when it opens.
LiftInputs defaults(double molecularWeight = HotAir) { return {"63", "250", "0", molecularWeight}; }

struct LiftCase {
    const char* name;
    const char* ambient;
    const char* envelope;
    const char* altitude;
    double molecularWeight;
    const char* pressure;
    const char* atmosDensity; // nullptr: not checked by this row
    const char* gasDensity;
    const char* specificLift;
};

std::string caseName(const testing::TestParamInfo<LiftCase>& info) { return info.param.name; }

void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

class LiftCalcLabels : public testing::TestWithParam<LiftCase> {};

TEST_P(LiftCalcLabels, ShowsFigures) {
    const LiftCase& c = GetParam();
    const LiftResult r = CalcLift({c.ambient, c.envelope, c.altitude, c.molecularWeight});
    ASSERT_FALSE(r.fault.has_value()) << r.fault->description();
    EXPECT_EQ(r.pressureText, c.pressure);
    if (c.atmosDensity) {
        EXPECT_EQ(r.atmosDensityText, c.atmosDensity);
    }
    if (c.gasDensity) {
        EXPECT_EQ(r.gasDensityText, c.gasDensity);
    }
    EXPECT_EQ(r.specificLiftText, c.specificLift);
}

const LiftCase labelCases[] = {
    {"DefaultHotAir", "63", "250", "0", HotAir, "14.70", "75.90", "55.90", "20.00"},
    {"Helium", "63", "250", "0", Helium, "14.70", "75.90", "7.73", "68.17"},
    {"Hydrogen", "63", "250", "0", Hydrogen, "14.70", "75.90", "3.89", "72.01"},
    {"Ammonia", "63", "250", "0", Ammonia, "14.70", "75.90", "32.87", "43.03"},
    {"MolecularWeight16", "63", "250", "0", 16, "14.70", "75.90", "30.88", "45.02"},
    {"BoundaryLowerLayer", "63", "250", "36089.24", HotAir, "3.28", nullptr, nullptr, "4.47"},
    {"BoundaryUpperLayer", "63", "250", "36089.25", HotAir, "3.28", nullptr, nullptr, "4.47"},
    {"Altitude5000", "63", "250", "5000", HotAir, "12.23", nullptr, nullptr, "16.64"},
    {"BelowSeaLevel", "63", "250", "-1000", HotAir, "15.23", nullptr, nullptr, "20.73"},
    // Below 1 psia the pressure label has no digit before the point, the
    // lift label keeps its zero.
    {"Altitude70000", "63", "250", "70000", HotAir, ".64", nullptr, nullptr, "0.88"},
    {"Altitude100000", "63", "250", "100000", HotAir, ".15", nullptr, nullptr, "0.21"},
    {"AmbientAboveEnvelope", "120", "100", "0", HotAir, "14.70", nullptr, nullptr, "-2.45"},
    // A hundredth of a degree above absolute zero still describes a gas.
    {"AmbientJustAboveAbsoluteZero", "-459.69", "250", "0", HotAir, "14.70", "3967190.11", "55.90",
     "3967134.21"},
    // An altitude so high that the pressure underflows to 0 is no fault.
    {"PressureUnderflows", "63", "250", "1e300", HotAir, ".00", "0.00", "0.00", "0.00"},
    // Text with trailing characters or no number at all.
    {"EmptyAltitudeIsSeaLevel", "63", "250", "", HotAir, "14.70", "75.90", "55.90", "20.00"},
    {"TrailingUnitText", "63 deg", "250F", "0 ft", HotAir, "14.70", "75.90", "55.90", "20.00"},
};
INSTANTIATE_TEST_SUITE_P(Cases, LiftCalcLabels, testing::ValuesIn(labelCases), caseName);

// A temperature at or below absolute zero is no fault: the figures that
// depend on it stay empty, the others are shown.
class LiftCalcAbsoluteZero : public testing::TestWithParam<LiftCase> {};

TEST_P(LiftCalcAbsoluteZero, LeavesDependentFiguresEmpty) {
    const LiftCase& c = GetParam();
    const LiftResult r = CalcLift({c.ambient, c.envelope, c.altitude, c.molecularWeight});
    ASSERT_FALSE(r.fault.has_value()) << r.fault->description();
    EXPECT_TRUE(r.belowAbsoluteZero);
    EXPECT_EQ(r.pressureText, c.pressure);
    EXPECT_EQ(r.atmosDensityText, c.atmosDensity);
    EXPECT_EQ(r.gasDensityText, c.gasDensity);
    EXPECT_EQ(r.specificLiftText, c.specificLift);
}

const LiftCase absoluteZeroCases[] = {
    // Exactly -459.7 would divide by zero: refused before the division.
    {"AmbientAtAbsoluteZero", "-459.7", "250", "0", HotAir, "14.70", "", "55.90", ""},
    {"AmbientFarBelow", "-10000", "250", "0", HotAir, "14.70", "", "55.90", ""},
    {"EnvelopeAtAbsoluteZero", "63", "-459.7", "0", HotAir, "14.70", "75.90", "", ""},
    {"EnvelopeBelow", "63", "-500", "5000", Helium, "12.23", "63.15", "", ""},
    {"BothAtAbsoluteZero", "-459.7", "-459.7", "0", HotAir, "14.70", "", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, LiftCalcAbsoluteZero, testing::ValuesIn(absoluteZeroCases), caseName);

// Unrounded figures. The tolerances are half a unit of the last digit of the
// reference values, which are given to that many digits.
TEST(LiftCalcValues, DefaultInputs) {
    const LiftResult r = CalcLift(defaults());
    ASSERT_FALSE(r.fault.has_value());
    // At sea level the power is of exactly 1, so the pressure is the constant.
    EXPECT_EQ(r.AtmosPressure, 14.695833);
    EXPECT_NEAR(r.SpecificLift * 1000, 19.9985, 5e-5);
    EXPECT_NEAR(r.AtmosDensity * 1000, 75.8980315, 5e-8);
    EXPECT_NEAR(r.GasDensity * 1000, 55.8995365, 5e-8);
    EXPECT_EQ(r.SpecificLift, r.AtmosDensity - r.GasDensity);
}

// The boundary altitude belongs to the lower layer. The two layers differ
// there by 1.6e-6 psia, so a tolerance of 5e-8 (the reference's last digit)
// tells them apart.
TEST(LiftCalcValues, LayerBoundary) {
    const LiftResult lower = CalcLift({"63", "250", "36089.24", HotAir});
    const LiftResult upper = CalcLift({"63", "250", "36089.25", HotAir});
    EXPECT_NEAR(lower.AtmosPressure, 3.2824629, 5e-8);
    EXPECT_NEAR(upper.AtmosPressure, 3.2824597, 5e-8);
}

// Fields with trailing text compute with their leading number, to the bit.
TEST(LiftCalcValues, TrailingTextComputesWithLeadingNumber) {
    const LiftResult text = CalcLift({"63", "250", "12abc", HotAir});
    const LiftResult number = CalcLift({"63", "250", "12", HotAir});
    ASSERT_FALSE(text.fault.has_value());
    EXPECT_EQ(text.AtmosPressure, number.AtmosPressure);
    EXPECT_EQ(text.SpecificLift, number.SpecificLift);
    EXPECT_LT(text.AtmosPressure, 14.695833); // 12 ft is above sea level
}

// Faults: the figures before the fault keep their texts, the rest stay empty.
struct FaultCase {
    const char* name;
    const char* ambient;
    const char* envelope;
    const char* altitude;
    int number;
    const char* description;
    int textsSet; // pressure, air density, gas density, specific lift
};

std::string faultName(const testing::TestParamInfo<FaultCase>& info) { return info.param.name; }

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class LiftCalcFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(LiftCalcFaults, StopsAtFault) {
    const FaultCase& c = GetParam();
    const LiftResult r = CalcLift({c.ambient, c.envelope, c.altitude, HotAir});
    ASSERT_TRUE(r.fault.has_value());
    EXPECT_EQ(r.fault->number(), c.number);
    EXPECT_STREQ(r.fault->description(), c.description);
    const std::string* texts[] = {&r.pressureText, &r.atmosDensityText, &r.gasDensityText,
                                  &r.specificLiftText};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("label " + std::to_string(i));
        EXPECT_EQ(texts[i]->empty(), i >= c.textsSet) << '"' << *texts[i] << '"';
    }
    for (const double v : {r.AtmosPressure, r.AtmosDensity, r.GasDensity, r.SpecificLift})
        EXPECT_TRUE(std::isfinite(v)) << "a non-finite figure was kept";
}

const FaultCase faultCases[] = {
    {"PressureOverflows", "63", "250", "-1e300", runerror::Overflow, "Overflow", 0},
    {"EnvelopeTooLarge", "63", "1e400", "0", runerror::Overflow, "Overflow", 0},
    {"AmbientTooLarge", "-1e400", "250", "0", runerror::Overflow, "Overflow", 0},
    {"AltitudeTooLarge", "63", "250", "1e999", runerror::Overflow, "Overflow", 0},
    // All three fields are read before anything is computed, so a field too
    // large wins over a temperature at absolute zero in another.
    {"FieldReadBeforeDivision", "-459.7", "250", "1e400", runerror::Overflow, "Overflow", 0},
    // The density itself fits a double (about 1.5e307 lb/ft3) but not its
    // label value in lb/1000 ft3.
    {"LabelValueOverflows", "-459.699999", "250", "-1.45e62", runerror::Overflow, "Overflow", 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, LiftCalcFaults, testing::ValuesIn(faultCases), faultName);

TEST(StoreLift, CopiesPressureAndAirDensityOnly) {
    LiftConditions conditions{1, Helium, 2, 70, 200};
    const LiftResult r = CalcLift(defaults(Helium));
    StoreLift(conditions, r);
    EXPECT_EQ(conditions.AtmosPressure, r.AtmosPressure);
    EXPECT_EQ(conditions.AtmosDensity, r.AtmosDensity);
    EXPECT_EQ(conditions.MolecularWeight, Helium);
    EXPECT_EQ(conditions.AmbientTemp, 70);
    EXPECT_EQ(conditions.EnvelopeTemp, 200);
}

TEST(StoreLift, KeepsRecordAfterIncompleteFigures) {
    const LiftConditions before{14.695833, HotAir, 0.0758980315, 63, 250};
    // Pressure and air density at 5000 ft are computed in both, but the
    // specific lift is not.
    const LiftInputs incomplete[] = {
        {"0", "-459.7", "5000", HotAir},     // envelope at absolute zero
        {"0", "-459.699999", "5000", 1e300}, // the gas density's label value overflows
    };
    for (const LiftInputs& in : incomplete) {
        SCOPED_TRACE(std::string(in.envelopeText));
        const LiftResult r = CalcLift(in);
        ASSERT_FALSE(r.atmosDensityText.empty());
        ASSERT_TRUE(r.specificLiftText.empty());
        LiftConditions conditions = before;
        StoreLift(conditions, r);
        EXPECT_EQ(conditions.AtmosPressure, before.AtmosPressure);
        EXPECT_EQ(conditions.AtmosDensity, before.AtmosDensity);
        EXPECT_EQ(conditions.MolecularWeight, before.MolecularWeight);
        EXPECT_EQ(conditions.AmbientTemp, before.AmbientTemp);
        EXPECT_EQ(conditions.EnvelopeTemp, before.EnvelopeTemp);
    }
}

} // namespace
