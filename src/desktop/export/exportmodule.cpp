// The export module gorecraft-batch opens: the drawings window's own SVG and
// PDF writers under a QGuiApplication of its own, on the offscreen platform.

#include "core/drawing/exportmodule.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QString>
#include <cstdio>
#include <memory>

#include "desktop/export/atomicsave.h"
#include "desktop/export/cuttingreport.h"
#include "desktop/export/fullsizeprint.h"
#include "desktop/export/svgexport.h"

namespace {

// Qt's notes about the environment ("XDG_RUNTIME_DIR not set") are no
// concern of a script reading the command's standard error; critical
// messages still go there.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "gorecraft-batch: %s\n", message.toLocal8Bit().constData());
}

void report(const ExportJob& job, const char* path, const QString& reason) {
    if (job.failed)
        job.failed(job.context, path, reason.toUtf8().constData());
}

} // namespace

extern "C" __attribute__((visibility("default"))) int gorecraft_export_drawings(const ExportJob* job) {
    if (job->interface != ExportInterface) {
        report(*job, nullptr,
               QStringLiteral("the export module belongs to another version of gorecraft-batch"));
        return (job->svgPath ? 1 : 0) + (job->pdfPath ? 1 : 0) + (job->cuttingReportPath ? 1 : 0);
    }
    // Offscreen whatever DISPLAY or QT_QPA_PLATFORM say: the command draws
    // into files only, on machines without a display too. A fixed hash seed
    // keeps the order in which the PDF lists its fonts from one run to the
    // next (Qt has read QT_HASH_SEED by now, as its libraries loaded).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quiet);
    QHashSeed::setDeterministicGlobalSeed();
    static int argc = 1;
    static char name[] = "gorecraft-batch";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QGuiApplication>(argc, argv);

    int failures = 0;
    QString error;
    if (job->svgPath && !saveFileAtomically(
                            QFile::decodeName(job->svgPath),
                            [&](QIODevice& device, QString* why) {
                                return writeSvg(device, *job->pattern, job->unit, SvgTitle(*job->pattern),
                                                why);
                            },
                            &error)) {
        report(*job, job->svgPath, error);
        ++failures;
    }
    if (job->pdfPath && !saveFileAtomically(
                            QFile::decodeName(job->pdfPath),
                            [&](QIODevice& device, QString* why) {
                                return writeFullSizePdf(device, *job->pattern, *job->calc, job->paper,
                                                        job->unit, why, job->outlineOnly);
                            },
                            &error)) {
        report(*job, job->pdfPath, error);
        ++failures;
    }
    if (job->cuttingReportPath && !saveFileAtomically(
                                      QFile::decodeName(job->cuttingReportPath),
                                      [&](QIODevice& device, QString* why) {
                                          return writeCuttingReport(device, *job->calc, *job->panels,
                                                                    *job->rolls, *job->panelSettings,
                                                                    job->unit, why);
                                      },
                                      &error)) {
        report(*job, job->cuttingReportPath, error);
        ++failures;
    }
    return failures;
}
