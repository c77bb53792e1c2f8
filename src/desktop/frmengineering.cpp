/*
 * Builds the engineering window's four tabs and refills them from a single evaluated result,
 * figures_. A user's edit enters through fieldEdited, which reads the texts into settings_, emits
 * settingsEdited when something changed and then calls recompute. recompute evaluates the design,
 * the settings, the raw field texts and the calculator's conditions together, then has the show
 * functions draw from figures_. A new design, new settings or a change in the calculator reaches
 * the same recompute. Filling the fields from code is marked by showing_, so that it is not taken
 * for an edit. The tabs must be built before the signals are connected and before the first fill,
 * because both use the widgets the builders store.
 */
#include "desktop/frmengineering.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <iterator>
#include <string>

#include "core/base/numberformat.h"
#include "core/base/units.h"
#include "core/drawing/drawingfigures.h"
#include "desktop/export/qtext.h"
#include "desktop/support/named.h"
#include "desktop/support/unitsbox.h"
#include "desktop/views/engineeringviews.h"

namespace {

// Passed beside the unit both when field texts are written and when they are read, so a
// temperature is read back on the scale it was shown in.
bool centimetres(DrawingUnit unit) { return unit == DrawingUnit::Centimetres; }

const QColor PassColour(0, 128, 0);
const QColor FailColour(192, 0, 0);
const QColor GreyedColour(150, 150, 150);

// A field with a quantity follows the window's unit; the others keep the fixed unit from their
// table row, whose plain Latin-1 text is given its proper signs here.
QString unitText(const EngineeringField& field, DrawingUnit unit) {
    if (field.quantity)
        return ShownUnit(*field.quantity, unit);
    QString name = QString::fromLatin1(field.fixedUnit);
    // Only the whole text "deg" becomes the degree sign; a longer unit that merely contains it
    // goes on to the replacement below.
    if (name == QLatin1String("deg"))
        return QStringLiteral("\u00b0");
    return name.replace(QStringLiteral("m2K"), QStringLiteral("m\u00b2K"));
}

// Callers give the horizontal alignment alone, as the vertical centring is added here. The item
// has no owner until setItem hands it to a table.
QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignRight) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

// The unit passed is fixed, so a factor reads the same whichever unit the window shows.
QString factorText(double value) { return ShownValue(Quantity::Factor, value, DrawingUnit::Inches); }

} // namespace

