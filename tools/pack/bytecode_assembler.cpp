/*
 * Translates assembly lines into 32-bit bytecode words in one pass and fills in the branch
 * distances afterwards, when all labels are known. For each line, Assembler strips the comment,
 * records a label, lets ParseMnemonic find the opcode and types, and has Instruction choose the
 * encoder for the operand. Variables, functions and strings are turned into numbers by the
 * caller's AssemblySymbols. The size of the code vector serves as the current address throughout.
 * Any helper may throw Failure, which Bytecode_Assemble catches and turns into an error with a
 * line number.
 */
#include "tools/pack/bytecode_assembler.h"

#include <charconv>
#include <cstring>
#include <map>
#include <optional>

#include "engine/vm/bytecode/vm_instruction.h"

namespace vornak::pack {
namespace {

// Carries only the message; the line number comes from the counter in Bytecode_Assemble, so the
// parsing helpers need not know it.
struct Failure {
    std::string message;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

/// The line without its comment (from ';' outside a string).
std::string_view StripComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // Inside a string a backslash also skips the next character, so an escaped quote does not
        // end the string and a ';' after it stays text.
        if (line[i] == '\\' && quoted) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ';' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Reads a decimal or 0x number with an optional leading minus and checks it against both limits,
// which are themselves allowed. "-0x10" gives -16.
int64_t ParseInteger(std::string_view text, int64_t low, int64_t high) {
    text = Trim(text);
    int64_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    int base = 10;
    bool negative = false;
    if (begin != end && *begin == '-') {
        negative = true;
        ++begin;
    }
    // More than two characters are required, so a bare "0x" is read as decimal and refused at the
    // "x".
    if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
        begin += 2;
        base = 16;
    }
    const auto [at, problem] = std::from_chars(begin, end, value, base);
    // The whole text has to be used up, which refuses "12a" as well as an empty operand.
    if (problem != std::errc() || at != end || begin == end)
        throw Failure{"not an integer: " + std::string(text)};
    if (negative) value = -value;
    if (value < low || value > high) throw Failure{"operand does not fit: " + std::string(text)};
    return value;
}

double ParseReal(std::string_view text) {
    // strtod needs a terminated string, which a view into the line does not provide.
    const std::string copy(Trim(text));
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || *end != '\0') throw Failure{"not a number: " + copy};
    return value;
}

std::string ParseString(std::string_view text) {
    text = Trim(text);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        throw Failure{"expected a quoted string"};
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        // The bound keeps the closing quote from being taken as an escaped character. \n and \t
        // become control characters, and any other escaped character stands for itself, as in \"
        // and \\.
        if (c == '\\' && i + 2 < text.size()) {
            c = text[++i];
            if (c == 'n') c = '\n';
            if (c == 't') c = '\t';
        }
        out += c;
    }
    return out;
}

// The words accepted before the dot of a variable. Anything else there is "stack" or a number.
const std::map<std::string_view, int32_t, std::less<>> kScopes = {
    {"self", vornak::vm_code::kSelf},     {"other", vornak::vm_code::kOther},
    {"all", vornak::vm_code::kAll},       {"noone", vornak::vm_code::kNoOne},
    {"global", vornak::vm_code::kGlobal}, {"builtin", vornak::vm_code::kBuiltin},
    {"local", vornak::vm_code::kLocal},   {"arg", vornak::vm_code::kArgument},
    {"unset", vornak::vm_code::kUnset},
};

// Names for the comparison kinds; Instruction shifts the number into bits 8 and up, so "lt"
// contributes 0x0100.
const std::map<std::string_view, int32_t, std::less<>> kComparisons = {
    {"lt", 1}, {"le", 2}, {"eq", 3}, {"ne", 4}, {"ge", 5}, {"gt", 6},
};

// Appends the bytes in the host's own order, so the low byte comes first on a little-endian
// machine.
void Put32(std::vector<uint8_t>& code, uint32_t value) {
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    code.insert(code.end(), bytes, bytes + 4);
}

void Put64(std::vector<uint8_t>& code, uint64_t value) {
    uint8_t bytes[8];
    std::memcpy(bytes, &value, 8);
    code.insert(code.end(), bytes, bytes + 8);
}

