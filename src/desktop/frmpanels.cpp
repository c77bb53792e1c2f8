/*
 * Turns a finished calculation and the panel settings into a cutting plan: panels along the gore,
 * their places on the fabric rolls, tables, totals and files to save. Typed changes pass through
 * fieldEdited() into the settings; these, a new design and a change of unit all lead to
 * recompute(), which rebuilds plan_, rolls_ and placed_ together and then refreshes the display.
 * While problem_ holds a text, the totals, the cut list and the exports are withheld. The exports
 * work from the stored plan. showing_ tells the code's own filling of the fields from a user's
 * edit.
 */
#include "desktop/frmpanels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/base/numberformat.h"
#include "core/base/runerror.h"
#include "core/base/textnumber.h"
#include "core/base/units.h"
#include "core/drawing/drawingfigures.h"
#include "core/drawing/dxf.h"
#include "core/drawing/fullsizelayout.h"
#include "core/fabric/fabricunits.h"
#include "core/fabric/panelreport.h"
#include "desktop/export/cuttingreport.h"
#include "desktop/export/fullsizeprint.h"
#include "desktop/export/qtext.h"
#include "desktop/support/named.h"
#include "desktop/support/paperbox.h"
#include "desktop/support/savefile.h"
#include "desktop/support/unitsbox.h"
#include "desktop/views/panelviews.h"

namespace {

bool centimetres(DrawingUnit unit) { return unit == DrawingUnit::Centimetres; }

} // namespace

