#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "core/design/calculation.h"
#include "core/drawing/patternpieces.h"
#include "desktop/engineeringfigures.h"

class QAction;
class QPagedPaintDevice;
class QWidget;

// What the printed report of a design shows: the run's figures and drawings,
// with the station table in the drawing unit.
struct ReportDesign {
    const Calculation& calc;
    bool variableLift = false; // the specific lift is the profile's maximum
    DrawingUnit unit = DrawingUnit::Inches;
    // The engineering figures of the same run, for a page of their own
    // after the station table; none, no such page.
    const EngineeringFigures* engineering = nullptr;
};

// Paints the report on a paged device (a printer, a PDF) within its page
// layout's printable area, its margins widened to half an inch where they
// are narrower: the title, the eight inputs and the summary, the
// profile and the pattern each to a stated round scale, then the station
// table, carried over as many pages as it needs with its column titles on
// each; with engineering figures, then the engineering page: the loads'
// summary, the strength table with pass and fail, the loading chart and the
// fuel estimate. The number of pages painted.
int paintReport(QPagedPaintDevice& device, const ReportDesign& design);

// File > Print and Print Preview in the main window: the report of the last
// run that completed, which the items wait for.
class PrintReportCommand : public QObject {
public:
    PrintReportCommand(QWidget* window, QAction* print, QAction* preview, std::function<DrawingUnit()> unit);

    // Around every run; only a completed one replaces the design printed,
    // with the settings it started with.
    void runStarting(const RunSettings& settings) { runVariableLift_ = settings.VariableLift; }
    void runEnded(const RunOutcome& outcome, const Calculation& calc);
    bool hasDesign() const { return design_.has_value(); }
    // The engineering figures of the design printed, where the report has
    // an engineering page.
    using EngineeringSource = std::function<std::optional<EngineeringFigures>(const Calculation&)>;
    void setEngineering(EngineeringSource source) { engineering_ = std::move(source); }

    void print();
    void preview();

private:
    QWidget* window_;
    QAction* print_;
    QAction* preview_;
    std::function<DrawingUnit()> unit_;
    EngineeringSource engineering_;
    std::optional<Calculation> design_;
    bool variableLift_ = false;
    bool runVariableLift_ = false;
};