struct Mnemonic {
    uint8_t opcode = 0;
    uint32_t type1 = 0;
    uint32_t type2 = 0;
};

uint32_t SuffixType(std::string_view suffix) {
    const int32_t type = VM_TypeOfSuffix(suffix);
    if (type < 0) throw Failure{"unknown type suffix ." + std::string(suffix)};
    return static_cast<uint32_t>(type);
}

// The opcode's word layout decides how many type suffixes its mnemonic must carry; layouts other
// than these two take none.
size_t SuffixCount(uint8_t opcode) {
    switch (VM_Layout(opcode)) {
    case VMWordLayout::TwoTypes:
        return 2;
    case VMWordLayout::OneType:
        return 1;
    default:
        return 0;
    }
}

/// Splits "push.l.v" into its opcode and types: the longest mnemonic whose suffix count fits.
Mnemonic ParseMnemonic(std::string_view head) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t dot = head.find('.', start);
        parts.push_back(
            head.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    // The two-part name is tried first, so an opcode whose own name contains a dot wins over a
    // shorter one followed by a suffix. "push.l.v" read with a one-part name leaves "l" and "v" as
    // its types.
    for (size_t nameParts = std::min<size_t>(2, parts.size()); nameParts >= 1; --nameParts) {
        std::string name(parts[0]);
        if (nameParts == 2) name += "." + std::string(parts[1]);
        uint8_t opcode = VM_OpcodeOfName(name);
        if (opcode == 0) continue;
        const size_t suffixes = parts.size() - nameParts;
        // The variable form of a call shares its name with the plain one, and only a sole suffix
        // "v" tells them apart. The switch comes before the count check because that check uses
        // the final opcode.
        if (opcode == vm_op::kCall && suffixes == 1 && parts.back() == "v") opcode = vm_op::kCallVariable;
        // A mismatch is not yet an error, as the shorter name may still fit.
        if (suffixes != SuffixCount(opcode)) continue;
        Mnemonic m{opcode, 0, 0};
        if (suffixes >= 1) m.type1 = SuffixType(parts[nameParts]);
        if (suffixes == 2) m.type2 = SuffixType(parts[nameParts + 1]);
        return m;
    }
    throw Failure{"unknown mnemonic " + std::string(head)};
}

// Keeps references to the symbols and the code, so both must outlive it. Line has to be called for
// the whole source before ResolveBranches.
class Assembler {
  public:
    Assembler(AssemblySymbols& symbols, std::vector<uint8_t>& code) : m_symbols(symbols), m_code(code) {}

    void Line(std::string_view text, int32_t number) {
        text = Trim(StripComment(text));
        const size_t colon = text.find(':');
        // A colon ends a label only when it comes before the first quote and the first space, so
        // the colon in push.s "a:b" stays part of the string. When there is no quote or space,
        // find gives npos, which is larger than any position.
        if (colon != std::string_view::npos && text.find('"') > colon && text.find(' ') > colon) {
            const std::string label(Trim(text.substr(0, colon)));
            if (label.empty() || m_labels.contains(label))
                throw Failure{"label defined twice or empty: " + label};
            // The label stands for the address of the next instruction, whether that follows on
            // this line or a later one.
            m_labels[label] = static_cast<int32_t>(m_code.size());
            text = Trim(text.substr(colon + 1));
        }
        if (text.empty()) return;
        const size_t space = text.find_first_of(" \t");
        const std::string_view head = text.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view{} : Trim(text.substr(space));
        Instruction(ParseMnemonic(head), rest, number);
    }

    /// Writes the branch offsets; the line of the first undefined label fails.
    void ResolveBranches() {
        // Done after the last line because a branch may point forward to a label not yet seen.
        for (const PendingBranch& branch : m_branches) {
            const auto found = m_labels.find(branch.label);
            if (found == m_labels.end())
                throw Failure{
                    "undefined label " + branch.label,
                };
            // Distances count words from the branch's own word: a branch at byte 8 to a label at
            // byte 20 stores 3, and one back to byte 0 stores -2.
            const int32_t words = (found->second - branch.at) / 4;
            uint32_t word;
            std::memcpy(&word, m_code.data() + branch.at, 4);
            // The mask keeps the sign bits of a backward distance out of the opcode, so -2 becomes
            // 0x7FFFFE. OR is enough because Branch left these bits zero.
            word |= static_cast<uint32_t>(words) & 0x7FFFFF;
            std::memcpy(m_code.data() + branch.at, &word, 4);
        }
    }

