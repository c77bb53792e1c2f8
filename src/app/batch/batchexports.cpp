/*
 * Builds the gore pattern and writes it as DXF, SVG and PDF, and writes the cutting report. The
 * DXF text is made in-process, while the other formats go through a shared library that is loaded
 * at run time, handed an ExportJob and reports failures through a callback. That loading code is
 * compiled only when GORECRAFT_EXPORT_MODULE_DIR is defined, which CanExportSvgAndPdf reports. The
 * size check and the writing both get their pattern from BatchPattern, so what is checked is what
 * is drawn.
 */
#include "app/batch/batchexports.h"

#include <cstdlib>
#include <optional>
#include <variant>

#include "core/base/filepair.h"
#include "core/drawing/dxf.h"
#include "core/drawing/fullsizelayout.h"
#include "core/drawing/patternpieces.h"

#ifdef GORECRAFT_EXPORT_MODULE_DIR
#include <dlfcn.h>
#include <unistd.h>

#include "core/drawing/exportmodule.h"
#endif

namespace {

#ifdef GORECRAFT_EXPORT_MODULE_DIR

std::string notWritten(const std::string& path, const std::string& reason) {
    return "gorecraft-batch: cannot write " + path + ": " + reason;
}

// The folder of the running command.
std::string ownFolder() {
    std::string path(4096, '\0');
    // readlink adds no terminator and returns the length it wrote, or -1 on failure, so the buffer
    // is cut to that length before use.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0)
        return ".";
    path.resize(static_cast<std::size_t>(n));
    // For "/opt/gore/bin/gorecraft-batch" this gives "/opt/gore/bin", without the last slash; the
    // callers add their own.
    return path.substr(0, path.rfind('/'));
}

// The module's entry point, or why it could not be had. GORECRAFT_EXPORT_MODULE
// names the file outright; otherwise the command looks beside itself (the
// build tree) and then where the install puts it. Kept open until the process
// ends: Qt does not take well to being unloaded.
ExportEntry openModule(std::string* why) {
    std::vector<std::string> candidates;
    // A variable that is set but empty counts as not set. A named file is the only candidate, so
    // if it is missing the folders are not searched instead.
    if (const char* named = std::getenv("GORECRAFT_EXPORT_MODULE"); named && *named) {
        candidates.emplace_back(named);
    } else {
        const std::string folder = ownFolder();
        candidates.push_back(folder + "/" + ExportModuleFile);
        candidates.push_back(folder + "/" GORECRAFT_EXPORT_MODULE_DIR "/" + ExportModuleFile);
    }
    std::string tried;
    for (const std::string& path : candidates) {
        // Only a missing file moves the search on, and its path is kept for the final message. A
        // file that exists but fails to load ends the search, so its own error is the one shown.
        if (::access(path.c_str(), F_OK) != 0) {
            tried += (tried.empty() ? "" : ", ") + path;
            continue;
        }
        // RTLD_NOW makes unresolved functions fail here, where they can be reported, rather than
        // in the middle of an export. RTLD_LOCAL keeps the module's symbols out of the lookup for
        // libraries loaded later.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            *why = "the SVG and PDF export module could not be loaded (" + std::string(::dlerror()) + ")";
            return nullptr;
        }
        // On success why is left untouched, so a caller that passes an empty string can go on
        // using it as the sign of failure.
        if (auto entry = reinterpret_cast<ExportEntry>(::dlsym(module, ExportEntryPoint)))
            return entry;
        *why = "the SVG and PDF export module " + path + " has no " + ExportEntryPoint;
        return nullptr;
    }
    *why = "the SVG and PDF export module is not installed (looked for " + tried + ")";
    return nullptr;
}

// The context handed through the module to the callback. It does not own lines: the vector belongs
// to the caller and must outlive the export call.
struct Failures {
    std::vector<std::string>* lines;
    std::string whole; // the module's refusal of the whole job
};

// Has C linkage because the module calls it through the job. The context must be the Failures set
// in that job. A null path means the whole job was refused; otherwise one file failed. The reason
// is copied into a string here, so it need not outlive the call.
extern "C" void onExportFailed(void* context, const char* path, const char* reason) {
    auto* failures = static_cast<Failures*>(context);
    if (path)
        failures->lines->push_back(notWritten(path, reason));
    else
        failures->whole = reason;
}

#endif

} // namespace

GorePattern BatchPattern(const BatchRequest& request, const Calculation& calc) {
    PanelMarking marking;
    marking.panelsInUse = request.wantsPanels() || GivesPanelSettings(request);
    const auto read = RequestPanelSettings(request);
    // Settings that cannot be read mark nothing; the panels name the fault
    // when a panel output is asked for.
    if (!std::holds_alternative<PanelSettings>(read))
        return BuildGorePattern(calc, request.rightsAndLefts);
    marking.settings = std::get<PanelSettings>(read);
    return BuildGorePattern(calc, request.rightsAndLefts, marking);
}

