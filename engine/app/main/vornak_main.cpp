#include <cstdio>
#include <cstring>

#include "engine/app/version.h"

int main(int argc, char** argv) {
    std::printf("%s\n", vornak::Version_Banner());
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) return 0;
    }
    std::fputs(vornak::Version_Help(), stdout);
    return 0;
}
