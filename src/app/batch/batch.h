#pragma once

// gorecraft-batch: the design calculation from the command line, for scripted
// design studies. It runs exactly what the Calculate command runs and writes
// the same two files into the current directory, then any drawings asked for.
// The command is this library; its main only catches the stop signals and
// what escapes.

// The command's exit statuses, as --help lists them.
inline constexpr int ExitOk = 0;
inline constexpr int ExitRunError = 1;
inline constexpr int ExitInvalidEntry = 2;
inline constexpr int ExitStopped = 3;
inline constexpr int ExitNoConvergence = 4;
inline constexpr int ExitUsage = 64;
// A fault the command did not foresee: an exception that escaped the run,
// reported on standard error.
inline constexpr int ExitInternalError = 70;

// From the start of the process: SIGINT, SIGTERM and SIGHUP stop the solve
// (and a sweep's running rows) without ending the process mid-write.
void CatchStopSignals();

// The whole command: reads the arguments after argv[0], runs and writes what
// they ask for, prints to standard output and standard error, and returns
// the exit status.
int RunBatch(int argc, const char* const* argv);
