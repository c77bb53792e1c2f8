/*
 * Turns typed engineering settings and the Specific Lift Calculator's conditions into computed
 * figures, and those figures into the texts and rows that are shown. EvaluateEngineering tests
 * each entry, puts defaults in place of the refused ones and collects in blanked the parts that
 * must not be shown. The formatting functions below it take that result, return early or with
 * empty values when there are no figures, and test the part flags before writing a dependent
 * figure. The EngineeringFields table ties the two halves together, since its masks decide which
 * parts a faulty setting blanks. Units are converted only when a value is formatted.
 */
#include "desktop/engineeringfigures.h"

#include <iterator>

#include "core/base/numberformat.h"
#include "core/base/runerror.h"
#include "core/base/textnumber.h"
#include "core/base/units.h"
#include "core/lift/gaslaw.h"
#include "desktop/export/qtext.h"

namespace {

// The limit load factor enters all three strength checks, so a fault in it blanks them together.
constexpr unsigned CheckParts = TapeCheckPart | FabricCheckPart | CableCheckPart;

// The unit is fixed because a factor reads the same in either display unit.
QString factorText(double value) { return ShownValue(Quantity::Factor, value, DrawingUnit::Inches); }

} // namespace

// The window's order, which is the settings' own: the strength inputs, the
// chart's, the fuel's.
extern constexpr EngineeringField EngineeringFields[] = {
    {"TxtBulgeAngle", EngineeringSetting::BulgeAngle, 'B', &EngineeringEntries::bulgeAngle,
     &EngineeringTexts::bulgeAngle, std::nullopt, "deg", LobePart | FabricCheckPart, nullptr},
    {"TxtLimitFactor", EngineeringSetting::LimitFactor, 'L', &EngineeringEntries::limitFactor,
     &EngineeringTexts::limitFactor, std::nullopt, "", CheckParts | DesignFactorPart, nullptr},
    {"TxtEnvelopeFactor", EngineeringSetting::EnvelopeFactor, 'E', &EngineeringEntries::envelopeFactor,
     &EngineeringTexts::envelopeFactor, std::nullopt, "", TapeCheckPart | FabricCheckPart | DesignFactorPart,
     nullptr},
    {"TxtSuspensionFactor", EngineeringSetting::SuspensionFactor, 'y', &EngineeringEntries::suspensionFactor,
     &EngineeringTexts::suspensionFactor, std::nullopt, "", CableCheckPart, nullptr},
    {"TxtTapeStrength", EngineeringSetting::TapeStrength, 'T', &EngineeringEntries::tapeStrength,
     &EngineeringTexts::tapeStrength, Quantity::Force, nullptr, TapeCheckPart, "not checked"},
    {"TxtFabricStrength", EngineeringSetting::FabricStrength, 'F', &EngineeringEntries::fabricStrength,
     &EngineeringTexts::fabricStrength, Quantity::LineTension, nullptr, FabricCheckPart, "not checked"},
    {"TxtHotStrengthShare", EngineeringSetting::HotStrengthShare, 'H', &EngineeringEntries::hotStrengthShare,
     &EngineeringTexts::hotStrengthShare, std::nullopt, "%", FabricCheckPart, nullptr},
    {"TxtCables", EngineeringSetting::Cables, 'm', &EngineeringEntries::cables, &EngineeringTexts::cables,
     std::nullopt, "", CableCheckPart, "no cable check"},
    {"TxtCableStrength", EngineeringSetting::CableStrength, 'g', &EngineeringEntries::cableStrength,
     &EngineeringTexts::cableStrength, Quantity::Force, nullptr, CableCheckPart, "not checked"},
    {"TxtCableAngle", EngineeringSetting::CableAngle, 'A', &EngineeringEntries::cableAngle,
     &EngineeringTexts::cableAngle, std::nullopt, "deg", CableCheckPart, "the mouth angle"},
    {"TxtCrownCapRadius", EngineeringSetting::CrownCapRadius, 'd', &EngineeringEntries::crownCapRadius,
     &EngineeringTexts::crownCapRadius, Quantity::Length, nullptr, FabricCheckPart, nullptr},
    {"TxtMeanTemperature", EngineeringSetting::MeanTemperature, 'M', &EngineeringEntries::meanTemperature,
     &EngineeringTexts::meanTemperature, Quantity::Temperature, nullptr,
     ChartPart | FuelPart | FlightTimePart, nullptr},
    {"TxtMaxTemperature", EngineeringSetting::MaxTemperature, 'x', &EngineeringEntries::maxTemperature,
     &EngineeringTexts::maxTemperature, Quantity::Temperature, nullptr,
     MaxChartPart | NeededPart | NeededAtGrossPart, nullptr},
    {"TxtGrossWeight", EngineeringSetting::GrossWeight, 'G', &EngineeringEntries::grossWeight,
     &EngineeringTexts::grossWeight, Quantity::Weight, nullptr, NeededAtGrossPart, "none"},
    {"TxtHeatTransfer", EngineeringSetting::HeatTransfer, 'H', &EngineeringEntries::heatTransfer,
     &EngineeringTexts::heatTransfer, std::nullopt, "W/m2K", FuelPart | FlightTimePart, nullptr},
    {"TxtEmissivity", EngineeringSetting::Emissivity, 'E', &EngineeringEntries::emissivity,
     &EngineeringTexts::emissivity, std::nullopt, "", FuelPart | FlightTimePart, nullptr},
    {"TxtFuel", EngineeringSetting::Fuel, 'F', &EngineeringEntries::fuel, &EngineeringTexts::fuel,
     Quantity::Weight, nullptr, FlightTimePart, "none"},
};
// Fuel must remain the last setting: a table of 17 rows matches only while Fuel has the value 16.
// A setting added after it needs this line changed as well as a new row.
static_assert(std::size(EngineeringFields) == static_cast<std::size_t>(EngineeringSetting::Fuel) + 1);
// Row i must describe setting i, so that a setting's value can serve as its index in the table.
// Two swapped rows would pass the size check above but stop the build here.
static_assert([] {
    for (std::size_t i = 0; i < std::size(EngineeringFields); ++i)
        if (EngineeringFields[i].setting != static_cast<EngineeringSetting>(i))
            return false;
    return true;
}());

