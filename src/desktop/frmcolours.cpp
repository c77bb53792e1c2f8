/*
 * Lets the user colour an envelope's panel pieces and saves the result as an SVG or PDF sheet. The
 * design-changing handlers go through edit, which tries the change on a copy, refuses it when
 * ColoursProblem objects, records an undo step and puts the copy in place; undo and redo swap
 * whole designs instead. Both routes then emit coloursEdited and call recompute, which derives the
 * plan, fabric order, chart and fills afresh from the colours, the panel settings and the last
 * calculation, and refreshes the widgets. Painting, presets and saving do nothing while plan_ is
 * empty.
 */
#include "desktop/frmcolours.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/runerror.h"
#include "core/base/textnumber.h"
#include "core/colours/colournames.h"
#include "core/colours/colourpresets.h"
#include "core/drawing/drawingfigures.h"
#include "core/fabric/fabricunits.h"
#include "desktop/export/qtext.h"
#include "desktop/support/named.h"
#include "desktop/views/colourviews.h"

namespace {

// Text that QColor cannot parse gives an invalid colour rather than an error.
QColor colourOf(const Fabric& fabric) { return QColor(QString::fromStdString(fabric.rgb)); }

// The names of a comma-separated list, each trimmed, the empty ones left out.
std::vector<std::string> namesIn(const QString& list) {
    std::vector<std::string> names;
    // "Red, , Blue " gives Red and Blue. Blank text splits into one empty part, which is dropped,
    // so the result is an empty list; applyPreset takes that as a request for the current fabric.
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names.push_back(name.toStdString());
    }
    return names;
}

// The sheet's points scaled to the page, y down on both; the texts at
// their sizes in points on the page.
void paintDesignSheet(QPainter& painter, const DesignSheet& sheet, const QRectF& page) {
    // The smaller ratio keeps the whole sheet on the page without distortion. The sheet sits
    // against the page's top left corner, so spare room falls at the right or the bottom.
    const double scale = std::min(page.width() / sheet.width, page.height() / sheet.height);
    auto at = [&](Point2 p) { return page.topLeft() + QPointF(p.x * scale, p.y * scale); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen width is given in the sheet's points and scaled with the shapes, so outlines keep
    // their weight relative to the drawing at each device resolution.
    painter.setPen(QPen(Qt::black, 0.5 * scale));
    for (const SheetShape& shape : sheet.shapes) {
        QPolygonF poly;
        for (const Point2& p : shape.points)
            poly << at(p);
        painter.setBrush(QColor(QString::fromStdString(shape.fill)));
        painter.drawPolygon(poly);
    }
    QFont font(QStringLiteral("Helvetica"));
    // Font sizes are set in points while the scale yields device pixels, so the size is converted
    // back. On a 1200 dpi device with 16.67 pixels to a sheet point, a text of size 12 is 200
    // pixels high, and 200 * 72 / 1200 gives a 12 point font.
    const double pointsPerPixel = 72.0 / painter.device()->logicalDpiY();
    for (const SheetText& t : sheet.texts) {
        font.setPointSizeF(t.size * scale * pointsPerPixel);
        painter.setFont(font);
        const QString words = q(t.text);
        // Measured against the painter's own device: metrics for the screen would give a width in
        // other pixels and shift the centred and right-aligned texts.
        const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(words);
        const QPointF p = at(t.at);
        // A negative anchor starts the text at the point, a positive one ends it there and zero
        // centres it. For a text 100 wide at x 300, drawing starts at 300, 200 and 250
        // respectively.
        const double x = t.anchor < 0 ? p.x() : t.anchor > 0 ? p.x() - width : p.x() - width / 2;
        painter.drawText(QPointF(x, p.y()), words);
    }
    painter.restore();
}

} // namespace

