// Writes the level fields fuzz target's seed corpus: placement keys and editor record fields as
// the level files carry them, and a few damaged ones.
#include "tests/fuzz_support/seed_writer.h"

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);
    seeds.Write("keys.txt", "A12304501\nA000\nA25525599\nA99999999\nB12345601\nA-1.501\n");
    seeds.Write("fields.txt", "-2.5\n100.0\n1400.300\n-1.1\n4\n0.0\n");
    seeds.Write("damaged.txt", "A1x201\nA12\n12.5.5\none.1\n10.x\n-0.1\n99999999999999999999.1\n");
    return 0;
}
