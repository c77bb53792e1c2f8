// The full-size print written on its own thread against the print written
// in one call, as the batch command writes it.

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "desktop/export/fullsizeprint.h"
#include "desktop/fullsizeexport.h"
#include "support/pdfdate.h"
#include "support/testsupport.h"

namespace {

// Two prints made at different moments carry different dates, so both sides of a byte comparison
// go through this first.
QByteArray masked(const QByteArray& pdf) {
    return QByteArray::fromStdString(MaskedPdfDate(pdf.toStdString()));
}

// Hidden files count too, so a partial file under a dot name would show. QDir sorts by name by
// default, so two listings of the same files compare equal.
QStringList filesHere() { return QDir::current().entryList(QDir::Files | QDir::Hidden); }

} // namespace

TEST(FullSizeExport, WritesTheSameBytesAsOneCall) {
    ScratchDirectory scratch;
    const struct {
        const char* name;
        bool rightsAndLefts;
        Paper paper;
        DrawingUnit unit;
        bool outlineOnly;
    } cases[] = {
        {"Letter", false, Paper::Letter, DrawingUnit::Inches, false},
        {"Roll 36 in, rights and lefts, outline only", true, Paper::Roll36, DrawingUnit::Centimetres, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GorePattern pattern = BuildGorePattern(practical(), c.rightsAndLefts);
        QBuffer once;
        once.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeFullSizePdf(once, pattern, practical(), c.paper, c.unit, nullptr, c.outlineOnly));

        const QString path = QDir::current().filePath(QStringLiteral("print.pdf"));
        FullSizeExport work({path, pattern, practical(), c.paper, c.unit, c.outlineOnly});
        // Both spies are connected before start(), so no signal sent early by the thread is
        // missed.
        QSignalSpy finished(&work, &FullSizeExport::finished);
        QSignalSpy pages(&work, &FullSizeExport::pageWritten);
        work.start();
        // wait() runs the event loop until the signal arrives and returns false after 120 s, so a
        // stuck export fails the test instead of hanging it.
        ASSERT_TRUE(finished.wait(120000));
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished[0][0].toBool(), true) << finished[0][2].toString().toStdString();
        EXPECT_EQ(finished[0][1].toBool(), false);
        EXPECT_FALSE(work.running());
        // The last count the window hears is the whole document.
        ASSERT_FALSE(pages.isEmpty());
        // For a print of N pages the last signal must carry (N, N).
        EXPECT_EQ(pages.last()[0].toInt(), FullSizePageCount(pattern, c.paper, c.outlineOnly));
        EXPECT_EQ(pages.last()[1].toInt(), pages.last()[0].toInt());

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        EXPECT_NE(masked(written), written); // the date was found and masked
        EXPECT_EQ(masked(written), masked(once.data()));
        // Both cases write print.pdf in the same directory, so it is removed before the next one.
        // It is closed first because Windows refuses to delete an open file.
        file.close();
        QFile::remove(path);
    }
}

// An export dropped while it writes (the window closed) stops its thread
// and leaves nothing behind.
TEST(FullSizeExport, DroppedWhileWritingLeavesNothing) {
    ScratchDirectory scratch;
    const QStringList before = filesHere();
    {
        // The inner block ends the export's life while it is still writing; its destructor has run
        // before the files are listed again.
        FullSizeExport work({QDir::current().filePath(QStringLiteral("print.pdf")),
                             BuildGorePattern(practical(), true), practical(), Paper::Letter,
                             DrawingUnit::Inches, false});
        QSignalSpy pages(&work, &FullSizeExport::pageWritten);
        work.start();
        // Waiting for one page proves that writing has begun, and running() that it has not ended,
        // so the drop falls in mid-print.
        ASSERT_TRUE(pages.wait(60000));
        EXPECT_TRUE(work.running());
    }
    EXPECT_EQ(filesHere(), before);
}