// The colours and panel settings are kept by reference and edited or read in place, so both must
// outlive the window. The constructor ends in recompute, which also calls unit, so all three must
// be usable before the window is built.
FrmColours::FrmColours(QWidget* owner, ColourDesign& colours, const PanelSettings& panels,
                       std::function<DrawingUnit()> unit)
    : QWidget(owner, Qt::Window), colours_(colours), panels_(panels), unit_(std::move(unit)) {
    setObjectName(QStringLiteral("FrmColours"));
    setWindowTitle(QStringLiteral("Gorecraft Colours"));
    resize(1100, 740);
    chooseColour = [](const QColor& initial, QWidget* parent) {
        return QColorDialog::getColor(initial, parent, QStringLiteral("Fabric Colour"));
    };

    // The ampersand in a caption marks the Alt key letter, and the second argument becomes the
    // object name by which the button can be found.
    auto button = [this](const char* caption, const char* name) {
        return named(new QPushButton(QString::fromUtf8(caption), this), name);
    };
    auto* bar = new QHBoxLayout;
    undoButton_ = button("&Undo", "CmdUndo");
    redoButton_ = button("&Redo", "CmdRedo");
    saveSvg_ = button("Save Chart &SVG ...", "CmdSaveChartSvg");
    savePdf_ = button("Save Chart P&DF ...", "CmdSaveChartPdf");
    bar->addWidget(undoButton_);
    bar->addWidget(redoButton_);
    bar->addStretch(1);
    bar->addWidget(saveSvg_);
    bar->addWidget(savePdf_);

    // The palette: the current fabric is the one chosen in the list.
    palette_ = named(new QListWidget(this), "LstPalette");
    palette_->setMaximumWidth(280);
    fabricName_ = named(new QLineEdit(this), "TxtFabricName");
    fabricName_->setPlaceholderText(QStringLiteral("a fabric's name"));
    add_ = button("&Add", "CmdAddFabric");
    rename_ = button("Re&name", "CmdRenameFabric");
    recolour_ = button("&Colour ...", "CmdRecolourFabric");
    delete_ = button("De&lete", "CmdDeleteFabric");
    moveInto_ = named(new QComboBox(this), "CboMoveInto");
    moveInto_->setToolTip(QStringLiteral("The fabric a deleted fabric's pieces are given"));
    fabricWeight_ = named(new QLineEdit(this), "TxtFabricWeight");
    fabricWeight_->setPlaceholderText(QStringLiteral("the panels' fabric weight"));
    weightUnit_ = new QLabel(this);
    setWeight_ = button("Set &Weight", "CmdSetWeight");
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(fabricName_, 1);
    nameRow->addWidget(add_);
    nameRow->addWidget(rename_);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(recolour_);
    colourRow->addWidget(delete_);
    colourRow->addWidget(new QLabel(QStringLiteral("into"), this));
    colourRow->addWidget(moveInto_, 1);
    auto* weightRow = new QHBoxLayout;
    weightRow->addWidget(fabricWeight_, 1);
    weightRow->addWidget(weightUnit_);
    weightRow->addWidget(setWeight_);

    // The presets.
    preset_ = named(new QComboBox(this), "CboPreset");
    // The index is cast straight to PresetKind here and in applyPreset, so the items must stay in
    // the order of that enum's values.
    preset_->addItems({QStringLiteral("Solid"), QStringLiteral("Vertical stripes"),
                       QStringLiteral("Horizontal bands"), QStringLiteral("Chevrons"),
                       QStringLiteral("Spiral"), QStringLiteral("Checks")});
    presetFabrics_ = named(new QLineEdit(this), "TxtPresetFabrics");
    presetFabrics_->setPlaceholderText(QStringLiteral("Red, White, Blue"));
    every_ = named(new QLineEdit(this), "TxtEvery");
    // Left blank, the repeat stays at whatever ColourPreset starts with; applyPreset writes it
    // only when there is text.
    every_->setPlaceholderText(QStringLiteral("the preset's own"));
    mirror_ = named(new QCheckBox(QStringLiteral("&Mirror"), this), "ChkMirror");
    byDistance_ = named(new QCheckBox(QStringLiteral("Bands by &distance"), this), "ChkByDistance");
    apply_ = button("A&pply", "CmdApplyPreset");
    auto* presets = new QFormLayout;
    presets->addRow(QStringLiteral("Pr&eset"), preset_);
    presets->addRow(QStringLiteral("&Fabrics"), presetFabrics_);
    presets->addRow(QStringLiteral("Repeat &every (gores)"), every_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(mirror_);
    checks->addWidget(byDistance_);
    checks->addStretch(1);
    checks->addWidget(apply_);
    presets->addRow(QString(), checks);

    // Holds what stops the colours from being planned, set and hidden by recompute. Refusals of a
    // single edit go to status_ instead, since the design in place is still good then.
    problemLabel_ = named(new QLabel(this), "LblProblem");
    problemLabel_->setWordWrap(true);
    problemLabel_->setStyleSheet(QStringLiteral("color: #c00000;"));
    unreached_ = named(new QLabel(this), "LblUnreached");
    unreached_->setWordWrap(true);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Fabrics (click a piece to paint it)"), this));
    left->addWidget(palette_, 1);
    left->addLayout(nameRow);
    left->addLayout(colourRow);
    left->addLayout(weightRow);
    left->addSpacing(8);
    left->addLayout(presets);
    left->addWidget(problemLabel_);
    left->addWidget(unreached_);

    caption_ = named(new QLabel(this), "LblCaption");
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    // The label's width hint is ignored, so a long design name is cut off rather than forcing the
    // window wider.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The chart and fills are members that recompute replaces, after which it only calls update()
    // on the view; nothing else hands new data over.
    chartView_ = new GoreChartView(this, chart_, fills_);
    // The first piece touched in a drag saves the design as it was before the paint. While that
    // copy is held, edit adds no undo steps, and endStroke turns the whole drag into one.
    chartView_->touched = [this](std::size_t piece) {
        if (!strokeStart_)
            strokeStart_ = colours_;
        paintPiece(piece);
    };
    chartView_->strokeEnded = [this] { endStroke(); };
    table_ = named(new QTableWidget(this), "TblFabrics");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->setMaximumHeight(200);

    auto* right = new QVBoxLayout;
    right->addWidget(caption_);
    right->addWidget(chartView_, 1);
    right->addWidget(table_);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 0);
    body->addLayout(right, 1);

    status_ = named(new QLabel(this), "LblStatus");
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The save helper gets its window, title and status label once here, and both chart saves
    // reuse them.
    saves_.window = this;
    saves_.title = QStringLiteral("Gorecraft Colours");
    saves_.status = status_;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(body, 1);
    layout->addWidget(status_);

    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    undoKey->setObjectName(QStringLiteral("KeyUndo"));
    connect(undoKey, &QShortcut::activated, this, &FrmColours::undo);
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    redoKey->setObjectName(QStringLiteral("KeyRedo"));
    connect(redoKey, &QShortcut::activated, this, &FrmColours::redo);
    connect(undoButton_, &QPushButton::clicked, this, &FrmColours::undo);
    connect(redoButton_, &QPushButton::clicked, this, &FrmColours::redo);
    connect(add_, &QPushButton::clicked, this, &FrmColours::addFabric);
    connect(rename_, &QPushButton::clicked, this, &FrmColours::renameFabric);
    connect(recolour_, &QPushButton::clicked, this, &FrmColours::recolourFabric);
    connect(delete_, &QPushButton::clicked, this, &FrmColours::deleteFabric);
    connect(setWeight_, &QPushButton::clicked, this, &FrmColours::setFabricWeight);
    connect(apply_, &QPushButton::clicked, this, &FrmColours::applyPreset);
    connect(saveSvg_, &QPushButton::clicked, this, &FrmColours::saveChartSvg);
    connect(savePdf_, &QPushButton::clicked, this, &FrmColours::saveChartPdf);
    // Choosing a fabric fills the name and weight fields from it, ready for Rename and Set Weight.
    // A row of -1, meaning no selection, leaves the fields alone.
    connect(palette_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || static_cast<std::size_t>(row) >= colours_.palette.size())
            return;
        const Fabric& f = colours_.palette[static_cast<std::size_t>(row)];
        fabricName_->setText(q(f.name));
        // The weight is put in otherwise default panel settings so that PanelSettingsTexts formats
        // it in the current unit, the counterpart of reading it with ReadPanelEntries in
        // setFabricWeight.
        PanelSettings s;
        s.fabricWeight = f.weight;
        fabricWeight_->setText(q(PanelSettingsTexts(s, unit_()).fabricWeight));
    });
    // Greys out the options the chosen preset does not use. applyPreset tests the same conditions
    // again, so a tick left in a disabled box has no effect. An index of -1 is treated as the
    // first preset.
    connect(preset_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto kind = static_cast<PresetKind>(std::max(0, index));
        every_->setEnabled(PresetRepeats(kind));
        mirror_->setEnabled(PresetRepeats(kind));
        byDistance_->setEnabled(kind == PresetKind::Bands);
    });
    // Done after the connection above so that the handler runs and sets the options' enabled state
    // for the opening choice.
    preset_->setCurrentIndex(static_cast<int>(PresetKind::Stripes));
    // Comes last because it writes to nearly every widget created above.
    recompute();
}

