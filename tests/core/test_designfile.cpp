/*
 * Checks the design file's text form from both ends: how a DesignFile is written, how text is read
 * back, and which inputs are refused with which exact message. Most tests work on strings alone,
 * through ParseDesign and DesignText, and compare whole designs or whole texts, so that a drift in
 * either direction shows. The later ones go through the file system with ReadDesignFile and
 * WriteDesignFile, and the last runs the solver on the shipped examples. A reading is a variant of
 * design or refusal; two small helpers unwrap it, one for tests that expect success and one for
 * tests that expect a message. The sample design and its expected text are a pair and have to be
 * changed together.
 */
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/design/calculation.h"
#include "core/files/designfile.h"
#include "support/testsupport.h"

namespace {

namespace fs = std::filesystem;

// A design with every member away from its start value and texts a user
// might leave behind: blanks, a tab, a comma, quotes, a backslash, non-ASCII.
DesignFile messyDesign() {
    DesignFile d;
    // The texts stand in the order of the keys in MessyText, from payload_weight at index 0 to
    // specific_lift at 7; later tests pick fields by these indexes. None is trimmed or read as a
    // number on the way, so "12 gores" and "2,7" must come back as typed.
    d.fields = {" 1800 ", "0\t", "", "2,7", "12 gores", "6e0", "\"0\"", "20\\ \xC2\xB0"};
    d.variableLift = true;
    d.gas = LiftGas::Other;
    d.molecularWeightText = "4.5";
    d.altitudeText = "5000";
    d.ambientTempText = "-10";
    d.envelopeTempText = "\xE2\x80\x93";
    // 0.1 has no exact binary form. The writer must give the short "0.1" and the reader must
    // arrive at the same double, since the designs are compared for equality.
    d.stepLength = 0.1;
    return d;
}

const char* const MessyText = R"({
  "format": "gorecraft-design",
  "version": 1,
  "written_by": "Gorecraft 0.3",
  "fields": {
    "payload_weight": " 1800 ",
    "mouth_diameter": "0\t",
    "parachute_diameter": "",
    "material_weight": "2,7",
    "number_of_gores": "12 gores",
    "station_length": "6e0",
    "seam_allowance": "\"0\"",
    "specific_lift": "20\\ °"
  },
  "variable_lift": true,
  "lift_calculator": {
    "gas": "other",
    "molecular_weight": "4.5",
    "altitude": "5000",
    "ambient_temperature": "-10",
    "envelope_temperature": "–"
  },
  "step_length": 0.1
}
)";

// Reads a text that should be accepted. A refusal is recorded as a failure with its message, and a
// default design is returned because a fatal assertion cannot be used in a function that returns a
// value; the calling test therefore runs on.
DesignFile parsed(std::string_view text) {
    DesignReading r = ParseDesign(text, "d.gorecraft");
    if (auto* refusal = std::get_if<DesignRefusal>(&r)) {
        ADD_FAILURE() << refusal->message;
        return {};
    }
    return std::get<DesignFile>(r);
}

// Gives the message of a text that should be refused. An accepted text yields "<accepted>", which
// matches no expected message, so the comparison fails and shows what happened.
std::string refusal(std::string_view text) {
    DesignReading r = ParseDesign(text, "d.gorecraft");
    if (auto* refused = std::get_if<DesignRefusal>(&r))
        return refused->message;
    return "<accepted>";
}

std::vector<fs::path> examples() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(GORECRAFT_EXAMPLES))
        if (entry.path().extension() == ".gorecraft")
            out.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the order of the test's output the
    // same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(DesignFile, WriterLayoutIsFixed) {
    // Each direction is held against the literal by itself. A round trip alone would pass if
    // writer and reader shared the same mistake.
    EXPECT_EQ(DesignText(messyDesign()), MessyText);
    EXPECT_EQ(parsed(MessyText), messyDesign());
}