// Qt takes the letter after an ampersand as the access key, so the mark goes in front of the key's
// first occurrence: with the key x, "Max" becomes "Ma&x".
QString EngineeringFieldLabel(const EngineeringField& field) {
    QString name = QString::fromLatin1(EngineeringSettingName(field.setting));
    // The search respects case, so the table's key must be written as it stands in the name. A key
    // that is not found leaves the label without a mark.
    const qsizetype at = name.indexOf(QLatin1Char(field.accessKey));
    if (at >= 0)
        name.insert(at, QLatin1Char('&'));
    return name;
}

// Returns the first fault's message, or nothing when the conditions can be used. The gas and the
// molecular weight are stored before the checks, so after a fault air is half filled and the
// caller must reset it.
std::optional<std::string> ReadCalculatorAir(const CalculatorConditions& calculator, EngineeringAir& air) {
    air.gas = calculator.gas;
    air.molecularWeight = calculator.molecularWeight;
    const TextNumber ambient = NumericValue(calculator.ambientText);
    if (ambient.tooLarge)
        return "The Specific Lift Calculator's Ambient Temperature is too large.";
    // The calculator's own refusal of a temperature that describes no gas.
    if (!AboveAbsoluteZero(ambient.value))
        return "The Specific Lift Calculator's Ambient Temperature must be above -459.7 deg F";
    const TextNumber altitude = NumericValue(calculator.altitudeText);
    if (altitude.tooLarge)
        return "The Specific Lift Calculator's Altitude is too large.";
    // The comparison is negated so that a value that is not a number is refused along with zero
    // and negative ones.
    if (!(air.molecularWeight > 0))
        return "The Specific Lift Calculator's Molecular Weight must be a positive number";
    // The temperature and the altitude are stored only once every check has passed.
    air.ambientTemp = ambient.value;
    air.altitude = altitude.value;
    return std::nullopt;
}

