#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/lengthunit.h"
#include "core/colours/colourdesign.h"
#include "core/colours/fabricbycolour.h"
#include "core/colours/gorechart.h"
#include "core/design/calculation.h"
#include "core/fabric/panels.h"
#include "desktop/support/savefile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class GoreChartView;

// The envelope's colour design on the last successful run's panels: the
// gore chart to paint piece by piece with the current fabric, the palette,
// the presets, undo and redo of every edit, and the fabric each colour
// takes, planned on rolls of its own in the panels window's unit. The
// design is the main window's, kept in the design file under "colours";
// the panel settings are the panels window's. Modeless and resizable;
// owned by the main window.
class FrmColours : public QWidget {
    Q_OBJECT
public:
    FrmColours(QWidget* owner, ColourDesign& colours, const PanelSettings& panels,
               std::function<DrawingUnit()> unit);

    void openWindow();

    // After every successful run, and when the window opens after one.
    void showDesign(const Calculation& calc);
    // The panel settings or the panels window's unit changed.
    void panelsChanged();
    // Another colour design put in place (a design opened, New): the
    // window shows it, its undo and redo forgotten.
    void showColours();

    const std::optional<PanelPlan>& plan() const { return plan_; }
    const ColourOrder& order() const { return order_; }
    const GoreChart& chart() const { return chart_; }
    QString problem() const { return problem_; }

    // Every edit, as the buttons and the chart make them.
    void paintPiece(std::size_t piece);
    void applyPreset();
    void undo();
    void redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void addFabric();
    void renameFabric();
    void recolourFabric();
    void deleteFabric();
    void setFabricWeight();
    void saveChartSvg();
    void saveChartPdf();

    // The colour dialog; tests put a chooser of their own in its place.
    std::function<QColor(const QColor& initial, QWidget* parent)> chooseColour;

signals:
    // The colour design was edited in the window.
    void coloursEdited();

private:
    // One undoable step: the design changed by `change`, kept when it
    // differs and is a design that can colour a plan.
    void edit(const std::function<void(ColourDesign&)>& change);
    void endStroke();
    void recompute();
    void showPalette();
    void showTable();
    int current() const;
    std::string sheetSvg() const;

    ColourDesign& colours_;
    const PanelSettings& panels_;
    std::function<DrawingUnit()> unit_;
    std::optional<Calculation> design_;
    std::optional<PanelPlan> plan_;
    ColourOrder order_;
    GoreChart chart_;
    std::vector<QColor> fills_;
    QString problem_;
    std::vector<ColourDesign> undo_, redo_;
    // A drag paints many pieces as one step: the design before it.
    std::optional<ColourDesign> strokeStart_;
    savefile::Saves saves_;

    GoreChartView* chartView_ = nullptr;
    QLabel* caption_ = nullptr;
    QListWidget* palette_ = nullptr;
    QLineEdit* fabricName_ = nullptr;
    QLineEdit* fabricWeight_ = nullptr;
    QLabel* weightUnit_ = nullptr;
    QComboBox* moveInto_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* recolour_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* setWeight_ = nullptr;
    QComboBox* preset_ = nullptr;
    QLineEdit* presetFabrics_ = nullptr;
    QLineEdit* every_ = nullptr;
    QCheckBox* mirror_ = nullptr;
    QCheckBox* byDistance_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* unreached_ = nullptr;
    QLabel* problemLabel_ = nullptr;
    QPushButton* saveSvg_ = nullptr;
    QPushButton* savePdf_ = nullptr;
    QLabel* status_ = nullptr;
};
