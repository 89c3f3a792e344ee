/*
 * Forwards printf-style arguments to vfprintf; a null format is ignored just like a null file.
 */
#include "engine/core/report/file_printf.h"

#include <cstdarg>

namespace vornak {

void File_PrintF(std::FILE* file, const char* format, ...) {
    if (file == nullptr || format == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
}

} // namespace vornak