// Qt::Window makes this a top-level window although it has a parent, and the parent still deletes
// it. The calculator function must be callable from the start: the recompute at the end of the
// constructor already calls it, and an empty std::function would throw.
FrmEngineering::FrmEngineering(QWidget* owner, EngineeringSettings& settings,
                               std::function<CalculatorConditions()> calculator)
    : QWidget(owner, Qt::Window), settings_(settings), calculator_(std::move(calculator)) {
    setObjectName(QStringLiteral("FrmEngineering"));
    setWindowTitle(QStringLiteral("Gorecraft Engineering"));
    resize(1120, 760);

    auto* bar = new QHBoxLayout;
    units_ = addUnitsBox(this, bar);
    bar->addSpacing(16);
    caption_ = named(new QLabel(this), "LblCaption");
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    // With the width ignored, a long design name is cut off instead of forcing the window to grow
    // wider.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(caption_, 1);

    problemLabel_ = named(new QLabel(this), "LblProblem");
    problemLabel_->setWordWrap(true);
    problemLabel_->setStyleSheet(QStringLiteral("color: #c00000;"));

    tabs_ = named(new QTabWidget(this), "TabEngineering");
    // The Alt letters of the tabs are O, S, C and I; the rules, tapes, suspension and chart
    // controls inside the pages use R, N, P and H, so these do not collide.
    tabs_->addTab(buildLoadsTab(), QStringLiteral("L&oads"));
    tabs_->addTab(buildStrengthTab(), QStringLiteral("&Strength"));
    tabs_->addTab(buildChartTab(), QStringLiteral("Loading &Chart"));
    tabs_->addTab(buildFuelTab(), QStringLiteral("Fuel Est&imate"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(problemLabel_);
    layout->addWidget(tabs_, 1);

    // textEdited fires for typing but not for setText, so showFields can fill the edits without
    // causing an edit. The loop needs every entry of fields_ set by the builders above.
    for (QLineEdit* edit : fields_)
        connect(edit, &QLineEdit::textEdited, this, &FrmEngineering::fieldEdited);
    // Unlike textEdited, this signal also fires when code changes the index, hence the test of
    // showing_.
    for (QComboBox* box : {rules_, suspension_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!showing_)
                fieldEdited();
        });
    connect(noTapes_, &QCheckBox::toggled, this, [this] {
        if (!showing_)
            fieldEdited();
    });
    // The other chart is already in figures_, so changing the choice redraws without a new
    // evaluation.
    connect(chartChoice_, &QComboBox::currentIndexChanged, this, &FrmEngineering::showChart);
    // The fields are rewritten before the evaluation because recompute reads their texts in the
    // unit now selected. In the other order, a length typed in inches would be read as
    // centimetres.
    connect(units_, &QComboBox::currentIndexChanged, this, [this] {
        showFields();
        recompute();
    });
    showFields();
    recompute();
}

// Adds one row for each setting from first to last inclusive, in the enumeration's order. The same
// index serves EngineeringFields, fields_ and fieldUnits_, and the builders' ranges together must
// cover every setting, since showFields and entries use each entry unchecked.
void FrmEngineering::addFields(QWidget* page, QFormLayout* form, EngineeringSetting first,
                               EngineeringSetting last) {
    for (auto i = static_cast<std::size_t>(first); i <= static_cast<std::size_t>(last); ++i) {
        const EngineeringField& f = EngineeringFields[i];
        auto* edit = named(new QLineEdit(page), f.widget);
        if (f.placeholder)
            edit->setPlaceholderText(QString::fromLatin1(f.placeholder));
        // Skipping three characters drops the widget name's prefix: a widget called XxxCables gets
        // a unit label called LblUnitCables. A name must therefore have at least three characters.
        auto* unit = named(new QLabel(page), (std::string("LblUnit") + (f.widget + 3)).c_str());
        // Reserving the width of one long unit keeps the edits aligned and stops them shifting
        // when the unit changes.
        unit->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("lbf/ft2")));
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(unit);
        form->addRow(EngineeringFieldLabel(f), row);
        // QFormLayout sets the buddy itself only when the field is a widget; here it is a layout,
        // so the label's Alt letter would otherwise focus nothing. The label text must not be
        // empty, or Qt creates no label to cast.
        static_cast<QLabel*>(form->labelForField(row))->setBuddy(edit);
        fields_[i] = edit;
        fieldUnits_[i] = unit;
    }
}

QWidget* FrmEngineering::buildLoadsTab() {
    auto* page = named(new QWidget(this), "TabLoads");
    auto* form = new QFormLayout;
    // Empty figures are enough here, as only the captions and widget names are used. showSummary
    // later fills the labels by position, so LoadSummary must give the same lines in the same
    // order whatever the figures.
    for (const SummaryFigure& line : LoadSummary(EngineeringFigures{}, DrawingUnit::Inches)) {
        auto* value = named(new QLabel(page), line.widget);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromLatin1(line.caption), value);
        summary_.push_back(value);
    }
    auto* summary = named(new QWidget(page), "PnlLoadsSummary");
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    summaryLayout->addLayout(form);
    summaryLayout->addStretch(1);

    // The plot is handed figures_ once, here; afterwards recompute only tells it the unit.
    loadsPlot_ = new LoadsPlotView(page, figures_);
    loadsTable_ = named(new QTableWidget(page), "TblLoads");
    loadsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    loadsTable_->verticalHeader()->setDefaultSectionSize(loadsTable_->fontMetrics().height() + 4);

    auto* top = named(new QSplitter(Qt::Horizontal, page), "SplLoadsPlot");
    top->addWidget(summary);
    top->addWidget(loadsPlot_);
    top->setStretchFactor(1, 1);
    auto* split = named(new QSplitter(Qt::Vertical, page), "SplLoads");
    split->addWidget(top);
    split->addWidget(loadsTable_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(split);
    return page;
}

