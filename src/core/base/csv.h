#pragma once

// Comma-separated text as RFC 4180 writes it, read by the design studies and
// written by them and by the panel tables.

#include <string>
#include <string_view>
#include <vector>

// One record of a CSV text (RFC 4180: "," between cells, a cell in double
// quotes may hold commas, line breaks and doubled quotes). A record whose
// quoting is broken keeps the cells read up to the fault and says what it is.
struct CsvRecord {
    std::vector<std::string> cells;
    std::string fault; // empty: well formed
};

// Every record of the text. Records end at LF or CRLF outside quotes; the
// last may end at the end of the text. A line with nothing on it is no record.
std::vector<CsvRecord> ReadCsvRecords(std::string_view text);

// One record as CSV text with its CRLF: a cell holding a comma, a quote, a
// line break or a leading or trailing blank is quoted, its quotes doubled.
std::string CsvLine(const std::vector<std::string>& cells);

// One row as tab-separated text, for the clipboard: the cells joined by tabs,
// then LF; a spreadsheet pastes each cell in a column of its own.
std::string TabSeparatedLine(const std::vector<std::string>& cells);
