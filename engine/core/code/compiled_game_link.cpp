/*
 * Joins the engine to compiled code by name, in two steps: built-in references get their ids
 * written into the link's own records, and code names become a vector of function pointers indexed
 * by code index. Both steps run through their whole list and collect the names they cannot place
 * before one helper reports them. The bound vector holds pointers into the link's function array,
 * so that array must stay alive until the vector is rebuilt or cleared.
 */
#include "engine/core/code/compiled_game_link.h"

#include <string>
#include <unordered_map>

#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"

namespace vornak {
namespace {

CompiledGameLinkFiller g_filler = nullptr;
std::vector<const CompiledFunction*> g_linkedFunctions;

/// Adds the section to `report`, or shows it at once without one.
void Report(LinkReport* report, const char* what, const std::vector<std::string_view>& names) {
    if (report != nullptr) {
        report->Add(what, names);
        return;
    }
    // An empty list leaves the local report with a count of 0, so Show stays silent and callers
    // need not test for it.
    LinkReport own;
    own.Add(what, names);
    own.Show();
}

} // namespace

// One report for all missing names, so that a build against an incomplete engine shows the
// whole list at once instead of failing at the first call.
void LinkReport::Add(const char* what, const std::vector<std::string_view>& names) {
    if (names.empty()) return;
    if (!m_text.empty()) m_text += "\n";
    m_text += "The game's code names " + std::to_string(names.size()) + " " + what + ":";
    for (std::string_view name : names) {
        m_text += "\n    ";
        m_text += name;
    }
    m_missing += static_cast<int32_t>(names.size());
}

void LinkReport::Show() const {
    if (m_missing != 0) Error_Show(m_text.c_str(), false);
}

void CompiledGame_SetLinkFiller(CompiledGameLinkFiller filler) {
    g_filler = filler;
}

void CompiledGame_InitLink(CompiledGameLink* link) {
    if (g_filler != nullptr) {
        g_filler(link);
    }
    // Written after the filler has run, so a value the filler stored here is replaced.
    link->stackTraceHead = StackTrace_HeadAddress();
}

int32_t CompiledGame_ResolveBuiltinReferences(const CompiledGameLink& link, LinkReport* report) {
    std::vector<std::string_view> missing;
    CompiledGame_ForEachReference(link.builtinReferences, [&](NameIdRecord& reference) {
        // A null name that is not found is listed as empty text, because a string_view must not be
        // built from a null pointer.
        if (!Function_Find(reference.name, &reference.id))
            missing.emplace_back(reference.name != nullptr ? reference.name : "");
    });
    Report(report, "built-in functions that the engine does not provide", missing);
    return static_cast<int32_t>(missing.size());
}

int32_t CompiledGame_BindCode(const CompiledGameLink& link, const std::vector<std::string_view>& codeNames,
                              LinkReport* report) {
    std::unordered_map<std::string_view, const CompiledFunction*> byName;
    byName.reserve(static_cast<size_t>(link.compiledFunctionCount));
    for (int32_t i = 0; i < link.compiledFunctionCount; ++i) {
        // emplace leaves an existing key alone, so of two functions with one name the first in
        // registry order is bound.
        byName.emplace(link.compiledFunctions[i].name, &link.compiledFunctions[i]);
    }
    // Starts with every index unbound: for the code names A, B, C with no function for B, the
    // table ends as A, null, C and the answer is 1.
    g_linkedFunctions.assign(codeNames.size(), nullptr);
    std::vector<std::string_view> missing;
    for (size_t i = 0; i < codeNames.size(); ++i) {
        const auto found = byName.find(codeNames[i]);
        if (found != byName.end()) {
            g_linkedFunctions[i] = found->second;
        } else {
            missing.push_back(codeNames[i]);
        }
    }
    Report(report, "code entries that have no compiled function", missing);
    return static_cast<int32_t>(missing.size());
}

const CompiledFunction* CompiledGame_Function(int32_t codeIndex) {
    if (codeIndex < 0 || static_cast<size_t>(codeIndex) >= g_linkedFunctions.size()) {
        return nullptr;
    }
    return g_linkedFunctions[static_cast<size_t>(codeIndex)];
}

int32_t CompiledGame_CodeCount() {
    return static_cast<int32_t>(g_linkedFunctions.size());
}

void CompiledGame_Unbind() {
    g_linkedFunctions.clear();
}

} // namespace vornak