EngineeringFigures EvaluateEngineering(const Calculation* calc, const EngineeringSettings& settings,
                                       const EngineeringEntries& entries, DrawingUnit unit, bool celsius,
                                       const CalculatorConditions& calculator) {
    // The result is built in stages: test the entries one by one, settle the usable settings, read
    // the air, then compute. Each stage adds its own problems and blanked parts, so a fault in one
    // does not hide those of another.
    EngineeringFigures out;
    // Each text on its own, the other settings at their defaults: a fault is
    // the field's own.
    EngineeringSettings defaults;
    // These three are choices that have no row in the fields table. They are carried over so that
    // the entries are tested, and the defaults put into words, under the choices in force.
    defaults.rules = settings.rules;
    defaults.suspension = settings.suspension;
    defaults.noTapes = settings.noTapes;
    // The default texts are made in the window's units because they are read back below with the
    // same unit and temperature scale.
    const EngineeringTexts defaultTexts = EngineeringSettingsTexts(defaults, unit, celsius);
    EngineeringEntries fallback;
    // An entry without a value is passed over and counts as no fault.
    for (const EngineeringField& field : EngineeringFields) {
        if (!(entries.*field.entry))
            continue;
        // Both the single entry and the settings it is read into are fresh for each field, so
        // nothing left by an earlier field can cause or mask a fault.
        EngineeringEntries one;
        one.*field.entry = entries.*field.entry;
        EngineeringSettings alone = defaults;
        if (const std::optional<EngineeringFault> fault = ReadEngineeringEntries(one, unit, celsius, alone)) {
            out.problems.push_back(fault->message);
            // A refused fabric strength blanks only the fabric check, while a refused limit factor
            // blanks the three checks and the design load factor.
            out.blanked |= field.parts;
            fallback.*field.entry = defaultTexts.*field.text;
        }
    }
    // The settings as kept, each faulty one at its default.
    out.usable = settings;
    // The fallback holds texts for the refused fields only, so the other settings keep their
    // values. An entry that reads well was only tested: its number does not reach the figures
    // unless settings already holds it.
    if (out.blanked)
        ReadEngineeringEntries(fallback, unit, celsius, out.usable);
    // Settings that are each acceptable can still be refused together. Then no single field is to
    // blame, so all go back to the defaults and every part in SettingParts is blanked. The message
    // is added only when no field fault has been reported already.
    if (const std::optional<std::string> whole = EngineeringSettingsProblem(out.usable)) {
        if (out.problems.empty())
            out.problems.push_back(*whole);
        out.usable = defaults;
        out.blanked |= SettingParts;
    }
    // A fault here may leave the gas already stored, so the air is replaced as a whole by its
    // default. The computation can then still give the loads and checks, with AirParts blanked.
    if (const std::optional<std::string> air = ReadCalculatorAir(calculator, out.air)) {
        out.problems.push_back(*air);
        out.blanked |= AirParts;
        out.air = EngineeringAir{};
    }
    // Without a solved design the entries have still been tested, so the caller gets the problems
    // and the usable settings but no figures.
    if (!calc)
        return out;
    try {
        out.figures = ComputeEngineering(*calc, out.usable, out.air);
        return out;
    } catch (const RunError& e) {
        // The calculator's conditions may lie beyond the atmosphere's
        // arithmetic (an altitude too high): the loads and the checks are
        // shown without the figures that read them.
        if (!(out.blanked & AirParts)) {
            // The second attempt makes sense only if the first used the calculator's air; with
            // AirParts already blanked it would repeat the same computation. out.air keeps the
            // calculator's values here, so readers must test AirParts before using them.
            try {
                out.figures = ComputeEngineering(*calc, out.usable, EngineeringAir{});
                out.problems.push_back("The loading chart, the temperature needed and the fuel could not be "
                                       "computed for the Specific Lift Calculator's conditions: " +
                                       runerror::phrase(e.number(), e.description()) + ".");
                out.blanked |= AirParts;
                return out;
            } catch (const RunError&) {
            }
        }
        // Reached when the default air fails too or was already in use. The message describes the
        // first error, and figures stays empty because the throw came before the assignment.
        out.problems.push_back("The engineering figures could not be computed: " +
                               runerror::phrase(e.number(), e.description()) + ".");
    }
    return out;
}