void FrmColours::openWindow() {
    show();
    raise();
    activateWindow();
}

// Keeps its own copy of the calculation, so the caller's may change or go. Edits and panel changes
// are planned on this copy until the next run replaces it.
void FrmColours::showDesign(const Calculation& calc) {
    design_ = calc;
    recompute();
}

void FrmColours::panelsChanged() { recompute(); }

// The stored steps are whole designs, so undoing across the change would bring back the previous
// design's colours. The open stroke goes too, or endStroke would record the old design as a step.
void FrmColours::showColours() {
    undo_.clear();
    redo_.clear();
    strokeStart_.reset();
    recompute();
}

// Gives -1 when nothing is selected or when the row lies past the end of the palette. The palette
// belongs to the owner and can shrink before the list is rebuilt, so callers take their index from
// here and not from the list.
int FrmColours::current() const {
    const int row = palette_->currentRow();
    return row >= 0 && static_cast<std::size_t>(row) < colours_.palette.size() ? row : -1;
}

// Applies the change to a copy, so one that is refused leaves the design, the undo steps and the
// chart as they were. A change that makes no difference returns without a step, keeps the redo
// steps and does not emit the signal.
void FrmColours::edit(const std::function<void(ColourDesign&)>& change) {
    ColourDesign next = colours_;
    change(next);
    if (next == colours_)
        return;
    if (const std::optional<std::string> problem = ColoursProblem(next)) {
        status_->setText(q(*problem));
        return;
    }
    status_->clear();
    // Within a stroke the step is taken when it ends.
    if (!strokeStart_) {
        // A new edit starts from the present design, so the steps undone before it no longer
        // follow on and are dropped.
        undo_.push_back(colours_);
        redo_.clear();
    }
    // Assigns through the reference, so the owner's design is already changed when coloursEdited
    // is emitted.
    colours_ = std::move(next);
    emit coloursEdited();
    recompute();
}

