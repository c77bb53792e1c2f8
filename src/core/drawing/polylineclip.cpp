#include "core/drawing/polylineclip.h"

#include <algorithm>
#include <cmath>

bool SegmentMeets(Point2 a, Point2 b, const Bounds& r) {
    // Liang-Barsky: the part of the segment inside each of the four half
    // planes, narrowed until nothing is left or all four are met.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.minX, r.maxX - a.x, a.y - r.minY, r.maxY - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

ClippedLine ClipLine(const std::vector<Point2>& line, const Bounds& r, bool closed) {
    ClippedLine out;
    const std::size_t n = line.size();
    if (n == 0)
        return out;
    if (n == 1) {
        if (SegmentMeets(line[0], line[0], r))
            out.runs.push_back({line, 0});
        return out;
    }
    const std::size_t segments = closed ? n : n - 1;
    auto meets = [&](std::size_t i) { return SegmentMeets(line[i], line[(i + 1) % n], r); };
    // A closed line is walked from the segment after one that misses, so
    // that no run is cut in two where the line closes.
    std::size_t start = 0;
    if (closed) {
        std::size_t miss = 0;
        while (miss < segments && meets(miss))
            ++miss;
        if (miss == segments) {
            out.whole = true;
            return out;
        }
        start = miss + 1;
    }
    // The length from the first point to each point, in the line's order.
    std::vector<double> along(n, 0);
    for (std::size_t i = 1; i < n; ++i)
        along[i] = along[i - 1] + std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);

    LineRun* run = nullptr;
    for (std::size_t k = 0; k < segments; ++k) {
        const std::size_t i = (start + k) % segments;
        if (!meets(i)) {
            run = nullptr;
            continue;
        }
        if (!run) {
            out.runs.push_back({{line[i]}, along[i]});
            run = &out.runs.back();
        }
        run->points.push_back(line[(i + 1) % n]);
    }
    return out;
}