// Runs stored settings through the same tests as typed ones by writing them out as texts in inches
// and Fahrenheit. The computation still starts from settings itself, so rounding in the texts does
// not alter a setting that passes.
EngineeringFigures EvaluateEngineering(const Calculation& calc, const EngineeringSettings& settings,
                                       const CalculatorConditions& calculator) {
    const EngineeringTexts texts = EngineeringSettingsTexts(settings, DrawingUnit::Inches, false);
    EngineeringEntries entries;
    for (const EngineeringField& field : EngineeringFields)
        entries.*field.entry = texts.*field.text;
    return EvaluateEngineering(&calc, settings, entries, DrawingUnit::Inches, false, calculator);
}

QString ShownUnit(Quantity quantity, DrawingUnit unit) {
    QString name = QString::fromLatin1(UnitName(quantity, unit));
    name.replace(QStringLiteral("ft2"), QStringLiteral("ft\u00b2"));
    name.replace(QStringLiteral("deg "), QStringLiteral("\u00b0"));
    return name;
}

// Cuts the unit off the formatted figure instead of formatting again, so the rounding is the same
// with and without it. For "12.5 lb" the length 7 less 2 for the unit and 1 for the blank leaves
// "12.5". The plain UnitName must be used here, as ShownUnit's text can differ in length.
QString ShownNumber(Quantity quantity, double value, DrawingUnit unit) {
    const std::string text = ShownFigure(quantity, value, unit);
    const std::string name = UnitName(quantity, unit);
    // The figure, then a blank and the unit where it has one.
    return q(name.empty() ? text : text.substr(0, text.size() - name.size() - 1));
}

QString ShownValue(Quantity quantity, double value, DrawingUnit unit) {
    const QString name = ShownUnit(quantity, unit);
    const QString number = ShownNumber(quantity, value, unit);
    return name.isEmpty() ? number : number + QLatin1Char(' ') + name;
}

// The figure in inches of water is added only outside the centimetre display, and is always
// computed from the psi value, not from the rounded text.
QString ShownPressure(double psi, DrawingUnit unit) {
    const QString shown = ShownValue(Quantity::Pressure, psi, unit);
    if (unit == DrawingUnit::Centimetres)
        return shown;
    return shown + QStringLiteral(" (%1 in H\u2082O)").arg(q(numberformat::fixed(InchesOfWater(psi), 3)));
}

// No value stands for a tension without a bound, not for one that was not computed.
QString ShownLineTension(const std::optional<double>& value, DrawingUnit unit) {
    if (!value)
        return QStringLiteral("unbounded");
    return ShownValue(Quantity::LineTension, *value, unit);
}