// Gives one piece the current fabric by adding a region that covers just that piece. It does
// nothing without a plan, a fabric or a valid piece number.
void FrmColours::paintPiece(std::size_t piece) {
    const int fabric = current();
    if (!plan_ || fabric < 0 || piece >= chart_.pieces.size())
        return;
    const ChartPiece& p = chart_.pieces[piece];
    // A drag may touch a piece that already has the fabric. Returning here keeps the list of
    // regions from growing with entries that change nothing.
    if (AssignPieces(colours_, *plan_)[p.panel][static_cast<std::size_t>(p.copy)] ==
        static_cast<std::size_t>(fabric))
        return;
    // The piece's place: its gore, its panel's sewn span (the mouth panel
    // from the mouth, the top one to the crown) and its half.
    const Panel& panel = plan_->panels[p.panel];
    // The region takes copies of the values it needs: edit ends in recompute, which replaces the
    // chart and the plan that p and panel refer to.
    ColourRegion region;
    region.fabric = colours_.palette[static_cast<std::size_t>(fabric)].name;
    region.firstGore = p.ref.gore;
    region.lastGore = p.ref.gore;
    // The first panel's region starts at 0 and the last panel's keeps the default for its upper
    // end. With three panels, panel 0 runs from 0 to its own end, panel 1 has both ends set and
    // panel 2 leaves the upper end open.
    region.from = p.panel == 0 ? 0 : panel.from;
    if (p.panel + 1 < plan_->panels.size())
        region.to = panel.to;
    region.half = p.ref.half;
    edit([&](ColourDesign& d) { d.regions.push_back(region); });
}

