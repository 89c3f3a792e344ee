/*
 * Holds the runner's two fixed texts as string literals, which callers must not free.
 */
#include "engine/app/version.h"

namespace vornak {

const char* Version_Banner() { return "vornak 0.1.0"; }

const char* Version_Help() {
    return "usage: vornak [options]\n"
           "  --help       print this help and exit\n"
           "  --version    print the version and exit\n";
}

} // namespace vornak
