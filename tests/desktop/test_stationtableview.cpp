/*
 * Drives the drawings window from the main window as a user would, and compares the station
 * table's cells, headings and copied text with the calculation the main window holds. The
 * fixture's helpers open the window, find its parts by object name and build the expected text
 * from that same calculation. The long test is one sequence in which each stage relies on the
 * state left before it: no run yet, inches, centimetres, then a second design with centimetres
 * still chosen.
 */
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QScreen>

#include "core/base/numberformat.h"
#include "core/drawing/stationtable.h"
#include "desktop/frmdrawings.h"
#include "desktop/views/stationtableview.h"
#include "support/windowtest.h"

namespace {

class StationTableTest : public MainWindowFixture {
protected:
    FrmDrawings* open() {
        widget<QAction>("mnudrawings")->trigger();
        return window->drawings();
    }
    // Null when no child has both this name and type T, so the table and the button are asserted
    // before use.
    template <class T = QWidget> T* part(FrmDrawings* d, const char* name) {
        return d->findChild<T*>(QString::fromLatin1(name));
    }
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void calculateAndCloseResults() {
        QTest::mouseClick(calculate, Qt::LeftButton);
        ASSERT_FALSE(recorder.seen.empty());
        ASSERT_EQ(recorder.seen.back().message.title, "Results");
    }
    // Reads the calculation at the moment of the call, so call it after the run being checked.
    QString expectedText(DrawingUnit unit) {
        return QString::fromStdString(
            StationTableText(StationRows(window->calculateCommand().calculation()), unit));
    }
};

} // namespace

// The table shows the stations of the last run, follows the unit and every
// new design, and copies the whole table, by the button or by Ctrl+C on it.
TEST_F(StationTableTest, FollowsTheDesignAndTheUnitAndCopies) {
    FrmDrawings* d = open();
    auto* table = part<StationTableView>(d, "TblStations");
    auto* copy = part<QPushButton>(d, "CmdCopyTable");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_FALSE(copy->isEnabled());

    typePractical();
    calculateAndCloseResults();
    const GoreGeometry& g = window->calculateCommand().calculation().geometry;
    // LastPatternRow is an index from 0: a last row of 20 means 21 rows.
    ASSERT_EQ(table->rowCount(), g.LastPatternRow + 1);
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_EQ(table->item(0, 0)->text(), "0");
    EXPECT_EQ(table->item(table->rowCount() - 1, 0)->text(), "Hole edge");
    const GoreRow& row3 = g.GoreTable[3];
    EXPECT_EQ(table->item(3, 1)->text(), QString::fromStdString(numberformat::fixed2(row3.S)));
    EXPECT_EQ(table->item(3, 3)->text(), QString::fromStdString(numberformat::fixed2(row3.W)));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Along seam\n(in)");

    // Cleared first, so that text left from earlier cannot pass for a copy.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expectedText(DrawingUnit::Inches));

    part<QComboBox>(d, "CboUnits")->setCurrentIndex(1);
    // In centimetres, column 2 repeats the seam distance as m cm mm, while column 1 keeps the
    // plain figure: 10 in becomes 25.4 cm.
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Along seam\n(m cm mm)");
    EXPECT_EQ(table->item(3, 1)->text(),
              QString::fromStdString(numberformat::fixed2(row3.S * CentimetresPerInch)));
    QGuiApplication::clipboard()->clear();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expectedText(DrawingUnit::Centimetres));

    // A design without a parachute hole ends at the crown point.
    backToMain();
    window->field(Field::ParachuteDiam)->clear();
    type(Field::ParachuteDiam, "0");
    calculateAndCloseResults();
    ASSERT_EQ(table->rowCount(), window->calculateCommand().calculation().geometry.LastPatternRow + 1);
    EXPECT_EQ(table->item(table->rowCount() - 1, 0)->text(), "Crown point");
    // The unit was not touched since, so the new run must keep centimetres.
    EXPECT_EQ(table->text(), expectedText(DrawingUnit::Centimetres));
}

// With the table beside the profile the window still fits a small screen
// and still resizes.
TEST_F(StationTableTest, WindowStillFitsASmallScreen) {
    FrmDrawings* d = open();
    EXPECT_LE(d->minimumSizeHint().width(), 1024);
    EXPECT_LE(d->minimumSizeHint().height(), 700);
    // Equal limits would mean a fixed-size window.
    EXPECT_NE(d->minimumSize(), d->maximumSize());
}