TEST(DesignFile, MissingKeysTakeTheValuesOfAFreshWindow) {
    EXPECT_EQ(parsed(R"({"format": "gorecraft-design", "version": 1})"), DesignFile{});
    // An older file without the calculator: only what it holds changes.
    DesignFile expected;
    // Index 0 is payload_weight. The remaining fields and the calculator's other texts must keep
    // their start values though their objects are present in the file.
    expected.fields[0] = "800";
    expected.molecularWeightText = "2";
    EXPECT_EQ(parsed(R"({"format": "gorecraft-design", "version": 1, "fields": {"payload_weight": "800"},
                         "lift_calculator": {"molecular_weight": "2"}})"),
              expected);
}

TEST(DesignFile, UnknownKeysAreKeptAndWrittenBack) {
    // Unknown keys stand at the top level, among the fields and in the calculator, mixed with
    // known ones, and each place has its own store in the design.
    const char* text = R"({"format": "gorecraft-design", "version": 1, "later": {"b": [1, 2.5], "a": null},
        "fields": {"colour": "red", "payload_weight": "5"}, "lift_calculator": {"humidity": 40},
        "step_length": 3, "zz": true})";
    const DesignFile d = parsed(text);
    // A value is kept as compact JSON text: the blank in [1, 2.5] goes, but "b" stays before "a",
    // so members are not sorted. Strings keep their quotes, as "red" does below.
    EXPECT_EQ(d.extra, (ExtraKeys{{"later", R"({"b":[1,2.5],"a":null})"}, {"zz", "true"}}));
    EXPECT_EQ(d.extraFields, (ExtraKeys{{"colour", "\"red\""}}));
    EXPECT_EQ(d.extraCalculator, (ExtraKeys{{"humidity", "40"}}));
    const std::string written = DesignText(d);
    // Unknown keys follow the known ones of their object, and known fields absent from the input
    // are written as empty texts. The find spans the line break to pin that order.
    EXPECT_NE(written.find("    \"specific_lift\": \"\",\n    \"colour\": \"red\"\n  },"), std::string::npos)
        << written;
    // The step read as 3 is written as 3.0, and the kept compact value is laid out again with the
    // file's own indentation.
    EXPECT_NE(written.find("  \"step_length\": 3.0,\n  \"later\": {\n    \"b\": [\n      1,\n"),
              std::string::npos)
        << written;
    EXPECT_EQ(parsed(written), d);
    // Writing is stable after one pass: reading the written text and writing it again changes
    // nothing.
    EXPECT_EQ(DesignText(parsed(written)), written);
}