// Records the drag as a single undo step holding the design from before its first piece. A drag
// that changed nothing adds no step and keeps the redo steps.
void FrmColours::endStroke() {
    if (!strokeStart_)
        return;
    if (!(*strokeStart_ == colours_)) {
        undo_.push_back(*strokeStart_);
        redo_.clear();
    }
    strokeStart_.reset();
    // The undo step was only just added, so the buttons' enabled state from the last painted piece
    // is out of date until this runs.
    recompute();
}

// Gathers the preset from the fields and lets edit apply it, so the whole preset is undone as one
// step.
void FrmColours::applyPreset() {
    if (!plan_)
        return;
    ColourPreset preset;
    preset.kind = static_cast<PresetKind>(std::max(0, preset_->currentIndex()));
    preset.fabrics = namesIn(presetFabrics_->text());
    // With no names typed, the fabric chosen in the palette is used alone. If there is none
    // either, the list goes on empty.
    if (preset.fabrics.empty() && current() >= 0)
        preset.fabrics.push_back(colours_.palette[static_cast<std::size_t>(current())].name);
    if (PresetRepeats(preset.kind)) {
        const QString every = every_->text().trimmed();
        if (!every.isEmpty()) {
            bool ok = false;
            // Text such as "2.5" or "abc" fails to convert, and 0 or a negative number is below
            // the limit; each leaves the design unchanged with a message in the status line.
            const int k = every.toInt(&ok);
            if (!ok || k < 1) {
                status_->setText(QStringLiteral("Repeat every: a whole number of gores, 1 or more."));
                return;
            }
            preset.every = k;
        }
        preset.mirror = mirror_->isChecked();
    }
    preset.bandsByDistance = preset.kind == PresetKind::Bands && byDistance_->isChecked();
    const PanelPlan plan = *plan_;
    edit([&](ColourDesign& d) { ApplyPreset(d, preset, plan); });
}

// Moves the present design to the redo steps before taking back the last one. It does not go
// through edit, which would record the undo as a new step and clear the redo steps.
void FrmColours::undo() {
    if (undo_.empty())
        return;
    redo_.push_back(colours_);
    colours_ = undo_.back();
    undo_.pop_back();
    emit coloursEdited();
    recompute();
}

// The mirror of undo: the present design goes back on the undo steps, so the two can be used
// alternately without losing a step.
void FrmColours::redo() {
    if (redo_.empty())
        return;
    undo_.push_back(colours_);
    colours_ = redo_.back();
    redo_.pop_back();
    emit coloursEdited();
    recompute();
}

// Adds a fabric under the typed name, or under a generated one when the field is blank or the name
// is already in the palette, then selects it.
void FrmColours::addFabric() {
    std::string name = fabricName_->text().trimmed().toStdString();
    // Numbering starts one past the palette's size and climbs to the first free name. With three
    // fabrics and a blank field it tries "Fabric 4", and if that is taken, "Fabric 5". The palette
    // is finite, so the search ends.
    if (name.empty() || FindFabric(colours_, name))
        for (int n = static_cast<int>(colours_.palette.size()) + 1;
             name.empty() || FindFabric(colours_, name); ++n)
            name = "Fabric " + std::to_string(n);
    edit([&](ColourDesign& d) { AddMissingFabrics(d, {name}); });
    // Looked up again because edit may have refused the fabric. By now recompute has rebuilt the
    // list, so the new row exists and selecting it fills the name and weight fields.
    if (const std::optional<std::size_t> added = FindFabric(colours_, name))
        palette_->setCurrentRow(static_cast<int>(*added));
}