    // Walks the branches in the same order as ResolveBranches, so the line found belongs to the
    // label that method will fail on. 0 means that every label is defined.
    int32_t LineOfFirstUndefinedLabel() const {
        for (const PendingBranch& branch : m_branches)
            if (!m_labels.contains(branch.label)) return branch.line;
        return 0;
    }

  private:
    // A branch word waiting for its distance: its byte offset in the code, the label it names and
    // the source line for error reports.
    struct PendingBranch {
        int32_t at;
        std::string label;
        int32_t line;
    };

    // Packs the opcode into the top byte, then type2, type1 and 16 low bits. Opcode 0x12 with
    // type1 5, type2 2 and low 7 gives 0x12250007.
    uint32_t Word(const Mnemonic& m, uint32_t low) const {
        return (static_cast<uint32_t>(m.opcode) << 24) | (m.type2 << 20) | (m.type1 << 16) | (low & 0xFFFF);
    }

    /// "scope.name", "12.name" or "stack.name", with "[]" for an indexed access; answers the
    /// operand word and sets the immediate.
    uint32_t VariableOperand(std::string_view text, int32_t impliedScope, uint32_t* immediate) {
        text = Trim(text);
        uint32_t bits = vm_var::kNoIndex;
        if (text.ends_with("[]")) {
            bits = 0;
            text.remove_suffix(2);
        }
        int32_t code = impliedScope;
        const size_t dot = text.find('.');
        if (dot != std::string_view::npos) {
            const std::string_view scope = text.substr(0, dot);
            text = text.substr(dot + 1);
            // With "stack" the scope is not part of the instruction, so kCodeInWord stays clear.
            if (scope == "stack") {
                code = 0;
            } else if (const auto named = kScopes.find(scope); named != kScopes.end()) {
                code = named->second;
                bits |= vm_var::kCodeInWord;
            } else {
                code = static_cast<int32_t>(ParseInteger(scope, 0, 0x7FFFFFFF));
                bits |= vm_var::kCodeInWord;
                // Numbers from 100000 up are instance ids, stored as the distance from 100000 with
                // a flag: 100005 becomes 5. The largest that fits is 132767.
                if (code >= 100000) {
                    bits |= vm_var::kInstanceId;
                    code -= 100000;
                    if (code > 0x7FFF) throw Failure{"operand does not fit: instance id"};
                }
            }
        } else if (impliedScope == 0) {
            throw Failure{"variable needs a scope: " + std::string(text)};
        } else {
            bits |= vm_var::kCodeInWord;
        }
        if (text.empty()) throw Failure{"variable without a name"};
        int32_t id;
        // Arguments are given by number and skip the symbol lookup.
        if (code == vm_code::kArgument) {
            id = static_cast<int32_t>(ParseInteger(text, 0, 0xFFFF));
        } else {
            // The address passed is that of the instruction itself, which holds only while its
            // first word has not been written.
            id = m_symbols.Variable(text, code, static_cast<uint32_t>(m_code.size()));
            if (id < 0) throw Failure{"unknown variable " + std::string(text)};
        }
        *immediate = static_cast<uint32_t>(code) & 0xFFFF;
        // The mask keeps the id from spilling into the flag bits.
        return bits | (static_cast<uint32_t>(id) & vm_var::kIdMask);
    }