TEST(DesignFile, BadFilesAreRefusedSayingWhy) {
    struct Row {
        const char* name;
        std::string text;
        std::string message;
    };
    // 45 characters, ending after a comma, so a row can append its own key. The columns in the
    // messages count from here: the truncated file ends at column 46, and in "NotUtf8" 30 more
    // characters come before the bad byte at column 76.
    const std::string head = R"({"format": "gorecraft-design", "version": 1, )";
    // Messages are compared whole, so a change in the parser's wording shows here too. The
    // unterminated string makes a file of 53 + 1048516 = 1048569 bytes, 7 under the limit, so that
    // the parser refuses it and not the size check. In "LongFormat" the 37 letters and two
    // two-byte ones make 41 bytes; a cut at byte 40 would split the second é, which must stay
    // whole.
    const Row rows[] = {
        {"NotJson", "payload 1800",
         "d.gorecraft: it is not a JSON file (parse error at line 1, column 1: syntax error while parsing value "
         "- invalid literal; last read: 'p')"},
        {"Truncated", head,
         "d.gorecraft: it is not a JSON file (parse error at line 1, column 46: syntax error while parsing "
         "object key - unexpected end of input; expected string literal)"},
        {"NotUtf8", head + "\"fields\": {\"payload_weight\": \"\xFF\"}}",
         "d.gorecraft: it is not a JSON file (parse error at line 1, column 76: syntax error while parsing "
         "value - invalid string: ill-formed UTF-8 byte; last read: '\"\xFF')"},
        {"TopLevelArray", "[1]",
         "d.gorecraft: it is not a Gorecraft design (its top level is not a JSON object)"},
        {"NoFormat", R"({"version": 1})", "d.gorecraft: it is not a Gorecraft design (it has no \"format\")"},
        {"OtherFormat", R"({"format": "kite-design", "version": 1})",
         "d.gorecraft: it is not a Gorecraft design (its \"format\" is \"kite-design\", not "
         "\"gorecraft-design\")"},
        {"FormatNotText", R"({"format": 1})", "d.gorecraft: \"format\" should be a string, not a number"},
        {"NoVersion", R"({"format": "gorecraft-design"})", "d.gorecraft: it has no \"version\""},
        {"NewerVersion", R"({"format": "gorecraft-design", "version": 2})",
         "d.gorecraft: it is a design of version 2, written by a newer Gorecraft; this one reads version 1"},
        {"HugeVersion", R"({"format": "gorecraft-design", "version": 18446744073709551615})",
         "d.gorecraft: it is a design of version 18446744073709551615, written by a newer Gorecraft; this one "
         "reads version 1"},
        {"VersionZero", R"({"format": "gorecraft-design", "version": 0})",
         "d.gorecraft: its \"version\" is 0, which no Gorecraft writes"},
        {"VersionText", R"({"format": "gorecraft-design", "version": "1"})",
         "d.gorecraft: \"version\" should be a whole number, not a string"},
        {"VersionFraction", R"({"format": "gorecraft-design", "version": 1.0})",
         "d.gorecraft: \"version\" should be a whole number, not a number"},
        {"FieldNumber", head + R"("fields": {"number_of_gores": 12}})",
         "d.gorecraft: \"fields.number_of_gores\" should be a string, not a number"},
        {"FieldNull", head + R"("fields": {"payload_weight": null}})",
         "d.gorecraft: \"fields.payload_weight\" should be a string, not null"},
        {"FieldsArray", head + R"("fields": ["1800"]})",
         "d.gorecraft: \"fields\" should be an object, not an array"},
        {"SwitchText", head + R"("variable_lift": "yes"})",
         "d.gorecraft: \"variable_lift\" should be true or false, not a string"},
        {"UnknownGas", head + R"("lift_calculator": {"gas": "xenon"}})",
         "d.gorecraft: \"lift_calculator.gas\" is \"xenon\", not one of \"hot-air\", \"helium\", "
         "\"hydrogen\", \"ammonia\", \"other\""},
        {"CalculatorNumber", head + R"("lift_calculator": {"altitude": 0}})",
         "d.gorecraft: \"lift_calculator.altitude\" should be a string, not a number"},
        {"StepText", head + R"("step_length": "6"})",
         "d.gorecraft: \"step_length\" should be a number, not a string"},
        {"StepZero", head + R"("step_length": 0})",
         "d.gorecraft: \"step_length\" should be a positive number of inches, not 0"},
        {"StepBeyondDouble", head + R"("step_length": 1e400})",
         "d.gorecraft: it is not a JSON file (number overflow parsing '1e400')"},
        {"WrittenByNumber", head + R"("written_by": 2})",
         "d.gorecraft: \"written_by\" should be a string, not a number"},
        {"TooLarge", head + "\"pad\": \"" + std::string(DesignFileLimit, ' ') + "\"}",
         "d.gorecraft: it is larger than 1 MiB, too large for a design"},
        // The file's own text is quoted 40 characters at most: the last of
        // a token the parser stopped in, the first of a value.
        {"UnterminatedLongString", head + "\"pad\": \"" + std::string(DesignFileLimit - 60, 'x'),
         "d.gorecraft: it is not a JSON file (parse error at line 1, column 1048570: syntax error while "
         "parsing value - invalid string: missing closing quote; last read: '...xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
         "xxxxxxxx')"},
        {"LongNumberBeyondDouble", head + "\"step_length\": 1" + std::string(400, '0') + "}",
         "d.gorecraft: it is not a JSON file (number overflow parsing '...0000000000000000000000000000000000000000"
         "')"},
        {"LongFormat",
         R"({"format": ")" + std::string(37, 'k') + "\xC3\xA9\xC3\xA9" + std::string(1000, 'k') +
             R"(", "version": 1})",
         "d.gorecraft: it is not a Gorecraft design (its \"format\" is \"" + std::string(37, 'k') +
             "\xC3\xA9\xC3\xA9..., not \"gorecraft-design\")"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(refusal(row.text), row.message);
    }
}

