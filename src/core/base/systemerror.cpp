/*
 * Looks up errno words untranslated, with a numbered fallback for null.
 */
#include "core/base/systemerror.h"

#include <cstring>

std::string SystemErrorText(int errorNumber) {
    const char* text = strerrordesc_np(errorNumber);
    return text ? text : "Unknown error " + std::to_string(errorNumber);
}