// Builds the controls, connects them and then fills them once. The order matters in places: a
// label passed to field() or a member handed to saves_ has to exist by then.
FrmPanels::FrmPanels(QWidget* owner, PanelSettings& settings)
    : QWidget(owner, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("FrmPanels"));
    setWindowTitle(QStringLiteral("Gorecraft Panels"));
    resize(1040, 720);

    auto* bar = new QHBoxLayout;
    units_ = addUnitsBox(this, bar);
    bar->addStretch(1);
    savePanels_ = named(new QPushButton(QStringLiteral("Save Pi&eces CSV ..."), this), "CmdSavePanelsCsv");
    saveCorners_ = named(new QPushButton(QStringLiteral("Save C&orners CSV ..."), this), "CmdSaveCornersCsv");
    saveCutList_ =
        named(new QPushButton(QStringLiteral("Save C&ut List CSV ..."), this), "CmdSaveCutListCsv");
    saveDxf_ = named(new QPushButton(QStringLiteral("Save &DXF ..."), this), "CmdSaveDxf");
    saveReport_ =
        named(new QPushButton(QStringLiteral("Save Cutting &Report ..."), this), "CmdSaveCuttingReport");
    for (QPushButton* b : {savePanels_, saveCorners_, saveCutList_, saveDxf_, saveReport_})
        bar->addWidget(b);
    bar->addSpacing(16);
    piece_ = named(new QComboBox(this), "CboPiece");
    bar->addWidget(piece_);
    paper_ = newPaperBox(this);
    bar->addWidget(paper_);
    printPiece_ = named(new QPushButton(QStringLiteral("Print Piece Full Si&ze ..."), this), "CmdPrintPiece");
    bar->addWidget(printPiece_);

    // The settings, each with its unit beside it.
    auto* form = new QFormLayout;
    // Adds one form row: label, edit, an optional unit and an optional extra label. unitIndex is
    // the slot in unitLabels_ and must match the position of the unit in the units array of
    // showFields(); -1 means a figure without a changing unit.
    auto field = [&](const char* name, const char* label, int unitIndex, QLabel* beside = nullptr) {
        auto* edit = named(new QLineEdit(this), name);
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        if (unitIndex >= 0) {
            auto* u = new QLabel(this);
            // Reserves room for a long unit text, so the edits do not shift when the unit changes,
            // for example from "in" to "cm".
            u->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(q(Superscripted("oz/yd2"))));
            unitLabels_[static_cast<std::size_t>(unitIndex)] = u;
            row->addWidget(u);
        }
        if (beside)
            row->addWidget(beside, 1);
        form->addRow(QString::fromLatin1(label), row);
        // A row added as a layout gets a label with no buddy, and without one the & shortcut in
        // the label would not reach the edit.
        static_cast<QLabel*>(form->labelForField(row))->setBuddy(edit);
        return edit;
    };
    // Created ahead of the roll width row, which takes it as the label beside the edit.
    usableWidth_ = named(new QLabel(this), "LblUsableWidth");
    rollWidth_ = field("TxtRollWidth", "Roll &Width", 0, usableWidth_);
    selvedge_ = field("TxtSelvedge", "Selved&ge (each edge)", 5);
    rollLength_ = field("TxtRollLength", "Roll &Length", 1);
    panelSeam_ = field("TxtPanelSeam", "Panel &Seam Allowance", 2);
    mouthHem_ = field("TxtMouthHem", "Mout&h Hem", 6);
    mouthHem_->setPlaceholderText(QStringLiteral("the panel seam"));
    crownHem_ = field("TxtCrownHem", "Cro&wn or Hole Hem", 7);
    crownHem_->setPlaceholderText(QStringLiteral("the panel seam"));
    mode_ = named(new QComboBox(this), "CboBoundaryMode");
    // The order is fixed by BoundaryMode: showFields() and readFields() cast between index and
    // enum, and recompute() tests for 1 (equal panels) and 2 (distances).
    mode_->addItems({QStringLiteral("Fill the roll"), QStringLiteral("Equal panels"),
                     QStringLiteral("At distances along the seam")});
    form->addRow(QStringLiteral("&Boundaries"), mode_);
    minTopPanel_ = field("TxtMinTopPanel", "Least &Top Panel (%)", -1);
    minTopPanel_->setToolTip(QStringLiteral(
        "Fill the roll: a top panel sewn less than this share of the panel below is merged with it"));
    count_ = field("TxtPanelCount", "&Number of Panels", -1);
    boundaries_ = field("TxtBoundaries", "Boundary Dis&tances", 3);
    boundaries_->setToolTip(QStringLiteral("Distances along the seam from the mouth, separated by commas"));
    span_ = named(new QComboBox(this), "CboSpan");
    // Index 0 stands for the whole gore and 1 for the half; showFields() and readFields() rely on
    // this order.
    span_->addItems({QStringLiteral("Whole gore"), QStringLiteral("Half gore (rights and lefts)")});
    form->addRow(QStringLiteral("&Pieces"), span_);
    auto* weightNote = named(new QLabel(QStringLiteral("the bare fabric: the design's Material Weight "
                                                       "(with tapes and webbing) only starts it"),
                                        this),
                             "LblFabricWeightNote");
    weightNote->setWordWrap(true);
    // Keeps two lines of height free, so the wrapped note is not cut when the form is squeezed.
    weightNote->setMinimumHeight(2 * weightNote->fontMetrics().lineSpacing() + 2);
    fabricWeight_ = field("TxtFabricWeight", "&Fabric Weight", 4);
    fabricWeight_->setPlaceholderText(QStringLiteral("the design's material weight"));
    // On a line of its own under the field, short enough for two lines: a
    // wrapped label in a form gets no more when the window is short of room.
    form->addRow(QString(), weightNote);
    orderMargin_ = field("TxtOrderMargin", "Order &Margin (%)", -1);
    orderBy_ = named(new QComboBox(this), "CboOrderBy");
    // Index 0 is OrderBy::Rolls and 1 is OrderBy::Yards in showFields() and readFields().
    orderBy_->addItems({QStringLiteral("Whole rolls"), QStringLiteral("Lengths used")});
    orderBy_->setToolTip(
        QStringLiteral("Whole rolls: every roll begun is bought to its end, its tail counted "
                       "as waste"));
    form->addRow(QStringLiteral("Order B&y"), orderBy_);

    problemLabel_ = named(new QLabel(this), "LblProblem");
    problemLabel_->setWordWrap(true);
    problemLabel_->setStyleSheet(QStringLiteral("color: #c00000;"));
    note_ = named(new QLabel(this), "LblPanelNote");
    note_->setWordWrap(true);
    totals_ = named(new QLabel(this), "LblTotals");
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    totals_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(problemLabel_);
    left->addWidget(note_);
    left->addWidget(totals_, 1);

    // The views receive members that are still empty. recompute() refills these same members and
    // hands over no plan when it asks for a repaint.
    goreView_ = new GorePanelsView(this, plan_);
    rollView_ = new RollPlanView(this, rolls_, placed_);
    rollScroll_ = named(new QScrollArea(this), "ScrRollPlan");
    rollScroll_->setWidget(rollView_);
    // The roll view takes the width of the scroll area, so a horizontal bar has no use and is
    // switched off below; a long plan scrolls downwards.
    rollScroll_->setWidgetResizable(true);
    rollScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    corners_ = named(new QTableWidget(this), "TblCorners");
    corners_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    corners_->verticalHeader()->setVisible(false);
    // Rows of text only, as close as a list.
    corners_->verticalHeader()->setDefaultSectionSize(corners_->fontMetrics().height() + 4);

    caption_ = named(new QLabel(this), "LblCaption");
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    // The caption carries the design's name, and with its width ignored a long name does not force
    // the window wider.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // Every placed piece, beside the plan it is cut from.
    cutList_ = named(new QTableWidget(this), "TblCutList");
    cutList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cutList_->verticalHeader()->setVisible(false);
    cutList_->verticalHeader()->setDefaultSectionSize(cutList_->fontMetrics().height() + 4);
    auto* plan = new QHBoxLayout;
    plan->addWidget(rollScroll_, 3);
    plan->addWidget(cutList_, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(caption_);
    right->addLayout(plan, 3);
    right->addWidget(corners_, 2);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addWidget(goreView_, 0);
    body->addLayout(right, 1);

    status_ = named(new QLabel(this), "LblStatus");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The save functions receive the window, title and status label through saves_, so it is
    // filled once status_ exists.
    saves_.window = this;
    saves_.title = QStringLiteral("Gorecraft Panels");
    saves_.status = status_;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(body, 1);
    layout->addWidget(status_);

    // textEdited fires for the user's typing and not for setText(), so showFields() can fill these
    // edits without starting a recalculation at each one.
    for (QLineEdit* edit : {rollWidth_, rollLength_, panelSeam_, count_, boundaries_, fabricWeight_,
                            orderMargin_, selvedge_, mouthHem_, crownHem_, minTopPanel_})
        connect(edit, &QLineEdit::textEdited, this, &FrmPanels::fieldEdited);
    // A combo box reports a change of index made by code too, so its handlers need the showing_
    // test that the edits can do without.
    connect(orderBy_, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_)
            fieldEdited();
    });
    connect(span_, &QComboBox::currentIndexChanged, this, [this] {
        if (!showing_)
            fieldEdited();
    });
    connect(mode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (showing_)
            return;
        // Equal panels start at the count that fills the roll: fewer never fit.
        if (index == static_cast<int>(BoundaryMode::Count) && design_) {
            // Works on a copy, so settings_ is still the old state when fieldEdited() compares the
            // fields with it.
            PanelSettings fill = settings_;
            fill.mode = BoundaryMode::Fill;
            // The count is asked for only when the roll-filling settings are valid. setText()
            // raises no textEdited, so the new count is picked up by the one fieldEdited() call
            // below, together with the new mode.
            if (!PanelSettingsProblem(fill, design_->geometry))
                count_->setText(q(numberformat::integer(FillPanelCount(fill, design_->geometry))));
        }
        fieldEdited();
    });
    // The fields are rewritten from the settings and not converted from their own texts, so
    // switching back and forth adds no rounding to the settings. A text that could not be read is
    // replaced by the setting's value.
    connect(units_, &QComboBox::currentIndexChanged, this, [this] {
        showFields();
        recompute();
        emit unitChanged();
    });
    connect(savePanels_, &QPushButton::clicked, this, &FrmPanels::savePanelsCsv);
    connect(saveCorners_, &QPushButton::clicked, this, &FrmPanels::saveCornersCsv);
    connect(saveCutList_, &QPushButton::clicked, this, &FrmPanels::saveCutListCsv);
    connect(saveDxf_, &QPushButton::clicked, this, &FrmPanels::saveDxf);
    connect(saveReport_, &QPushButton::clicked, this, &FrmPanels::saveCuttingReport);
    connect(printPiece_, &QPushButton::clicked, this, &FrmPanels::printPieceFullSize);
    // A piece refused for the paper is no longer the news once either changes.
    for (QComboBox* box : {piece_, paper_})
        connect(box, &QComboBox::currentIndexChanged, this, &FrmPanels::clearPrintProblem);
    // With no design yet, this fills the fields, shows the waiting caption and disables the
    // exports.
    showFields();
    recompute();
}