void FrmColours::renameFabric() {
    const int fabric = current();
    if (fabric < 0)
        return;
    // The name is only trimmed here; whether the renamed design is acceptable is decided by edit's
    // check, which puts its message in the status line.
    const std::string name = fabricName_->text().trimmed().toStdString();
    edit([&](ColourDesign& d) { RenameFabric(d, static_cast<std::size_t>(fabric), name); });
}

void FrmColours::recolourFabric() {
    const int fabric = current();
    if (fabric < 0)
        return;
    const QColor chosen = chooseColour(colourOf(colours_.palette[static_cast<std::size_t>(fabric)]), this);
    // QColorDialog returns an invalid colour when the user cancels, so the fabric stays as it is.
    if (!chosen.isValid())
        return;
    // QColor::rgb() carries the opacity in its top byte. The mask removes it: opaque red,
    // 0xffff0000, becomes 0xff0000.
    const std::string rgb = RgbText(static_cast<std::uint32_t>(chosen.rgb() & 0xffffff));
    edit([&](ColourDesign& d) { d.palette[static_cast<std::size_t>(fabric)].rgb = rgb; });
}

// Hands the fabric's pieces to another one and removes it. The last fabric cannot be deleted, as
// nothing would be left to take its pieces.
void FrmColours::deleteFabric() {
    const int fabric = current();
    if (fabric < 0 || colours_.palette.size() < 2)
        return;
    // The fabric chosen to take its pieces, counted before the removal.
    const std::optional<std::size_t> into = FindFabric(colours_, moveInto_->currentText().toStdString());
    // The receiving list offers the whole palette, including the fabric being deleted, so choosing
    // that same one is caught here.
    if (!into || *into == static_cast<std::size_t>(fabric)) {
        status_->setText(QStringLiteral("Choose another fabric to take the deleted fabric's pieces."));
        return;
    }
    edit([&](ColourDesign& d) { RemoveFabric(d, static_cast<std::size_t>(fabric), *into); });
}

// Blank text removes the fabric's own weight, leaving it without a value, for which the field's
// placeholder names the panels' weight. Other text is read in the current unit, and a fault ends
// here with the reader's message.
void FrmColours::setFabricWeight() {
    const int fabric = current();
    if (fabric < 0)
        return;
    std::optional<double> weight;
    if (!fabricWeight_->text().trimmed().isEmpty()) {
        // Only the weight entry is filled in; the rest keep their defaults. Using the panel
        // settings' reader holds this field to the same rules as the panels window's entries.
        PanelEntries entries;
        entries.fabricWeight = fabricWeight_->text().toStdString();
        PanelSettings s;
        if (const std::optional<PanelFault> fault =
                ReadPanelEntries(entries, unit_(), PanelTextRules::Window, s)) {
            status_->setText(q(fault->message));
            return;
        }
        weight = s.fabricWeight;
    }
    edit([&](ColourDesign& d) { d.palette[static_cast<std::size_t>(fabric)].weight = weight; });
}

