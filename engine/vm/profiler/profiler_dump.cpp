/*
 * Writes the collected call tree as a plain-text table. Profiler_Dump works on the shared
 * ProfilerState: it fills the code names while they are still empty, lets DumpText build the whole
 * report in memory, then writes it to the dump path in one go. DumpText prints the frame totals
 * and a row for each key, with Aggregate merging the nodes and EntryName turning keys back into
 * names. Recorded times are divided by 1000 to give milliseconds.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_record.h"
#include "engine/core/report/console.h"
#include "engine/io/files/atomic_write.h"
#include "engine/io/files/load_save.h"
#include "engine/vm/profiler/profiler.h"
#include "engine/vm/profiler/profiler_state.h"

namespace vornak {
namespace {

/// The platform named in the dump's first line.
constexpr char kPlatformName[] = "Linux";

struct DumpEntry {
    uint32_t key = 0;
    uint64_t calls = 0;
    uint64_t time = 0;
};

/// Appends one line of at most 1022 characters and its newline.
void DumpLine(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void DumpLine(std::string& out, const char* format, ...) {
    char line[1023];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out += line;
    out += '\n';
}

void BuildCodeNames(detail::ProfilerState& state) {
    for (int32_t i = 0; i < CCode_Count(); ++i) {
        const CCode* code = CCode_Get(i);
        if (code == nullptr || code->Index() < 0 || code->Name() == nullptr) continue;
        const auto index = static_cast<size_t>(code->Index());
        // Indices may come with gaps, so the table grows to fit: index 7 on an empty table makes 8
        // entries. Those left empty get the fallback name in EntryName.
        if (state.codeNames.size() <= index) state.codeNames.resize(index + 1);
        state.codeNames[index] = code->Name();
    }
}

std::string EntryName(const detail::ProfilerState& state, uint32_t key) {
    // The top 4 bits hold the kind and the low 28 the id, so key 0x20000005 is kind 2, id 5, and
    // an id is never negative.
    const auto kind = static_cast<int32_t>(key >> 28);
    const auto id = static_cast<int32_t>(key & 0x0FFFFFFF);
    if (kind == kProfileSection) {
        if (const char* name = Profiler_SectionName(id)) return std::string("[") + name + "]";
    } else if (kind == kProfileCode) {
        if (static_cast<size_t>(id) < state.codeNames.size() &&
            !state.codeNames[static_cast<size_t>(id)].empty())
            return state.codeNames[static_cast<size_t>(id)];
    } else if (kind == kProfileBuiltin) {
        BuiltinFunction* record = nullptr;
        Function_GetByIndex(id, &record, nullptr, nullptr);
        if (record != nullptr) return record->name;
    }
    return "<?>";
}

/// Every node but the root, summed per key, the largest total time first.
std::vector<DumpEntry> Aggregate(const detail::ProfilerState& state) {
    std::map<uint32_t, DumpEntry> byKey;
    for (size_t i = 1; i < state.nodes.size(); ++i) {
        // Nodes that share a key add up in one entry, which starts zeroed: calls of 2 and 3 give
        // 5.
        DumpEntry& entry = byKey[state.nodes[i].key];
        entry.key = state.nodes[i].key;
        entry.calls += state.nodes[i].calls;
        entry.time += state.nodes[i].time;
    }
    std::vector<DumpEntry> entries;
    for (const auto& [key, entry] : byKey)
        entries.push_back(entry);
    // The map hands its entries over by rising key and the sort is stable, so entries with equal
    // times stay in key order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DumpEntry& a, const DumpEntry& b) { return a.time > b.time; });
    return entries;
}

std::string DumpText(const detail::ProfilerState& state) {
    const auto frames = static_cast<float>(state.frameCount);
    std::string out;
    // The format's own newline and the one DumpLine adds leave a blank line under the title.
    DumpLine(out, "%s (%s)\n", state.gameFile.c_str(), kPlatformName);
    DumpLine(out, "%-30s %d", "Frame Count:", state.frameCount);
    DumpLine(out, "%-30s %d", "Frame total ms:", static_cast<int32_t>(state.totalFrameTime / 1000));
    DumpLine(out, "%-30s %.2f", "Average frame time(ms):",
             static_cast<double>(static_cast<float>(state.totalFrameTime) / 1000.0f / frames));
    DumpLine(out, "%-30s %.2f", "Average step time(ms):",
             static_cast<double>(static_cast<float>(state.totalStepTime) / 1000.0f / frames));
    DumpLine(out, "%s", "");
    DumpLine(out, "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL", "CALLS/FRAME");
    for (const DumpEntry& entry : Aggregate(state)) {
        const auto time = static_cast<float>(entry.time), calls = static_cast<float>(entry.calls);
        // An entry with a time of 3000 and 6 calls over 2 frames prints 1.500, 0.500 and 3.000. A
        // name over 50 characters is not cut but pushes its columns right.
        DumpLine(out, "%-50s %-12.3f %-12.3f %.3f", EntryName(state, entry.key).c_str(),
                 static_cast<double>(time / frames * 0.001f), static_cast<double>(time / calls * 0.001f),
                 static_cast<double>(calls / frames));
    }
    return out;
}

} // namespace

void Profiler_Dump() {
    detail::ProfilerState& state = detail::Profiler_State();
    if (!state.dumping) return;
    DebugConsole().Output("Dumping profile data to %s\n", state.dumpPath.c_str());
    // Once filled, the names are kept, and a later dump reuses them without walking the code table
    // again.
    if (state.codeNames.empty()) BuildCodeNames(state);
    const std::string text = DumpText(state);
    if (!state.dumpPath.empty()) LoadSave_CreateFoldersFor(state.dumpPath);
    // An empty path skips the write and is reported like a failed one.
    if (state.dumpPath.empty() ||
        !AtomicWrite_File(state.dumpPath, reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        DebugConsole().Output("...FAILED to open file\n");
}

} // namespace vornak
