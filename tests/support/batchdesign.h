#pragma once

// The batch command's arguments for a design, shared by the in-process tests
// of its argument reading and the tests that run the command itself.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

inline Args operator+(Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The design flags in the order the fields are checked.
inline constexpr std::array<const char*, 8> FieldFlags = {
    "--payload", "--mouth", "--parachute", "--material", "--gores", "--station", "--seam", "--lift"};

// The constant-lift reference design: 1800 lb, no mouth, no parachute, no
// material, 12 gores, stations every 6 in, no seam, 20 lb/1000 ft3.
inline constexpr std::array<const char*, 8> ReferenceValues = {"1800", "0", "0", "0", "12", "6", "0", "20"};

// The reference design's arguments, each flag once, with `changes` replacing
// a field (by flag name without dashes) or, for nullopt, leaving it out.
inline Args design(const std::map<std::string, std::optional<std::string>>& changes = {}) {
    Args args;
    for (std::size_t i = 0; i < FieldFlags.size(); ++i) {
        std::optional<std::string> value = ReferenceValues[i];
        if (auto c = changes.find(FieldFlags[i] + 2); c != changes.end())
            value = c->second;
        if (value) {
            args.push_back(FieldFlags[i]);
            args.push_back(*value);
        }
    }
    return args;
}

// Every field bad at once: only the first in the check order may be named.
inline const Args AllFieldsBad = design({{"payload", "0"},
                                         {"mouth", "-1"},
                                         {"parachute", "-1"},
                                         {"material", "-1"},
                                         {"gores", "0"},
                                         {"station", "1"},
                                         {"seam", "-1"},
                                         {"lift", "0"}});
