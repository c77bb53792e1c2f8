/*
 * Turns the calculation of a completed run into printed figure lines, a table of loads and a
 * loading chart. RunBatchEngineering is the way in: it reads the settings, then the air
 * conditions, stops at the first refusal, and computes one Engineering value that feeds all three
 * outputs. The formatting functions only build text, and the file writing stays in
 * RunBatchEngineering. A RunError from computing or writing is caught there and handed back in the
 * result, so the caller has to look at its fields rather than catch it.
 */
#include "app/batch/batchengineering.h"

#include <variant>

#include "core/base/csv.h"
#include "core/base/filepair.h"
#include "core/base/numberformat.h"
#include "core/engineering/engineeringunits.h"

namespace {

// Collects "name = value" lines in the order of the calls, which is therefore the order they are
// printed in. The unit is fixed at construction, so figures of one report cannot mix units.
class Lines {
public:
    explicit Lines(DrawingUnit unit) : unit_(unit) {}

    void text(const std::string& name, const std::string& value) { lines_.push_back(name + " = " + value); }
    void figure(const std::string& name, Quantity q, double value) {
        text(name, ShownFigure(q, value, unit_));
    }
    // A figure that may be unbounded (T / r where r is 0).
    void bounded(const std::string& name, Quantity q, const std::optional<double>& value) {
        text(name, value ? ShownFigure(q, *value, unit_) : "unbounded");
    }
    // Adds two lines: for "Limit Load Factor" the value comes first, then "Limit Load Factor Rule"
    // with the source it was taken from.
    void factor(const std::string& name, const Factor& f) {
        figure(name, Quantity::Factor, f.value);
        text(name + " Rule", f.source);
    }
    // The required strength, and with a rated one its margin and verdict.
    void check(const std::string& part, Quantity q, const StrengthCheck& c) {
        figure("Required " + part + " Strength", q, c.required);
        // The margin is dereferenced below, so it is tested along with the rating; without both,
        // only the required strength is shown.
        if (c.rated && c.margin) {
            text(part + " Strength Margin", MarginFigure(*c.margin));
            text(part + " Strength Check", c.pass ? "PASS" : "FAIL");
        }
    }
    void needed(const std::string& name, const TemperatureNeeded& t, double maxTemperature) {
        // A missing temperature prints "none". The second line does not depend on that: it follows
        // pastFabricMaximum alone, and its value is the maximum itself, not the amount by which it
        // is passed.
        text(name, t.temperature ? ShownFigure(Quantity::Temperature, *t.temperature, unit_) : "none");
        if (t.pastFabricMaximum)
            figure(name + " Above Fabric Maximum", Quantity::Temperature, maxTemperature);
    }

    // Moves the lines out, so this has to be the last call on the object.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    DrawingUnit unit_;
    std::vector<std::string> lines_;
};

// Every figure of the two CSV files: four decimals, enough for a builder's
// inches, pounds and degrees.
std::string csvFigure(double v) { return numberformat::fixed(v, 4); }
// An absent value gives an empty cell, which a reader of the table can tell from a real 0.0000.
std::string csvFigure(const std::optional<double>& v) { return v ? csvFigure(*v) : std::string(); }

} // namespace

std::vector<std::string> EngineeringLines(const Engineering& e, const EngineeringSettings& s,
                                          DrawingUnit unit) {
    const EngineeringLoads& loads = e.loads;
    Lines out(unit);
    out.figure("Tape Tension At Mouth", Quantity::Force, loads.tapeTensionAtMouth);
    out.figure("Peak Tape Tension", Quantity::Force, loads.peakTapeTension);
    out.figure("Crown Pressure", Quantity::Pressure, loads.crownPressure);
    out.figure("Peak Lobe Hoop Tension", Quantity::LineTension, loads.peakLobeHoopTension);
    out.bounded("Fabric Meridional Tension At Mouth", Quantity::LineTension, loads.meridionalTensionAtMouth);
    // The peak fabric figure is listed only for an envelope without load tapes, while the figure
    // at the mouth above is listed either way.
    if (s.noTapes)
        out.bounded("Peak Fabric Meridional Tension", Quantity::LineTension, loads.peakMeridionalTension);
    if (loads.crownCapNeeded)
        out.text("Crown Cap", "needs its own panel or a ring");

    out.text("Strength Rules", RulesName(s.rules));
    out.factor("Limit Load Factor", e.limit);
    out.factor("Envelope Safety Factor", e.tape.safety);
    // The cable is optional; its safety factor here and its strength check further down depend on
    // the same test, so they appear together or not at all.
    if (e.cable)
        out.factor("Suspension Safety Factor", e.cable->safety);
    out.figure("Design Load Factor", Quantity::Factor, e.designLoadFactor);
    // Without load tapes there is no tape to require a strength of.
    if (!s.noTapes)
        out.check("Tape", Quantity::Force, e.tape);
    out.check("Fabric", Quantity::LineTension, e.fabric);
    if (e.cable)
        out.check("Cable", Quantity::Force, *e.cable);
    if (loads.parachuteUpLoad)
        out.figure("Parachute Up-Load", Quantity::Weight, *loads.parachuteUpLoad);
    if (loads.crownRingTension)
        out.figure("Crown Ring Tension", Quantity::Force, *loads.crownRingTension);

    out.figure("Gross Lift", Quantity::Weight, e.grossLift);
    out.needed("Envelope Temperature Needed", e.needed, s.maxTemperature);
    if (e.neededAtGrossWeight)
        out.needed("Envelope Temperature Needed At Gross Weight", *e.neededAtGrossWeight, s.maxTemperature);
    // The fuel estimate is optional as a whole, and the flight time is optional again within it,
    // so burner power and fuel burn can appear without a flight time.
    if (e.fuel) {
        out.figure("Burner Power", Quantity::Power, e.fuel->burnerPower);
        out.figure("Fuel Burn", Quantity::FuelRate, e.fuel->propaneLbPerHour);
        if (e.fuel->flightTime)
            out.text("Flight Time", numberformat::fixed2(*e.fuel->flightTime) + " h");
        // States the assumptions next to the estimate. Heat transfer and emissivity come from the
        // settings, so this line changes with them.
        out.text("Fuel Estimate Basis", "level flight, h " + numberformat::plain(s.heatTransfer) +
                                            " W/m2K, emissivity " + numberformat::plain(s.emissivity) +
                                            ", burner taken as 100 % efficient, propane " +
                                            numberformat::plain(PropaneHeatingValue) + " MJ/kg");
    }
    return out.take();
}

