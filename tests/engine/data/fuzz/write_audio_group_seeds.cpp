// Writes the audio-group fuzz target's seed corpus: the test game's group file as the packer
// writes it.
#include "tests/engine/data/resource_fixture.h"
#include "tests/fuzz_support/seed_writer.h"

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);
    seeds.Write("audiogroup1.dat", vornak::pack::PackAudioGroup(vornak::test::ResourceGame(), 1));
    return 0;
}
