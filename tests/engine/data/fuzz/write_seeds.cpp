// Writes the game-data fuzz target's seed corpus: the test game in each code layout.
#include "tests/engine/data/game_fixture.h"
#include "tests/fuzz_support/seed_writer.h"
#include "tools/pack/game_description.h"

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);
    for (int version : {9, 13, 14, 17}) {
        seeds.Write("small-" + std::to_string(version) + ".win",
                    vornak::pack::PackGame(vornak::test::SmallGame(static_cast<std::uint8_t>(version))));
    }
    return 0;
}
