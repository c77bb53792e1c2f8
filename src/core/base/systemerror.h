#pragma once

#include <string>

// The system's reason for a failed call, by its errno, in English whatever
// the locale: the window program runs under the user's locale, where
// strerror would translate it, and every message naming a file gives the
// same words ("No such file or directory"; "Unknown error 4242" for a
// number the system does not know).
std::string SystemErrorText(int errorNumber);
