#include <gtest/gtest.h>

#include <cstring>

#include "engine/vm/bytecode/vm_instruction.h"
#include "tools/pack/bytecode_assembler.h"

namespace vornak::pack {
namespace {

/// Every name is known: strings and variables number in order of use, functions are 5.
class CountingSymbols : public AssemblySymbols {
  public:
    int32_t String(std::string_view) override { return m_strings++; }
    int32_t Variable(std::string_view name, int32_t, uint32_t at) override {
        // Noted before the name is looked at, so a use of an unknown variable is recorded too. The
        // result -1 is what makes the assembler report the name as unknown.
        m_variableAt.push_back(at);
        return name == "missing" ? -1 : 100000 + m_variables++;
    }
    int32_t Function(std::string_view name, uint32_t) override { return name == "missing" ? -1 : 5; }
    int32_t m_strings = 0;
    int32_t m_variables = 0;
    std::vector<uint32_t> m_variableAt;
};

// The size of the code must be a multiple of 4, because the copy takes all of its bytes into size
// / 4 words.
std::vector<uint32_t> AsWords(const std::vector<uint8_t>& code) {
    std::vector<uint32_t> words(code.size() / 4);
    std::memcpy(words.data(), code.data(), code.size());
    return words;
}

TEST(BytecodeAssembler, EncodesWordsOperandsAndLabels) {
    CountingSymbols symbols;
    std::vector<uint8_t> code;
    AssemblyError error;
    ASSERT_TRUE(Bytecode_Assemble({"start: push.i 5   ; five", "pop.v.i self.hp", "push.v stack.x[]",
                                   "push.s \"a;b\"", "call.i f(2)", "set.i.i le", "bt start", "pushenv end",
                                   "end: popenv drop", "push.v 100003.x", "push.i.e -2"},
                                  symbols, &code, &error))
        << error.message;
    // Branches count in words from their own position: "bt start" is word 11 and goes back to word
    // 0, so its low 23 bits hold -11, or 0x7FFFF5. "pushenv end" at word 12 goes to word 13,
    // giving 1.
    const std::vector<uint32_t> expected = {
        0xC0020000, 5,          0x4525FFFF, 0xA0000000 | 100000,
        0xC0050000, 100001,     0xC0060000, 0,
        0xD9020002, 5,          0x15220200, 0xB77FFFF5,
        0xBA000001, 0xBBF00000, 0xC0050003, 0xE0000000 | 100002,
        0x840FFFFE,
    };
    EXPECT_EQ(AsWords(code), expected);
    // These are byte offsets of the instructions, not of their operands: words 2, 4 and 14.
    EXPECT_EQ(symbols.m_variableAt, (std::vector<uint32_t>{8, 16, 56}));
}

// Lines count from 1. A missing label is reported at the branch that uses it, and a repeated label
// at its second definition.
struct ErrorCase {
    std::vector<std::string> lines;
    int32_t line;
    const char* message;
};

TEST(BytecodeAssembler, ErrorsNameTheLine) {
    const ErrorCase cases[] = {
        {{"push.i 1", "jump x"}, 2, "unknown mnemonic jump"},
        {{"push.i 1", "b nowhere", "ret.i"}, 2, "undefined label nowhere"},
        {{"push.i.e 70000"}, 1, "operand does not fit: 70000"},
        {{"push.i 1", "push.v self.missing"}, 2, "unknown variable missing"},
        {{"call.i missing(0)"}, 1, "unknown function missing"},
        {{"add.q.v"}, 1, "unknown type suffix .q"},
        {{"x: push.i 1", "x: push.i 2"}, 2, "label defined twice or empty: x"},
    };
    for (const ErrorCase& c : cases) {
        CountingSymbols symbols;
        std::vector<uint8_t> code;
        AssemblyError error;
        EXPECT_FALSE(Bytecode_Assemble(c.lines, symbols, &code, &error)) << c.message;
        EXPECT_EQ(error.line, c.line) << c.message;
        EXPECT_EQ(error.message, c.message);
        // Nothing is handed out on failure, even when the lines before the faulty one were valid.
        EXPECT_TRUE(code.empty());
    }
}

} // namespace
} // namespace vornak::pack