void FrmPanels::openWindow() {
    show();
    raise();
    activateWindow();
}

DrawingUnit FrmPanels::unit() const { return unitOf(units_); }

QString FrmPanels::problem() const { return problem_; }

// Keeps its own copy of the calculation, so the plan can be rebuilt on later edits without asking
// the caller again.
void FrmPanels::showDesign(const Calculation& calc) {
    design_ = calc;
    recompute();
}

// For settings changed from outside the window. No settingsEdited() goes out, so the caller does
// not get its own change reported back.
void FrmPanels::showSettings() {
    showFields();
    recompute();
}

// The fields from the settings, in the window's unit. Filling them is no
// edit: the settings stay exactly as they are.
void FrmPanels::showFields() {
    // Setting the combo boxes below fires their handlers. Without this flag fieldEdited() would
    // read a half-filled form and write it into the settings.
    showing_ = true;
    readProblem_.clear(); // the texts are the settings' own now
    const bool cm = centimetres(unit());
    const PanelTexts texts = PanelSettingsTexts(settings_, unit());
    rollWidth_->setText(q(texts.rollWidth));
    rollLength_->setText(q(texts.rollLength));
    panelSeam_->setText(q(texts.panelSeam));
    mode_->setCurrentIndex(static_cast<int>(settings_.mode));
    count_->setText(q(texts.count));
    boundaries_->setText(q(texts.boundaries));
    span_->setCurrentIndex(settings_.span == PanelSpan::Gore ? 0 : 1);
    orderBy_->setCurrentIndex(settings_.orderBy == OrderBy::Rolls ? 0 : 1);
    fabricWeight_->setText(q(texts.fabricWeight));
    orderMargin_->setText(q(texts.orderMargin));
    selvedge_->setText(q(texts.selvedge));
    mouthHem_->setText(q(texts.mouthHem));
    crownHem_->setText(q(texts.crownHem));
    minTopPanel_->setText(q(texts.minTopPanel));
    const char* length = cm ? "cm" : "in";
    // The order is that of the unitIndex values given to field(): 0 is the roll width, 1 the roll
    // length, 4 the fabric weight. The loop runs over unitLabels_, so a label added there needs an
    // entry here.
    const char* units[] = {length, cm ? "m" : "yd", length, length, cm ? "g/m2" : "oz/yd2",
                           length, length,          length};
    for (std::size_t i = 0; i < unitLabels_.size(); ++i)
        unitLabels_[i]->setText(q(Superscripted(units[i])));
    showing_ = false;
}

