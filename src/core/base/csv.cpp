/*
 * Splits CSV text into records in a single forward pass, and joins cells back into one line of CSV
 * or tab-separated text. The reader's index never moves back: a cell stops at a comma, a line end
 * or the end of the text, and what stands there decides whether the record goes on. Broken quoting
 * does not stop the reading; it is noted in the record, whose cells are still kept.
 */
#include "core/base/csv.h"

namespace {

// A CR counts only with an LF right after it; a lone CR stays part of the cell. The index must be
// below the text's size.
bool lineEndAt(std::string_view text, std::size_t i) {
    return text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

// Call only where lineEndAt holds: a CR is then known to have its LF, so 2 cannot overrun the
// text.
std::size_t skipLineEnd(std::string_view text, std::size_t i) { return i + (text[i] == '\r' ? 2 : 1); }

} // namespace

std::vector<CsvRecord> ReadCsvRecords(std::string_view text) {
    std::vector<CsvRecord> records;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Spreadsheets often start a UTF-8 CSV with a byte-order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < n) {
        if (lineEndAt(text, i)) {
            i = skipLineEnd(text, i);
            continue;
        }
        CsvRecord record;
        // Keeps the first fault only. The cell being read is not yet pushed, so its number is the
        // count plus one: with two cells stored it says "cell 3".
        auto noteFault = [&record](const std::string& what) {
            if (record.fault.empty())
                record.fault = "cell " + std::to_string(record.cells.size() + 1) + " " + what;
        };
        for (;;) {
            std::string cell;
            if (i < n && text[i] == '"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            cell += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    cell += text[i++];
                }
                if (!closed) {
                    // Everything to the end of the text went into this cell:
                    // no later record can be told apart.
                    noteFault("opens a quote that is never closed");
                    record.cells.push_back(std::move(cell));
                    break;
                }
                // The stray text is kept: "ab"c reads as abc, with the fault noted.
                if (i < n && text[i] != ',' && !lineEndAt(text, i)) {
                    noteFault("has text after its closing quote");
                    while (i < n && text[i] != ',' && !lineEndAt(text, i))
                        cell += text[i++];
                }
            } else {
                while (i < n && text[i] != ',' && !lineEndAt(text, i)) {
                    if (text[i] == '"')
                        noteFault("has a quote but does not start with one");
                    cell += text[i++];
                }
            }
            record.cells.push_back(std::move(cell));
            if (i >= n)
                break;
            // The loop runs again even at the end of the text, so "a," gives two cells, the second
            // empty.
            if (text[i] == ',') {
                ++i;
                continue;
            }
            i = skipLineEnd(text, i);
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > 0)
            out += ',';
        const std::string& cell = cells[k];
        // A single empty cell is not quoted: its line is a bare CRLF, which ReadCsvRecords skips
        // as blank.
        const bool quoted = cell.find_first_of(",\"\r\n") != std::string::npos ||
                            (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t' ||
                                               cell.back() == ' ' || cell.back() == '\t'));
        if (!quoted) {
            out += cell;
            continue;
        }
        out += '"';
        for (char c : cell) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
    return out;
}

// Nothing is quoted or escaped here, so a tab or line break inside a cell would split it.
std::string TabSeparatedLine(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            out += '\t';
        out += cells[i];
    }
    return out + "\n";
}
