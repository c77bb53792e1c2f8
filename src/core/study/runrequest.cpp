#include "core/study/runrequest.h"

#include <algorithm>
#include <charconv>

#include "core/base/textnumber.h"
#include "core/fabric/fabricunits.h"
#include "core/lift/liftcalc.h"

namespace {

constexpr NamedSetting designField(Field field) {
    return {FieldRow(field).flag, SettingKind::DesignField, field, nullptr};
}
constexpr NamedSetting calculatorText(Field field, std::string RunRequest::*text) {
    return {FieldRow(field).flag, SettingKind::Text, field, text};
}
// A setting that is no field; `field` is unused.
constexpr NamedSetting settingText(Setting setting, std::string RunRequest::*text) {
    return {SettingRow(setting).flag, SettingKind::Text, Field::Weight, text};
}

} // namespace

const std::array<NamedSetting, NamedSettingCount> NamedSettings = {{
    designField(Field::Weight),
    designField(Field::MouthDiam),
    designField(Field::ParachuteDiam),
    designField(Field::MatWeight),
    designField(Field::NumGores),
    designField(Field::StationLength),
    designField(Field::SeamAllow),
    designField(Field::SpecificLift),
    settingText(Setting::StepLength, &RunRequest::step),
    {SettingRow(Setting::VariableLift).flag, SettingKind::Switch, Field::Weight, nullptr},
    calculatorText(Field::AmbientTemp, &RunRequest::ambient),
    calculatorText(Field::EnvelopeTemp, &RunRequest::envelope),
    calculatorText(Field::Altitude, &RunRequest::altitude),
    settingText(Setting::Gas, &RunRequest::gas),
}};

const NamedSetting* FindNamedSetting(std::string_view name) {
    for (const NamedSetting& setting : NamedSettings)
        if (name == setting.name)
            return &setting;
    return nullptr;
}

bool ApplyRunSetting(RunRequest& request, std::string_view name, const std::string& value) {
    const NamedSetting* setting = FindNamedSetting(name);
    if (setting == nullptr || setting->kind == SettingKind::Switch)
        return false;
    if (setting->kind == SettingKind::Text) {
        request.*setting->text = value;
        return true;
    }
    request.fields[static_cast<std::size_t>(setting->field)] = value;
    request.liftGiven = request.liftGiven || setting->field == Field::SpecificLift;
    return true;
}

namespace {

// The listed gas the gas text names, by the design file's names; Other for
// any other text, a molecular weight.
LiftGas listedGas(const RunRequest& request) {
    if (!request.gasIsMolecularWeight)
        for (const LiftGasInfo& gas : LiftGases)
            if (gas.gas != LiftGas::Other && request.gas == gas.name)
                return gas.gas;
    return LiftGas::Other;
}

// The gas's molecular weight: a listed gas's own, or another's from the
// gas text, which must be a positive number.
std::optional<RunRejection> readMolecularWeight(const RunRequest& request, double& molecularWeight) {
    // Other's row holds no molecular weight: the text gives it.
    molecularWeight = LiftGasRow(listedGas(request)).molecularWeight;
    if (molecularWeight == 0) {
        molecularWeight = FieldValue(request.gas);
        if (!(molecularWeight > 0))
            return RunRejection{"Molecular Weight must be a positive number"};
    }
    return std::nullopt;
}

// A word of a choice, or none when it names none of them.
template <typename Choice, std::size_t N>
std::optional<Choice> choiceNamed(const std::string& word, const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (word == names[i])
            return static_cast<Choice>(i);
    return std::nullopt;
}

} // namespace

std::string StepLengthText(double inches) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, inches).ptr;
    return std::string(text, end);
}