// Rebuilds what is derived from the design, the settings and the calculation, then the widgets
// that show it. The old plan is dropped first, so a problem leaves an empty chart and table and
// disabled preset and save buttons, not results that no longer match the colours.
void FrmColours::recompute() {
    plan_.reset();
    order_ = ColourOrder{};
    problem_.clear();
    // The checks run from the colours to the panel settings to the pieces, and the first problem
    // found is the one shown. Without a calculation only the colours are checked.
    if (const std::optional<std::string> p = ColoursProblem(colours_))
        problem_ = q(*p);
    else if (design_) {
        if (const std::optional<std::string> s = PanelSettingsProblem(panels_, design_->geometry))
            problem_ = q(*s);
        else if (const std::optional<std::string> pieces =
                     PanelPiecesProblem(panels_, design_->geometry, design_->inputs.GoreCount))
            problem_ = q(*pieces);
    }
    if (design_ && problem_.isEmpty()) {
        try {
            // Held in a local until the fabric has been planned too, so plan_ is set only when
            // both steps succeed and order_ belongs to the same plan.
            PanelPlan plan = BuildPanels(*design_, panels_);
            order_ = PlanFabricByColour(colours_, plan, panels_);
            plan_ = std::move(plan);
        } catch (const RunError& e) {
            plan_.reset();
            order_ = ColourOrder{};
            problem_ =
                q("The colours could not be planned: " + runerror::phrase(e.number(), e.description()) + ".");
        }
    }
    chart_ = plan_ ? LayOutGoreChart(*plan_) : GoreChart{};
    // One colour is added for each chart piece in the same order, so fill 5 belongs to piece 5.
    // The lookup by panel and copy is the one paintPiece uses to see which fabric a piece has.
    fills_.clear();
    if (plan_) {
        const PieceFabrics fabrics = AssignPieces(colours_, *plan_);
        for (const ChartPiece& piece : chart_.pieces)
            fills_.push_back(
                colourOf(colours_.palette[fabrics[piece.panel][static_cast<std::size_t>(piece.copy)]]));
    }
    problemLabel_->setText(problem_);
    problemLabel_->setVisible(!problem_.isEmpty());
    // Regions are counted from 1 in the message. With one it reads "Region 2 reaches no piece ...
    // it is kept", with two "Regions 2, 5 reach no piece ... they are kept". They are reported
    // only; the design is not changed.
    QStringList unreached;
    if (plan_)
        for (const std::size_t r : UnreachedRegions(colours_, *plan_))
            unreached << QString::number(r + 1);
    unreached_->setText(
        unreached.isEmpty()
            ? QString()
            : QStringLiteral("Region%1 %2 reach%3 no piece of these panels: %4 kept in the "
                             "design for more gores or a longer pattern.")
                  .arg(unreached.size() > 1 ? QStringLiteral("s") : QString(),
                       unreached.join(QStringLiteral(", ")),
                       unreached.size() > 1 ? QString() : QStringLiteral("es"),
                       unreached.size() > 1 ? QStringLiteral("they are") : QStringLiteral("it is")));
    unreached_->setVisible(!unreached.isEmpty());
    if (!design_)
        caption_->setText(QStringLiteral("Colours: no design yet, the chart appears when a run completes"));
    else
        caption_->setText(QStringLiteral("Colours: %1").arg(q(DesignName(design_->inputs, unit_()))));
    // Set on each pass, since the unit may have changed since the last one.
    weightUnit_->setText(q(Superscripted(unit_() == DrawingUnit::Centimetres ? "g/m2" : "oz/yd2")));
    // These read the plan, the order and the palette, so they follow the steps above that settle
    // them.
    showPalette();
    showTable();
    undoButton_->setEnabled(!undo_.empty());
    redoButton_->setEnabled(!redo_.empty());
    apply_->setEnabled(plan_.has_value());
    saveSvg_->setEnabled(plan_.has_value());
    savePdf_->setEnabled(plan_.has_value());
    delete_->setEnabled(colours_.palette.size() > 1);
    chartView_->update();
}

// Rebuilds the list and the receiving box from the palette while keeping both choices: the list's
// by row, the box's by name.
void FrmColours::showPalette() {
    const int chosen = std::max(0, palette_->currentRow());
    const QString into = moveInto_->currentText();
    // Without this, selecting the row again would run the row handler and overwrite a name or
    // weight the user is still typing.
    palette_->blockSignals(true);
    palette_->clear();
    moveInto_->clear();
    for (const Fabric& f : colours_.palette) {
        QPixmap swatch(14, 14);
        swatch.fill(colourOf(f));
        palette_->addItem(new QListWidgetItem(QIcon(swatch), q(f.name + "  " + f.rgb)));
        moveInto_->addItem(QIcon(swatch), q(f.name));
    }
    // The row is capped to the new length: with row 2 of three chosen and one fabric deleted, row
    // 1 becomes current. An empty palette gives -1, no selection.
    palette_->setCurrentRow(std::min(chosen, palette_->count() - 1));
    palette_->blockSignals(false);
    // A name that was renamed or deleted is not found, and the choice falls back to the first
    // fabric.
    const int keep = moveInto_->findText(into);
    moveInto_->setCurrentIndex(keep >= 0 ? keep : 0);
}

