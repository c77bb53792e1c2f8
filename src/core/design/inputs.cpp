/*
 * Turns the texts of the design fields into numbers in solver units, or into the first refusal or
 * run error met on the way. ReadInputs fills a local record and returns it once all the tests have
 * passed, so a caller never receives a half-read design. It takes the two temperatures without a
 * range test of its own, so a variable-lift run needs CheckTemperatures to accept them beforehand.
 */
#include "core/design/inputs.h"

#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/textnumber.h"
#include "core/base/units.h"
#include "core/lift/gaslaw.h"

std::string InvalidEntryLine(const std::string& message) { return "Invalid Entry: " + message; }

// Nothing is caught here: a run error raised while a text is converted goes up to the caller,
// whereas ReadInputs hands it back as a value.
std::optional<InputRejection> CheckTemperatures(std::string_view ambientTempText,
                                                std::string_view envelopeTempText) {
    if (!AboveAbsoluteZero(FieldValue(ambientTempText)))
        return InputRejection{Field::AmbientTemp, "Ambient Temperature must be above -459.7 deg F"};
    if (!AboveAbsoluteZero(FieldValue(envelopeTempText)))
        return InputRejection{Field::EnvelopeTemp, "Envelope Temperature must be above -459.7 deg F"};
    return std::nullopt;
}

InputReading ReadInputs(const FieldTexts& texts, double stepLength, bool variableLift,
                        std::string_view envelopeTempText, std::string_view ambientTempText) {
    DesignInputs in;
    // The enum value is the index into an array of eight, so only Weight to SpecificLift may be
    // passed; AmbientTemp would be 8, one past the end.
    auto text = [&](Field f) -> const std::string& { return texts[static_cast<int>(f)]; };
    try {
        // Comparisons are written so that they refuse what they must refuse;
        // the text-to-number rule never yields a NaN.
        in.PayloadWeight = FieldValue(text(Field::Weight));
        if (in.PayloadWeight <= 0)
            return InputRejection{Field::Weight, "Payload Weight must be a positive number"};

        in.MouthDiameter = FieldValue(text(Field::MouthDiam));
        if (in.MouthDiameter < 0)
            return InputRejection{Field::MouthDiam, "Mouth Diameter cannot be less than zero"};

        in.ParachuteDiameter = FieldValue(text(Field::ParachuteDiam));
        if (in.ParachuteDiameter < 0)
            return InputRejection{Field::ParachuteDiam, "Parachute Diameter cannot be less than zero"};

        in.MaterialWeight = FieldValue(text(Field::MatWeight));
        if (in.MaterialWeight < 0)
            return InputRejection{Field::MatWeight, "Material Weight cannot be less than zero"};
        in.MaterialWeight = in.MaterialWeight / OzPerYd2PerLbPerIn2;

        // The whole part, rounded towards minus infinity, in 16 bits.
        const double gores = std::floor(FieldValue(text(Field::NumGores)));
        // The range is tested on the double, because casting a value that does not fit 16 bits is
        // undefined in C++. An entry of 12.7 has become 12 and passes, 0.5 has become 0 and is
        // refused below, and 40000 is raised as overflow.
        if (gores < -32768 || gores > 32767)
            runerror::raise(runerror::Overflow);
        in.GoreCount = static_cast<std::int16_t>(gores);
        if (in.GoreCount < 1)
            return InputRejection{Field::NumGores, "Number of Gores must be a positive number"};

        in.StationLength = FieldValue(text(Field::StationLength));
        if (in.StationLength < stepLength)
            return InputRejection{Field::StationLength,
                                  "Station Length cannot be less than the step length (" +
                                      numberformat::plain(stepLength) + " inches)."};

        in.SeamAllowance = FieldValue(text(Field::SeamAllow));
        if (in.SeamAllowance < 0)
            return InputRejection{Field::SeamAllow, "Seam Allowance cannot be less than zero"};

        // Tested in both modes: under the variable profile the field holds the
        // calculator's result, which must be positive too.
        in.SpecificLift = FieldValue(text(Field::SpecificLift));
        if (in.SpecificLift <= 0)
            return InputRejection{Field::SpecificLift, "Specific Lift must be a positive number"};
        in.SpecificLift = in.SpecificLift / LbPer1000Ft3PerLbPerIn3;

        // Otherwise both temperatures keep their default of 0 and their texts are not converted,
        // so a bad entry there cannot stop the run.
        if (variableLift) {
            in.EnvelopeTemp = FieldValue(envelopeTempText);
            in.AmbientTemp = FieldValue(ambientTempText);
        }
    } catch (const RunError& e) {
        return e;
    }
    return in;
}
