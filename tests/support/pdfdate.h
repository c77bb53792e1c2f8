#pragma once

#include <string>

// A PDF with its "/CreationDate (D:20250101120000Z)", the one part that
// follows the clock, masked, so that two writes of one drawing compare equal
// to the byte even across a second's turn.
inline std::string MaskedPdfDate(std::string pdf) {
    const std::string key = "/CreationDate (D:";
    if (const std::size_t at = pdf.find(key); at != std::string::npos)
        if (const std::size_t end = pdf.find(')', at); end != std::string::npos)
            pdf.replace(at, end + 1 - at, "/CreationDate (D:masked)");
    return pdf;
}