// Objects and arrays inside one another, `levels` of them, a 1 innermost:
// [{"k":[{"k":...1...}]}].
std::string nested(int levels) {
    // Even levels are arrays and odd ones objects, without blanks, so the result equals the
    // compact text in which unknown values are kept. nested(3) gives [{"k":[1]}].
    std::string text;
    for (int i = 0; i < levels; ++i)
        text.append(i % 2 == 0 ? "[" : "{\"k\":");
    text.push_back('1');
    // Closes from the innermost level outwards; the decrement in the condition lets the body see
    // levels - 1 down to 0.
    for (int i = levels; i-- > 0;)
        text.push_back(i % 2 == 0 ? ']' : '}');
    return text;
}

// An unknown key at the nesting limit is kept as it was and written back; one
// level more, and a file tens of thousands deep, are refused while parsing,
// whichever container holds the key. The top object is level 1.
TEST(DesignFile, NestingIsKeptToTheLimitAndRefusedPastIt) {
    const std::string head = R"({"format": "gorecraft-design", "version": 1, )";
    const struct {
        const char* container;
        int depth;                    // the level of the unknown key's value
        ExtraKeys DesignFile::*extra; // where it is kept
    } containers[] = {
        {"", 2, &DesignFile::extra},
        {"fields", 3, &DesignFile::extraFields},
        {"lift_calculator", 3, &DesignFile::extraCalculator},
        {"panels", 3, &DesignFile::extraPanels},
        {"engineering", 3, &DesignFile::extraEngineering},
    };
    const std::string tooDeep = "d.gorecraft: it nests objects and arrays more than 64 levels deep";
    for (const auto& c : containers) {
        SCOPED_TRACE(c.container);
        auto fileWith = [&](const std::string& value) {
            const std::string key = "\"later\": " + value;
            // An empty container name puts the key straight into the top object; otherwise it is
            // wrapped in one more object, which is why those rows have depth 3 and not 2.
            return *c.container ? head + "\"" + c.container + "\": {" + key + "}}" : head + key + "}";
        };
        // The value's outermost level counts too, hence the + 1. With a limit of 64, a value
        // starting at level 2 may have 63 levels (2 to 64) and one starting at level 3 may have
        // 62.
        const int atLimit = DesignNestingLimit - c.depth + 1;
        const DesignFile d = parsed(fileWith(nested(atLimit)));
        EXPECT_EQ(d.*c.extra, (ExtraKeys{{"later", nested(atLimit)}}));
        const std::string written = DesignText(d);
        EXPECT_EQ(parsed(written), d);
        EXPECT_EQ(DesignText(parsed(written)), written);

        EXPECT_EQ(refusal(fileWith(nested(atLimit + 1))), tooDeep);
        // About 260,000 characters, well below the size limit, so the nesting has to be what
        // refuses it.
        EXPECT_EQ(refusal(fileWith(nested(65000))), tooDeep);
    }
}