    // type1 decides how the operand is stored: doubles and 64-bit integers take two words after
    // the instruction, immediates sit in its low half, and the other types handled here take one
    // word. The instruction may be written before its operand is parsed, because a failure
    // discards all the code.
    void Typed(const Mnemonic& m, std::string_view rest, uint32_t immediate = 0) {
        switch (m.type1) {
        case VM_TYPE_DOUBLE: {
            Put32(m_code, Word(m, immediate) | kVMOperandFlag);
            const double value = ParseReal(rest);
            uint64_t bits;
            std::memcpy(&bits, &value, 8);
            Put64(m_code, bits);
            return;
        }
        case VM_TYPE_FLOAT: {
            Put32(m_code, Word(m, immediate) | kVMOperandFlag);
            const float value = static_cast<float>(ParseReal(rest));
            uint32_t bits;
            std::memcpy(&bits, &value, 4);
            Put32(m_code, bits);
            return;
        }
        case VM_TYPE_INT32:
        case VM_TYPE_TABLE_STRING:
            Put32(m_code, Word(m, immediate) | kVMOperandFlag);
            // The range spans signed and unsigned values, so -1 and 0xFFFFFFFF both pass and give
            // the same bits.
            Put32(m_code, static_cast<uint32_t>(ParseInteger(rest, INT32_MIN, UINT32_MAX)));
            return;
        case VM_TYPE_INT64:
            Put32(m_code, Word(m, immediate) | kVMOperandFlag);
            Put64(m_code, static_cast<uint64_t>(ParseInteger(rest, INT64_MIN, INT64_MAX)));
            return;
        case VM_TYPE_BOOL:
            if (rest != "true" && rest != "false") throw Failure{"expected true or false"};
            Put32(m_code, Word(m, immediate) | kVMOperandFlag);
            Put32(m_code, rest == "true" ? 1 : 0);
            return;
        case VM_TYPE_STRING:
            Put32(m_code, Word(m, immediate) | kVMOperandFlag);
            Put32(m_code, static_cast<uint32_t>(m_symbols.String(ParseString(rest))));
            return;
        case VM_TYPE_IMMEDIATE:
            Put32(m_code,
                  Word(m, static_cast<uint32_t>(ParseInteger(rest, INT16_MIN, UINT16_MAX))) | kVMOperandFlag);
            return;
        default:
            Put32(m_code, Word(m, immediate) | kVMOperandFlag);
            return;
        }
    }

    // The operand is worked out first, since it supplies the low half of the instruction word and
    // its symbol lookup needs the address before anything is appended.
    void Variable(const Mnemonic& m, std::string_view rest, int32_t impliedScope) {
        uint32_t immediate = 0;
        const uint32_t operand = VariableOperand(rest, impliedScope, &immediate);
        Put32(m_code, Word(m, immediate) | kVMOperandFlag);
        Put32(m_code, operand);
    }

    void Branch(const Mnemonic& m, std::string_view rest, int32_t number) {
        // This form has a fixed word in place of a distance, so no branch is left pending.
        if (m.opcode == vm_op::kPopEnv && rest == "drop") {
            Put32(m_code, Word(m, 0) | 0x00F00000);
            return;
        }
        // Takes a number where other branches take a label, with 0 when it is left out; an operand
        // of -5 gives 0xFF0FFFFB.
        if (m.opcode == vm_op::kBreak) {
            Put32(m_code, 0xFF0F0000 | (static_cast<uint32_t>(
                                            ParseInteger(rest.empty() ? "0" : rest, INT16_MIN, UINT16_MAX)) &
                                        0xFFFF));
            return;
        }
        if (rest.empty()) throw Failure{"branch without a label"};
        m_branches.push_back({static_cast<int32_t>(m_code.size()), std::string(rest), number});
        // The low 24 bits must stay zero here for ResolveBranches to fill in.
        Put32(m_code, static_cast<uint32_t>(m.opcode) << 24);
    }

    void Call(const Mnemonic& m, std::string_view rest) {
        // This form keeps its number in the low half of the word and has no operand word after it.
        if (m.opcode == vm_op::kCallVariable) {
            Put32(m_code, Word(m, static_cast<uint32_t>(ParseInteger(rest, 0, 0xFFFF))));
            return;
        }
        const size_t open = rest.find('(');
        if (open == std::string_view::npos || !rest.ends_with(")")) throw Failure{"call needs name(count)"};
        const std::string_view name = Trim(rest.substr(0, open));
        // The count is required even when it is zero: "f(0)" is accepted, while "f()" fails as an
        // empty number.
        const int64_t count = ParseInteger(rest.substr(open + 1, rest.size() - open - 2), 0, 0xFFFF);
        const int32_t index = m_symbols.Function(name, static_cast<uint32_t>(m_code.size()));
        if (index < 0) throw Failure{"unknown function " + std::string(name)};
        Put32(m_code, Word(m, static_cast<uint32_t>(count)) | kVMOperandFlag);
        Put32(m_code, static_cast<uint32_t>(index));
    }

