/*
 * Feeds the design form's texts to ReadInputs and pins down which of three outcomes comes back:
 * converted DesignInputs, an InputRejection naming a field with its message, or a RunError for a
 * number too large. The tests start from one accepted set of eight texts, or a deliberately bad
 * one, and alter single entries by position, so the order of FieldTexts and the values of Field
 * have to agree. CheckTemperatures is tested apart from it: it returns an optional rejection, and
 * throws the overflow instead of returning it.
 */
#include <gtest/gtest.h>

#include "core/design/inputs.h"

namespace {

// A design every check accepts.
FieldTexts goodFields() { return {"800", "14", "1.5", "1.9", "4", "6", "0.5", "20"}; }

// The default step equals the station length in goodFields, so the accepted design already sits on
// the limit of the station check. Raising the step alone would turn it into a rejection.
InputReading read(const FieldTexts& f, double step = 6, bool variable = false, const char* envelope = "250",
                  const char* ambient = "63") {
    return ReadInputs(f, step, variable, envelope, ambient);
}

} // namespace

// The comparisons are exact, so the expected values are written as one division each. Reaching the
// same factor in several steps could round differently in the last bit.
TEST(ReadInputs, ConvertsToSolverUnits) {
    const InputReading r = read(goodFields());
    ASSERT_TRUE(std::holds_alternative<DesignInputs>(r));
    const DesignInputs& in = std::get<DesignInputs>(r);
    EXPECT_EQ(in.PayloadWeight, 800);
    EXPECT_EQ(in.MouthDiameter, 14); // stays in feet
    EXPECT_EQ(in.ParachuteDiameter, 1.5);
    EXPECT_EQ(in.MaterialWeight, 1.9 / 20736);
    EXPECT_EQ(in.GoreCount, 4);
    EXPECT_EQ(in.StationLength, 6);
    EXPECT_EQ(in.SeamAllowance, 0.5);
    EXPECT_EQ(in.SpecificLift, 20.0 / 1728000);
    EXPECT_EQ(in.EnvelopeTemp, 0); // read only under the variable profile
}