std::string LoadsCsv(const EngineeringLoads& loads) {
    // The seven names must keep the order of the seven cells built in the loop below, since
    // nothing else ties a column to its unit.
    std::string out =
        CsvLine({"s_in", "height_in", "radius_in", "tape_tension_lbf", "meridional_tension_lb_per_in",
                 "pressure_psf", "lobe_hoop_tension_lb_per_in"});
    for (const LoadRow& row : loads.rows) {
        // Beyond the hole edge three cells are left blank rather than dropped, so each row keeps
        // its seven columns.
        const bool carried = !row.beyondHoleEdge;
        // The pressure is converted with a fixed DrawingUnit::Inches, not the unit of the run, so
        // the column stays true to its psf heading whatever unit the printed lines use.
        out += CsvLine({csvFigure(row.s), csvFigure(row.height), csvFigure(row.radius),
                        carried ? csvFigure(row.tapeTension) : "",
                        carried ? csvFigure(row.meridionalTension) : "",
                        csvFigure(ToShown(Quantity::Pressure, row.pressure, DrawingUnit::Inches)),
                        carried ? csvFigure(row.lobeHoopTension) : ""});
    }
    return out;
}

std::string LoadingChartCsv(const LoadingChart& chart) {
    std::string out = CsvLine({"ambient_f", "altitude_ft", "gross_lift_lb", "payload_lb"});
    for (const ChartCell& cell : chart.cells)
        out += CsvLine({csvFigure(cell.ambientF), csvFigure(cell.altitudeFt), csvFigure(cell.grossLift),
                        csvFigure(cell.payload)});
    return out;
}

BatchEngineering RunBatchEngineering(const BatchRequest& request, const Calculation& calc) {
    BatchEngineering out;
    if (!request.wantsEngineering())
        return out;
    // Settings are read before the air conditions, so when both are bad the message is the one
    // about the settings.
    const auto settings = RequestEngineeringSettings(request);
    if (const auto* refused = std::get_if<RunRejection>(&settings)) {
        out.invalidEntry = refused->message;
        return out;
    }
    const auto air = RequestEngineeringAir(request);
    if (const auto* refused = std::get_if<RunRejection>(&air)) {
        out.invalidEntry = refused->message;
        return out;
    }
    // Reading the air can also fail in the arithmetic; that goes to error, apart from the refused
    // entries in invalidEntry.
    if (const auto* error = std::get_if<RunError>(&air)) {
        out.error = *error;
        return out;
    }
    // Refers into the settings variant above, which has to stay alive and unchanged while s is
    // used.
    const EngineeringSettings& s = std::get<EngineeringSettings>(settings);
    // This outer handler is for the computing and the making of text; write catches its own
    // failures, so they do not end up in error.
    try {
        const Engineering e = ComputeEngineering(calc, s, std::get<EngineeringAir>(air));
        if (request.engineering)
            out.lines = EngineeringLines(e, s, RequestUnit(request));
        // Catching inside the lambda keeps the files independent: if the loads cannot be written,
        // the loading chart is still tried.
        auto write = [&out](const std::string& path, const std::string& text) {
            try {
                WriteSingleFile({path.c_str(), text}, SystemFiles());
            } catch (const RunError& failed) {
                // The description names the file already.
                out.notWritten.push_back("gorecraft-batch: cannot write " +
                                         std::string(failed.description()));
            }
        };
        if (request.loadsCsv)
            write(*request.loadsCsv, LoadsCsv(e.loads));
        if (request.loadingChartCsv)
            write(*request.loadingChartCsv, LoadingChartCsv(e.chart));
    } catch (const RunError& e) {
        out.error = e;
    }
    return out;
}
