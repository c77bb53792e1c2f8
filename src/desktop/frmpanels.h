#pragma once

#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "core/design/calculation.h"
#include "core/drawing/patternpieces.h"
#include "core/drawing/rollplandrawing.h"
#include "core/fabric/panels.h"
#include "core/fabric/rollplan.h"
#include "desktop/support/savefile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class GorePanelsView;
class RollPlanView;

// The last successful run's gore cut into panels from rolls of fabric: the
// settings, the gore split into numbered panels, the roll plan with the
// pieces labelled, the corner table and the totals, with the exports a
// builder takes to the cutting table. Everything follows every keystroke of
// a setting and every successful run; a setting that cannot be used is
// named in the window, in red. The settings are the design's: the window
// edits the main window's copy, which the design file keeps under "panels".
// Modeless and resizable; owned by the main window.
class FrmPanels : public QWidget {
    Q_OBJECT
public:
    FrmPanels(QWidget* owner, PanelSettings& settings);

    void openWindow();

    // After every successful run, and when the window opens after one.
    void showDesign(const Calculation& calc);
    bool hasDesign() const { return design_.has_value(); }
    // The settings changed elsewhere (a design opened): the fields show them.
    void showSettings();

    DrawingUnit unit() const;
    // What the window shows; a plan only while the settings can be used.
    const std::optional<PanelPlan>& plan() const { return plan_; }
    const RollPlan& rolls() const { return rolls_; }
    // Why the settings cannot be used, as the window names it; empty when
    // they can.
    QString problem() const;

    // The export buttons.
    void savePanelsCsv();
    void saveCornersCsv();
    void saveCutListCsv();
    void saveDxf();
    void saveCuttingReport();
    // The piece chosen beside the button at full size, through the drawings'
    // full-size print on the paper chosen there.
    void printPieceFullSize();

signals:
    // A setting was edited in the window.
    void settingsEdited();
    // The unit chosen in the window changed.
    void unitChanged();

private:
    void fieldEdited();
    void showFields();
    std::optional<std::string> readFields(PanelSettings& s) const;
    void recompute();
    void showTables();
    void updateControls();
    void clearPrintProblem();

    PanelSettings& settings_;
    std::optional<Calculation> design_;
    std::optional<PanelPlan> plan_;
    RollPlan rolls_;
    std::vector<PlacedPiece> placed_;
    QString problem_;
    QString readProblem_;  // a field that could not be read
    QString printProblem_; // why the chosen piece was not printed
    bool showing_ = false; // the fields are being filled from the settings
    savefile::Saves saves_;

    QComboBox* units_ = nullptr;
    QLineEdit* rollWidth_ = nullptr;
    QLineEdit* rollLength_ = nullptr;
    QLineEdit* panelSeam_ = nullptr;
    QComboBox* mode_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* boundaries_ = nullptr;
    QComboBox* span_ = nullptr;
    QLineEdit* fabricWeight_ = nullptr;
    QLineEdit* orderMargin_ = nullptr;
    QComboBox* orderBy_ = nullptr;
    QLineEdit* selvedge_ = nullptr;
    QLineEdit* mouthHem_ = nullptr;
    QLineEdit* crownHem_ = nullptr;
    QLineEdit* minTopPanel_ = nullptr;
    // Roll width, roll length, panel seam, boundaries, fabric weight,
    // selvedge, mouth hem, crown hem.
    std::array<QLabel*, 8> unitLabels_{};
    QLabel* usableWidth_ = nullptr; // beside the roll width
    QLabel* note_ = nullptr;        // what Fill did to the top panel
    QLabel* problemLabel_ = nullptr;
    QLabel* caption_ = nullptr;
    GorePanelsView* goreView_ = nullptr;
    RollPlanView* rollView_ = nullptr;
    QScrollArea* rollScroll_ = nullptr;
    QTableWidget* corners_ = nullptr;
    QTableWidget* cutList_ = nullptr;
    QLabel* totals_ = nullptr;
    QPushButton* savePanels_ = nullptr;
    QPushButton* saveCorners_ = nullptr;
    QPushButton* saveCutList_ = nullptr;
    QPushButton* saveDxf_ = nullptr;
    QPushButton* saveReport_ = nullptr;
    QComboBox* piece_ = nullptr;
    QComboBox* paper_ = nullptr;
    QPushButton* printPiece_ = nullptr;
    QLabel* status_ = nullptr;
};