QWidget* FrmEngineering::buildStrengthTab() {
    auto* page = named(new QWidget(this), "TabStrength");
    auto* form = new QFormLayout;
    rules_ = named(new QComboBox(page), "CboRules");
    // The order matters: showFields and fieldEdited take index 0 for the FAA rules and index 1 for
    // the EASA rules.
    rules_->addItems({q(RulesName(StrengthRules::Faa)), q(RulesName(StrengthRules::Easa))});
    form->addRow(QStringLiteral("&Rules"), rules_);
    using S = EngineeringSetting;
    // addFields appends to the form, so the three ranges are placed between the boxes in the order
    // the rows have on the page.
    addFields(page, form, S::BulgeAngle, S::SuspensionFactor);
    noTapes_ = named(new QCheckBox(QStringLiteral("&No load tapes (a tapeless or model envelope)"), page),
                     "ChkNoTapes");
    // The empty label puts the check box in the column of the edits.
    form->addRow(QString(), noTapes_);
    addFields(page, form, S::TapeStrength, S::HotStrengthShare);
    suspension_ = named(new QComboBox(page), "CboSuspension");
    // Index 0 stands for metallic and index 1 for fibrous wherever the box is read or set.
    suspension_->addItems({QStringLiteral("Metallic cables"), QStringLiteral("Fibrous lines")});
    form->addRow(QStringLiteral("Sus&pension"), suspension_);
    addFields(page, form, S::Cables, S::CrownCapRadius);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch(1);

    strengthTable_ = named(new QTableWidget(page), "TblStrength");
    strengthTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strengthTable_->verticalHeader()->setVisible(false);
    strengthNote_ = named(new QLabel(page), "LblStrengthNote");
    strengthNote_->setWordWrap(true);
    strengthNote_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* right = new QVBoxLayout;
    right->addWidget(strengthTable_, 1);
    right->addWidget(strengthNote_);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
    return page;
}

QWidget* FrmEngineering::buildChartTab() {
    auto* page = named(new QWidget(this), "TabChart");
    auto* form = new QFormLayout;
    addFields(page, form, EngineeringSetting::MeanTemperature, EngineeringSetting::GrossWeight);
    chartChoice_ = named(new QComboBox(page), "CboChart");
    // showChart takes index 1 as the maximum temperature, and recompute falls back to index 0 for
    // a gas other than hot air.
    chartChoice_->addItems(
        {QStringLiteral("At the mean temperature"), QStringLiteral("At the fabric's maximum temperature")});
    form->addRow(QStringLiteral("C&hart"), chartChoice_);
    air_ = named(new QLabel(page), "LblAir");
    air_->setWordWrap(true);
    needed_ = named(new QLabel(page), "LblNeeded");
    needed_->setWordWrap(true);
    needed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    needed_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(air_);
    left->addWidget(needed_);
    left->addStretch(1);

    chartCaption_ = named(new QLabel(page), "LblChartCaption");
    chartCaption_->setWordWrap(true);
    chartTable_ = named(new QTableWidget(page), "TblChart");
    chartTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chartPlot_ = new LoadingChartView(page, figures_);
    auto* tableSide = named(new QWidget(page), "PnlChartTable");
    auto* tableLayout = new QVBoxLayout(tableSide);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(chartCaption_);
    tableLayout->addWidget(chartTable_, 1);
    auto* split = named(new QSplitter(Qt::Vertical, page), "SplChart");
    split->addWidget(chartPlot_);
    split->addWidget(tableSide);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 0);
    layout->addWidget(split, 1);
    return page;
}

QWidget* FrmEngineering::buildFuelTab() {
    auto* page = named(new QWidget(this), "TabFuel");
    auto* form = new QFormLayout;
    addFields(page, form, EngineeringSetting::HeatTransfer, EngineeringSetting::Fuel);
    fuel_ = named(new QLabel(page), "LblFuel");
    fuel_->setWordWrap(true);
    fuel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fuel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 0);
    layout->addWidget(fuel_, 1);
    return page;
}

// show does nothing for a window that is already visible, so raising and activating bring it
// forward from behind others. Nothing is evaluated here, because the figures are kept up to date
// while the window is hidden.
void FrmEngineering::openWindow() {
    show();
    raise();
    activateWindow();
}