// The captions are filled by position below, so a row added or moved here needs its index changed
// there too. Without figures all ten rows come back with empty values, and the caller still has
// names and captions to lay out.
std::vector<SummaryFigure> LoadSummary(const EngineeringFigures& f, DrawingUnit unit) {
    std::vector<SummaryFigure> out = {
        {"LblTapeAtMouth", "Tape Tension At Mouth", {}},
        {"LblPeakTape", "Peak Tape Tension", {}},
        {"LblCrownPressure", "Crown Pressure", {}},
        {"LblPeakLobe", "Peak Lobe Hoop Tension", {}},
        {"LblMeridionalAtMouth", "Fabric Meridional Tension At Mouth", {}},
        {"LblPeakMeridional", "Peak Fabric Meridional Tension", {}},
        {"LblParachuteUpLoad", "Parachute Up-Load", {}},
        {"LblCrownRing", "Crown Ring Tension", {}},
        {"LblGrossLift", "Gross Lift", {}},
        {"LblDesignFactor", "Design Load Factor", {}},
    };
    if (!f.figures)
        return out;
    const Engineering& e = *f.figures;
    const EngineeringLoads& loads = e.loads;
    out[0].value = ShownValue(Quantity::Force, loads.tapeTensionAtMouth, unit);
    // The height of the peak is held in inches while Quantity::Height takes feet: 120 inches is
    // passed on as 10.
    out[1].value = QStringLiteral("%1 at %2")
                       .arg(ShownValue(Quantity::Force, loads.peakTapeTension, unit),
                            ShownValue(Quantity::Height, loads.peakTapeTensionHeight / InchesPerFoot, unit));
    out[2].value = ShownPressure(loads.crownPressure, unit);
    // The lobe tension depends on the bulge angle, so it is left empty when that entry was
    // refused. The tape tensions have no such test.
    if (f.shows(LobePart))
        out[3].value = ShownValue(Quantity::LineTension, loads.peakLobeHoopTension, unit);
    out[4].value = ShownLineTension(loads.meridionalTensionAtMouth, unit);
    // A missing peak is explained in words, whereas a blanked fabric check leaves the row empty.
    if (!(f.blanked & FabricCheckPart))
        out[5].value = loads.peakMeridionalTension
                           ? ShownValue(Quantity::LineTension, *loads.peakMeridionalTension, unit)
                           : QStringLiteral("with no load tapes only");
    // The up-load and the ring tension exist only with a parachute hole, so a missing value is
    // reported as no hole.
    const QString noHole = QStringLiteral("none: no parachute hole");
    out[6].value =
        loads.parachuteUpLoad ? ShownValue(Quantity::Weight, *loads.parachuteUpLoad, unit) : noHole;
    out[7].value =
        loads.crownRingTension ? ShownValue(Quantity::Force, *loads.crownRingTension, unit) : noHole;
    out[8].value = ShownValue(Quantity::Weight, e.grossLift, unit);
    if (f.shows(DesignFactorPart))
        out[9].value = factorText(e.designLoadFactor);
    return out;
}

std::vector<StrengthRow> StrengthRows(const EngineeringFigures& f, DrawingUnit unit) {
    std::vector<StrengthRow> out;
    if (!f.figures)
        return out;
    const Engineering& e = *f.figures;
    // One entry for each part to be checked, so that the loop below formats them all alike. check
    // points into f.figures, so the list must not outlive this function's argument.
    struct Part {
        QString name;
        const StrengthCheck* check;
        Quantity quantity;
        unsigned part;
    };
    std::vector<Part> parts;
    // Without load tapes the tape row goes and the fabric row is named for the other load it then
    // carries.
    if (!f.usable.noTapes)
        parts.push_back({QStringLiteral("Load tape"), &e.tape, Quantity::Force, TapeCheckPart});
    parts.push_back(
        {f.usable.noTapes ? QStringLiteral("Fabric (T / r)") : QStringLiteral("Fabric (lobe hoop)"),
         &e.fabric, Quantity::LineTension, FabricCheckPart});
    // The cable row depends on the computed check being present; the suspension kind changes only
    // its name.
    if (e.cable)
        parts.push_back({f.usable.suspension == SuspensionKind::Fibrous ? QStringLiteral("Suspension line")
                                                                        : QStringLiteral("Cable"),
                         &*e.cable, Quantity::Force, CableCheckPart});
    for (const Part& part : parts) {
        StrengthRow row;
        row.part = part.name;
        const StrengthCheck& c = *part.check;
        // A setting it reads cannot be used: only its name.
        if (f.shows(part.part)) {
            row.staticLoad = ShownValue(part.quantity, c.staticLoad, unit);
            // The limit load factor is common to all rows, while the safety factor is the part's
            // own. Their sources follow in the same order in the rules column.
            row.factors =
                QStringLiteral("%1 \u00d7 %2").arg(factorText(e.limit.value), factorText(c.safety.value));
            row.rules = QStringLiteral("%1; %2").arg(q(e.limit.source), q(c.safety.source));
            row.required = ShownValue(part.quantity, c.required, unit);
            // A verdict needs both the rated strength and the margin. Otherwise the load and the
            // required strength are still shown and the check column says that nothing was
            // compared, so "not checked" is not to be read as a failure.
            if (c.rated && c.margin) {
                row.rated = ShownValue(part.quantity, *c.rated, unit);
                row.margin = q(MarginFigure(*c.margin));
                row.check = c.pass ? QStringLiteral("PASS") : QStringLiteral("FAIL");
                // The flag is set only together with PASS or FAIL, so for other rows the check
                // text is what counts.
                row.pass = c.pass;
            } else {
                row.rated = QStringLiteral("not given");
                row.check = QStringLiteral("not checked");
            }
        }
        out.push_back(row);
    }
    return out;
}

