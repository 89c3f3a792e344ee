#pragma once

#include <string_view>

namespace vornak {

/// A compiled game function as the compiled-function registry records it. The loader only
/// holds pointers to it.
struct CompiledFunction;

/// Finds compiled game functions by stack-trace name; the registry of compiled functions
/// implements it. The loader binds every code entry through it.
class CompiledFunctionLookup {
  public:
    virtual ~CompiledFunctionLookup() = default;
    /// The function of that stack-trace name, or null. Called once per code entry at load.
    /// `codeId` is the entry's index in the CODE chunk: the compiled game keeps its functions in
    /// code-id order, so a registry may try that slot before searching by name.
    virtual const CompiledFunction* Find(std::string_view stackTraceName, size_t codeId) const = 0;
};

} // namespace vornak