TEST(DesignFile, ReadsOnlyRegularFilesUpToTheLimit) {
    ScratchDirectory scratch;
    // Ends inside an open string that blanks then fill. The two closing characters are taken off
    // the padding for a file exactly at the limit; taking off only one gives a file one byte over.
    const std::string head = R"({"format": "gorecraft-design", "version": 1, "pad": ")";
    // Exactly at the limit opens; one byte more is refused.
    std::ofstream("limit.gorecraft") << head << std::string(DesignFileLimit - head.size() - 2, ' ') << "\"}";
    std::ofstream("over.gorecraft") << head << std::string(DesignFileLimit - head.size() - 1, ' ') << "\"}";
    EXPECT_EQ(fs::file_size("limit.gorecraft"), DesignFileLimit);
    EXPECT_TRUE(std::holds_alternative<DesignFile>(ReadDesignFile("limit.gorecraft")));
    ASSERT_TRUE(std::holds_alternative<DesignRefusal>(ReadDesignFile("over.gorecraft")));
    EXPECT_EQ(std::get<DesignRefusal>(ReadDesignFile("over.gorecraft")).message,
              "over.gorecraft: it is larger than 1 MiB, too large for a design");
    fs::create_directory("folder.gorecraft");
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // it without regard to its kind could hang this test.
    ASSERT_EQ(mkfifo("pipe.gorecraft", 0600), 0);
    const std::pair<const char*, const char*> refused[] = {
        {"missing.gorecraft", "missing.gorecraft: No such file or directory"},
        {"folder.gorecraft", "folder.gorecraft: Is a directory"},
        {"pipe.gorecraft", "pipe.gorecraft: not a regular file"},
    };
    for (const auto& [name, message] : refused) {
        SCOPED_TRACE(name);
        const DesignReading r = ReadDesignFile(name);
        // Must be fatal: std::get on the wrong alternative throws.
        ASSERT_TRUE(std::holds_alternative<DesignRefusal>(r));
        EXPECT_EQ(std::get<DesignRefusal>(r).message, message);
    }
}