// The settings as the fields give them, read as the main window's fields
// are read; a figure too large for a double is named and leaves its setting.
std::optional<std::string> FrmPanels::readFields(PanelSettings& s) const {
    // A combo box without a selection reports -1, which max() turns into the first mode.
    s.mode = static_cast<BoundaryMode>(std::max(0, mode_->currentIndex()));
    s.span = span_->currentIndex() == 1 ? PanelSpan::Half : PanelSpan::Gore;
    s.orderBy = orderBy_->currentIndex() == 1 ? OrderBy::Yards : OrderBy::Rolls;
    // Filled by position, and the order is not that of the form: the hems and the selvedge come
    // last. All entries are strings, so the compiler would not notice two that had changed places.
    const PanelEntries entries{rollWidth_->text().toStdString(),   rollLength_->text().toStdString(),
                               panelSeam_->text().toStdString(),   count_->text().toStdString(),
                               boundaries_->text().toStdString(),  fabricWeight_->text().toStdString(),
                               orderMargin_->text().toStdString(), minTopPanel_->text().toStdString(),
                               mouthHem_->text().toStdString(),    crownHem_->text().toStdString(),
                               selvedge_->text().toStdString()};
    if (const std::optional<PanelFault> fault = ReadPanelEntries(entries, unit(), PanelTextRules::Window, s))
        return fault->message;
    return std::nullopt;
}

