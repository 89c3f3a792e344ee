/*
 * Converts a report for display one character at a time; a line joins the output only at its
 * break, so the size limit is tested against finished lines.
 */
#include "engine/core/report/error_dialog.h"

#include <cstring>

namespace vornak {

std::string ErrorDialog_ConvertText(const char* text) {
    if (text == nullptr) {
        text = "";
    }
    const size_t limit = 2 * std::strlen(text) + 256 - 1;
    std::string output = "\r\n" + std::string(43, '_') + "\r\n";
    std::string line;
    for (const char* at = text; *at != '\0'; ++at) {
        if (*at == '\r' || *at == '\n') {
            output += line;
            output += "\r\n";
            line.clear();
            if (at[1] == '\r' || at[1] == '\n') {
                ++at;
            }
        } else if (*at == '\t') {
            line.append(7, ' ');
        } else {
            line += *at;
        }
        if (output.size() >= limit) {
            break;
        }
    }
    output += line;
    // The pending line can overshoot, because tabs grow sevenfold: 100 tabs give 747 characters
    // against a limit of 455.
    if (output.size() > limit) {
        output.resize(limit);
    }
    return output;
}

} // namespace vornak