bool CanExportSvgAndPdf() {
#ifdef GORECRAFT_EXPORT_MODULE_DIR
    return true;
#else
    return false;
#endif
}

std::optional<std::string> BatchExportsProblem(const BatchRequest& request, const Calculation& calc) {
    // A DXF alone needs no check here, so the pattern is not built for it.
    if (!request.svg && !request.pdf)
        return std::nullopt;
    const GorePattern pattern = BatchPattern(request, calc);
    // The SVG is tested first and the first problem is returned, so when both formats are
    // impossible only --svg is named.
    if (request.svg)
        if (const std::optional<std::string> problem = PatternSizeProblem(pattern))
            return "--svg: " + *problem;
    if (request.pdf)
        if (const std::optional<std::string> problem =
                FullSizePagesProblem(pattern, AllPapers[request.paper], request.outlineOnly))
            return "--pdf: " + *problem;
    return std::nullopt;
}

std::vector<std::string> WriteBatchExports(const BatchRequest& request, const Calculation& calc) {
    std::vector<std::string> failed;
    if (!request.svg && !request.dxf && !request.pdf)
        return failed;
    const GorePattern pattern = BatchPattern(request, calc);
    const DrawingUnit unit = RequestUnit(request);
    // Written before the module is opened, so a missing module does not cost the user the DXF.
    if (request.dxf) {
        const std::string text = DxfText(pattern, DxfUnitFor(unit), DxfTitle(calc, pattern, unit),
                                         request.dxfR2000 ? DxfVersion::R2000 : DxfVersion::R12);
        try {
            WriteSingleFile({request.dxf->c_str(), text}, SystemFiles());
        } catch (const RunError& e) {
            // The description names the file already.
            failed.push_back("gorecraft-batch: cannot write " + std::string(e.description()));
        }
    }
    if (!request.svg && !request.pdf)
        return failed;
#ifdef GORECRAFT_EXPORT_MODULE_DIR
    // Empty means no failure that covers every file. openModule fills it when there is no entry
    // point; otherwise it takes the module's refusal of the job, if there was one.
    std::string why;
    const ExportEntry entry = openModule(&why);
    Failures failures{&failed, {}};
    if (entry) {
        ExportJob job;
        job.pattern = &pattern;
        job.calc = &calc;
        // A null path tells the module that the format was not asked for. The job only borrows its
        // pointers, so the request, pattern and calculation must live until entry returns.
        job.svgPath = request.svg ? request.svg->c_str() : nullptr;
        job.pdfPath = request.pdf ? request.pdf->c_str() : nullptr;
        job.paper = AllPapers[request.paper];
        job.outlineOnly = request.outlineOnly;
        job.unit = unit;
        job.failed = onExportFailed;
        job.context = &failures;
        entry(&job);
        why = failures.whole;
    }
    // Failures of single files are already in the list through the callback. A failure of the
    // whole is repeated here for each file asked for: with --svg and --pdf, two lines with the
    // same reason.
    if (!why.empty())
        for (const std::optional<std::string>* path : {&request.svg, &request.pdf})
            if (*path)
                failed.push_back(notWritten(**path, why));
#endif
    return failed;
}

std::optional<std::string> WriteBatchCuttingReport(const std::string& path, const Calculation& calc,
                                                   const PanelPlan& panels, const RollPlan& rolls,
                                                   const PanelSettings& settings, DrawingUnit unit) {
#ifdef GORECRAFT_EXPORT_MODULE_DIR
    std::string why;
    const ExportEntry entry = openModule(&why);
    // A list of its own, since the callback needs somewhere to put its lines while this function
    // returns at most one.
    std::vector<std::string> failed;
    Failures failures{&failed, {}};
    if (entry) {
        ExportJob job;
        job.calc = &calc;
        job.unit = unit;
        job.cuttingReportPath = path.c_str();
        job.panels = &panels;
        job.rolls = &rolls;
        job.panelSettings = &settings;
        job.failed = onExportFailed;
        job.context = &failures;
        entry(&job);
        why = failures.whole;
    }
    // A refusal of the whole job carries no file name, so it is added here; a line from the
    // callback already has one and is returned as it is.
    if (!why.empty())
        return notWritten(path, why);
    if (!failed.empty())
        return failed.front();
    return std::nullopt;
#else
    (void)calc, (void)panels, (void)rolls, (void)settings, (void)unit;
    return "gorecraft-batch: cannot write " + path + ": the cutting report needs the full build, with Qt";
#endif
}
