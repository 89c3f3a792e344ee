// libFuzzer entry for the data-structure texts (ds_*_read of the six kinds, current and legacy
// forms) and the machine-bound map save: any text is read whole or refused, and what was read
// writes a text that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ds/ds_grid.h"
#include "engine/ds/ds_list.h"
#include "engine/ds/ds_map.h"
#include "engine/ds/ds_map_secure.h"
#include "engine/ds/ds_priority.h"
#include "engine/ds/ds_queue.h"
#include "engine/ds/ds_stack.h"
#include "engine/ds/ds_tables.h"
#include "platform/system/null/null_system.h"
#include "tests/engine/ds/fuzz/ds_text_kinds.h"

namespace {

using vornak::test::DsTextReader;

// Builds a container that holds nothing yet. This general form needs a constructor without
// arguments.
template <typename Container> std::unique_ptr<Container> MakeEmpty() {
    return std::make_unique<Container>();
}
// The grid is constructed from two sizes, so it has its own form. It must stand before
// ReadWriteRead, whose use for the grid would otherwise instantiate the general one.
template <> std::unique_ptr<vornak::CDS_Grid> MakeEmpty() {
    return std::make_unique<vornak::CDS_Grid>(0, 0);
}

// A refused text ends the run normally; a broken promise calls abort, which libFuzzer records as a
// crash together with the input.
template <typename Container> void ReadWriteRead(const char* text, bool legacy) {
    std::unique_ptr<Container> first = MakeEmpty<Container>();
    std::string error;
    if (!first->ReadText(text, legacy, &error)) {
        if (error.empty()) std::abort(); // a refusal always says why
        return;
    }
    // Whatever form the input had, the written text is read back with legacy false and into a
    // fresh container, so nothing left from the first reading can help it. The contents are not
    // compared, just that the text is accepted.
    const std::unique_ptr<char[]> written = first->WriteText();
    if (written == nullptr || !MakeEmpty<Container>()->ReadText(written.get(), false)) std::abort();
}

// Goes further than ReadWriteRead: the JSON from the second parse must equal the first. The
// rebuilt save text itself is not compared with the input.
void ReadSecure(const std::string& text) {
    // The static initializer runs once per process, before the first parse. The machine id is the
    // one the seed writer uses, so its "secure" seed can be opened here.
    static const bool machine = [] {
        auto info = std::make_unique<vornak::NullSystemInfo>();
        info->SetMachineId("0123456789abcdef0123456789abcdef");
        vornak::System_SetInfo(std::move(info));
        return true;
    }();
    (void)machine;
    const std::optional<std::string> json = vornak::DsSecure_ParseText(text);
    if (!json) return;
    const std::optional<std::string> again = vornak::DsSecure_BuildText(*json);
    if (!again || vornak::DsSecure_ParseText(*again) != json) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool legacy = (data[0] & vornak::test::kDsTextLegacyBit) != 0;
    // The low seven bits are reduced modulo 7, so any first byte picks a reader. For example, 0x84
    // asks for the legacy form and 4 % 7 gives Grid, while 0x09 gives 9 % 7 = 2, Stack.
    const auto reader = static_cast<DsTextReader>((data[0] & 0x7f) % static_cast<int>(DsTextReader::Count));
    // The readers take a zero-terminated text, as the built-ins hand them.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (reader) {
    case DsTextReader::Map:
        ReadWriteRead<vornak::CDS_Map>(text.c_str(), legacy);
        break;
    case DsTextReader::List:
        ReadWriteRead<vornak::CDS_List>(text.c_str(), legacy);
        break;
    case DsTextReader::Stack:
        ReadWriteRead<vornak::CDS_Stack>(text.c_str(), legacy);
        break;
    case DsTextReader::Queue:
        ReadWriteRead<vornak::CDS_Queue>(text.c_str(), legacy);
        break;
    case DsTextReader::Grid:
        ReadWriteRead<vornak::CDS_Grid>(text.c_str(), legacy);
        break;
    case DsTextReader::Priority:
        ReadWriteRead<vornak::CDS_Priority>(text.c_str(), legacy);
        break;
    case DsTextReader::SecureMap:
        // This reader gets the whole string, zero bytes included, while the containers see it up
        // to the first zero. The legacy bit has no effect here.
        ReadSecure(text);
        break;
    // Cannot be reached, since the remainder is below Count; it keeps the switch complete.
    case DsTextReader::Count:
        break;
    }
    // All inputs run in one process, so the tables are emptied before the next one starts.
    vornak::DS_FreeAll();
    return 0;
}
