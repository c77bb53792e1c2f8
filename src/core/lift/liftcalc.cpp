#include "core/lift/liftcalc.h"

#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/textnumber.h"

namespace {

// The standard atmosphere in two layers. The boundary altitude belongs to the
// lower layer; the layers meet there to within about 2e-6 psia.
double pressureAt(double altitude) {
    if (altitude <= 36089.24)
        return 14.695833 * std::pow(1 - 6.87535e-06 * altitude, 5.2561);
    return (0.22336 * 14.695833) * std::exp(-4.80634e-05 * (altitude - 36089.24));
}

// Density in lb/ft3 of a gas of the given molecular weight at a pressure in
// psia and a temperature in deg F above absolute zero: 10.73 is the gas
// constant in psia ft3 per lb-mol and deg R.
double densityOf(double pressure, double molecularWeight, double temperature) {
    return pressure * molecularWeight / 10.73 / runerror::divisor(temperature + RankineOffset);
}

// The label figure in lb/1000 ft3; a density that is finite but overflows
// when scaled must not show "inf" either.
std::string perThousand(double density) { return numberformat::fixed2(runerror::finite(density * 1000)); }

} // namespace

LiftResult CalcLift(const LiftInputs& in) {
    LiftResult r;
    try {
        const double envelope = FieldValue(in.envelopeText);
        const double ambient = FieldValue(in.ambientText);
        const double altitude = FieldValue(in.altitudeText);

        // Each text is set as soon as its figure is known, so a fault leaves
        // the labels of the figures before it filled in.
        r.AtmosPressure = runerror::finite(pressureAt(altitude));
        r.pressureText = numberformat::noLeadingZero2(r.AtmosPressure);

        // A temperature at or below absolute zero has no density: its
        // figures stay empty, and no division is made with it.
        const bool ambientKnown = AboveAbsoluteZero(ambient);
        const bool envelopeKnown = AboveAbsoluteZero(envelope);
        r.belowAbsoluteZero = !ambientKnown || !envelopeKnown;
        if (ambientKnown) {
            r.AtmosDensity = runerror::finite(densityOf(r.AtmosPressure, 28.966, ambient));
            r.atmosDensityText = perThousand(r.AtmosDensity);
        }
        if (envelopeKnown) {
            r.GasDensity = runerror::finite(densityOf(r.AtmosPressure, in.molecularWeight, envelope));
            r.gasDensityText = perThousand(r.GasDensity);
        }
        if (r.belowAbsoluteZero)
            return r;

        r.SpecificLift = runerror::finite(r.AtmosDensity - r.GasDensity);
        r.specificLiftText = perThousand(r.SpecificLift);
    } catch (const RunError& e) {
        r.fault = e;
    }
    return r;
}

void StoreLift(LiftConditions& conditions, const LiftResult& result) {
    // After a fault or a temperature below absolute zero the record keeps
    // the last complete figures, so a variable-lift run never reads a
    // pressure or density that was not shown.
    if (result.fault || result.belowAbsoluteZero)
        return;
    conditions.AtmosPressure = result.AtmosPressure;
    conditions.AtmosDensity = result.AtmosDensity;
}
