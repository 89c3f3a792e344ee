#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/code/script_table.h"
#include "engine/core/strings/shared_string.h"
#include "engine/vm/bytecode/vm_instruction.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/handlers/vm_handlers.h"
#include "engine/vm/steps/vm_steps.h"
#include "tests/engine/vm/vm_fixture.h"

namespace vornak::test {

/// Runs code once as prepared and once with every instruction through its slot's general
/// handler, to show that the plain loop's runs and fast steps change nothing.
class VMRunsTest : public VMTest {
  protected:
    /// The text that stands for a returned value (released here).
    virtual std::string Describe(RValue value) { return Text(value); }

    /// The references held to each string constant's text, beyond the one taken to read it. A
    /// value the run drops without releasing (a string, or an array holding one) stays counted.
    static std::vector<int32_t> ConstantReferences() {
        std::vector<int32_t> counts;
        for (uint32_t i = 0; i < VM_StringTable().size(); ++i) {
            SharedString* const record = VM_ConstantString(i);
            counts.push_back(record->refcount.load() - 1);
            SharedString_Release(record);
        }
        return counts;
    }

    /// The returned value's text, or the message of the error that stopped the run; then the
    /// references to string constants the run left behind, if any.
    std::string Outcome(VMBuffer* buffer) {
        const std::vector<int32_t> before = ConstantReferences();
        std::vector<RValue> arguments = {RValue_MakeReal(4), RValue_MakeEmpty(KIND_UNDEFINED)};
        RValue_SetString(&arguments[1], "x");
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        Error_ResetState();
        std::string outcome;
        try {
            VM_ExecuteBuffer(buffer, "gml_Script_test", nullptr, nullptr, &result, nullptr,
                             static_cast<int32_t>(arguments.size()), arguments.data());
            outcome = Describe(result);
        } catch (const ProcessExited&) {
            outcome = "error: " + LastErrorMessage();
        } catch (const std::exception& thrown) {
            outcome = std::string("thrown: ") + thrown.what();
        }
        for (RValue& argument : arguments)
            RValue_Free(&argument);
        const std::vector<int32_t> after = ConstantReferences();
        for (size_t i = 0; i < before.size(); ++i)
            if (after[i] != before[i])
                outcome += ", constant " + std::to_string(i) + " held " +
                           std::to_string(after[i] - before[i]) + " more";
        return outcome;
    }

    /// Prepares `buffer` and makes every instruction run through the general step with its
    /// slot's general handler; answers whether preparation had chosen a run step, a fast step or
    /// a specialised handler anywhere.
    static bool Generalise(VMBuffer* buffer) {
        EXPECT_TRUE(VMBuffer_Prepare(buffer));
        bool specialised = false;
        for (int32_t at = 0; at < buffer->size;) {
            const uint32_t word = VM_ReadWord(buffer->code + at);
            VMRunStep& step = buffer->runSteps[at / 4];
            const VMHandler general = VM_SlotHandler(VMWord_Slot(word));
            specialised |= step.run != VM_GeneralStep || step.handler != general;
            step.run = VM_GeneralStep;
            step.handler = general;
            at += static_cast<int32_t>(VM_InstructionLength(word));
        }
        return specialised;
    }

    /// Assembles `lines` once as prepared and once with every instruction run by its slot's
    /// general handler, the scripts it calls too; expects the same outcome. Answers whether
    /// preparation chose a run step, a fast step or a specialised handler anywhere in `lines`.
    bool ExpectSameBothWays(const std::vector<std::string>& lines, const std::string& what) {
        const std::unique_ptr<VMBuffer> prepared = Assemble(lines);
        const std::unique_ptr<VMBuffer> general = Assemble(lines);
        EXPECT_TRUE(VMBuffer_Prepare(prepared.get())) << what;
        const bool specialised = Generalise(general.get());
        const std::string fast = Outcome(prepared.get());
        for (int32_t i = 0; i < Script_Count(); ++i)
            Generalise(Script_Get(i)->Code()->Bytecode());
        EXPECT_EQ(fast, Outcome(general.get())) << what;
        for (int32_t i = 0; i < Script_Count(); ++i) {
            VMBuffer* script = Script_Get(i)->Code()->Bytecode();
            script->handlers.reset();
            EXPECT_TRUE(VMBuffer_Prepare(script));
        }
        return specialised;
    }
};

} // namespace vornak::test