// Takes a change in the fields over into the settings. The fields are read into a copy, which
// replaces settings_ only if it differs, so an edit that leaves all values the same sends no
// signal.
void FrmPanels::fieldEdited() {
    if (showing_)
        return;
    PanelSettings s = settings_;
    const std::optional<std::string> problem = readFields(s);
    // Kept apart from problem_, because recompute() starts afresh each time and has to bring the
    // reading fault back until the field is corrected.
    readProblem_ = problem ? q(*problem) : QString();
    if (!(s == settings_)) {
        // Assigned before the signal, so a listener already finds the new values.
        settings_ = s;
        emit settingsEdited();
    }
    // Runs even when no setting changed, because a reading fault may have appeared or gone.
    recompute();
}

// Rebuilds everything that depends on design and settings. The old results are dropped first, so
// whichever step fails, no plan made from earlier settings stays on show.
void FrmPanels::recompute() {
    plan_.reset();
    rolls_ = RollPlan{};
    placed_.clear();
    problem_ = readProblem_;
    // The count and the distances each belong to one boundary mode and are closed to typing in the
    // others.
    count_->setEnabled(mode_->currentIndex() == 1);
    boundaries_->setEnabled(mode_->currentIndex() == 2);
    // The checks go from the general to the particular, and the first fault wins: an unreadable
    // text, then the settings, then the pieces they would give. Later checks are skipped, as they
    // would judge settings already known to be wrong.
    if (design_ && problem_.isEmpty()) {
        if (const std::optional<std::string> p = PanelSettingsProblem(settings_, design_->geometry))
            problem_ = q(*p);
        else if (const std::optional<std::string> pieces =
                     PanelPiecesProblem(settings_, design_->geometry, design_->inputs.GoreCount))
            problem_ = q(*pieces);
    }
    if (design_ && problem_.isEmpty()) {
        try {
            // Built in a local variable and moved into plan_ at the end, after the rolls, the
            // placed pieces and the check for unplaced ones have read it.
            PanelPlan plan = BuildPanels(*design_, settings_);
            rolls_ = PlanRolls(plan, settings_);
            placed_ = PlacedPieces(plan, rolls_);
            // The plan is drawn, for the builder to see what does not fit,
            // but with pieces left out it is no plan to cut by: named in
            // red, no totals, the exports waiting.
            if (const std::optional<std::string> p = UnplacedPiecesProblem(plan, rolls_, settings_, unit()))
                problem_ = q(*p);
            plan_ = std::move(plan);
        } catch (const RunError& e) {
            // rolls_ may already be filled when a later step throws, so all three results are
            // cleared together.
            plan_.reset();
            rolls_ = RollPlan{};
            placed_.clear();
            problem_ =
                q("The panels could not be planned: " + runerror::phrase(e.number(), e.description()) + ".");
        }
    }
    problemLabel_->setText(problem_);
    // Hidden when empty, so it takes no room in the column.
    problemLabel_->setVisible(!problem_.isEmpty());
    const std::optional<std::string> note =
        plan_ ? MergedTopNote(*plan_, settings_, unit()) : std::optional<std::string>();
    note_->setText(note ? q(*note) : QString());
    note_->setVisible(note.has_value());
    // The width every cut must fit, as the field would show it.
    PanelSettings usable = settings_;
    // Putting the usable width in place of the roll width in a copy lets the same formatting
    // function write both figures, with the same unit and rounding.
    usable.rollWidth = settings_.usableWidth();
    usableWidth_->setText(QStringLiteral("usable %1 %2")
                              .arg(q(PanelSettingsTexts(usable, unit()).rollWidth),
                                   centimetres(unit()) ? QStringLiteral("cm") : QStringLiteral("in")));
    if (!design_)
        caption_->setText(QStringLiteral("Panels: no design yet, they appear when a run completes"));
    else
        caption_->setText(QStringLiteral("Panels: %1").arg(q(DesignName(design_->inputs, unit()))));
    // Has to come after plan_ and problem_ are settled, as the two together decide which tables
    // are filled.
    showTables();
    // A refused print belongs to the former plan, so its message goes when the plan is rebuilt.
    clearPrintProblem();
    goreView_->update();
    rollView_->showPlan(settings_.rollWidth, unit());
    updateControls();
}

