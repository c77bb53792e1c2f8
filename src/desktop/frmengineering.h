#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/design/calculation.h"
#include "core/engineering/engineering.h"
#include "desktop/engineeringfigures.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class LoadingChartView;
class LoadsPlotView;

// What the last successful run's envelope carries and lifts: the loads
// along the meridian as a plot and a table with their summary, the strength
// check of the tapes, the fabric and the suspension against the rules
// chosen, the loading chart over ambient temperature and altitude with the
// envelope temperature needed, and an estimate of the fuel burnt in level
// flight. Everything follows every keystroke of a setting, every edit of
// the lift calculator (whose ambient temperature, altitude and gas the
// chart and the fuel read) and every successful run; a setting that cannot
// be used is named in the window, in red, and only the figures it feeds
// are left out. The settings are the design's: the window edits the main
// window's copy, which the design file keeps under "engineering". Modeless
// and resizable; owned by the main window.
class FrmEngineering : public QWidget {
    Q_OBJECT
public:
    FrmEngineering(QWidget* owner, EngineeringSettings& settings,
                   std::function<CalculatorConditions()> calculator);

    void openWindow();

    // After every successful run, and when the window opens after one.
    void showDesign(const Calculation& calc);
    bool hasDesign() const { return design_.has_value(); }
    // The settings changed elsewhere (a design opened): the fields show them.
    void showSettings();
    // The lift calculator's fields changed.
    void calculatorEdited();

    DrawingUnit unit() const;
    // What the window shows.
    const EngineeringFigures& figures() const { return figures_; }
    // The figures of another run with the window's settings as typed, for
    // the printed report.
    EngineeringFigures evaluate(const Calculation& calc) const;
    // Why a setting or the calculator's conditions cannot be used, one line
    // each, as the window names them; empty when all can.
    QString problem() const;

signals:
    // A setting was edited in the window.
    void settingsEdited();

private:
    QWidget* buildLoadsTab();
    QWidget* buildStrengthTab();
    QWidget* buildChartTab();
    QWidget* buildFuelTab();
    // The fields from `first` to `last`, each with its label and unit.
    void addFields(QWidget* page, QFormLayout* form, EngineeringSetting first, EngineeringSetting last);
    QLineEdit* field(EngineeringSetting s) const { return fields_[static_cast<std::size_t>(s)]; }
    EngineeringEntries entries() const;
    void fieldEdited();
    void showFields();
    void recompute();
    void showSummary();
    void showLoadsTable();
    void showStrength();
    void showChart();
    void showFuel();

    EngineeringSettings& settings_;
    std::function<CalculatorConditions()> calculator_;
    std::optional<Calculation> design_;
    EngineeringFigures figures_;
    bool showing_ = false; // the fields are being filled from the settings

    QComboBox* units_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QLineEdit*, 17> fields_{};
    std::array<QLabel*, 17> fieldUnits_{};
    QComboBox* rules_ = nullptr;
    QComboBox* suspension_ = nullptr;
    QCheckBox* noTapes_ = nullptr;
    QComboBox* chartChoice_ = nullptr;
    std::vector<QLabel*> summary_;
    LoadsPlotView* loadsPlot_ = nullptr;
    QTableWidget* loadsTable_ = nullptr;
    QTableWidget* strengthTable_ = nullptr;
    QLabel* strengthNote_ = nullptr;
    QLabel* air_ = nullptr;
    QLabel* needed_ = nullptr;
    QLabel* chartCaption_ = nullptr;
    QTableWidget* chartTable_ = nullptr;
    LoadingChartView* chartPlot_ = nullptr;
    QLabel* fuel_ = nullptr;
};