void TakeDesign(RunRequest& request, const DesignFile& design, const std::vector<std::string>& given) {
    auto wasGiven = [&](std::string_view flag) {
        return std::find(given.begin(), given.end(), flag) != given.end();
    };
    for (const NamedSetting& setting : NamedSettings) {
        if (setting.kind != SettingKind::DesignField || wasGiven(setting.name))
            continue;
        const Field field = setting.field;
        const auto i = static_cast<std::size_t>(field);
        request.fields[i] = design.fields[i];
        // A ticked design's lift field holds what the window showed, as if
        // typed; an unticked one ticked afterwards takes the calculator's
        // figure, as ticking the box would.
        if (field == Field::SpecificLift)
            request.liftGiven = design.variableLift;
    }
    if (!wasGiven(SettingRow(Setting::VariableLift).flag))
        request.variable = design.variableLift;
    if (!wasGiven(SettingRow(Setting::StepLength).flag))
        request.step = StepLengthText(design.stepLength);
    if (!wasGiven(FieldRow(Field::AmbientTemp).flag))
        request.ambient = design.ambientTempText;
    if (!wasGiven(FieldRow(Field::EnvelopeTemp).flag))
        request.envelope = design.envelopeTempText;
    if (!wasGiven(FieldRow(Field::Altitude).flag))
        request.altitude = design.altitudeText;
    if (!wasGiven(SettingRow(Setting::Gas).flag)) {
        request.gasIsMolecularWeight = design.gas == LiftGas::Other;
        request.gas = request.gasIsMolecularWeight ? design.molecularWeightText : LiftGasName(design.gas);
    }
    request.design = design;
}

RunPreparation PrepareRun(const RunRequest& request) {
    PreparedRun batch;
    batch.fields = request.fields;
    if (request.timeLimit) {
        const TextNumber limit = NumericValue(*request.timeLimit);
        if (limit.tooLarge || !(limit.value > 0))
            return RunRequestError{"--time-limit needs a positive number of seconds"};
        batch.timeLimitSeconds = limit.value;
    }

    RunSettings& run = batch.settings;
    try {
        run.StepLength = FieldValue(request.step);
        if (!(run.StepLength > 0))
            return RunRejection{"Step Size must be larger than zero."};

        run.VariableLift = request.variable;
        if (!request.variable)
            return batch;
        // The temperatures come before the molecular weight, as in a
        // variable-lift Calculate.
        if (auto refused = CheckTemperatures(request.ambient, request.envelope))
            return RunRejection{refused->message};
        double molecularWeight = 0;
        if (auto refused = readMolecularWeight(request, molecularWeight))
            return *refused;
        run.AmbientTempText = request.ambient;
        run.EnvelopeTempText = request.envelope;
        const LiftResult lift =
            CalcLift({run.AmbientTempText, run.EnvelopeTempText, request.altitude, molecularWeight});
        if (lift.fault)
            return *lift.fault;
        run.Lift.MolecularWeight = molecularWeight;
        StoreLift(run.Lift, lift);
        if (!request.liftGiven)
            batch.fields[static_cast<std::size_t>(Field::SpecificLift)] = lift.specificLiftText;
    } catch (const RunError& e) {
        return e;
    }
    return batch;
}

std::variant<PanelSettings, RunRejection> RequestPanelSettings(const RunRequest& request) {
    PanelSettings s = request.design ? request.design->panels : PanelSettings{};
    if (request.boundaryMode)
        s.mode = *request.boundaryMode;
    if (request.span)
        s.span = *request.span;
    if (request.orderBy)
        s.orderBy = *request.orderBy;
    PanelEntries entries;
    for (const PanelFlag& flag : PanelFlags)
        entries.*flag.entry = request.*flag.text;
    // The count and the list are read only with the mode that uses them.
    if (request.boundaryMode == BoundaryMode::Count)
        entries.count = request.panelCount;
    if (request.boundaryMode == BoundaryMode::At)
        entries.boundaries = request.panelAt;
    const std::optional<PanelFault> fault =
        ReadPanelEntries(entries, RequestUnit(request), PanelTextRules::CommandLine, s);
    if (!fault)
        return s;
    // The message names the window's field; a number beyond a double is
    // named by its flag too, the rest of the messages read as they always
    // have.
    if (fault->tooLarge) {
        const char* flagName = "panel-mode"; // the count or a boundary
        for (const PanelFlag& flag : PanelFlags)
            if (flag.entry == fault->entry)
                flagName = flag.name;
        return RunRejection{"--" + std::string(flagName) + ": " + fault->message};
    }
    return RunRejection{fault->message};
}

