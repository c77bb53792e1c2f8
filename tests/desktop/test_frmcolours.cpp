/*
 * Drives the colours window through its own widgets, found by object name, and then checks the
 * results in the main window's colour design, the fabric table, the chart and the saved files. The
 * colour design belongs to the main window, while the piece plan and chart come from the colours
 * window and need a completed calculation first. That calculation may come before or after the
 * window is opened. Pieces are compared by fabric name in plan order, because palette indices move
 * as fabrics are added or deleted. File and colour choosers are replaced by functions, so a save
 * or recolour runs straight through within one click.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <map>

#include "core/colours/colourpresets.h"
#include "core/colours/fabricbycolour.h"
#include "core/colours/gorechart.h"
#include "desktop/designsession.h"
#include "desktop/frmcolours.h"
#include "desktop/support/filedialogs.h"
#include "desktop/views/colourviews.h"
#include "support/pdfread.h"
#include "support/testsupport.h"
#include "support/windowtest.h"

namespace {

class ColoursTest : public MainWindowFixture {
protected:
    // Goes through the menu action, as a user would, and then asks the main window for the result.
    // Triggering the action again gives back the same window, so a test may hold on to this
    // pointer.
    FrmColours* open() {
        widget<QAction>("mnucolours")->trigger();
        FrmColours* c = window->colours();
        EXPECT_NE(c, nullptr);
        return c;
    }
    // findChild matches on type as well as object name and gives null if either differs, so the
    // names passed here have to stay equal to those set in the window.
    template <class T = QWidget> T* part(FrmColours* c, const char* name) {
        return c->findChild<T*>(QString::fromLatin1(name));
    }
    // The fabric names of every piece, in the plan's order.
    std::vector<std::string> pieceNames(FrmColours* c) {
        std::vector<std::string> names;
        // AssignPieces gives one list per panel, holding a palette index for each copy of that
        // panel. Flattening panel by panel sets the order in which tests index the names. The plan
        // is dereferenced, so a run must have completed.
        for (const std::vector<std::size_t>& panel : AssignPieces(window->Colours, *c->plan()))
            for (std::size_t f : panel)
                names.push_back(window->Colours.palette[f].name);
        return names;
    }
    // Clicks the middle of chart piece `piece` in the view.
    void clickPiece(FrmColours* c, std::size_t piece) {
        auto* view = part<GoreChartView>(c, "GoreChartView");
        const std::vector<Point2>& o = c->chart().pieces[piece].outline;
        // Across, the target is the mean of the outline's points; up, it is halfway between the
        // lowest and highest. The halfway point doesn't depend on how points are spread along the
        // edges: heights 0, 10, 10, 10 average 7.5, but lo = 0 and hi = 10 give 5. The outline
        // must have at least one point.
        double x = 0, lo = o.front().y, hi = lo;
        for (const Point2& p : o) {
            x += p.x;
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        // Outlines are in chart units, so the view's current transform turns the point into the
        // widget pixels that the mouse event needs.
        const QPointF at = view->chartTransform().map(QPointF(x / o.size(), (lo + hi) / 2));
        QTest::mouseClick(view, Qt::LeftButton, {}, at.toPoint());
    }
    void applyPreset(FrmColours* c, PresetKind kind, const char* fabrics) {
        // The enum value serves directly as the combo box index, so the box's entries must stay in
        // the order of PresetKind.
        part<QComboBox>(c, "CboPreset")->setCurrentIndex(static_cast<int>(kind));
        part<QLineEdit>(c, "TxtPresetFabrics")->setText(QString::fromLatin1(fabrics));
        QTest::mouseClick(part<QPushButton>(c, "CmdApplyPreset"), Qt::LeftButton);
    }
    QString saveWith(FrmColours* c, const char* button, const char* file) {
        const QString path = QDir::current().filePath(QString::fromLatin1(file));
        // The chooser answers with the path for this one click and is put back before returning.
        // The lambda holds path by reference, so it must not stay installed after this function
        // ends.
        const filedialogs::Chooser previous =
            filedialogs::setChooser([&path](QWidget*, const filedialogs::SaveRequest&) { return path; });
        QTest::mouseClick(part<QPushButton>(c, button), Qt::LeftButton);
        filedialogs::setChooser(previous);
        return path;
    }
};

TEST_F(ColoursTest, OpensFromToolsCaptionedModelessAndFollowsTheRun) {
    QAction* item = widget<QAction>("mnucolours");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Co&lours ...");
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+L")));
    EXPECT_EQ(window->colours(), nullptr);
    FrmColours* c = open();
    EXPECT_EQ(c->windowTitle(), "Gorecraft Colours");
    EXPECT_TRUE(c->isVisible());
    EXPECT_FALSE(c->isModal());
    // Equal minimum and maximum sizes would fix the window's size; unequal ones leave it
    // resizable.
    EXPECT_NE(c->minimumSize(), c->maximumSize());
    EXPECT_FALSE(c->plan().has_value());
    item->trigger();
    EXPECT_EQ(window->colours(), c);

    // The window is already open here, so the plan can appear only if the window follows the main
    // window's runs.
    calculatePractical();
    ASSERT_TRUE(c->plan().has_value());
    // One fabric, White, on every piece of the panels' plan.
    const ColourOrder expected = PlanFabricByColour(window->Colours, *c->plan(), window->Panels);
    auto* table = part<QTableWidget>(c, "TblFabrics");
    ASSERT_EQ(table->rowCount(), 2); // White and all fabrics
    EXPECT_EQ(table->item(0, 0)->text(), "White");
    EXPECT_EQ(table->item(0, 1)->text().toInt(), expected.totals.pieces);
    EXPECT_EQ(static_cast<int>(c->chart().pieces.size()), expected.totals.pieces);
}

// A click paints the piece under it with the current fabric; the table
// follows, and the design is modified.
TEST_F(ColoursTest, ClickPaintsAPieceAndTheTableFollows) {
    calculatePractical();
    FrmColours* c = open();
    // Saving first clears the modified flag, so the check at the end shows that the colour edits
    // set it again.
    const QString file = QDir::current().filePath(QStringLiteral("paint.gorecraft"));
    const filedialogs::Chooser previous =
        filedialogs::setChooser([&file](QWidget*, const filedialogs::SaveRequest&) { return file; });
    widget<QAction>("mnusaveas")->trigger();
    filedialogs::setChooser(previous);
    ASSERT_FALSE(window->session().modified());

    part<QLineEdit>(c, "TxtFabricName")->setText(QStringLiteral("Red"));
    QTest::mouseClick(part<QPushButton>(c, "CmdAddFabric"), Qt::LeftButton);
    ASSERT_EQ(window->Colours.palette.size(), 2u);
    // No colour was entered: the name Red alone gave the fabric its code.
    EXPECT_EQ(window->Colours.palette[1].rgb, "#ff0000");
    // The added fabric becomes the current one, which is why the click below paints with it
    // without a selection step.
    EXPECT_EQ(part<QListWidget>(c, "LstPalette")->currentRow(), 1);

    // Picks a piece just past the middle, away from both ends of the list: of 24 pieces, index 13.
    // With fewer than three pieces the index would fall outside the list.
    const std::size_t piece = c->chart().pieces.size() / 2 + 1;
    clickPiece(c, piece);
    const std::vector<std::string> names = pieceNames(c);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], i == piece ? "Red" : "White") << i;
    auto* table = part<QTableWidget>(c, "TblFabrics");
    // White, Red and the row for all fabrics.
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(1, 0)->text(), "Red");
    EXPECT_EQ(table->item(1, 1)->text(), "1");
    EXPECT_EQ(table->item(0, 1)->text().toInt(), static_cast<int>(names.size()) - 1);
    EXPECT_TRUE(window->session().modified());
    EXPECT_TRUE(c->canUndo());
}

// A preset is one step: undone, the exact design before it; redone, the
// exact design it made. A drag over pieces is one step too.
TEST_F(ColoursTest, PresetUndoAndRedoRestoreTheExactAssignment) {
    calculatePractical();
    FrmColours* c = open();
    // These are copies by value, so later edits leave them alone and each undo or redo can be
    // compared with a whole design.
    const ColourDesign before = window->Colours;
    applyPreset(c, PresetKind::Spiral, "Red, Yellow, Blue");
    const ColourDesign spiral = window->Colours;
    ASSERT_EQ(spiral.palette.size(), 4u);
    const PanelPlan plan = *c->plan();
    const std::vector<std::string> names = pieceNames(c);
    ColourPreset preset{PresetKind::Spiral, {"Red", "Yellow", "Blue"}, std::nullopt, false, false};
    // Runs on across panels to match the flattened names. With 12 copies in each panel, copy 3 of
    // panel 1 (both counted from 0) is at = 15.
    std::size_t at = 0;
    for (std::size_t p = 0; p < plan.panels.size(); ++p)
        for (int copy = 0; copy < plan.panels[p].count; ++copy, ++at) {
            const PieceRef ref = PieceOfCopy(plan, p, copy);
            // PresetFabric's index is into the preset's own list, not the palette, where White
            // comes first: Blue is 2 in the preset but 3 in the palette. Names make the two
            // comparable.
            EXPECT_EQ(names[at],
                      preset.fabrics[PresetFabric(preset, plan.gores, static_cast<int>(plan.panels.size()),
                                                  ref.gore, ref.panel, ref.half)]);
        }

    applyPreset(c, PresetKind::Stripes, "Red, White");
    const ColourDesign stripes = window->Colours;
    // Qt gives window shortcuts to the active window, so this has to come before the first key.
    activate(c);
    QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Colours, spiral);
    QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Colours, before);
    EXPECT_FALSE(c->canUndo());
    QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->Colours, spiral);
    QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->Colours, stripes);
    EXPECT_FALSE(c->canRedo());

    // Dragged across the first gore's pieces in one quick move: every piece
    // passed over is painted, as one step.
    part<QListWidget>(c, "LstPalette")->setCurrentRow(3); // Blue
    auto* view = part<GoreChartView>(c, "GoreChartView");
    const QTransform t = view->chartTransform();
    // Half a pitch across is the middle of the first gore. The drag runs from the middle of the
    // first panel's height to the middle of the last one's.
    const QPoint low = t.map(QPointF(c->chart().pitch / 2, plan.panels.front().to / 2)).toPoint();
    const QPoint high =
        t.map(QPointF(c->chart().pitch / 2, (plan.panels.back().from + plan.panels.back().to) / 2)).toPoint();
    QTest::mousePress(view, Qt::LeftButton, {}, low);
    // One move event jumps the whole way, so the pieces between are painted only if the view fills
    // in the path itself. A move has no button of its own; the held left button goes in the next
    // argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(high), view->mapToGlobal(QPointF(high)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, high);
    const PieceFabrics dragged = AssignPieces(window->Colours, plan);
    // Copy 0 of each panel is the piece in the first gore, and 3 is Blue's palette index.
    for (std::size_t p = 0; p < plan.panels.size(); ++p)
        EXPECT_EQ(dragged[p][0], 3u) << "panel " << p + 1;
    // A single undo must bring back the stripes, however many pieces the drag painted.
    QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->Colours, stripes);
}

// Deleting a fabric gives its pieces to the fabric chosen beside it.
TEST_F(ColoursTest, PaletteDeleteMovesItsPieces) {
    calculatePractical();
    FrmColours* c = open();
    // The preset leaves no piece White, so once Red's pieces go to Yellow every piece must be
    // Yellow.
    applyPreset(c, PresetKind::Stripes, "Red, Yellow");
    auto* palette = part<QListWidget>(c, "LstPalette");
    ASSERT_EQ(window->Colours.palette.size(), 3u);
    palette->setCurrentRow(1);                             // Red
    part<QComboBox>(c, "CboMoveInto")->setCurrentIndex(2); // Yellow
    QTest::mouseClick(part<QPushButton>(c, "CmdDeleteFabric"), Qt::LeftButton);
    ASSERT_EQ(window->Colours.palette.size(), 2u);
    EXPECT_FALSE(FindFabric(window->Colours, "Red"));
    for (const std::string& name : pieceNames(c))
        EXPECT_EQ(name, "Yellow");
    // White has no pieces but keeps its row, beside Yellow and the row for all fabrics.
    EXPECT_EQ(part<QTableWidget>(c, "TblFabrics")->rowCount(), 3);
    // Rename and recolour follow in the regions.
    palette->setCurrentRow(1);
    part<QLineEdit>(c, "TxtFabricName")->setText(QStringLiteral("Gold"));
    QTest::mouseClick(part<QPushButton>(c, "CmdRenameFabric"), Qt::LeftButton);
    // Stands in for the colour dialog; the three components come back as the code #1234ab.
    c->chooseColour = [](const QColor&, QWidget*) { return QColor(0x12, 0x34, 0xab); };
    QTest::mouseClick(part<QPushButton>(c, "CmdRecolourFabric"), Qt::LeftButton);
    // The empty weight shows that neither renaming nor recolouring sets one.
    EXPECT_EQ(window->Colours.palette[1], (Fabric{"Gold", "#1234ab", std::nullopt}));
    for (const std::string& name : pieceNames(c))
        EXPECT_EQ(name, "Gold");
}

// The colour design goes into the design file with the design, comes back
// with it, and New puts the one-fabric design back.
TEST_F(ColoursTest, SavedAndReopenedWithTheDesignFile) {
    calculatePractical();
    FrmColours* c = open();
    const QString path = QDir::current().filePath(QStringLiteral("colours.gorecraft"));
    const filedialogs::Chooser previous =
        filedialogs::setChooser([&path](QWidget*, const filedialogs::SaveRequest&) { return path; });
    widget<QAction>("mnusaveas")->trigger();
    filedialogs::setChooser(previous);
    // While the colours are still the default design, the file holds no colours entry at all.
    EXPECT_EQ(readFile(path.toStdString().c_str()).find("\"colours\""), std::string::npos);

    applyPreset(c, PresetKind::Chevrons, "Red, White");
    auto* palette = part<QListWidget>(c, "LstPalette");
    palette->setCurrentRow(1);
    part<QLineEdit>(c, "TxtFabricWeight")->setText(QStringLiteral("1.9"));
    QTest::mouseClick(part<QPushButton>(c, "CmdSetWeight"), Qt::LeftButton);
    ASSERT_TRUE(window->Colours.palette[1].weight.has_value());
    const ColourDesign edited = window->Colours;
    EXPECT_TRUE(window->session().modified());
    // Save writes to the path chosen in Save As above, so no chooser is needed this time.
    widget<QAction>("mnusave")->trigger();
    EXPECT_FALSE(window->session().modified());
    EXPECT_NE(readFile(path.toStdString().c_str()).find("\"colours\""), std::string::npos);

    widget<QAction>("mnunew")->trigger();
    EXPECT_TRUE(IsDefaultColours(window->Colours));
    // New also drops the undo steps, so edits to the previous design cannot be undone into the new
    // one.
    EXPECT_FALSE(c->canUndo());
    ASSERT_TRUE(window->session().openFile(path));
    EXPECT_EQ(window->Colours, edited);
    EXPECT_FALSE(window->session().modified());
}

// The design sheet: one polygon a piece, each filled with its fabric's
// colour, the palette's names and codes and the table.
TEST_F(ColoursTest, ChartSvgHoldsEveryPieceInItsFabric) {
    calculatePractical();
    FrmColours* c = open();
    applyPreset(c, PresetKind::Stripes, "Red, White, Blue");
    const QString path = saveWith(c, "CmdSaveChartSvg", "GORECHART.svg");
    const QString svg = QString::fromStdString(readFile(path.toStdString().c_str()));
    std::map<QString, int> fills;
    // Matches a polygon only when fill is its first attribute and the code is in lower case, so
    // the chart writer has to keep to that form.
    const QRegularExpression polygon(QStringLiteral("<polygon fill=\"(#[0-9a-f]{6})\""));
    for (auto it = polygon.globalMatch(svg); it.hasNext();)
        ++fills[it.next().captured(1)];
    // Counted from the design rather than the drawing. A fabric without pieces enters neither map,
    // so equality means the same colours with the same number of polygons, and no other polygon of
    // that form.
    std::map<QString, int> expected;
    for (const std::string& name : pieceNames(c))
        ++expected[QString::fromStdString(window->Colours.palette[*FindFabric(window->Colours, name)].rgb)];
    EXPECT_EQ(fills, expected);
    EXPECT_EQ(expected.size(), 3u);
    for (const char* words : {"Red  #ff0000", "Blue  #0000ff", "All fabrics"})
        EXPECT_TRUE(svg.contains(QString::fromLatin1(words))) << words;
}

TEST_F(ColoursTest, ChartPdfCarriesTheCaptionPaletteAndTotals) {
    calculatePractical();
    FrmColours* c = open();
    applyPreset(c, PresetKind::Bands, "Red, Yellow");
    const QString path = saveWith(c, "CmdSaveChartPdf", "GORECHART.pdf");
    EXPECT_EQ(pdfread::pageCount(path), 1);
    const QString text = pdfread::text(path);
    for (const char* words : {"Fabrics", "Red", "#ffff00", "All fabrics", "To Order (yd)"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(words))) << words << "\n" << text.toStdString();
    // The order table is built again from the window's own order, and the sixth cell of its last
    // row must appear in the PDF's text. Inches must match the unit the sheet is drawn in, or the
    // figures would differ.
    const std::vector<std::vector<std::string>> table =
        FabricOrderTable(window->Colours, c->order(), DrawingUnit::Inches);
    EXPECT_TRUE(text.contains(QString::fromStdString(table.back()[5]))) << text.toStdString();
}

} // namespace
