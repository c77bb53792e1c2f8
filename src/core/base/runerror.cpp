/*
 * Maps run error numbers to fixed words, throws them as a RunError, and joins number and
 * description into text for a sentence or a line of its own.
 */
#include "core/base/runerror.h"

namespace runerror {

const char* describe(int number) {
    switch (number) {
    case Stop: return "Calculation stopped";
    case InvalidCall: return "Invalid procedure call or argument";
    case Overflow: return "Overflow";
    case OutOfMemory: return "Out of memory";
    case DivisionByZero: return "Division by zero";
    case DiskFull: return "Disk full";
    case PermissionDenied: return "Permission denied";
    case DeviceIO: return "Device I/O error";
    }
    // A number without a case lands here, so the result is never null.
    return "Application-defined or object-defined error";
}

void raise(int number) { throw RunError(number, describe(number)); }

std::string phrase(int number, const std::string& description) {
    return "error " + std::to_string(number) + " (" + description + ")";
}

} // namespace runerror

std::string RunErrorLine(const RunError& error) {
    return "Run error " + std::to_string(error.number()) + ": " + error.description();
}
