/*
 * Turns the command line of gorecraft-batch into one of five results: a run request, a sweep
 * request, a call for help, a call for the version, or a usage error. Small lookup helpers map a
 * flag's name to the optional text it fills, and the parser walks the arguments once, storing most
 * values as raw text and refusing at once just the malformed flags, the presets and the words of a
 * fixed choice. Rules that need the whole line wait until the walk has ended, so the order of the
 * flags does not matter to them. The design file comes last of all, because it must yield to the
 * flags. Short functions at the end word the version and the usage error and tell whether an
 * output claims standard output.
 */
#include "app/batch/batchargs.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unistd.h>

#include "core/base/config.h"
#include "core/base/filepair.h"
#include "core/drawing/fullsizelayout.h"

// The compiler joins these adjacent literals into one string, so each line carries its own \n and
// a line without it would run into the next. The text is written by hand, apart from the tables
// that drive the parser: a row added to FileFlags or PaperTable takes effect in the parsing
// without appearing here, and the defaults and exit statuses quoted here have to be kept in step
// with the code in the same way.
const char* const BatchUsage =
    "Usage: gorecraft-batch [options]\n"
    "\n"
    "Solves the natural shape of a hot-air balloon envelope, writes BALLOON.TXT and\n"
    "BALLSTEP.TXT into the current directory and prints the results.\n"
    "\n"
    "Design fields, taken as a user types them into the main window (a field left\n"
    "out is empty, as in a fresh window):\n"
    "  --payload TEXT     Payload Weight (lb)\n"
    "  --mouth TEXT       Mouth Diameter (ft)\n"
    "  --parachute TEXT   Parachute Hole Diameter (ft)\n"
    "  --material TEXT    Material Weight (oz/yd2)\n"
    "  --gores TEXT       Number of Gores\n"
    "  --station TEXT     Station Length (in)\n"
    "  --seam TEXT        Seam Allowance (in)\n"
    "  --lift TEXT        Specific Lift (lb/1000 ft3)\n"
    "\n"
    "Settings:\n"
    "  --step TEXT        element length in inches, as typed into the options\n"
    "                     dialog (default 6); a text that starts with a positive\n"
    "                     number stores that number\n"
    "  --variable         variable specific lift: the temperature profile of the\n"
    "                     lift calculator; without --lift the specific lift is the\n"
    "                     calculator's figure, as ticking the box would put there\n"
    "  The calculator's fields, read only with --variable (and --ambient,\n"
    "  --altitude and --gas with the engineering outputs):\n"
    "  --ambient TEXT     calculator: Ambient Temperature (deg F, default 63)\n"
    "  --envelope TEXT    calculator: Envelope Temperature (deg F, default 250)\n"
    "  --altitude TEXT    calculator: Altitude (ft, default 0)\n"
    "  --gas GAS          calculator: hot-air (default), helium, hydrogen, ammonia,\n"
    "                     or any other text, the molecular weight of another gas\n"
    "  --time-limit SECONDS\n"
    "                     stop the solve after this many seconds, as the Stop\n"
    "                     button does (a positive number, else a usage error);\n"
    "                     Ctrl-C during the solve does the same\n"
    "\n"
    "Design files:\n"
    "  --design FILE      read the design fields, the variable-lift switch, the\n"
    "                     calculator's fields, the step length, the panel and\n"
    "                     the engineering settings from a design file\n"
    "                     (.gorecraft); every other flag, wherever it stands,\n"
    "                     overrides its one value; a refused file is a usage\n"
    "                     error\n"
    "  --no-variable      constant specific lift, clearing a design's ticked switch\n"
    "  --save-design FILE write the design as given here to a design file before\n"
    "                     anything is checked, then run as without this flag\n"
    "\n"
    "Drawings, written after the two files by the same run (none when the run\n"
    "writes no files), the same bytes as the drawings window's exports:\n"
    "  --svg FILE         the half-gore pattern at full size, as SVG\n"
    "  --dxf FILE         the half-gore pattern for a cutter, as DXF\n"
    "  --pdf FILE         the full-size print, as PDF\n"
    "  --paper PAPER      the print's paper: letter (default), a4, a0, 36x48, 34x44,\n"
    "                     roll24, roll36, roll42, roll44 or roll60\n"
    "  --outline-only     print only the pages the pattern's lines cross, to trace\n"
    "                     the outline onto the fabric\n"
    "  --units UNIT       in (default) or cm: the DXF's lengths, the print's figures,\n"
    "                     the station numbers, the panel settings and totals\n"
    "  --dxf-version VERSION\n"
    "                     r12 (default), which every cutter reads, or r2000, which\n"
    "                     names the DXF's unit in $INSUNITS\n"
    "  --rights-and-lefts the pattern with rights and lefts\n"
    "  With panel settings (any panel flag or panel output, or a design file's\n"
    "  panel settings other than the defaults) the drawings carry the panels'\n"
    "  match marks, a notch at each panel seam and mid-panel.\n"
    "  --svg and --pdf need the full build, with Qt; --dxf is in every build.\n"
    "\n"
    "Panels, the gore cut across into panels that a roll of fabric holds, and the\n"
    "pieces laid along the rolls; after the two files and the drawings:\n"
    "  --panels           print the panel and roll totals after the results, the\n"
    "                     whole rolls to order among them (Rolls To Order) and the\n"
    "                     mouth and crown rings (Ring Load Tape)\n"
    "  --panels-csv FILE  one CSV row a panel: the pieces, its ends along the seam\n"
    "                     and half widths there, cut height and width, and areas\n"
    "  --corners-csv FILE each panel's corner table: its ends and the stations\n"
    "                     inside it, half widths on the sewing and the cut line\n"
    "  --cut-list-csv FILE\n"
    "                     every piece placed: its label, its roll from 1, its start\n"
    "                     and end along the roll (yd), its lowest point across the\n"
    "                     roll from the near edge (in) and 1 when turned end for end\n"
    "  --panels-dxf FILE  the roll plan for a cutter, as DXF: every piece where the\n"
    "                     plan places it, in the unit of --units, the version of\n"
    "                     --dxf-version\n"
    "  --cutting-report FILE\n"
    "                     the totals, the corner tables and the roll plan to scale,\n"
    "                     as PDF (the full build, with Qt)\n"
    "  --roll-width LENGTH\n"
    "                     the roll's width (in, default 60)\n"
    "  --roll-length LENGTH\n"
    "                     the length of one roll (yd, default 100; m with --units\n"
    "                     cm)\n"
    "  --panel-seam LENGTH\n"
    "                     allowance at the top and the bottom of every piece (in,\n"
    "                     default 1)\n"
    "  --panel-mode MODE  where the panels end along the seam: fill (default), each\n"
    "                     panel as tall as the roll less two panel seams and the top\n"
    "                     one what is left; count:N, N panels of equal height; or\n"
    "                     at:S1,S2,..., boundaries at these distances along the seam\n"
    "                     from the mouth (in), ascending\n"
    "  --span SPAN        gore (default), each piece the whole gore, or half, half\n"
    "                     gores cut as rights and lefts\n"
    "  --fabric-weight WEIGHT\n"
    "                     the fabric's weight (oz/yd2, default the Material Weight)\n"
    "  --order-margin PERCENT\n"
    "                     added to the roll length used for the order (default 15)\n"
    "  --order-by HOW     rolls (default), whole rolls: every roll begun is bought\n"
    "                     to its end, its tail counted as waste; or yards, the\n"
    "                     lengths the plan uses\n"
    "  --min-top-panel PERCENT\n"
    "                     fill: a top panel sewn less than this share of the panel\n"
    "                     below it is merged with it and the two sewn equally tall\n"
    "                     (default 25; 0 keeps any top panel)\n"
    "  --mouth-hem LENGTH allowance below the mouth panel's sewn end (in, default\n"
    "                     the panel seam)\n"
    "  --crown-hem LENGTH allowance above the top panel's sewn end at the crown or\n"
    "                     the hole edge (in, default the panel seam)\n"
    "  --selvedge LENGTH  unusable along each edge of the roll (in, default 0): the\n"
    "                     usable width, roll width - 2 x selvedge, is what fill\n"
    "                     sizes the panels from and every cut must fit\n"
    "  With --units cm the lengths are in cm, the roll length in m and the weight in\n"
    "  g/m2; the defaults stay 60 in, 100 yd and 1 in. The totals give fabric\n"
    "  lengths in yd, each with its \"in Metres\" line, and the two CSV files are in\n"
    "  inches, whatever the units.\n"
    "  A panel setting that cannot be used, or a plan that leaves a piece unplaced\n"
    "  (a panel taller than the roll is wide or wider than a roll is long), is an\n"
    "  invalid entry (exit status 2) once the two files and the drawings are\n"
    "  written, the results still printed; no panel total is printed and no panel\n"
    "  file written then.\n"
    "\n"
    "Colours, the fabric of each piece, from the design file's colour design\n"
    "(--design) or a preset; with panels, as the panel outputs are:\n"
    "  --colour-preset PRESET\n"
    "                     fill the colour design from a preset over the design\n"
    "                     file's, on this run's panels: KIND:F1,F2,... with KIND\n"
    "                     solid, stripes, bands, chevrons, spiral or checks and\n"
    "                     the fabrics by name, then ,every=K (repeat every K\n"
    "                     gores) and ,mirror but for solid and bands, ,by=panels\n"
    "                     or ,by=distance for bands (\"stripes:Red,White\",\n"
    "                     \"spiral:Red,Yellow,Blue,every=6\"); a fabric the palette\n"
    "                     lacks is added, its colour by its name or one of its\n"
    "                     own; a malformed preset is a usage error. --save-design\n"
    "                     keeps the design file's colour design, not the preset\n"
    "  --colours-csv FILE one CSV row a fabric: its name and colour, its pieces,\n"
    "                     their cut area (in2), its rolls, the roll length used and\n"
    "                     the fabric to order (yd) and the weight (lb)\n"
    "  --piece-colours-csv FILE\n"
    "                     one CSV row a piece: its gore, its panel, its half (R or\n"
    "                     L, empty for a whole gore) and its fabric\n"
    "  With more than the one fabric, White, everywhere, --panels prints each\n"
    "  fabric's order after the totals, \"Fabric To Order (Red) = 123.45 yd\" and\n"
    "  its \"in Metres\" line, and --panels-dxf draws each fabric's pieces on\n"
    "  rolls of their own, the fabric's name at its first roll and each piece's\n"
    "  label and fabric (\"P7R Red\") in the fabric's colour. A region naming a\n"
    "  fabric the palette lacks is an invalid entry (exit status 2), said after\n"
    "  the panel and the engineering settings; no panel total is printed and no\n"
    "  panel file written then.\n"
    "\n"
    "Engineering, the loads the solved envelope carries, the strength of its\n"
    "fabric, tapes and cables under the rules, the loading chart and a fuel\n"
    "estimate; after the panels:\n"
    "  --engineering      print the engineering figures after the results and the\n"
    "                     panel totals, one \"Name = value unit\" a line\n"
    "  --loads-csv FILE   one CSV row an element boundary of the meridian, mouth to\n"
    "                     crown: s, height and radius, the tension of one load tape,\n"
    "                     the fabric's meridional tension (empty where the radius\n"
    "                     is 0), the pressure and the lobe's hoop tension; above a\n"
    "                     parachute hole only the pressure\n"
    "  --loading-chart-csv FILE\n"
    "                     the loading chart at the mean temperature: the gross lift\n"
    "                     and the payload at ambient -10 to 35 deg C by 5 and\n"
    "                     altitudes 0 to 3000 m by 500, given in deg F and ft\n"
    "  --rules RULES      the factors' rule set: faa (default), 14 CFR Part 31, or\n"
    "                     easa, EASA CS-31HB\n"
    "  --limit-factor FACTOR\n"
    "                     limit load factor (default the rules', 1.4)\n"
    "  --envelope-factor FACTOR\n"
    "                     factor of safety of the fabric and the tapes (default the\n"
    "                     rules', 5)\n"
    "  --suspension-factor FACTOR\n"
    "                     factor of safety of the cables (default the rules':\n"
    "                     metallic 1.5; fibrous 5, under easa 2.25)\n"
    "  --suspension KIND  the cables: metallic (default) or fibrous\n"
    "  --bulge-angle DEGREES\n"
    "                     the lobe's bulge half-angle between two tapes (default\n"
    "                     30)\n"
    "  --no-tapes         no load tapes, a tapeless or model envelope: the fabric\n"
    "                     carries the meridional tension, and no tape strength is\n"
    "                     required or checked\n"
    "  --crown-cap-radius LENGTH\n"
    "                     with --no-tapes and a closed crown, the cap left to a\n"
    "                     panel or a ring (in, default 12)\n"
    "  --tape-strength FORCE\n"
    "                     rated strength of one load tape (lbf), checked if given\n"
    "  --fabric-strength TENSION\n"
    "                     rated strip strength of the fabric (lb/in), checked if\n"
    "                     given\n"
    "  --hot-strength-share PERCENT\n"
    "                     the share of the fabric's strength kept at its highest\n"
    "                     temperature (default 100)\n"
    "  --cables COUNT     the number of suspension cables, checked if given\n"
    "  --cable-strength FORCE\n"
    "                     rated strength of one cable (lbf)\n"
    "  --cable-angle DEGREES\n"
    "                     the cables' angle from the vertical (default the mouth\n"
    "                     angle)\n"
    "  --mean-temperature TEMPERATURE\n"
    "                     the envelope's mean temperature, of the chart and the\n"
    "                     fuel estimate (deg F, default 212)\n"
    "  --max-temperature TEMPERATURE\n"
    "                     the fabric's highest temperature (deg F, default 248)\n"
    "  --gross-weight WEIGHT\n"
    "                     a gross weight to find the envelope temperature for (lb)\n"
    "  --h COEFFICIENT    the fuel estimate's convection coefficient (W/m2K, default\n"
    "                     4)\n"
    "  --emissivity E     the fabric's emissivity (default 0.6)\n"
    "  --fuel WEIGHT      propane on board, for the flight time (lb)\n"
    "  With --units cm forces are in N, tensions in N/m, lengths in cm and weights\n"
    "  in kg, and the figures are printed in N, N/m, Pa, kg, deg C, kW and kg/h;\n"
    "  the temperatures given stay in deg F, as --ambient's, and h in W/m2K. An\n"
    "  empty value clears a design's strength, cables, cable angle, gross weight\n"
    "  or fuel, and gives a factor back to its rules. With any of these outputs\n"
    "  the calculator's --ambient, --altitude and --gas are read and checked with\n"
    "  or without --variable: the conditions of the chart, the temperature needed\n"
    "  and the fuel estimate; --envelope stays the profile's crown temperature.\n"
    "  The two CSV files are in inches, pounds and lbf/ft2 whatever the units,\n"
    "  every figure to four decimals. A setting that cannot be used is an invalid\n"
    "  entry (exit status 2) once the two files, the drawings and the panels are\n"
    "  done, checked after the panel settings; no engineering figure is printed\n"
    "  and no engineering file written then. A strength check that fails is no\n"
    "  error. Without an engineering output these settings are not read.\n"
    "\n"
    "  --version          show the version\n"
    "  --help             show this text\n"
    "\n"
    "A value may follow its flag as the next argument, taken as it stands even when\n"
    "it is empty or starts with \"-\", or as --flag=value. A repeated flag's last\n"
    "value wins. Checks run in this order: the step length, the calculator, then\n"
    "the design fields.\n"
    "\n"
    "SIGINT (Ctrl-C), SIGTERM and SIGHUP before or during the solve, or while the\n"
    "run waits for another run's lock on the folder, stop the run without touching\n"
    "a file; once the two files are being written, the run finishes. The files are\n"
    "replaced as a pair or not at all. A lock held for more than 10 s is not waited\n"
    "for: the pair is written without it, with a warning on standard error.\n"
    "\n"
    "Exit status: 0 success (results on standard output); 1 run error (the\n"
    "\"Program Error\" message on standard error), or standard output that cannot\n"
    "be written; 2 invalid entry (\"Invalid Entry: \" and the message on standard\n"
    "error); 3 stopped by --time-limit or a signal (no file written);\n"
    "4 no convergence: the search settled on one mouth angle and can only repeat\n"
    "itself (\"No Convergence: \" and why on standard error, no file written);\n"
    "64 usage error; 70 internal error, a fault the command did not foresee\n"
    "(\"gorecraft-batch: internal error\" and what it was on standard error).\n"
    "A design file that --design cannot take is a usage error, before anything\n"
    "runs. A design that --save-design cannot write ends with 1 before the run; a\n"
    "drawing that cannot be written ends with 1 after it, naming its file, the\n"
    "two files staying as written.\n"
    "\n"
    "Output files (every FILE above and --out): a regular file or a symbolic link\n"
    "at the name is replaced through a temporary and a rename (a link itself, its\n"
    "target left alone); -, /dev/stdout, /dev/stderr, /dev/fd/N and\n"
    "/proc/self/fd/N write into that descriptor; another name that is a character\n"
    "device or a FIFO is written straight into, never renamed over; a folder, a\n"
    "socket or a block device is refused, naming the file. With a file on\n"
    "standard output the results and the panel totals go to standard error; two\n"
    "files there are a usage error. A full disk is an error naming the file, never\n"
    "a file cut short. A stop signal ends a wait for a FIFO's reader, the file\n"
    "then not written (exit status 1).\n"
    "\n"
    "Design studies:\n"
    "  --sweep FILE.csv   solve every row of a CSV file as a design of its own and\n"
    "                     write one CSV row of results per row; no BALLOON.TXT or\n"
    "                     BALLSTEP.TXT is written. The header names the columns by\n"
    "                     the flags above without their dashes (payload, mouth,\n"
    "                     parachute, material, gores, station, seam, lift, step,\n"
    "                     variable, ambient, envelope, altitude, gas; any subset),\n"
    "                     and design: a design file, relative to the CSV's folder,\n"
    "                     as the base of its row. A cell is the text of its flag;\n"
    "                     an empty cell leaves the flag out; variable is 1 or 0.\n"
    "  --jobs N           rows solved at the same time (default: the cores)\n"
    "  --out FILE         the results file (default: standard output)\n"
    "  --rows FIRST-LAST  only the data rows FIRST to LAST, counted from 1\n"
    "  FILE.csv is a file, a FIFO (waited on for its writer) or - for standard\n"
    "  input (a file or a pipe), of at most 256 MiB; a folder, a device or a\n"
    "  socket is refused. --time-limit applies to each row. Every row's outcome is\n"
    "  one of ok, invalid, error, noconvergence, stopped. Exit status: 0 once the\n"
    "  results are written, whatever the rows' outcomes; 1 results that cannot be\n"
    "  written; 3 stopped by a signal (the rows not finished are marked stopped\n"
    "  and the results still written; while the CSV is awaited, nothing is\n"
    "  written); 64 usage error, a CSV file that cannot be read or is refused, or\n"
    "  an unknown column, before any row runs.\n";

