/*
 * Cuts the panels of a completed run, lays them on rolls and turns the plans into totals, CSV
 * files, a DXF and a cutting report. Settings, piece count, unplaced pieces and colours are
 * checked in that order, and a refusal at any of them returns before a file is written. The
 * outputs then share one panel plan, with the roll plan or the order by colour where they need it.
 * A file that cannot be written adds a line to notWritten and the later ones are still tried,
 * while a RunError from the planning ends the work.
 */
#include "app/batch/batchpanels.h"

#include "app/batch/batchexports.h"
#include "core/base/filepair.h"
#include "core/colours/colourpresets.h"
#include "core/colours/fabricbycolour.h"
#include "core/drawing/rollplandrawing.h"
#include "core/fabric/panelreport.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"

BatchPanels RunBatchPanels(const BatchRequest& request, const Calculation& calc) {
    BatchPanels out;
    if (!request.wantsPanels())
        return out;
    const auto read = RequestPanelSettings(request);
    if (const auto* refused = std::get_if<RunRejection>(&read)) {
        out.invalidEntry = refused->message;
        return out;
    }
    const PanelSettings& settings = std::get<PanelSettings>(read);
    // Settings that could be read may still not suit this envelope, so they are checked again
    // against its geometry.
    if (const std::optional<std::string> problem = PanelSettingsProblem(settings, calc.geometry)) {
        out.invalidEntry = *problem;
        return out;
    }
    // Asked before BuildPanels, so a refused number of pieces is turned down without building the
    // plan.
    if (const std::optional<std::string> problem =
            PanelPiecesProblem(settings, calc.geometry, calc.inputs.GoreCount)) {
        // Named by the first panel output asked for, in the order of --help.
        const char* flag = request.panels       ? "--panels"
                           : request.panelsCsv  ? "--panels-csv"
                           : request.cornersCsv ? "--corners-csv"
                           : request.cutListCsv ? "--cut-list-csv"
                           : request.panelsDxf  ? "--panels-dxf"
                                                : "--cutting-report";
        // The inner parentheses matter: they make a std::string first, because flag and ": " are
        // both plain character pointers and cannot be added. With --panels the message starts
        // "--panels: ".
        out.invalidEntry = flag + (": " + *problem);
        return out;
    }
    const DrawingUnit unit = RequestUnit(request);
    try {
        const PanelPlan panels = BuildPanels(calc, settings);
        // This plan takes no account of colours. It serves the check for unplaced pieces, the
        // totals, the cut list and the cutting report even when the design has several fabrics.
        const RollPlan rolls = PlanRolls(panels, settings);
        // A plan that leaves a piece uncut is no plan to order fabric or cut
        // by: refused before any total or file.
        if (std::optional<std::string> unplaced = UnplacedPiecesProblem(panels, rolls, settings, unit)) {
            out.invalidEntry = std::move(*unplaced);
            return out;
        }
        // A copy, so laying a preset over it leaves the design in the request as it was.
        ColourDesign colours = request.design ? request.design->colours : ColourDesign{};
        if (request.colourPreset)
            ApplyPreset(colours, *request.colourPreset, panels);
        // Checked after the preset is applied, so the colours judged are the ones used below. A
        // refusal has its own field, apart from the panel settings' invalidEntry.
        if (std::optional<std::string> problem = ColoursProblem(colours)) {
            out.coloursInvalidEntry = std::move(*problem);
            return out;
        }
        // The one fabric everywhere is the plan itself: no fabric of its own.
        const bool byFabric = !IsDefaultColours(colours);
        // Left empty when the colours are the default and no colours CSV is asked for; the uses of
        // order below are under one of those two conditions, so the empty one is not read.
        const ColourOrder order =
            byFabric || request.coloursCsv ? PlanFabricByColour(colours, panels, settings) : ColourOrder{};
        if (request.panels) {
            out.totals = PanelTotalsLines(panels, rolls, settings, unit);
            if (byFabric)
                for (std::string& line : FabricOrderLines(colours, order))
                    out.totals.push_back(std::move(line));
        }
        using Table = std::string (*)(const PanelPlan&);
        // Pairs each optional path with the function that makes its text. The function is called
        // only after the path is tested, so a table nobody asked for is not built.
        for (const auto& [path, text] :
             {std::pair<const std::optional<std::string>*, Table>{&request.panelsCsv, &PanelsCsv},
              std::pair<const std::optional<std::string>*, Table>{&request.cornersCsv, &CornersCsv}}) {
            if (!*path)
                continue;
            try {
                WriteSingleFile({(*path)->c_str(), text(panels)}, SystemFiles());
            } catch (const RunError& e) {
                // The description names the file already.
                out.notWritten.push_back("gorecraft-batch: cannot write " + std::string(e.description()));
            }
        }
        // Kept out of the loop above because the cut list also needs the roll plan, which the
        // Table signature has no place for.
        if (request.cutListCsv) {
            try {
                WriteSingleFile({request.cutListCsv->c_str(), CutListCsv(panels, rolls)}, SystemFiles());
            } catch (const RunError& e) {
                out.notWritten.push_back("gorecraft-batch: cannot write " + std::string(e.description()));
            }
        }
        if (request.panelsDxf) {
            const DxfVersion version = request.dxfR2000 ? DxfVersion::R2000 : DxfVersion::R12;
            const std::string title = RollPlanDxfTitle(calc, settings, unit);
            // The text is made outside the inner try, so a RunError here goes to the outer handler
            // and ends the remaining outputs, whereas a failed write only adds a line.
            const std::string text =
                byFabric ? RollPlanDxfText(panels, colours, order, settings, DxfUnitFor(unit), title, version)
                         : RollPlanDxfText(panels, rolls, settings, DxfUnitFor(unit), title, version);
            try {
                WriteSingleFile({request.panelsDxf->c_str(), text}, SystemFiles());
            } catch (const RunError& e) {
                out.notWritten.push_back("gorecraft-batch: cannot write " + std::string(e.description()));
            }
        }
        // Each fabric's order and every piece's fabric, made only when asked for.
        auto writeColours = [&out](const std::optional<std::string>& path, auto table) {
            // The table comes as a callable and not as finished text, so returning here also saves
            // the work of making it.
            if (!path)
                return;
            try {
                WriteSingleFile({path->c_str(), table()}, SystemFiles());
            } catch (const RunError& e) {
                out.notWritten.push_back("gorecraft-batch: cannot write " + std::string(e.description()));
            }
        };
        // The lambdas capture by reference, which holds because writeColours runs them before it
        // returns.
        writeColours(request.coloursCsv, [&] { return FabricOrderCsv(colours, order); });
        writeColours(request.pieceColoursCsv, [&] { return PieceColoursCsv(colours, panels); });
        // A failure here comes back as a line that already names the file, so it is added as it
        // stands.
        if (request.cuttingReport)
            if (std::optional<std::string> failed =
                    WriteBatchCuttingReport(*request.cuttingReport, calc, panels, rolls, settings, unit))
                out.notWritten.push_back(*failed);
    } catch (const RunError& e) {
        // What was done before the error stays: totals already in the result and files already
        // written are not taken back.
        out.error = e;
    }
    return out;
}