// The corner table and the totals, as the corner CSV and the batch's
// totals give them.
namespace {

// A table of text rows, the first the headings; the column of words left
// aligned, the rest right aligned like figures.
void fillTable(QTableWidget* table, const std::vector<std::vector<std::string>>& rows, int wordColumn) {
    // rows must contain at least the heading row, since front() on an empty vector is undefined.
    const std::vector<std::string>& header = rows.front();
    table->setColumnCount(static_cast<int>(header.size()));
    QStringList titles;
    for (const std::string& title : header)
        titles << q(title);
    table->setHorizontalHeaderLabels(titles);
    // The heading is not a table row: a list of four rows gives three here, and rows[1] lands in
    // table row 0.
    table->setRowCount(static_cast<int>(rows.size() - 1));
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(q(rows[r][c]));
            item->setTextAlignment((static_cast<int>(c) == wordColumn ? Qt::AlignLeft : Qt::AlignRight) |
                                   Qt::AlignVCenter);
            // The table takes ownership of the item, and clear() deletes it.
            table->setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
        }
    table->resizeColumnsToContents();
}

} // namespace

// Three cases are possible: without a plan all stays empty; with a plan that has a problem only
// the corners are shown; with a sound plan the totals and the cut list follow.
void FrmPanels::showTables() {
    for (QTableWidget* table : {corners_, cutList_}) {
        table->clear();
        table->setRowCount(0);
        table->setColumnCount(0);
    }
    if (!plan_) {
        totals_->clear();
        return;
    }
    QStringList text;
    if (problem_.isEmpty())
        for (const std::string& line :
             PanelTotalsLines(*plan_, rolls_, settings_, unit(), TotalsReader::Window))
            text << q(line);
    totals_->setText(text.join(QLatin1Char('\n')));

    // In the window's unit; the saved CSVs stay in inches and yards. The cut
    // list only of a plan to cut by.
    fillTable(corners_, CornerTable(*plan_, unit()), 1);
    // The number is the column of words: the first one here, the second one in the corner table.
    if (problem_.isEmpty())
        fillTable(cutList_, CutListTable(*plan_, rolls_, unit()), 0);
}

// The status label is shared with the save functions, so it is emptied only if it still shows the
// refused print; a later message about a save stays.
void FrmPanels::clearPrintProblem() {
    if (!printProblem_.isEmpty() && status_->text() == printProblem_)
        status_->clear();
    printProblem_.clear();
}

void FrmPanels::updateControls() {
    // A plan can exist along with a problem, when some pieces did not fit, so both are tested.
    const bool ready = plan_.has_value() && problem_.isEmpty();
    for (QPushButton* b : {savePanels_, saveCorners_, saveCutList_, saveDxf_, saveReport_, printPiece_})
        b->setEnabled(ready);
    // The panels by number, the choice kept where the panel still exists.
    const int chosen = piece_->currentIndex();
    // clear() resets the index, which is why the choice was read just before. Refilling the box
    // also fires clearPrintProblem(), which by then has nothing left to clear when recompute() is
    // the caller.
    piece_->clear();
    if (plan_)
        for (const Panel& panel : plan_->panels)
            piece_->addItem(QStringLiteral("Panel %1").arg(panel.number));
    // Clamping keeps the choice in range. With index 6 chosen and five panels left, the last one,
    // index 4, is taken; -1 from an empty box becomes 0.
    if (piece_->count() > 0)
        piece_->setCurrentIndex(std::clamp(chosen, 0, piece_->count() - 1));
    piece_->setEnabled(ready);
}

void FrmPanels::savePanelsCsv() {
    // The same condition that enables the button, tested again so that the method does not depend
    // on the button's state; without a plan the dereference below would be undefined.
    if (!plan_ || !problem_.isEmpty())
        return;
    // The text is complete before save() is called, so what is written is the plan as it stood at
    // the click.
    savefile::save(saves_, QStringLiteral("Save Pieces CSV"), QStringLiteral("PANELS.csv"),
                   QStringLiteral("Comma-separated values (*.csv)"),
                   savefile::textWriter(PanelsCsv(*plan_, unit())));
}