namespace {

// Design studies: the sweep's file and the options only a sweep reads.
std::optional<std::string>* sweepOption(std::optional<std::string>& file, SweepRequest& sweep,
                                        std::string_view name) {
    // The sweep's file has an optional of its own outside SweepRequest, because whether it holds a
    // value is what later decides between a sweep and a single run.
    if (name == "sweep")
        return &file;
    if (name == "jobs")
        return &sweep.jobs;
    if (name == "out")
        return &sweep.out;
    if (name == "rows")
        return &sweep.rows;
    // Null tells the caller that the name is no sweep option, and the parser goes on to its other
    // lookups.
    return nullptr;
}

// Design files and exports.
//
// The flags that name a file; --design is kept apart, since the design is
// read only once every flag is known.
// The flags that name an output file, in the order the run writes them.
constexpr std::pair<const char*, std::optional<std::string> BatchRequest::*> FileFlags[] = {
    {"save-design", &BatchRequest::saveDesign},
    {"svg", &BatchRequest::svg},
    {"dxf", &BatchRequest::dxf},
    {"pdf", &BatchRequest::pdf},
    {"panels-csv", &BatchRequest::panelsCsv},
    {"corners-csv", &BatchRequest::cornersCsv},
    {"cut-list-csv", &BatchRequest::cutListCsv},
    {"panels-dxf", &BatchRequest::panelsDxf},
    {"cutting-report", &BatchRequest::cuttingReport},
    {"colours-csv", &BatchRequest::coloursCsv},
    {"piece-colours-csv", &BatchRequest::pieceColoursCsv},
    {"loads-csv", &BatchRequest::loadsCsv},
    {"loading-chart-csv", &BatchRequest::loadingChartCsv},
};

// Finds the request's field for an output flag, or null when the name is not in the table. The
// pointer leads into the caller's request, so it is good only while that object lives, and writing
// through it stores the value.
std::optional<std::string>* fileFlag(BatchRequest& request, std::string_view name) {
    // Each row pairs a name with a pointer to member, which request.*member turns into the field
    // of this particular request. A new output flag therefore needs one row in FileFlags to be
    // parsed and to be counted by the check for standard output.
    for (const auto& [flag, member] : FileFlags)
        if (name == flag)
            return &(request.*member);
    return nullptr;
}

// The flags whose file is standard output ("-", "/dev/stdout", ...).
std::vector<std::string> standardOutputFlags(const BatchRequest& request) {
    // The result follows the order of the table, not that of the command line. With "--pdf - --svg
    // /dev/stdout" it is {"--svg", "--pdf"}, and the usage error names them in that order.
    std::vector<std::string> out;
    // The test of file must stand before the call: a flag left out is an empty optional, and
    // dereferencing it is undefined behaviour. The && stops there and skips such a flag.
    for (const auto& [flag, member] : FileFlags)
        if (const std::optional<std::string>& file = request.*member;
            file && NamedDescriptor(*file) == STDOUT_FILENO)
            out.push_back("--" + std::string(flag));
    return out;
}

// The panel settings that take a value.
std::optional<std::string>* panelText(BatchRequest& request, std::string_view name) {
    // Only the settings stored as plain text are in this table. --panel-mode, --span and
    // --order-by give null here, and the parser knows them by name because their words become enum
    // values.
    for (const PanelFlag& flag : PanelFlags)
        if (name == flag.name)
            return &(request.*flag.text);
    return nullptr;
}

// The engineering settings that take a value: the figures and the two words.
std::optional<std::string>* engineeringText(BatchRequest& request, std::string_view name) {
    // The figures live one level down, in engineeringEntries, while the two words below are fields
    // of the request itself, which is why they are not rows of the same table.
    for (const EngineeringFlag& flag : EngineeringFlags)
        if (name == flag.name)
            return &(request.engineeringEntries.*flag.entry);
    // The words of --rules and --suspension are kept as typed, without a check at this point. A
    // misspelt one is thus no usage error from this parser, unlike a misspelt --span or --units.
    if (name == "rules")
        return &request.rules;
    if (name == "suspension")
        return &request.suspension;
    return nullptr;
}

// --paper's words as its message lists them: "letter, a4, ... roll44 or
// roll60".
std::string paperWords() {
    std::string out;
    // The separator goes in front of each word: nothing before the first, " or " before the last,
    // ", " before the rest. Three words a, b, c give "a, b or c". The test for i == 0 comes first,
    // so a table of one word would give that word alone, without a leading " or ".
    for (std::size_t i = 0; i < std::size(PaperTable); ++i)
        out += std::string(i == 0 ? "" : i + 1 == std::size(PaperTable) ? " or " : ", ") + PaperTable[i].word;
    return out;
}

} // namespace