bool GivesPanelSettings(const RunRequest& request) {
    for (const PanelFlag& flag : PanelFlags)
        if (request.*flag.text)
            return true;
    return request.boundaryMode || request.span || request.orderBy;
}

namespace {

// The engineering settings as far as the request gives them, and its first
// refusal: every setting that can be read is, whatever came before.
struct EngineeringReading {
    EngineeringSettings settings;
    std::optional<RunRejection> refusal;
};

EngineeringReading readEngineering(const RunRequest& request) {
    EngineeringReading out;
    EngineeringSettings& s = out.settings;
    s = request.design ? request.design->engineering : EngineeringSettings{};
    if (request.rules) {
        if (const auto rules = choiceNamed<StrengthRules>(*request.rules, StrengthRulesNames))
            s.rules = *rules;
        else
            out.refusal = RunRejection{"--rules takes faa or easa, not '" + *request.rules + "'"};
    }
    if (request.suspension) {
        if (const auto kind = choiceNamed<SuspensionKind>(*request.suspension, SuspensionKindNames))
            s.suspension = *kind;
        else if (!out.refusal)
            out.refusal =
                RunRejection{"--suspension takes metallic or fibrous, not '" + *request.suspension + "'"};
    }
    if (request.noTapes)
        s.noTapes = true;
    if (const std::optional<EngineeringFault> fault =
            ReadEngineeringEntries(request.engineeringEntries, RequestUnit(request), false, s);
        fault && !out.refusal)
        out.refusal = RunRejection{fault->message};
    return out;
}

} // namespace

std::variant<EngineeringSettings, RunRejection> RequestEngineeringSettings(const RunRequest& request) {
    EngineeringReading read = readEngineering(request);
    if (read.refusal)
        return *read.refusal;
    return read.settings;
}

std::variant<EngineeringAir, RunRejection, RunError> RequestEngineeringAir(const RunRequest& request) {
    EngineeringAir air;
    try {
        // The ambient temperature alone: given twice, only its own refusal
        // can be met.
        if (auto refused = CheckTemperatures(request.ambient, request.ambient))
            return RunRejection{refused->message};
        if (auto refused = readMolecularWeight(request, air.molecularWeight))
            return *refused;
        // The calculator's own figures at these conditions, so that a
        // pressure or density beyond a double is the run error it is there.
        const LiftResult lift =
            CalcLift({request.ambient, request.ambient, request.altitude, air.molecularWeight});
        if (lift.fault)
            return *lift.fault;
        air.ambientTemp = FieldValue(request.ambient);
        air.altitude = FieldValue(request.altitude);
        air.gas = listedGas(request);
    } catch (const RunError& e) {
        return e;
    }
    return air;
}

RunRequest RequestFromDesign(const DesignFile& design) {
    RunRequest request;
    TakeDesign(request, design, {});
    return request;
}

DesignFile RequestDesign(const RunRequest& request) {
    DesignFile design = request.design.value_or(DesignFile{});
    design.fields = request.fields;
    design.variableLift = request.variable;
    design.gas = listedGas(request);
    // A listed gas leaves the calculator's own molecular-weight text as it was.
    if (design.gas == LiftGas::Other)
        design.molecularWeightText = request.gas;
    design.altitudeText = request.altitude;
    design.ambientTempText = request.ambient;
    design.envelopeTempText = request.envelope;
    const TextNumber step = NumericValue(request.step);
    if (!step.tooLarge && step.value > 0)
        design.stepLength = step.value;
    // Panel settings the flags cannot give (a count that is not whole, a
    // number beyond a double) leave the design's own.
    if (const auto panels = RequestPanelSettings(request); std::holds_alternative<PanelSettings>(panels))
        design.panels = std::get<PanelSettings>(panels);
    // As far as they can be read: a figure the run would refuse is kept as
    // given, as the panel settings are.
    design.engineering = readEngineering(request).settings;
    if (request.variable && !request.liftGiven) {
        const RunPreparation prepared = PrepareRun(request);
        if (const auto* run = std::get_if<PreparedRun>(&prepared))
            design.fields[static_cast<std::size_t>(Field::SpecificLift)] =
                run->fields[static_cast<std::size_t>(Field::SpecificLift)];
    }
    return design;
}
