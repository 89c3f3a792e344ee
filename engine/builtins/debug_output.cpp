/*
 * Prints long debug text in bounded pieces and runs developer commands that arrive as plain text.
 * An event is first passed to DebugMessage_Add, whether or not it is a command, then checked
 * against a keyword table whose first matching row runs its function.
 */
#include "engine/builtins/debug_output.h"
#include "engine/vm/debug/debug_messages.h"
#include "engine/vm/handlers/vm_object_access.h"

#include <string>

#include "engine/builtins/resource_counts.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/error_context.h"
#include "engine/vm/vm_execute.h"

namespace vornak {

void DebugOutput_PrintChunked(tagIConsole& console, std::string_view text) {
    constexpr std::size_t kPiece = kDebugMessagePiece - 1;
    std::size_t offset = 0;
    if (text.size() > kDebugMessagePiece) {
        // Counting from size - 1 leaves 1 to 1023 characters for the tail, so the closing line is
        // never empty here: 1025 characters give one piece and a tail of 2, 2046 give one piece
        // and a tail of 1023.
        const std::size_t pieces = (text.size() - 1) / kPiece;
        for (std::size_t i = 0; i < pieces; ++i, offset += kPiece) {
            // The precision bounds the read, since a string_view need not end in a null.
            console.Output("%.*s", static_cast<int>(kPiece), text.data() + offset);
        }
    }
    const std::string_view tail = text.substr(offset);
    console.Output("%.*s\n", static_cast<int>(tail.size()), tail.data());
}

namespace {

struct DebugKeyword {
    std::string_view keyword;
    std::size_t length; ///< how many of its first characters the text must begin with
    void (*act)();
};

const DebugKeyword kDebugKeywords[] = {
    {"DumpMemory", 6, [] { MemoryManager_PrintTotal(); }},
    {"VMTraceOn", 9, [] { VM_SetTrace(true); }},
    {"VMTraceOff", 10, [] { VM_SetTrace(false); }},
    {"VMBadRefsIgnore", 15, [] { VM_SetBadReferencesIgnored(true); }},
    {"VMBadRefsCrash", 14, [] { VM_SetBadReferencesIgnored(false); }},
    {"MultithreadGCOn", 15, [] { GC_SetMultithreaded(true); }},
    {"MultithreadGCOff", 15, [] { GC_SetMultithreaded(false); }},
    {"OutputDebugOn", 13, [] { Console_SetSystemDebugCopy(true); }},
    {"OutputDebugOff", 14, [] { Console_SetSystemDebugCopy(false); }},
    {"BreakOnError", 12, [] { Error_Settings().breakOnError = true; }},
    {"ResourceCounts", 14, [] { Debug_PrintResourceCounts(DebugConsole()); }},
};

} // namespace

void Debug_Event(std::string_view text) {
    DebugMessage_Add(1, "%.*s", static_cast<int>(text.size()), text.data());
    for (const DebugKeyword& entry : kDebugKeywords) {
        // Case matters, and text after the prefix is ignored. A text shorter than the row's length
        // yields a shorter substring and can't match: "VMTraceOf" fits neither trace row.
        if (text.substr(0, entry.length) == entry.keyword.substr(0, entry.length)) {
            entry.act();
            return;
        }
    }
}

} // namespace vornak