QStringList StrengthNotes(const EngineeringFigures& f, DrawingUnit unit) {
    QStringList out;
    // This note puts the rule of the checks into words, so a change to how the required strength
    // or the margin is computed must be made here too.
    out << QStringLiteral(
        "Required strength = limit load factor \u00d7 safety factor \u00d7 the part's largest "
        "static load; margin = rated \u00f7 required, rounded down, a pass at 1.00 or more.");
    // The cap note applies only without load tapes and with a closed crown. The first and last
    // notes need no figures and are given even when the computation failed.
    if (f.figures && f.usable.noTapes && f.figures->loads.crownCapNeeded)
        out << QStringLiteral("The crown is closed: the fabric is checked out to a radius of %1; the cap "
                              "inside it needs its own panel or a ring.")
                   .arg(ShownValue(Quantity::Length, f.usable.crownCapRadius, unit));
    out << QStringLiteral("A failed check is information for the builder: it refuses nothing.");
    return out;
}

// The envelope's weight comes from the solved summary and the payload from the inputs, so the sum
// belongs to the solved design, not to the gross weight setting.
double DesignWeight(const Calculation& calc) {
    return calc.inputs.PayloadWeight + calc.summary.EnvelopeWeight;
}

QStringList NeededLines(const EngineeringFigures& f, const Calculation& calc, DrawingUnit unit) {
    QStringList out;
    if (!f.figures)
        return out;
    const Engineering& e = *f.figures;
    // Shared by both temperature lines. A missing temperature means that no heat would be enough,
    // while one past the fabric's maximum is still given, with that limit named beside it.
    auto temperature = [&](const TemperatureNeeded& t) {
        if (!t.temperature)
            return QStringLiteral("none: the air cannot lift that weight");
        QString text = ShownValue(Quantity::Temperature, *t.temperature, unit);
        if (t.pastFabricMaximum)
            text += QStringLiteral(", past the fabric's maximum of %1")
                        .arg(ShownValue(Quantity::Temperature, f.usable.maxTemperature, unit));
        return text;
    };
    out << QStringLiteral("Payload + envelope = %1")
               .arg(ShownValue(Quantity::Weight, DesignWeight(calc), unit));
    if (f.shows(NeededPart))
        out << QStringLiteral("Envelope Temperature Needed = %1").arg(temperature(e.needed));
    // The line needs the optional weight as well as its result, since both are read from their
    // optionals in the text.
    if (f.shows(NeededAtGrossPart) && e.neededAtGrossWeight && f.usable.grossWeight)
        out << QStringLiteral("Envelope Temperature Needed At Gross Weight %1 = %2")
                   .arg(ShownValue(Quantity::Weight, *f.usable.grossWeight, unit),
                        temperature(*e.neededAtGrossWeight));
    return out;
}

// Only hot air has an envelope temperature of its own in the chart; another gas is taken at the
// temperature of the air around it.
QString ChartGasText(const LoadingChart& chart, LiftGas gas, DrawingUnit unit) {
    if (gas != LiftGas::HotAir)
        return QStringLiteral("the gas at the ambient temperature");
    return QStringLiteral("the envelope at %1")
        .arg(ShownValue(Quantity::Temperature, chart.envelopeTemp, unit));
}

