#pragma once

#include <functional>
#include <string>

#include "pattern/geometry.h"
#include "pattern/inputs.h"
#include "solver/solverstate.h"

// Opens a file of the current directory for writing (create or truncate) and
// returns its descriptor, or -1 with errno set. Tests replace it to make the
// system refuse access.
using OpenForWriting = std::function<int(const char* name)>;
int OpenInPlace(const char* name);

// The two files, to the byte: CRLF line ends, plain ASCII, "," between
// fields, numbers through the fixed patterns.
std::string BalloonText(const DesignInputs& in, const Summary& summary, const GoreGeometry& g,
                        bool variableLift);
std::string BallstepText(const StepTable& table, int n, double stepLength, const GoreGeometry& g);

// Writes `content` to `name`, checking every write and the close. A refusal
// by the system is error 70, a full disk 61, any other failure 57.
void WriteTextFile(const char* name, const std::string& content, const OpenForWriting& open);
