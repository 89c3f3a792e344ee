// localisation: turns the game's English texts into the localisation file the game loads.
//   localisation <english.json> <vornak_localisation.txt>
#include "tools/localisation/localisation_file.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <english texts> <localisation file>\n", argv[0]);
        return 2;
    }
    const std::string error = vornak::localisation::BuildLocalisationFile(argv[1], argv[2]);
    if (!error.empty()) {
        std::fprintf(stderr, "localisation: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
