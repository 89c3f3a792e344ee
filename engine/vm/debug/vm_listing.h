#pragma once

/// The code listing of a bytecode buffer.
namespace vornak {

struct VMBuffer;
class tagIConsole;

/// Prints the listing of `buffer`, one instruction a line, on `console`; `codeName` names the
/// code for variable names.
void Disasm_DumpCode(const char* codeName, const VMBuffer& buffer, tagIConsole& console);

} // namespace vornak