// Fills the table from rows of text whose first row is the header. Without a plan the table is
// left with no rows or columns.
void FrmColours::showTable() {
    table_->clear();
    table_->setRowCount(0);
    table_->setColumnCount(0);
    if (!plan_)
        return;
    const std::vector<std::vector<std::string>> rows = FabricOrderTable(colours_, order_, unit_());
    const std::vector<std::string>& header = rows.front();
    table_->setColumnCount(static_cast<int>(header.size()));
    QStringList titles;
    for (const std::string& title : header)
        titles << q(Superscripted(title));
    // The columns must exist before the labels are set, as labels beyond the column count are
    // ignored.
    table_->setHorizontalHeaderLabels(titles);
    table_->setRowCount(static_cast<int>(rows.size() - 1));
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(q(rows[r][c]));
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // The last row stands for no single fabric and gets no swatch. For two fabrics there
            // are four rows: r = 1 and 2 take their colours from order_.fabrics 0 and 1, and r = 3
            // is left plain. Table row r - 1 shows text row r, because of the header.
            if (c == 0 && r < rows.size() - 1) {
                QPixmap swatch(12, 12);
                swatch.fill(colourOf(colours_.palette[order_.fabrics[r - 1].fabric]));
                item->setIcon(QIcon(swatch));
            }
            // The table takes ownership of the item, and clear() deletes it on the next pass.
            table_->setItem(static_cast<int>(r - 1), static_cast<int>(c), item);
        }
    table_->resizeColumnsToContents();
}

// Uses the plan and the calculation without testing them, so a caller must first make sure both
// are present, as saveChartSvg does.
std::string FrmColours::sheetSvg() const {
    return DesignSheetSvg(colours_, *plan_, order_, unit_(), DesignName(design_->inputs, unit_()));
}

void FrmColours::saveChartSvg() {
    if (!plan_ || !design_)
        return;
    savefile::save(saves_, QStringLiteral("Save Chart SVG"), QStringLiteral("GORECHART.svg"),
                   QStringLiteral("SVG drawing (*.svg)"), savefile::textWriter(sheetSvg()));
}

void FrmColours::saveChartPdf() {
    if (!plan_ || !design_)
        return;
    const DesignSheet sheet =
        LayOutDesignSheet(colours_, *plan_, order_, unit_(), DesignName(design_->inputs, unit_()));
    // The writer holds the sheet by reference, so it may only be called while this method is still
    // running.
    savefile::save(saves_, QStringLiteral("Save Chart PDF"), QStringLiteral("GORECHART.pdf"),
                   QStringLiteral("PDF document (*.pdf)"), [&sheet](QIODevice& device, QString* error) {
                       QPdfWriter writer(&device);
                       // With no margins the writer's width and height cover the full Letter page.
                       // At QPdfWriter's default 1200 dpi, landscape gives 13200 by 10200 pixels,
                       // the rectangle the sheet is fitted to.
                       writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                                        QMarginsF(0, 0, 0, 0), QPageLayout::Point));
                       writer.setTitle(QStringLiteral("Gorecraft gore chart"));
                       writer.setCreator(QStringLiteral("Gorecraft"));
                       QPainter painter;
                       if (!painter.begin(&writer)) {
                           *error = QStringLiteral("the PDF could not be started");
                           return false;
                       }
                       paintDesignSheet(painter, sheet, QRectF(0, 0, writer.width(), writer.height()));
                       // Ending the painter explicitly finishes the document while the device is
                       // still open and lets a failure be reported; the destructor would end it
                       // with no result to check.
                       if (!painter.end()) {
                           *error = QStringLiteral("the PDF could not be finished");
                           return false;
                       }
                       return true;
                   });
}