// Reads the arguments from left to right and returns at the first one it cannot take, so of two
// mistakes on the line the earlier is reported. A flag given again overwrites its earlier value,
// which makes the last one win. The checks after the loop are reached only when each argument has
// been accepted.
BatchArguments ReadBatchArguments(const std::vector<std::string>& args) {
    BatchRequest request;
    // Design studies: the sweep's own options, and the first flag of a single
    // run, which a sweep refuses since it takes those from its columns.
    std::optional<std::string> sweepFile;
    SweepRequest sweep;
    // Stays empty while nothing but sweep options and --time-limit has been met. Just the first
    // offending name is kept, since one is enough for the message.
    std::string singleRunFlag;
    std::optional<std::string> designPath;
    // Holds names without their dashes. A repeated flag is entered again each time, so the list
    // can hold duplicates and is to be read as a set of names, not as a count.
    std::vector<std::string> given; // the flags a design file would answer
    // The index also moves inside the body: a flag whose value is the next argument steps over it
    // with ++i, so that the value is not read as a flag in the next round.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The call substr(0, 2) is valid on texts shorter than two characters and returns what
        // there is, so an empty argument or a lone "-" fails the comparison and ends here. Short
        // forms such as "-h" are refused the same way.
        if (arg.substr(0, 2) != "--")
            return BatchUsageError{"unexpected argument '" + std::string(arg) + "'"};
        // This is a view into args[i], not a copy. It stays valid after ++i because args is not
        // changed, so the messages below can still name the flag once its value has been taken.
        std::string_view name = arg.substr(2);
        std::string value;
        bool hasValue = false;
        // The split is at the first "=", so "--out=a=b.csv" gives the name "out" and the value
        // "a=b.csv". hasValue is kept apart from the text because "--seam=" gives an empty value
        // on purpose: testing value.empty() instead would wrongly take the next argument.
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
            hasValue = true;
        }
        // This lookup must come before singleRunFlag is set. The continue at its end keeps
        // --sweep, --jobs, --out and --rows from being recorded as single-run flags, which would
        // make a sweep refuse its own options.
        if (std::optional<std::string>* option = sweepOption(sweepFile, sweep, name)) {
            if (!hasValue) {
                // The bound is tested before the step, so a flag that ends the line gives an error
                // and not a read past the end. What follows is taken whatever it looks like:
                // "--out --rows" writes the results to a file named "--rows".
                if (i + 1 >= args.size())
                    return BatchUsageError{"--" + std::string(name) + " needs a value"};
                value = args[++i];
            }
            *option = value;
            continue;
        }
        // Records the first flag that belongs to a single run, for the refusal after the loop. The
        // sweep may not have been seen yet, so nothing is refused here: "--gores 12 --sweep a.csv"
        // and the reverse order both end with a message naming --gores. --time-limit is exempt
        // because a sweep uses it too, and --help and --version because they end the parsing
        // themselves.
        if (singleRunFlag.empty() && name != "help" && name != "version" && name != "time-limit")
            singleRunFlag = name;
        // Design files and exports.
        if (name == "outline-only") {
            if (hasValue)
                return BatchUsageError{"--outline-only takes no value"};
            request.outlineOnly = true;
            continue;
        }
        // These switches can be turned on but have no counterpart here that turns them off, so
        // repeating one changes nothing. A value is refused even when it is empty, as in
        // "--panels=", since hasValue and not the text is tested.
        if (name == "panels" || name == "engineering" || name == "no-tapes") {
            if (hasValue)
                return BatchUsageError{"--" + std::string(name) + " takes no value"};
            if (name == "panels")
                request.panels = true;
            else if (name == "engineering")
                request.engineering = true;
            else
                request.noTapes = true;
            continue;
        }
        // An empty text is stored like any other and leaves the optional holding "", which differs
        // from a flag left out, where it holds nothing. Code that reads these entries has to keep
        // the two apart, because an empty value can be used to clear a design's figure.
        if (std::optional<std::string>* text = engineeringText(request, name)) {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    return BatchUsageError{"--" + std::string(name) + " needs a value"};
                value = args[++i];
            }
            *text = value;
            continue;
        }
        // The variable text is declared in the if itself, so it is in scope for the whole branch.
        // It is null for the three flags matched by name, and the code below uses that to tell
        // them from the settings stored as text.
        if (std::optional<std::string>* text = panelText(request, name);
            text || name == "panel-mode" || name == "span" || name == "order-by") {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    return BatchUsageError{"--" + std::string(name) + " needs a value"};
                value = args[++i];
            }
            if (text) {
                *text = value;
            } else if (name == "order-by") {
                // The word is checked before it is converted, because the conversion below treats
                // whatever is not "rolls" as yards. Without this test a typing error would
                // silently order by yards.
                if (value != "rolls" && value != "yards")
                    return BatchUsageError{"--order-by takes rolls or yards, not '" + value + "'"};
                request.orderBy = value == "rolls" ? OrderBy::Rolls : OrderBy::Yards;
            } else if (name == "span") {
                if (value != "gore" && value != "half")
                    return BatchUsageError{"--span takes gore or half, not '" + value + "'"};
                request.span = value == "half" ? PanelSpan::Half : PanelSpan::Gore;
            } else if (value == "fill") {
                // By elimination the flag is --panel-mode from here on. A later mode replaces
                // boundaryMode but leaves the texts of an earlier one: after "count:5" and then
                // "fill" the mode is Fill while panelCount still holds "5". Code that reads the
                // request must therefore look at the mode first.
                request.boundaryMode = BoundaryMode::Fill;
            } else if (value.rfind("count:", 0) == 0) {
                request.boundaryMode = BoundaryMode::Count;
                // The 6 is the length of "count:", so "count:5" leaves "5". The number is not
                // checked here: "count:" alone passes with an empty text, and "count:x" passes
                // with "x".
                request.panelCount = value.substr(6);
            } else if (value.rfind("at:", 0) == 0) {
                request.boundaryMode = BoundaryMode::At;
                // The 3 is the length of "at:", so "at:60,120" leaves "60,120", one text with its
                // commas, not yet split or checked for order.
                request.panelAt = value.substr(3);
            } else {
                return BatchUsageError{"--panel-mode takes fill, count:N or at:S1,S2,..., not '" + value +
                                       "'"};
            }
            continue;
        }
        if (name == "no-variable" || name == "rights-and-lefts") {
            if (hasValue)
                return BatchUsageError{"--" + std::string(name) + " takes no value"};
            // Both lift switches write the same field, so with "--variable --no-variable" the
            // later one stands and the value is false. The name entered in the list is that of the
            // switch and not "no-variable", because a design file answers the switch: without the
            // entry, a lift that was turned off would look like one that was never mentioned.
            if (name == "no-variable") {
                request.variable = false;
                given.emplace_back(SettingRow(Setting::VariableLift).flag);
            } else {
                request.rightsAndLefts = true;
            }
            continue;
        }
        if (name == "colour-preset") {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    return BatchUsageError{"--colour-preset needs a value"};
                value = args[++i];
            }
            // The preset is parsed here and not kept as text, so a malformed one ends the command
            // before a solve starts. The result is either a PresetUsage with the reason or a
            // ColourPreset, and the std::get calls below rely on the error case having returned
            // already.
            auto parsed = ParseColourPreset(value);
            if (const auto* usage = std::get_if<PresetUsage>(&parsed))
                return BatchUsageError{"--colour-preset: " + usage->message};
            // The names end up in the CSVs and a saved design, which are UTF-8.
            for (const std::string& fabric : std::get<ColourPreset>(parsed).fabrics)
                if (!ValidUtf8(fabric))
                    return BatchUsageError{"--colour-preset: a fabric's name is not valid UTF-8"};
            // Moving out of parsed is fine because it is not used again. The assignment replaces
            // the whole preset of an earlier --colour-preset, so two of them do not add their
            // fabrics together.
            request.colourPreset = std::move(std::get<ColourPreset>(parsed));
            continue;
        }
        if (name == "dxf-version") {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    return BatchUsageError{"--dxf-version needs a value"};
                value = args[++i];
            }
            // Since the two accepted words are tested here, the comparison that follows can store
            // a plain bool: "r2000" gives true, and false can mean nothing but "r12".
            if (value != "r12" && value != "r2000")
                return BatchUsageError{"--dxf-version takes r12 or r2000, not '" + value + "'"};
            request.dxfR2000 = value == "r2000";
            continue;
        }
        // The pointer file is null for --design, --paper and --units, which are matched by name.
        // --design stays out of FileFlags because it names an input: in that table, "-" for it
        // would count as an output on standard output.
        if (std::optional<std::string>* file = fileFlag(request, name);
            file || name == "design" || name == "paper" || name == "units") {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    return BatchUsageError{"--" + std::string(name) + " needs a value"};
                value = args[++i];
            }
            if (file) {
                *file = value;
            } else if (name == "design") {
                // Just the path is kept, so with two --design flags the first file is never
                // opened, and a path that cannot be read is reported only if the rest of the line
                // was in order.
                designPath = value;
            } else if (name == "paper") {
                // The match is exact and respects case, so "a4" is found where "A4" is refused
                // with the list of words.
                const auto row = std::find_if(std::begin(PaperTable), std::end(PaperTable),
                                              [&value](const PaperInfo& p) { return value == p.word; });
                if (row == std::end(PaperTable))
                    return BatchUsageError{"--paper takes " + paperWords() + ", not '" + value + "'"};
                // What is stored is the row's position in PaperTable, not the word. The third row,
                // for instance, gives 2. Code that uses request.paper must index the same table,
                // and reordering its rows changes what a fixed number means.
                request.paper = static_cast<std::size_t>(row - std::begin(PaperTable));
            } else if (value == "in" || value == "cm") {
                request.centimetres = value == "cm";
            } else {
                return BatchUsageError{"--units takes in or cm, not '" + value + "'"};
            }
            continue;
        }

        // --help and --version return on the spot, so nothing after them is read, while an earlier
        // mistake still wins: "--help --bogus" shows the help, and "--bogus --help" is a usage
        // error. They also come before the checks after the loop, so "--jobs 4 --help" is no
        // error.
        if (name == "help" || name == "version" || name == SettingRow(Setting::VariableLift).flag) {
            if (hasValue)
                return BatchUsageError{"--" + std::string(name) + " takes no value"};
            if (name == "help")
                return BatchHelp{};
            if (name == "version")
                return BatchVersion{};
            request.variable = true;
            given.emplace_back(SettingRow(Setting::VariableLift).flag);
            continue;
        }
        // The run's named settings: a design field or a setting's text.
        const NamedSetting* setting = FindNamedSetting(name);
        const bool isTimeLimit = name == "time-limit";
        // The one switch accepted by this parser was handled above, so another setting of that
        // kind is reported as unknown here and not given a text value. --time-limit is let through
        // separately, whether or not the lookup knows it.
        if ((setting == nullptr || setting->kind == SettingKind::Switch) && !isTimeLimit)
            return BatchUsageError{"unknown option '--" + std::string(name) + "'"};
        if (!hasValue) {
            // The next argument is the value as it stands, even "" or "--gores".
            if (i + 1 >= args.size())
                return BatchUsageError{"--" + std::string(name) + " needs a value"};
            value = args[++i];
        }
        // The name is entered once the value is known to exist, and even if that value is empty.
        // An explicit "--seam=" thus counts as given, so that a design file is not asked for that
        // field.
        given.emplace_back(name);
        if (isTimeLimit)
            request.timeLimit = value;
        else
            ApplyRunSetting(request, name, value);
    }
    // The test is whether --sweep was given, not whether its path has text, so "--sweep=" is still
    // a sweep, with an empty path.
    if (sweepFile) {
        if (!singleRunFlag.empty())
            return BatchUsageError{"--" + singleRunFlag +
                                   " cannot be used with --sweep: a sweep takes each design from its row"};
        sweep.csvPath = *sweepFile;
        // The limit is the one value carried over from the single-run request. The rest of that
        // request is dropped, which loses nothing, since another single-run flag would have been
        // refused just above.
        sweep.timeLimit = request.timeLimit;
        return sweep;
    }
    // Reached only without --sweep. The pairs hold pointers, so *option is the optional itself and
    // its test asks whether the flag was given: even "--jobs=" with no text is refused. If several
    // were given, the first in this list is named, whatever their order on the line.
    for (const auto& [option, name] :
         {std::pair{&sweep.jobs, "jobs"}, std::pair{&sweep.out, "out"}, std::pair{&sweep.rows, "rows"}})
        if (*option)
            return BatchUsageError{"--" + std::string(name) + " is read only with --sweep"};
    // Counting flags and not distinct names catches two spellings of one target: "--svg - --dxf
    // /dev/stdout" gives two entries and is refused. With three or more, the message names the
    // first two.
    if (const std::vector<std::string> flags = standardOutputFlags(request); flags.size() > 1)
        return BatchUsageError{flags[0] + " and " + flags[1] +
                               " both name standard output; it can take one of them"};
    // Read last, so that every flag, before or after it, overrides the
    // design's value. A refused file ends the command before anything runs.
    if (designPath) {
        // The earlier checks cost no file access, so a wrong line is reported without the design
        // being opened.
        const DesignReading reading = ReadDesignFile(*designPath);
        // The false turns off the help text after the message: the flags were in order and the
        // file was not, so the long usage would only push the reason out of sight.
        if (const auto* refused = std::get_if<DesignRefusal>(&reading))
            return BatchUsageError{refused->message, false};
        // The request already holds the values of the flags, and the list tells which fields they
        // settled. Passing both is what lets a flag win over the file whether it stood before or
        // after --design.
        TakeDesign(request, std::get<DesignFile>(reading), given);
    }
    return request;
}

// Skips argv[0], the command's name. The test on argc covers a process started with no arguments
// at all: with argc 0 both ends of the range are argv, giving an empty list, where a fixed offset
// of 1 would put the start behind the end.
BatchArguments ReadBatchArguments(int argc, const char* const* argv) {
    return ReadBatchArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

// The version has to be a macro that expands to a string literal, because it is joined to its
// neighbours at compile time. A variable of that name would not compile here.
std::string BatchVersionText() { return "gorecraft-batch " GORECRAFT_VERSION "\n"; }

std::string BatchUsageErrorText(const BatchUsageError& error) {
    // Both forms end in a newline, the long one through the last line of BatchUsage, so the caller
    // can print the text as it is.
    if (!error.showUsage)
        return "gorecraft-batch: " + error.problem + "\n";
    return "gorecraft-batch: " + error.problem + "\n\n" + BatchUsage;
}

// For a request that came from ReadBatchArguments at most one flag can be in the list, as two are
// refused there. --save-design counts as well, being a row of FileFlags, so "--save-design -" also
// makes this true.
bool WritesToStandardOutput(const BatchRequest& request) { return !standardOutputFlags(request).empty(); }
