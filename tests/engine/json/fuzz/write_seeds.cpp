// Writes the JSON fuzz target's seed corpus: objects, arrays and scalars of every kind the
// decoder turns into maps, lists and values.
#include "tests/fuzz_support/seed_writer.h"

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);
    seeds.Write("object.json", R"({"name": "Vornak", "level": 3, "alive": true, "none": null})");
    seeds.Write("nested.json", R"({"items": [1, 2.5, -3e4, {"id": "a"}], "map": {"deep": {"x": []}}})");
    seeds.Write("array.json", R"([{"a": 1}, [2, [3]], "text", false])");
    seeds.Write("escapes.json", "{\"s\": \"quote \\\" slash \\\\ tab \\t \\u00e9 \\ud83d\\ude00\"}");
    seeds.Write("int64.json", R"({"big": "@i64@7fffffffffffffff$i64$", "n": 9007199254740993})");
    seeds.Write("bom.json", "\xEF\xBB\xBF{\"k\": \"v\"}");
    seeds.Write("scalar.json", "42.5");
    seeds.Write("text.json", "\"just text\"");
    return 0;
}
