#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

// A failure inside a run: a number and a description, fixed for the number or
// naming a file and the system's reason. Raised where the fault is found and
// caught once, by whoever started the run (the Calculate command or the batch
// command).
class RunError : public std::runtime_error {
public:
    RunError(int number, const char* description) : std::runtime_error(description), number_(number) {}
    RunError(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    const char* description() const { return what(); }

private:
    int number_;
};

namespace runerror {
inline constexpr int Stop = 32767;
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int DivisionByZero = 11;
inline constexpr int DiskFull = 61;
inline constexpr int PermissionDenied = 70;
inline constexpr int DeviceIO = 57;

[[noreturn]] void raise(int number);
const char* describe(int number);

// A run error inside a sentence, as the drawings' status line, the panels'
// problem line and the live caption say it: "error 6 (Overflow)".
std::string phrase(int number, const std::string& description);

// Guards for the arithmetic of the solver, the geometry and the lift
// calculator: no inf or NaN may reach a table, a file or a message.
inline double divisor(double d) {
    if (d == 0) [[unlikely]]
        raise(DivisionByZero);
    return d;
}
inline double sqrtArg(double v) {
    if (v < 0) [[unlikely]]
        raise(InvalidCall);
    return v;
}
inline double finite(double v) {
    if (!std::isfinite(v)) [[unlikely]]
        raise(Overflow);
    return v;
}
} // namespace runerror

// A run's failure alone on one line, as a design study's message column and
// a comparison list it: "Run error 6: Overflow".
std::string RunErrorLine(const RunError& error);