DrawingUnit FrmEngineering::unit() const { return unitOf(units_); }

QString FrmEngineering::problem() const { return problemLabel_->text(); }

// Keeps its own copy, so that later edits can be evaluated against the same run. The fields stay
// as typed, since a design does not change the settings.
void FrmEngineering::showDesign(const Calculation& calc) {
    design_ = calc;
    recompute();
}

// For settings changed outside this window: the texts are replaced, including any typing that had
// not been accepted.
void FrmEngineering::showSettings() {
    showFields();
    recompute();
}

// Nothing needs passing in, as each evaluation asks calculator_ for the conditions afresh.
void FrmEngineering::calculatorEdited() { recompute(); }

// The fields from the settings, in the window's unit, temperatures in deg C
// with centimetres. Filling them is no edit: the settings stay exactly as
// they are.
void FrmEngineering::showFields() {
    // Guards the boxes below, whose signals fire when code sets them. Without it, changing the
    // rules would run fieldEdited while the suspension box still held its old choice, and that
    // choice would overwrite the one in settings_.
    showing_ = true;
    const DrawingUnit u = unit();
    const EngineeringTexts texts = EngineeringSettingsTexts(settings_, u, centimetres(u));
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Each table row holds a pointer to the member of texts that belongs to its field, so the
        // row order alone ties a text to its edit.
        fields_[i]->setText(q(texts.*EngineeringFields[i].text));
        fieldUnits_[i]->setText(unitText(EngineeringFields[i], u));
    }
    rules_->setCurrentIndex(settings_.rules == StrengthRules::Easa ? 1 : 0);
    suspension_->setCurrentIndex(settings_.suspension == SuspensionKind::Fibrous ? 1 : 0);
    noTapes_->setChecked(settings_.noTapes);
    showing_ = false;
}

// Collects the texts as typed, without parsing, so that faulty ones also reach the evaluation and
// can be named.
EngineeringEntries FrmEngineering::entries() const {
    EngineeringEntries e;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        e.*EngineeringFields[i].entry = fields_[i]->text().toStdString();
    return e;
}

void FrmEngineering::fieldEdited() {
    if (showing_)
        return;
    // Working on a copy keeps the values that no field here supplies and allows the comparison
    // with settings_ below.
    EngineeringSettings s = settings_;
    s.rules = rules_->currentIndex() == 1 ? StrengthRules::Easa : StrengthRules::Faa;
    s.suspension = suspension_->currentIndex() == 1 ? SuspensionKind::Fibrous : SuspensionKind::Metallic;
    s.noTapes = noTapes_->isChecked();
    // A fault leaves its setting as the text gave it, or as it was; the
    // window names it and leaves out what it feeds.
    ReadEngineeringEntries(entries(), unit(), centimetres(unit()), s);
    // Receivers are told only of a real change, and settings_ already holds it when they run,
    // although figures_ is still the previous result.
    if (!(s == settings_)) {
        settings_ = s;
        emit settingsEdited();
    }
    // Needed even when the settings came out equal: a text can turn faulty without changing its
    // setting, and the problems must then be listed anew.
    recompute();
}

// Evaluates any calculation under the current settings and texts and leaves figures_ and the
// widgets alone.
EngineeringFigures FrmEngineering::evaluate(const Calculation& calc) const {
    return EvaluateEngineering(&calc, settings_, entries(), unit(), centimetres(unit()), calculator_());
}

