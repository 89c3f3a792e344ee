#pragma once

#include <cstdio>

namespace vornak {

/// Formatted output straight into an open C file (printf rules). A null file does nothing.
void File_PrintF(std::FILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace vornak