QString ChartCaption(const LoadingChart& chart, LiftGas gas, DrawingUnit unit) {
    return QStringLiteral("Each cell: the largest gross weight over the largest payload (%1), %2.")
        .arg(ShownUnit(Quantity::Weight, unit), ChartGasText(chart, gas, unit));
}

// The cell holds degrees Fahrenheit, and the altitude below feet, whatever the display; ShownValue
// converts both.
QString ChartAmbientTitle(const ChartCell& cell, DrawingUnit unit) {
    return ShownValue(Quantity::Temperature, cell.ambientF, unit);
}

QString ChartAltitudeTitle(const ChartCell& cell, DrawingUnit unit) {
    return ShownValue(Quantity::Height, cell.altitudeFt, unit);
}

// The gross weight stands above the payload, in the order the caption gives. The unit is left to
// the caption, so the two must use the same DrawingUnit.
QString ChartCellText(const ChartCell& cell, DrawingUnit unit) {
    return QStringLiteral("%1\n%2").arg(ShownNumber(Quantity::Weight, cell.grossLift, unit),
                                        ShownNumber(Quantity::Weight, cell.payload, unit));
}

QStringList FuelLines(const EngineeringFigures& f, const Calculation& calc, DrawingUnit unit) {
    QStringList out;
    if (!f.figures)
        return out;
    // The gas is consulted only when the air could be used, because blanked air may hold a default
    // or conditions that the computation refused. For another gas the explanation replaces the
    // whole estimate.
    if (!(f.blanked & AirParts) && f.air.gas != LiftGas::HotAir) {
        out << QStringLiteral(
            "The fuel estimate is for hot air; the Specific Lift Calculator's gas is another.");
        return out;
    }
    if (!f.shows(FuelPart) || !f.figures->fuel)
        return out;
    const FuelEstimate& fuel = *f.figures->fuel;
    const EngineeringSettings& s = f.usable;
    // The powers are passed in watts; the change to the shown unit is left to ShownValue.
    auto kilowatts = [&](double watts) { return ShownValue(Quantity::Power, watts, unit); };
    out << QStringLiteral(
               "An estimate of the heat the envelope loses in level flight, its fabric at the mean "
               "temperature %1 in air at %2:")
               .arg(ShownValue(Quantity::Temperature, s.meanTemperature, unit),
                    ShownValue(Quantity::Temperature, f.air.ambientTemp, unit));
    out << QStringLiteral("Convection %1 + radiation %2")
               .arg(kilowatts(fuel.convection), kilowatts(fuel.radiation));
    out << QStringLiteral("Burner Power = %1, the burner taken as 100 % efficient")
               .arg(kilowatts(fuel.burnerPower));
    out << QStringLiteral("Fuel Burn = %1 of propane at %2 MJ/kg")
               .arg(ShownValue(Quantity::FuelRate, fuel.propaneLbPerHour, unit),
                    q(numberformat::plain(PropaneHeatingValue)));
    // The flight time is the one line that needs a fuel weight; without it the burner power and
    // the fuel burn are still given.
    if (f.shows(FlightTimePart) && fuel.flightTime && s.fuel)
        out << QStringLiteral("Flight Time = %1 h with %2 of propane")
                   .arg(q(numberformat::fixed2(*fuel.flightTime)),
                        ShownValue(Quantity::Weight, *s.fuel, unit));
    // The solved surface is in square feet, but the line below quotes its coefficients in SI units
    // in either display, so the area is converted to match: 1000 square feet become about 92.9
    // square metres.
    const double squareMetres = calc.geometry.SurfaceArea * SquareMetresPerSquareFoot;
    out << QStringLiteral(
               "Coefficients: h = %1 W/m\u00b2K, emissivity %2, the Stefan-Boltzmann constant, the "
               "solved surface of %3 m\u00b2.")
               .arg(q(numberformat::plain(s.heatTransfer)), q(numberformat::plain(s.emissivity)),
                    q(numberformat::fixed1(squareMetres)));
    return out;
}