void FrmEngineering::recompute() {
    const DrawingUnit u = unit();
    // A null calculation stands for no design yet; the air and the problems are still evaluated
    // for display.
    figures_ = EvaluateEngineering(design_ ? &*design_ : nullptr, settings_, entries(), u, centimetres(u),
                                   calculator_());
    QStringList problems;
    for (const std::string& p : figures_.problems)
        problems << q(p);
    problemLabel_->setText(problems.join(QLatin1Char('\n')));
    // Hidden when empty, so that the layout leaves no gap above the tabs.
    problemLabel_->setVisible(!problems.isEmpty());
    if (!design_)
        caption_->setText(QStringLiteral("Engineering: no design yet. Calculate a design first: the figures "
                                         "appear when a run completes."));
    else
        caption_->setText(QStringLiteral("Engineering: %1").arg(q(DesignName(design_->inputs, u))));

    // A factor left empty takes its rule's, which the field shows greyed.
    struct Placeholder {
        EngineeringSetting field;
        // Works out the factor that applies under the given settings, with its source.
        Factor (*factor)(const EngineeringSettings&);
        // Removes the user's own value for this factor from the settings passed in.
        void (*clear)(EngineeringSettings&);
    };
    const Placeholder factors[] = {
        {EngineeringSetting::LimitFactor, &LimitFactor,
         [](EngineeringSettings& s) { s.limitFactor.reset(); }},
        {EngineeringSetting::EnvelopeFactor, &EnvelopeFactor,
         [](EngineeringSettings& s) { s.envelopeFactor.reset(); }},
        {EngineeringSetting::SuspensionFactor, &SuspensionFactor,
         [](EngineeringSettings& s) { s.suspensionFactor.reset(); }},
    };
    for (const Placeholder& f : factors) {
        // The factor is cleared on a copy, so the placeholder names the rule's value even while
        // the user's own is in the field, ready for when the field is emptied.
        EngineeringSettings rule = figures_.usable;
        f.clear(rule);
        const Factor factor = f.factor(rule);
        field(f.field)->setPlaceholderText(
            QStringLiteral("%1, %2").arg(factorText(factor.value), q(factor.source)));
    }
    // Another gas than hot air is charted at the ambient temperature.
    const bool hotAir = figures_.air.gas == LiftGas::HotAir;
    field(EngineeringSetting::MeanTemperature)->setEnabled(hotAir);
    chartChoice_->setEnabled(hotAir);
    // This fires showChart at once through its connection, which works because figures_ already
    // holds the new result; the call further down then draws it again.
    if (!hotAir && chartChoice_->currentIndex() != 0)
        chartChoice_->setCurrentIndex(0);
    // Without load tapes there is no tape to rate, and the crown cap's
    // radius bounds the fabric's check.
    field(EngineeringSetting::TapeStrength)->setEnabled(!noTapes_->isChecked());
    field(EngineeringSetting::CrownCapRadius)->setEnabled(noTapes_->isChecked());

    showSummary();
    showLoadsTable();
    showStrength();
    showChart();
    showFuel();
    loadsPlot_->showUnit(u);
}

void FrmEngineering::showSummary() {
    const std::vector<SummaryFigure> lines = LoadSummary(figures_, unit());
    // Pairs values with labels by position, so there must be no more lines than the Loads tab
    // created.
    for (std::size_t i = 0; i < lines.size(); ++i)
        summary_[i]->setText(lines[i].value);
}

