#pragma once

// The request a command line reads into, for the in-process tests of the
// batch library: a usage error fails the test and gives an empty request.

#include <gtest/gtest.h>

#include <variant>

#include "app/batch/batchargs.h"
#include "support/batchdesign.h"

inline BatchRequest request(const Args& args) {
    const BatchArguments read = ReadBatchArguments(args);
    if (const auto* usage = std::get_if<BatchUsageError>(&read))
        ADD_FAILURE() << "usage error: " << usage->problem;
    return std::holds_alternative<BatchRequest>(read) ? std::get<BatchRequest>(read) : BatchRequest{};
}