    uint32_t OptionalImmediate(std::string_view rest) {
        return rest.empty() ? 0 : static_cast<uint32_t>(ParseInteger(rest, INT16_MIN, UINT16_MAX)) & 0xFFFF;
    }

    // Opcodes with an operand syntax of their own are handled in the switch; the rest are sorted
    // by word layout and opcode range below it.
    void Instruction(const Mnemonic& m, std::string_view rest, int32_t number) {
        switch (m.opcode) {
        case vm_op::kPush:
            if (m.type1 == VM_TYPE_VARIABLE) return Variable(m, rest, 0);
            return Typed(m, rest);
        // These three opcodes imply a scope, so a bare name is enough, though a written scope
        // still takes precedence.
        case vm_op::kPushLocal:
            return Variable(m, rest, vm_code::kLocal);
        case vm_op::kPushGlobal:
            return Variable(m, rest, vm_code::kGlobal);
        case vm_op::kPushBuiltin:
            return Variable(m, rest, vm_code::kBuiltin);
        case vm_op::kPop:
            // With an immediate type there is no variable, only an optional number in the low
            // half.
            if (m.type1 == VM_TYPE_IMMEDIATE)
                return Put32(m_code, Word(m, OptionalImmediate(rest)) | kVMOperandFlag);
            return Variable(m, rest, 0);
        case vm_op::kCall:
        case vm_op::kCallVariable:
            return Call(m, rest);
        case vm_op::kSet: {
            // The kind may be a name or its number, so "lt" and "1" give the same word.
            const auto kind = kComparisons.find(rest);
            const uint32_t value = kind != kComparisons.end()
                                       ? static_cast<uint32_t>(kind->second)
                                       : static_cast<uint32_t>(ParseInteger(rest, 0, 15));
            return Put32(m_code, Word(m, value << 8));
        }
        default:
            break;
        }
        if (VM_Layout(m.opcode) == VMWordLayout::Branch) return Branch(m, rest, number);
        // Relies on the arithmetic opcodes being numbered without a gap from kMul to kShr.
        const bool arithmetic = m.opcode >= vm_op::kMul && m.opcode <= vm_op::kShr;
        if (arithmetic || m.opcode == vm_op::kConv) {
            const uint32_t mode = rest.empty() ? 0 : static_cast<uint32_t>(ParseInteger(rest, 0, 15));
            return Put32(m_code, Word(m, mode << 8));
        }
        Put32(m_code, Word(m, OptionalImmediate(rest)));
    }

    AssemblySymbols& m_symbols;
    std::vector<uint8_t>& m_code;
    // Byte offsets into the code by label name.
    std::map<std::string, int32_t> m_labels;
    std::vector<PendingBranch> m_branches;
};

} // namespace

// Both code and error must point to something, while lineStarts may be null. On failure the code
// is left empty, so a caller never sees half an assembly.
bool Bytecode_Assemble(const std::vector<std::string>& lines, AssemblySymbols& symbols,
                       std::vector<uint8_t>* code, AssemblyError* error,
                       std::vector<AssembledLine>* lineStarts) {
    code->clear();
    if (lineStarts != nullptr) lineStarts->clear();
    Assembler assembler(symbols, *code);
    int32_t number = 0;
    try {
        for (const std::string& line : lines) {
            const auto start = static_cast<int32_t>(code->size());
            ++number;
            assembler.Line(line, number);
            // Only lines that produced code are recorded, which leaves out blank lines, comments
            // and lone labels. The stored line index counts from 0, whereas errors count from 1.
            if (lineStarts != nullptr && static_cast<int32_t>(code->size()) > start)
                lineStarts->push_back({start, number - 1});
        }
        // Set before the branches are resolved, so that a failure there reports the line of the
        // branch and not the last line read.
        number = assembler.LineOfFirstUndefinedLabel();
        assembler.ResolveBranches();
    } catch (const Failure& failure) {
        *error = AssemblyError{number, failure.message};
        code->clear();
        return false;
    }
    return true;
}

} // namespace vornak::pack
