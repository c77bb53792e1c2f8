#include "core/lift/liftcalc.h"

#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/textnumber.h"
#include "core/lift/gaslaw.h"

namespace {

// The standard atmosphere in two layers, pressures in psia, altitudes in ft.
constexpr double SeaLevelPressure = 14.695833;
constexpr double LowerLayerCoefficient = 6.87535e-06; // per foot
constexpr double LowerLayerExponent = 5.2561;
// The boundary between the layers; it belongs to the lower one.
constexpr double LayerBoundaryAltitude = 36089.24;
// The boundary pressure over the sea-level pressure.
constexpr double BoundaryPressureRatio = 0.22336;
constexpr double UpperLayerDecayRate = 4.80634e-05; // per foot

// The label figure in lb/1000 ft3; a density that is finite but overflows
// when scaled must not show "inf" either.
std::string perThousand(double density) { return numberformat::fixed2(runerror::finite(density * 1000)); }

} // namespace

// The layers meet at the boundary to within about 2e-6 psia.
double AtmosphericPressure(double altitudeFt) {
    if (altitudeFt <= LayerBoundaryAltitude)
        return SeaLevelPressure * std::pow(1 - LowerLayerCoefficient * altitudeFt, LowerLayerExponent);
    return (BoundaryPressureRatio * SeaLevelPressure) *
           std::exp(-UpperLayerDecayRate * (altitudeFt - LayerBoundaryAltitude));
}

LiftResult CalcLift(const LiftInputs& in) {
    LiftResult r;
    try {
        const double envelope = FieldValue(in.envelopeText);
        const double ambient = FieldValue(in.ambientText);
        const double altitude = FieldValue(in.altitudeText);

        // Each text is set as soon as its figure is known, so a fault leaves
        // the labels of the figures before it filled in.
        r.AtmosPressure = runerror::finite(AtmosphericPressure(altitude));
        r.pressureText = numberformat::noLeadingZero2(r.AtmosPressure);

        // A temperature at or below absolute zero has no density: its
        // figures stay empty, and no division is made with it.
        const bool ambientKnown = AboveAbsoluteZero(ambient);
        const bool envelopeKnown = AboveAbsoluteZero(envelope);
        r.belowAbsoluteZero = !ambientKnown || !envelopeKnown;
        if (ambientKnown) {
            r.AtmosDensity = runerror::finite(GasDensity(r.AtmosPressure, AirMolecularWeight, ambient));
            r.atmosDensityText = perThousand(r.AtmosDensity);
        }
        if (envelopeKnown) {
            r.GasDensity = runerror::finite(GasDensity(r.AtmosPressure, in.molecularWeight, envelope));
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