void FrmEngineering::showLoadsTable() {
    // Emptied before the test, so that without figures no old rows or headings remain.
    loadsTable_->clear();
    loadsTable_->setRowCount(0);
    loadsTable_->setColumnCount(0);
    if (!figures_.figures)
        return;
    const DrawingUnit u = unit();
    const bool inches = !centimetres(u);
    const EngineeringLoads& loads = figures_.figures->loads;
    const bool lobe = figures_.shows(LobePart);
    QStringList titles;
    for (const auto& [title, quantity] : {std::pair{"s", Quantity::Length},
                                          {"Height", Quantity::Length},
                                          {"Radius", Quantity::Length},
                                          {"Tape Tension", Quantity::Force},
                                          {"T / r", Quantity::LineTension},
                                          {"Pressure", Quantity::Pressure}})
        titles << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(title), ShownUnit(quantity, u));
    // With inches there are eight columns, with centimetres seven. The cells below are appended
    // under the same condition and in the same order, or the figures would stand under the wrong
    // headings.
    if (inches)
        titles << QStringLiteral("Pressure (in H\u2082O)");
    titles << QStringLiteral("Lobe Hoop (%1)").arg(ShownUnit(Quantity::LineTension, u));
    loadsTable_->setColumnCount(static_cast<int>(titles.size()));
    loadsTable_->setHorizontalHeaderLabels(titles);
    loadsTable_->setRowCount(static_cast<int>(loads.rows.size()));
    QStringList rowNames;
    // A negative holeEdgeRow means that there is no hole edge, and then no row counts as past it.
    auto past = [&loads](int row) { return loads.holeEdgeRow >= 0 && row > loads.holeEdgeRow; };
    for (std::size_t r = 0; r < loads.rows.size(); ++r) {
        const LoadRow& row = loads.rows[r];
        const int i = static_cast<int>(r);
        // With six rows and the hole edge at row 3, the names run Mouth, 1, 2, Hole edge, 3,
        // Crown: row 4 is past the edge and so shows 4 - 1 = 3. The hole edge is tested before the
        // crown and keeps its name if it is the last row.
        if (r == 0)
            rowNames << QStringLiteral("Mouth");
        else if (i == loads.holeEdgeRow)
            rowNames << QStringLiteral("Hole edge");
        else if (r + 1 == loads.rows.size())
            rowNames << QStringLiteral("Crown");
        else // the element boundary's column, the hole edge not counted
            rowNames << q(numberformat::integer(static_cast<long long>(r) - (past(i) ? 1 : 0)));
        QStringList cells = {ShownNumber(Quantity::Length, row.s, u),
                             ShownNumber(Quantity::Length, row.height, u),
                             ShownNumber(Quantity::Length, row.radius, u),
                             ShownNumber(Quantity::Force, row.tapeTension, u),
                             row.meridionalTension
                                 ? ShownNumber(Quantity::LineTension, *row.meridionalTension, u)
                                 : QStringLiteral("unbounded"),
                             ShownNumber(Quantity::Pressure, row.pressure, u)};
        if (inches) {
            const QString withWater = ShownPressure(row.pressure, u);
            // "(0.024 in H2O)" after the lbf/ft2 figure: the figure alone.
            const qsizetype open = withWater.indexOf(QLatin1Char('('));
            // From "0.024 in H2O)", what follows the bracket, the text up to the first space is
            // kept, which is "0.024".
            cells << withWater.mid(open + 1).section(QLatin1Char(' '), 0, 0);
        }
        // The cell is left blank, not omitted, so that the row keeps as many cells as there are
        // headings.
        cells << (lobe ? ShownNumber(Quantity::LineTension, row.lobeHoopTension, u) : QString());
        for (qsizetype c = 0; c < cells.size(); ++c) {
            QTableWidgetItem* item = cell(cells[c]);
            // Over the parachute no tape, lobe or fabric figure counts.
            if (row.beyondHoleEdge)
                item->setForeground(GreyedColour);
            loadsTable_->setItem(i, static_cast<int>(c), item);
        }
    }
    // The row names can be set only once the rows exist, and the columns are sized last because
    // their width depends on the contents.
    loadsTable_->setVerticalHeaderLabels(rowNames);
    loadsTable_->resizeColumnsToContents();
}

void FrmEngineering::showStrength() {
    strengthTable_->clear();
    const QStringList titles = {QStringLiteral("Part"),     QStringLiteral("Static Load"),
                                QStringLiteral("Factors"),  QStringLiteral("Rules"),
                                QStringLiteral("Required"), QStringLiteral("Rated"),
                                QStringLiteral("Margin"),   QStringLiteral("Check")};
    strengthTable_->setColumnCount(static_cast<int>(titles.size()));
    strengthTable_->setHorizontalHeaderLabels(titles);
    // The rows are built whether or not there are figures; clear leaves the old counts standing,
    // so the count is set again each time.
    const std::vector<StrengthRow> rows = StrengthRows(figures_, unit());
    strengthTable_->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const StrengthRow& row = rows[r];
        const QString cells[] = {row.part,     row.staticLoad, row.factors, row.rules,
                                 row.required, row.rated,      row.margin,  row.check};
        // The count of 8 must match both the titles and the cells array. Part and rules are
        // aligned left, the check is centred and the rest are set right as figures.
        for (int c = 0; c < 8; ++c) {
            QTableWidgetItem* item = cell(cells[c], c == 0 || c == 3 ? Qt::AlignLeft
                                                    : c == 7         ? Qt::AlignCenter
                                                                     : Qt::AlignRight);
            // pass is empty when there is no verdict, and the check then keeps its ordinary colour
            // and weight.
            if (c == 7 && row.pass) {
                item->setForeground(*row.pass ? PassColour : FailColour);
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            strengthTable_->setItem(static_cast<int>(r), c, item);
        }
    }
    strengthTable_->resizeColumnsToContents();
    strengthNote_->setText(figures_.figures ? StrengthNotes(figures_, unit()).join(QLatin1Char('\n'))
                                            : QString());
}