TEST(DesignFile, SavingRefusesTextsThatAreNotUtf8NamingThem) {
    ScratchDirectory scratch;
    std::ofstream("d.gorecraft") << "before";
    struct Row {
        const char* name;
        void (*spoil)(DesignFile&);
        const char* key;
        const char* widget;
    };
    // Four ways to break UTF-8: a continuation byte without a lead, the surrogate U+D800 encoded
    // in three bytes, a slash spelled in two bytes, and a three-byte character missing its last
    // byte.
    const Row rows[] = {
        {"LoneByte", [](DesignFile& d) { d.fields[3] = "2\xB7"; }, "material_weight", "TxtMatWeight"},
        {"Surrogate", [](DesignFile& d) { d.fields[7] = "\xED\xA0\x80"; }, "specific_lift",
         "TxtSpecificLift"},
        {"Overlong", [](DesignFile& d) { d.altitudeText = "\xC0\xAF"; }, "altitude", "TxtAltitude"},
        {"CutShort", [](DesignFile& d) { d.molecularWeightText = "4\xE2\x80"; }, "molecular_weight", "TxtMW"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from a design whose non-ASCII texts are valid, so the spoilt text is the only one
        // that can be named; the check after the loop confirms the unspoilt design passes.
        DesignFile d = messyDesign();
        row.spoil(d);
        const std::optional<InvalidText> bad = FindInvalidText(d);
        ASSERT_TRUE(bad);
        EXPECT_STREQ(bad->key, row.key);
        EXPECT_STREQ(bad->widget, row.widget);
        EXPECT_EQ(WriteDesignFile("d.gorecraft", d),
                  std::string("d.gorecraft: not saved, the text of \"") + row.key + "\" is not valid UTF-8");
        // The refusal has to come before the existing file is touched.
        EXPECT_EQ(readFile("d.gorecraft"), "before");
    }
    EXPECT_FALSE(FindInvalidText(messyDesign()));
}

TEST(DesignFile, WritesThroughATemporaryBesideTheFile) {
    ScratchDirectory scratch;
    fs::create_directory("designs");
    std::ofstream("designs/d.gorecraft") << "before";
    // Set explicitly, since the mode a new file gets depends on the umask. The successful save
    // below has to keep it.
    ASSERT_EQ(chmod("designs/d.gorecraft", 0640), 0);

    // A rename that fails leaves the old file and no temporary.
    FileLayer files = SystemFiles();
    std::vector<std::string> renamed;
    // Only the rename is replaced; the other operations stay the system's, so a real temporary is
    // written before the failure. errno is set as rename would set it, because the message is made
    // from it.
    files.rename = [&](const char* from, const char* to) {
        renamed.push_back(std::string(from) + " -> " + to);
        errno = EIO;
        return -1;
    };
    EXPECT_EQ(WriteDesignFile("designs/d.gorecraft", messyDesign(), files),
              "designs/d.gorecraft: Input/output error");
    ASSERT_EQ(renamed.size(), 1u);
    // A search from position 0 tests for a prefix; the rest of the temporary's name is left open.
    // It must lie in the target's directory, since a rename cannot cross file systems.
    EXPECT_EQ(renamed[0].rfind("designs/.d.gorecraft.", 0), 0u) << renamed[0];
    EXPECT_EQ(readFile("designs/d.gorecraft"), "before");
    // One entry left, the old file: the temporary was removed after the failure.
    EXPECT_EQ(std::distance(fs::directory_iterator("designs"), fs::directory_iterator()), 1);

    EXPECT_EQ(WriteDesignFile("designs/d.gorecraft", messyDesign()), std::nullopt);
    EXPECT_EQ(readFile("designs/d.gorecraft"), MessyText);
    // The renamed temporary is a new file, so 0640 survives only if the writer carries the old
    // file's mode over.
    EXPECT_EQ(fs::status("designs/d.gorecraft").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(WriteDesignFile("nowhere/d.gorecraft", messyDesign()),
              "nowhere/d.gorecraft: No such file or directory");
}

// Every shipped example is the writer's own text and solves. Set
// GORECRAFT_REWRITE_EXAMPLES=1 to rewrite them after a change of the layout
// or of the version.
TEST(DesignFile, ExamplesAreTheWritersTextAndSolve) {
    const std::vector<fs::path> files = examples();
    // Also keeps the loop from passing on an empty folder. Adding or removing an example means
    // changing this count.
    ASSERT_EQ(files.size(), 4u);
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::string text = readFile(path.c_str());
        const DesignReading reading = ReadDesignFile(path);
        ASSERT_TRUE(std::holds_alternative<DesignFile>(reading)) << std::get<DesignRefusal>(reading).message;
        const DesignFile& design = std::get<DesignFile>(reading);
        // The variable's presence counts, not its value. A rewrite replaces the comparison, but
        // the example is still solved below.
        if (std::getenv("GORECRAFT_REWRITE_EXAMPLES"))
            ASSERT_EQ(WriteDesignFile(path, design), std::nullopt);
        else
            EXPECT_EQ(DesignText(design), text) << "rewrite with GORECRAFT_REWRITE_EXAMPLES=1";

        ScratchDirectory scratch;
        Calculation calc;
        RunSettings settings;
        settings.StepLength = design.stepLength;
        settings.VariableLift = design.variableLift;
        if (design.variableLift) {
            // The calculator's conditions as its creation computes them.
            ASSERT_NE(design.gas, LiftGas::Other)
                << "an example with another gas needs its molecular weight here";
            // The weight comes from the gas table, not from the design's own text, which is why
            // the gas "other" is ruled out above.
            const double molecularWeight = LiftGasRow(design.gas).molecularWeight;
            const LiftResult lift = CalcLift(
                {design.ambientTempText, design.envelopeTempText, design.altitudeText, molecularWeight});
            settings.Lift.MolecularWeight = molecularWeight;
            StoreLift(settings.Lift, lift);
            settings.AmbientTempText = design.ambientTempText;
            settings.EnvelopeTempText = design.envelopeTempText;
            // Field 7 is the specific lift. The example must hold the computed figure to the
            // character, not just a close number.
            EXPECT_EQ(design.fields[7], lift.specificLiftText) << "the lift the switch puts in the field";
        }
        RunHooks hooks;
        // Never set, so the run can't be stopped from here; it stands outside the hooks, which
        // keep only its address, and so must outlive the run.
        std::atomic<bool> stop{false};
        hooks.solver.stopRequested = &stop;
        const RunOutcome outcome = RunCalculation(calc, design.fields, settings, hooks);
        EXPECT_EQ(outcome.status, RunStatus::Completed);
    }
}
