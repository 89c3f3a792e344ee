// Writes the data-structure text fuzz target's seed corpus: a text of every kind holding values
// of every kind the current form writes, the older forms, and a machine-bound map save.
#include <memory>
#include <string>

#include "engine/core/values/value.h"
#include "engine/ds/ds_grid.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_map_secure.h"
#include "engine/ds/ds_priority.h"
#include "engine/ds/ds_queue.h"
#include "engine/ds/ds_stack.h"
#include "platform/system/null/null_system.h"
#include "tests/engine/ds/fuzz/ds_text_kinds.h"
#include "tests/fuzz_support/seed_writer.h"

namespace {

using vornak::Value;
using vornak::test::DsTextReader;

// The 64-bit value, 1 << 40, does not fit in 32 bits, so it cannot pass for the Int32 entry. There
// are six entries because they fill the 3 x 2 grid in main exactly.
const Value kValues[] = {Value(1.5),        Value("text"),
                         Value::Int32(-7),  Value::Int64(1LL << 40),
                         Value::Bool(true), Value::Of(vornak::KIND_UNDEFINED)};

// Puts the selector byte that the fuzz target decodes in front of the text. A legacy list gets 1 |
// 0x80 = 0x81; a current grid gets 0x04.
std::string Seed(DsTextReader reader, const std::string& text, bool legacy = false) {
    const auto first =
        static_cast<char>(static_cast<std::uint8_t>(reader) | (legacy ? vornak::test::kDsTextLegacyBit : 0));
    // A char plus a std::string joins them, so the byte becomes the first character even when its
    // top bit is set.
    return first + text;
}

} // namespace

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);
    vornak::CDS_Map map;
    vornak::CDS_List list;
    vornak::CDS_Stack stack;
    vornak::CDS_Queue queue;
    vornak::CDS_Priority priority;
    vornak::CDS_Grid grid(3, 2);
    int i = 0;
    for (const Value& value : kValues) {
        // The running index is the map key here and the priority below, so no entry replaces
        // another.
        map.Set(Value(i).raw(), value.raw());
        list.Add(value.raw());
        stack.Push(value.raw());
        queue.Enqueue(value.raw());
        priority.Add(value.raw(), Value(i).raw());
        // Fills row by row: index 4 goes to column 4 % 3 = 1, row 4 / 3 = 1. A seventh value would
        // land in row 2, outside the grid.
        grid.SetCell(i % 3, i / 3, value.raw());
        ++i;
    }
    // The keys so far are numbers; this entry adds a string key.
    map.Set(Value("key").raw(), Value("value").raw());
    // WriteText hands over an owned buffer, which lives until the end of the statement; Seed has
    // copied it by then.
    seeds.Write("map", Seed(DsTextReader::Map, map.WriteText().get()));
    seeds.Write("list", Seed(DsTextReader::List, list.WriteText().get()));
    seeds.Write("stack", Seed(DsTextReader::Stack, stack.WriteText().get()));
    seeds.Write("queue", Seed(DsTextReader::Queue, queue.WriteText().get()));
    seeds.Write("priority", Seed(DsTextReader::Priority, priority.WriteText().get()));
    seeds.Write("grid", Seed(DsTextReader::Grid, grid.WriteText().get()));
    // The older forms: a first-version list, a legacy list and the colon form of maps.
    seeds.Write("list-v1", Seed(DsTextReader::List, "2D010000020000000700000000000000000000000000000840"));
    // Of the older forms, this one alone sets the legacy bit. The other two go to the reader with
    // legacy false.
    seeds.Write("list-legacy",
                Seed(DsTextReader::List, "2E010000010000000000000000000000000008400100000061", true));
    seeds.Write("map-colons", Seed(DsTextReader::Map, "3:6B:76,3:6B:77,0:3FF0000000000000:4000000000000000"));

    auto machine = std::make_unique<vornak::NullSystemInfo>();
    machine->SetMachineId("0123456789abcdef0123456789abcdef");
    // Must come before DsSecure_BuildText, because the save is bound to the machine id in force.
    // With an id other than the fuzz target's, the seed would be refused there and the rebuild
    // step not reached.
    vornak::System_SetInfo(std::move(machine));
    // value() throws if no text could be built, so a failure stops the writer instead of leaving a
    // useless seed.
    seeds.Write("secure", Seed(DsTextReader::SecureMap,
                               vornak::DsSecure_BuildText(R"({"gold": 10, "name": "Vornak"})").value()));
    return 0;
}