void FrmEngineering::showChart() {
    const DrawingUnit u = unit();
    const bool atMaximum = chartChoice_->currentIndex() == 1;
    // Everything is cleared first, so that each early return below leaves blanks and not the
    // previous design's chart.
    chartTable_->clear();
    chartTable_->setRowCount(0);
    chartTable_->setColumnCount(0);
    air_->clear();
    needed_->clear();
    chartCaption_->clear();
    // The plot is updated before the early returns so that it follows a missing design too, with a
    // weight of 0.
    chartPlot_->showChart(u, atMaximum, design_ ? DesignWeight(*design_) : 0);
    const EngineeringAir& a = figures_.air;
    // Tested before the figures, so the air is described even when no design has been calculated.
    // One blanked air part is enough to omit the sentence.
    if (!(figures_.blanked & AirParts)) {
        const QString gas = a.gas == LiftGas::Other ? QStringLiteral("a gas of molecular weight %1")
                                                          .arg(q(numberformat::plain(a.molecularWeight)))
                                                    : q(LiftGasRow(a.gas).caption).toLower();
        air_->setText(QStringLiteral("From the Specific Lift Calculator: %1 at %2 ambient, altitude %3.")
                          .arg(gas, ShownValue(Quantity::Temperature, a.ambientTemp, u),
                               ShownValue(Quantity::Height, a.altitude, u)));
    }
    if (!figures_.figures)
        return;
    const Engineering& e = *figures_.figures;
    // Dereferencing design_ here relies on the evaluation giving figures only when it was passed a
    // calculation.
    needed_->setText(NeededLines(figures_, *design_, u).join(QLatin1Char('\n')));

    if (!figures_.shows(atMaximum ? MaxChartPart : ChartPart))
        return;
    const LoadingChart& chart = atMaximum ? e.maxChart : e.chart;
    // The indexing below needs exactly one cell for each pair of altitude and temperature; with
    // any other size the table stays empty.
    if (chart.cells.size() != static_cast<std::size_t>(ChartTemperatures * ChartAltitudes))
        return;
    chartCaption_->setText(ChartCaption(chart, figures_.air.gas, u));
    chartTable_->setRowCount(ChartAltitudes);
    chartTable_->setColumnCount(ChartTemperatures);
    QStringList columns, rows;
    for (int t = 0; t < ChartTemperatures; ++t)
        columns << ChartAmbientTitle(chart.cells[static_cast<std::size_t>(t)], u);
    for (int h = 0; h < ChartAltitudes; ++h) {
        // Cells are stored altitude by altitude, so t = 0 is the first cell of each row. With 5
        // temperatures, h = 2 and t = 3 would be cell 2 * 5 + 3 = 13.
        rows << ChartAltitudeTitle(chart.cells[static_cast<std::size_t>(h * ChartTemperatures)], u);
        for (int t = 0; t < ChartTemperatures; ++t) {
            const ChartCell& c = chart.cells[static_cast<std::size_t>(h * ChartTemperatures + t)];
            QTableWidgetItem* item = cell(ChartCellText(c, u));
            // No payload at all on that day at that height.
            if (!(c.payload > 0))
                item->setForeground(FailColour);
            chartTable_->setItem(h, t, item);
        }
    }
    chartTable_->setHorizontalHeaderLabels(columns);
    chartTable_->setVerticalHeaderLabels(rows);
    chartTable_->resizeColumnsToContents();
    chartTable_->resizeRowsToContents();
}

void FrmEngineering::showFuel() {
    // Only the design is tested, so FuelLines is also called when there are no figures and has to
    // cope with that.
    fuel_->setText(design_ ? FuelLines(figures_, *design_, unit()).join(QLatin1Char('\n')) : QString());
}
