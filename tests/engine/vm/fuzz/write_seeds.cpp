// Writes the bytecode fuzz target's seed corpus: assembled code for loops, calls, conversions,
// stack shuffles, with statements, variables of every scope and code preparation refuses.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "tests/engine/vm/fuzz/vm_fuzz_setup.h"
#include "tests/fuzz_support/seed_writer.h"
#include "tools/pack/bytecode_assembler.h"

namespace {

/// Strings from the fuzz table only; variables numbered in order of first use; the one
/// built-in by its registered index.
class FuzzSymbols : public vornak::pack::AssemblySymbols {
  public:
    // The result is the text's index in kFuzzStrings, the table the fuzz target installs, so "3.5"
    // gives 2. A text outside the table gives -1.
    int32_t String(std::string_view text) override {
        const auto& table = vornak::test::kFuzzStrings;
        const auto at = std::find(table.begin(), table.end(), text);
        return at == table.end() ? -1 : static_cast<int32_t>(at - table.begin());
    }
    // try_emplace keeps the number a name already has: in while_sum, `sum` gets 100000 and `i`
    // 100001, and later uses return the same. The scope is ignored, so one name has one number in
    // every scope.
    int32_t Variable(std::string_view name, int32_t, uint32_t) override {
        return m_variables.try_emplace(std::string(name), 100000 + static_cast<int32_t>(m_variables.size()))
            .first->second;
    }
    // Looks the name up in the live function table, so the built-in has to be registered before
    // anything is assembled.
    int32_t Function(std::string_view name, uint32_t) override {
        int32_t id = -1;
        vornak::Function_Find(std::string(name).c_str(), &id);
        return id;
    }

  private:
    std::map<std::string, int32_t> m_variables;
};

// Each seed gets its own symbols, so variable numbers start again at 100000. A line that does not
// assemble ends the program with status 1.
std::vector<uint8_t> Assemble(const std::vector<std::string>& lines) {
    FuzzSymbols symbols;
    std::vector<uint8_t> code;
    vornak::pack::AssemblyError error;
    if (!vornak::pack::Bytecode_Assemble(lines, symbols, &code, &error)) {
        std::fprintf(stderr, "seed line %d: %s\n", error.line, error.message.c_str());
        std::exit(1);
    }
    return code;
}

} // namespace

int main(int argc, char** argv) {
    vornak::test::RegisterFuzzBuiltins();
    const vornak::test::SeedWriter seeds(argc, argv);
    // Adds 1 to 100 into `sum` and returns 5050. The loop is left when `i` reaches 101 and the
    // `le` comparison fails.
    seeds.Write("while_sum", Assemble({"push.d 0",
                                       "pop.v.d local.sum",
                                       "push.i 1",
                                       "pop.v.i local.i",
                                       "loop:",
                                       "push.l.v i",
                                       "push.i 100",
                                       "set.i.v le",
                                       "bf done",
                                       "push.l.v sum",
                                       "push.l.v i",
                                       "add.v.v",
                                       "pop.v.v local.sum",
                                       "push.l.v i",
                                       "push.i 1",
                                       "add.i.v",
                                       "pop.v.v local.i",
                                       "b loop",
                                       "done:",
                                       "push.l.v sum",
                                       "ret.v"}));
    // The branch goes to itself, so the run ends only through the target's branch budget.
    seeds.Write("endless", Assemble({"top:", "b top"}));
    // Both arguments are converted to values before the call, and the sum is 2 + 1.5 = 3.5.
    seeds.Write("builtin",
                Assemble({"push.i 2", "conv.i.v", "push.d 1.5", "conv.d.v", "call.i fuzz_sum(2)", "ret.v"}));
    seeds.Write("strings", Assemble({"push.s \"text\"", "push.s \"3.5\"", "add.s.s", "push.s \"\"",
                                     "set.s.s eq", "conv.b.v", "ret.v"}));
    seeds.Write("conversions", Assemble({"push.d 2.75", "conv.d.i", "conv.i.l", "conv.l.d", "neg.d.d",
                                         "conv.d.v", "push.i 3", "conv.i.v", "mul.v.v", "ret.v"}));
    seeds.Write("shuffle",
                Assemble({"push.i 1", "conv.i.v", "push.i 2", "conv.i.v", "dup.v 0x0111", "sub.v.v",
                          "push.i 7", "push.i 1", "dup.i 0x8001", "popz.i", "popz.i", "popz.i", "ret.v"}));
    // One value travels from a global through self to other, then an array element is written.
    seeds.Write("scopes",
                Assemble({"push.i 5", "pop.v.i global.g", "push.g.v g", "pop.v.v self.s", "push.v self.s",
                          "pop.v.v other.o", "push.i 1", "push.i 0", "pop.v.i local.a[]", "exit.i"}));
    // The first block loops through its popenv. The second leaves early, so popenv drop comes
    // before the branch that skips its normal end.
    seeds.Write("with", Assemble({"push.i -1", "pushenv end", "body:", "push.i 1", "popz.i",
                                  "end:", "popenv body", "push.i 0", "pushenv end2", "body2:", "popenv drop",
                                  "b out", "end2:", "popenv body2", "out:", "exit.i"}));
    // With -9 on top, stack.x takes its target from the value below, here the number 1 instead of
    // an object.
    seeds.Write("target_code", Assemble({"push.i 1", "conv.i.v", "push.i -9", "push.v stack.x", "ret.v"}));
    seeds.Write("callv", Assemble({"push.i 1", "conv.i.v", "push.i 2", "conv.i.v", "push.i 3", "conv.i.v",
                                   "call.v 1", "ret.v"}));
    // Given as raw bytes: one little-endian instruction word whose last byte is the opcode.
    seeds.Write("unknown_opcode", std::vector<uint8_t>{0, 0, 0, 0x77});
    // An integer is on the stack where conv.s.d takes a string.
    seeds.Write("type_mismatch", Assemble({"push.i 1", "conv.s.d", "ret.d"}));
    return 0;
}
