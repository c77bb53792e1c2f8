#pragma once

// Reads a DXF back the way a cutter's software would: tests/core/dxfcheck.py
// opens it with ezdxf and prints what it found, parsed here into records.

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/point2.h"
#include "support/process.h"

namespace dxfread {

// What tests/core/dxfcheck.py found in a file, read by ezdxf.
struct Polyline {
    std::string layer;
    bool closed = false;
    std::vector<Point2> vertices;
};
struct Line {
    std::string layer;
    Point2 from, to;
};
struct Text {
    std::string layer;
    Point2 at;
    double height = 0;
    std::string text;
    int colour = 0; // its own palette index; 0: the layer's
};
struct Readback {
    int status = -1;    // the checker's exit status
    std::string output; // everything it printed, for the failure message
    std::string acadver;
    int insunits = -1;    // -1: no $INSUNITS
    int measurement = -1; // -1: no $MEASUREMENT; 0 imperial, 1 metric
    std::vector<std::string> comments, layers, otherEntities;
    Point2 extMin, extMax;
    std::vector<Polyline> polylines;
    std::vector<Line> lines;
    std::vector<Text> texts;
    int auditErrors = -1, auditFixes = -1;
};

inline std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = s.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(s.substr(start, end - start));
    parts.push_back(s.substr(start));
    return parts;
}

// from_chars, not strtod: the locale must not decide how the test reads.
inline double number(const std::string& s) {
    double v = NAN;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// Writes the text to a file in the current (scratch) directory and reads it
// back with the checker. A missing python3 or ezdxf ends in a non-zero status.
inline Readback readBack(const std::string& dxf) {
    {
        std::ofstream f("pattern.dxf", std::ios::binary);
        f << dxf;
    }
    Readback r;
    const process::Outcome checked = process::run({GORECRAFT_TEST_PYTHON, GORECRAFT_DXFCHECK, "pattern.dxf"});
    r.status = checked.exitCode;
    r.output = checked.out + checked.err;

    std::istringstream lines(checked.out);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = split(line, '\t');
        const std::string& kind = f[0];
        if (kind == "acadver" && f.size() == 2)
            r.acadver = f[1];
        else if (kind == "insunits" && f.size() == 2)
            r.insunits = std::stoi(f[1]);
        else if (kind == "measurement" && f.size() == 2)
            r.measurement = std::stoi(f[1]);
        else if (kind == "comment" && f.size() == 2)
            r.comments.push_back(f[1]);
        else if (kind == "layer" && f.size() == 2)
            r.layers.push_back(f[1]);
        else if (kind == "extmin" && f.size() == 3)
            r.extMin = {number(f[1]), number(f[2])};
        else if (kind == "extmax" && f.size() == 3)
            r.extMax = {number(f[1]), number(f[2])};
        else if (kind == "polyline" && f.size() == 4)
            r.polylines.push_back({f[1], f[3] == "1", {}});
        else if (kind == "vertex" && f.size() == 3 && !r.polylines.empty())
            r.polylines.back().vertices.push_back({number(f[1]), number(f[2])});
        else if (kind == "line" && f.size() == 6)
            r.lines.push_back({f[1], {number(f[2]), number(f[3])}, {number(f[4]), number(f[5])}});
        else if (kind == "text" && f.size() == 6)
            r.texts.push_back({f[1], {number(f[2]), number(f[3])}, number(f[4]), f[5]});
        else if (kind == "textcolour" && f.size() == 2 && !r.texts.empty())
            r.texts.back().colour = std::stoi(f[1]);
        else if (kind == "entity" && f.size() == 3)
            r.otherEntities.push_back(f[1]);
        else if (kind == "audit" && f.size() == 3) {
            r.auditErrors = std::stoi(f[1]);
            r.auditFixes = std::stoi(f[2]);
        }
    }
    return r;
}

} // namespace dxfread