// Each row spoils one field of an otherwise good design, so the rejection can come from that field
// only. The gore count is judged after it becomes a whole number: 0.9 is refused although it is
// above zero. -32768 still fits 16 bits and so gets the ordinary message, while one less is an
// overflow.
TEST(ReadInputs, RejectsTheFirstBadFieldWithItsMessage) {
    struct Case {
        const char* name;
        Field field;
        const char* text;
        Field rejected;
        const char* message;
    };
    const Case cases[] = {
        {"payload_empty", Field::Weight, "", Field::Weight, "Payload Weight must be a positive number"},
        {"payload_letters", Field::Weight, "heavy", Field::Weight,
         "Payload Weight must be a positive number"},
        {"payload_zero", Field::Weight, "0", Field::Weight, "Payload Weight must be a positive number"},
        {"mouth_negative", Field::MouthDiam, "-1", Field::MouthDiam,
         "Mouth Diameter cannot be less than zero"},
        {"parachute_negative", Field::ParachuteDiam, "-0.1", Field::ParachuteDiam,
         "Parachute Diameter cannot be less than zero"},
        {"material_negative", Field::MatWeight, "-2", Field::MatWeight,
         "Material Weight cannot be less than zero"},
        {"gores_fraction_below_one", Field::NumGores, "0.9", Field::NumGores,
         "Number of Gores must be a positive number"},
        {"gores_negative_half", Field::NumGores, "-0.5", Field::NumGores,
         "Number of Gores must be a positive number"},
        {"gores_16bit_minimum", Field::NumGores, "-32768", Field::NumGores,
         "Number of Gores must be a positive number"},
        {"station_below_step", Field::StationLength, "5.99", Field::StationLength,
         "Station Length cannot be less than the step length (6 inches)."},
        {"seam_negative", Field::SeamAllow, "-0.25", Field::SeamAllow,
         "Seam Allowance cannot be less than zero"},
        {"lift_zero", Field::SpecificLift, "0", Field::SpecificLift,
         "Specific Lift must be a positive number"},
        {"lift_negative", Field::SpecificLift, "-2.45", Field::SpecificLift,
         "Specific Lift must be a positive number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTexts f = goodFields();
        // The enumerator serves as the index into the texts. Reordering Field without FieldTexts
        // would spoil a different field from the one the row names.
        f[static_cast<int>(c.field)] = c.text;
        const InputReading r = read(f);
        ASSERT_TRUE(std::holds_alternative<InputRejection>(r));
        EXPECT_EQ(std::get<InputRejection>(r).field, c.rejected);
        EXPECT_EQ(std::get<InputRejection>(r).message, c.message);
    }
}

TEST(ReadInputs, ChecksInFieldOrder) {
    // Several bad fields: the first in order is reported, and a later one's
    // overflow is never reached.
    FieldTexts f = {"100", "14", "-1", "-1", "0", "1", "-1", "1e999"};
    const InputReading r = read(f);
    ASSERT_TRUE(std::holds_alternative<InputRejection>(r));
    EXPECT_EQ(std::get<InputRejection>(r).field, Field::ParachuteDiam);
    EXPECT_STREQ(FieldName(Field::ParachuteDiam), "TxtParachuteDiam");

    // With the parachute mended to 0, which is allowed, the report moves on to the next bad field,
    // the material weight of -1.
    f[2] = std::string("0"); // a char literal here trips a false -Wrestrict in g++ 12
    EXPECT_EQ(std::get<InputRejection>(read(f)).field, Field::MatWeight);
}

// Values on the accepting side of each limit, and texts that are read leniently: a blank inside
// the digits is skipped, so "1 000" gives 1000, reading stops at the first letter, so "12abc"
// gives 12, and a fractional gore count drops to the whole number below.
TEST(ReadInputs, AcceptedEdgeValues) {
    struct Case {
        const char* name;
        Field field;
        const char* text;
        double stored; // in the stored unit
    };
    const Case cases[] = {
        {"mouth_zero", Field::MouthDiam, "0", 0},
        {"parachute_zero", Field::ParachuteDiam, "0", 0},
        {"material_zero", Field::MatWeight, "0", 0},
        {"seam_zero", Field::SeamAllow, "0", 0},
        {"station_equal_to_step", Field::StationLength, "6", 6},
        {"payload_with_blank", Field::Weight, "1 000", 1000},
        {"payload_trailing_letters", Field::Weight, "12abc", 12},
        {"payload_exponent", Field::Weight, "2E1", 20},
        {"gores_rounded_down", Field::NumGores, "12.9", 12},
        {"gores_16bit_maximum", Field::NumGores, "32767", 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTexts f = goodFields();
        f[static_cast<int>(c.field)] = c.text;
        const InputReading r = read(f);
        ASSERT_TRUE(std::holds_alternative<DesignInputs>(r));
        const DesignInputs& in = std::get<DesignInputs>(r);
        // Listed in the order of Field, because the row's enumerator picks the entry to compare.
        // The material weight and specific lift are held here in converted units, so a non-zero
        // row for either would need its converted value in the stored column.
        const double values[] = {in.PayloadWeight,  in.MouthDiameter,     in.ParachuteDiameter,
                                 in.MaterialWeight, double(in.GoreCount), in.StationLength,
                                 in.SeamAllowance,  in.SpecificLift};
        EXPECT_EQ(values[static_cast<int>(c.field)], c.stored);
    }
}

// The step is printed in its shortest form: 12 without a decimal point, 0.5 with its leading zero.
TEST(ReadInputs, StepLengthInTheStationMessage) {
    struct Case {
        double step;
        const char* message;
    };
    const Case cases[] = {
        {1.5, "Station Length cannot be less than the step length (1.5 inches)."},
        {0.5, "Station Length cannot be less than the step length (0.5 inches)."},
        {12, "Station Length cannot be less than the step length (12 inches)."},
        {0.1, "Station Length cannot be less than the step length (0.1 inches)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        FieldTexts f = goodFields();
        // 0.01 is below every step in the table, the smallest being 0.1, so the station check is
        // the one that answers.
        f[static_cast<int>(Field::StationLength)] = "0.01";
        EXPECT_EQ(std::get<InputRejection>(read(f, c.step)).message, c.message);
    }
}

// A number that does not fit its type ends the reading before its range is judged. Thus -1e999 is
// an overflow and not a lift that fails to be positive, and 32768 gores overflow where 32767 are
// accepted.
TEST(ReadInputs, OverflowsAreRunErrorsNotInputErrors) {
    struct Case {
        const char* name;
        Field field;
        const char* text;
    };
    const Case cases[] = {
        {"gores_32768", Field::NumGores, "32768"},
        {"gores_below_16bit", Field::NumGores, "-32769"},
        {"payload_beyond_double", Field::Weight, "1e400"},
        {"lift_beyond_double", Field::SpecificLift, "-1e999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldTexts f = goodFields();
        f[static_cast<int>(c.field)] = c.text;
        const InputReading r = read(f);
        ASSERT_TRUE(std::holds_alternative<RunError>(r));
        EXPECT_EQ(std::get<RunError>(r).number(), 6);
        EXPECT_STREQ(std::get<RunError>(r).description(), "Overflow");
    }
}

TEST(ReadInputs, VariableProfileReadsTheCalculatorTemperatures) {
    DesignInputs in = std::get<DesignInputs>(read(goodFields(), 6, true, "250", "63"));
    EXPECT_EQ(in.EnvelopeTemp, 250);
    EXPECT_EQ(in.AmbientTemp, 63);
    // No test on them: a text that is not a number is 0 deg F.
    in = std::get<DesignInputs>(read(goodFields(), 6, true, "hot", "-40 F"));
    EXPECT_EQ(in.EnvelopeTemp, 0);
    EXPECT_EQ(in.AmbientTemp, -40);
    // The specific lift is tested in this mode too.
    FieldTexts f = goodFields();
    // Index 7 is the specific lift, the last of the eight texts.
    f[7] = "0.00";
    EXPECT_EQ(std::get<InputRejection>(read(f, 6, true)).field, Field::SpecificLift);
}

// The limit itself is refused: -459.7 fails and -459.69 passes. A row with nullopt expects no
// refusal.
TEST(CheckTemperatures, RefusesAtOrBelowAbsoluteZeroAmbientFirst) {
    const std::string ambientMessage = "Ambient Temperature must be above -459.7 deg F";
    const std::string envelopeMessage = "Envelope Temperature must be above -459.7 deg F";
    struct Case {
        const char* name;
        const char* ambient;
        const char* envelope;
        std::optional<Field> refused;
    };
    const Case cases[] = {
        {"defaults", "63", "250", std::nullopt},
        {"ambient_just_above", "-459.69", "250", std::nullopt},
        {"ambient_exactly_absolute_zero", "-459.7", "250", Field::AmbientTemp},
        {"ambient_far_below", "-10000", "250", Field::AmbientTemp},
        {"envelope_exactly_absolute_zero", "63", "-459.7", Field::EnvelopeTemp},
        {"envelope_below", "63", "-10000", Field::EnvelopeTemp},
        {"both_bad_ambient_named", "-459.7", "-459.7", Field::AmbientTemp},
        // The ambient is refused before the envelope's text is read.
        {"ambient_before_envelope_overflow", "-500", "1e400", Field::AmbientTemp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ambient text comes first here, the reverse of the read helper's envelope and ambient
        // parameters. Both are plain strings, so the compiler would not notice a swap.
        const std::optional<InputRejection> r = CheckTemperatures(c.ambient, c.envelope);
        ASSERT_EQ(r.has_value(), c.refused.has_value());
        // An accepted row ends here, since both optionals are empty and must not be dereferenced
        // below.
        if (!r)
            continue;
        EXPECT_EQ(r->field, *c.refused);
        EXPECT_EQ(r->message, *c.refused == Field::AmbientTemp ? ambientMessage : envelopeMessage);
        EXPECT_STREQ(FieldName(r->field),
                     *c.refused == Field::AmbientTemp ? "TxtAmbientTemp" : "TxtEnvelopeTemp");
        EXPECT_FALSE(IsDesignField(r->field));
    }
    // A temperature too large for a double is the overflow run error.
    try {
        // The text is negative and far below absolute zero, yet it must overflow while being read,
        // before any comparison with the limit. The line after it is reached only if nothing was
        // thrown.
        CheckTemperatures("-1e400", "250");
        ADD_FAILURE() << "no run error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), runerror::Overflow);
    }
}
