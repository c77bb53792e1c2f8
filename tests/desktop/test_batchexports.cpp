// The batch command's drawings against the drawings window's: for one design
// and the same choices, the SVG and the DXF byte for byte, the PDF apart from
// the creation date Qt stamps on it.

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/drawing/fullsizelayout.h"
#include "desktop/frmdrawings.h"
#include "desktop/support/filedialogs.h"
#include "support/batchdesign.h"
#include "support/pdfdate.h"
#include "support/process.h"
#include "support/scratch.h"
#include "support/testsupport.h"

namespace {

// One set of choices in both spellings: paper is what the window is set to, paperWord what the
// command line is given. The two must name the same paper, or the files differ for that reason
// alone.
struct Choices {
    const char* name;
    bool centimetres;
    bool rightsAndLefts;
    Paper paper;
    const char* paperWord;
    bool outlineOnly = false;
};

} // namespace

TEST(BatchExports, SameBytesAsTheDrawingsWindow) {
    // A model balloon a yard across: a few pages of print at most.
    const FieldTexts fields = {"0.1", "1", "0", "0.5", "8", "2", "0.25", "15"};
    const double step = 0.5;
    const Calculation calc = solvedCalculation(fields, step);
    const Choices choices[] = {
        {"inches_letter", false, false, Paper::Letter, "letter"},
        {"centimetres_rights_and_lefts_a4", true, true, Paper::A4, "a4"},
        {"roll", false, true, Paper::Roll24, "roll24"},
        {"outline_only_a0", false, true, Paper::A0, "a0", true},
        {"outline_only_36x48", true, false, Paper::Sheet36x48, "36x48", true},
        {"roll60", false, false, Paper::Roll60, "roll60"},
    };
    for (const Choices& c : choices) {
        SCOPED_TRACE(c.name);
        const ScratchDirectory dir(ScratchDirectory::Stay);
        const std::string folder = dir.path().string();

        FrmDrawings drawings(nullptr);
        drawings.showDesign(calc);
        drawings.findChild<QComboBox*>(QStringLiteral("CboUnits"))->setCurrentIndex(c.centimetres ? 1 : 0);
        drawings.findChild<QCheckBox*>(QStringLiteral("ChkRightsAndLefts"))->setChecked(c.rightsAndLefts);
        auto* paper = drawings.findChild<QComboBox*>(QStringLiteral("CboPaper"));
        paper->setCurrentIndex(paper->findText(QString::fromStdString(PaperName(c.paper))));
        ASSERT_EQ(drawings.paper(), c.paper);
        drawings.findChild<QCheckBox*>(QStringLiteral("ChkOutlineOnly"))->setChecked(c.outlineOnly);

        QString target;
        const filedialogs::Chooser previous =
            filedialogs::setChooser([&](QWidget*, const filedialogs::SaveRequest&) { return target; });
        target = QString::fromStdString(folder + "/window.svg");
        drawings.saveSvg();
        target = QString::fromStdString(folder + "/window.dxf");
        drawings.saveDxf();
        target = QString::fromStdString(folder + "/window.pdf");
        drawings.printFullSize();
        // Written on the window's worker thread.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !drawings.writingFullSize(); }, 120000));
        filedialogs::setChooser(previous);

        std::vector<std::string> command{GORECRAFT_BATCH, "--step", "0.5"};
        for (int i = 0; i < FieldCount; ++i)
            command.insert(command.end(),
                           {FieldFlags[static_cast<std::size_t>(i)], fields[static_cast<std::size_t>(i)]});
        command.insert(command.end(), {"--svg", "batch.svg", "--dxf", "batch.dxf", "--pdf", "batch.pdf",
                                       "--paper", c.paperWord, "--units", c.centimetres ? "cm" : "in"});
        if (c.rightsAndLefts)
            command.push_back("--rights-and-lefts");
        if (c.outlineOnly)
            command.push_back("--outline-only");
        process::Options options;
        options.directory = dir.path();
        const process::Outcome o = process::run(command, options);
        ASSERT_EQ(o.exitCode, 0) << o;

        auto read = [&](const char* name) { return readFile((folder + "/" + name).c_str()); };
        ASSERT_NE(read("window.svg"), "<missing>");
        EXPECT_EQ(read("batch.svg"), read("window.svg"));
        ASSERT_NE(read("window.dxf"), "<missing>");
        EXPECT_EQ(read("batch.dxf"), read("window.dxf"));
        const std::string windowPdf = read("window.pdf");
        ASSERT_NE(windowPdf, "<missing>");
        EXPECT_NE(MaskedPdfDate(windowPdf), windowPdf); // the date was found and masked
        EXPECT_EQ(MaskedPdfDate(read("batch.pdf")), MaskedPdfDate(windowPdf));
    }
}

// A symbolic link at the name is replaced by the new file, from the window
// and from the batch command alike, and the file it pointed to keeps what it
// held: the rule of the batch command's other files, not a save through the
// link into whatever it names.
TEST(BatchExports, ALinkAtTheNameIsReplacedNotWrittenThrough) {
    namespace fs = std::filesystem;
    const Calculation calc = solvedCalculation({"0.1", "1", "0", "0.5", "8", "2", "0.25", "15"}, 0.5);
    const ScratchDirectory dir(ScratchDirectory::Stay);
    const fs::path folder = dir.path();
    const struct {
        const char* name;
        const char* file;
        const char* starts; // how the new file begins
    } rows[] = {
        {"window_svg", "window.svg", "<?xml"},
        {"window_pdf", "window.pdf", "%PDF-"},
        {"batch_svg", "batch.svg", "<?xml"},
        {"batch_pdf", "batch.pdf", "%PDF-"},
    };
    for (const auto& row : rows) {
        std::ofstream(folder / (std::string("earlier-") + row.file)) << "earlier " << row.name << "\n";
        fs::create_symlink(std::string("earlier-") + row.file, folder / row.file);
    }

    FrmDrawings drawings(nullptr);
    drawings.showDesign(calc);
    QString target;
    const filedialogs::Chooser previous =
        filedialogs::setChooser([&](QWidget*, const filedialogs::SaveRequest&) { return target; });
    target = QString::fromStdString((folder / "window.svg").string());
    drawings.saveSvg();
    target = QString::fromStdString((folder / "window.pdf").string());
    drawings.printFullSize();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawings.writingFullSize(); }, 120000));
    filedialogs::setChooser(previous);
    process::Options options;
    options.directory = folder;
    const process::Outcome o =
        process::run({GORECRAFT_BATCH, "--step",  "0.5",         "--payload", "0.1",
                      "--mouth",       "1",       "--parachute", "0",         "--material",
                      "0.5",           "--gores", "8",           "--station", "2",
                      "--seam",        "0.25",    "--lift",      "15",        "--svg",
                      "batch.svg",     "--pdf",   "batch.pdf"},
                     options);
    ASSERT_EQ(o.exitCode, 0) << o;

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path path = folder / row.file;
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(readFile(path.c_str()).rfind(row.starts, 0), 0u);
        // The head only: a drawing written through the link would fill the
        // report.
        const std::string kept = readFile((folder / (std::string("earlier-") + row.file)).c_str());
        EXPECT_EQ(kept.substr(0, 40), std::string("earlier ") + row.name + "\n");
    }
}