void FrmPanels::saveCornersCsv() {
    if (!plan_ || !problem_.isEmpty())
        return;
    savefile::save(saves_, QStringLiteral("Save Corners CSV"), QStringLiteral("CORNERS.csv"),
                   QStringLiteral("Comma-separated values (*.csv)"),
                   savefile::textWriter(CornersCsv(*plan_, unit())));
}

void FrmPanels::saveCutListCsv() {
    if (!plan_ || !problem_.isEmpty())
        return;
    // Takes the rolls as well as the plan and, unlike the two exports above, no unit.
    savefile::save(saves_, QStringLiteral("Save Cut List CSV"), QStringLiteral("CUTLIST.csv"),
                   QStringLiteral("Comma-separated values (*.csv)"),
                   savefile::textWriter(CutListCsv(*plan_, rolls_)));
}

void FrmPanels::saveDxf() {
    if (!plan_ || !design_ || !problem_.isEmpty())
        return;
    const DxfUnit dxfUnit = DxfUnitFor(unit());
    const std::string title = RollPlanDxfTitle(*design_, settings_, unit());
    // The text is made in the callback because the DXF version is not known until then. The lambda
    // refers to locals of this method, so it has to run before the method returns.
    savefile::saveDxf(saves_, dxfUnit, QStringLiteral("Save Roll Plan DXF in %1"), QStringLiteral("ROLLPLAN"),
                      [&](DxfVersion version) {
                          return RollPlanDxfText(*plan_, rolls_, settings_, dxfUnit, title, version);
                      });
}

void FrmPanels::saveCuttingReport() {
    if (!plan_ || !design_ || !problem_.isEmpty())
        return;
    // The report is written straight to the device that save() supplies, and a failure is passed
    // back through error.
    savefile::save(saves_, QStringLiteral("Save Cutting Report"), QStringLiteral("CUTTING.pdf"),
                   QStringLiteral("PDF document (*.pdf)"), [this](QIODevice& device, QString* error) {
                       return writeCuttingReport(device, *design_, *plan_, rolls_, settings_, unit(), error);
                   });
}

// Prints the chosen panel at its true size, spread over as many sheets as it needs. The combo
// index is also the index into plan_->panels, because updateControls() adds the panels in that
// order.
void FrmPanels::printPieceFullSize() {
    if (!plan_ || !design_ || !problem_.isEmpty() || piece_->currentIndex() < 0)
        return;
    const auto index = static_cast<std::size_t>(piece_->currentIndex());
    // The chosen panel is turned into a pattern of its own, spaced by the design's station length,
    // so the full-size functions can handle it like any gore pattern.
    const GorePattern pattern = PanelPattern(*plan_, index, design_->inputs.StationLength);
    const Paper paper = paperOf(paper_);
    // Checked before the file dialog opens, so the user is not asked for a name for a print that
    // cannot be made.
    if (const std::optional<std::string> problem = FullSizePagesProblem(pattern, paper, false)) {
        // Remembered as well as shown, so clearPrintProblem() can recognise the message when the
        // piece or the paper changes.
        printProblem_ = q(*problem);
        status_->setText(printProblem_);
        return;
    }
    // Goes into the dialog title, so the number of sheets is known before anything is saved: panel
    // 3 on 12 sheets reads "Print Panel 3 Full Size: 12 pages on" and the paper's name, with
    // PANEL3.pdf as the suggested file.
    const long long pages = FullSizePageCount(pattern, paper);
    savefile::save(saves_,
                   QStringLiteral("Print Panel %1 Full Size: %2 pages on %3")
                       .arg(plan_->panels[index].number)
                       .arg(pages)
                       .arg(q(PaperName(paper))),
                   QStringLiteral("PANEL%1.pdf").arg(plan_->panels[index].number),
                   QStringLiteral("PDF document (*.pdf)"), [&](QIODevice& device, QString* error) {
                       return writeFullSizePdf(device, pattern, *design_, paper, unit(), error, false, {},
                                               nullptr, pieceSubject(*plan_, index, unit()));
                   });
}
