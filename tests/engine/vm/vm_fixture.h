#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_mode.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/script_table.h"
#include "engine/core/objects/global_variables.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/value_text.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/vm_execute.h"
#include "tests/engine/core/call_path_fixture.h"
#include "tools/pack/bytecode_assembler.h"

namespace vornak::test {

/// Names for assembled test code: strings get table entries, variables slot ids in order of
/// first use, functions the built-in table's index or 100000 + a script index.
class TestSymbols : public pack::AssemblySymbols {
  public:
    int32_t String(std::string_view text) override {
        m_texts.emplace_back(text);
        m_views.assign(m_texts.begin(), m_texts.end());
        VM_SetStringTable(m_views);
        return static_cast<int32_t>(m_texts.size()) - 1;
    }
    int32_t Variable(std::string_view name, int32_t, uint32_t) override {
        const auto [at, added] =
            m_variables.try_emplace(std::string(name), 100000 + static_cast<int32_t>(m_variables.size()));
        return at->second;
    }
    int32_t Function(std::string_view name, uint32_t) override {
        for (size_t i = 0; i < m_scripts.size(); ++i)
            if (m_scripts[i] == name) return 100000 + static_cast<int32_t>(i);
        int32_t id = -1;
        Function_Find(std::string(name).c_str(), &id);
        return id;
    }
    void AddScriptName(const std::string& name) { m_scripts.push_back(name); }
    /// Gives `name` the variable id `id` (a runtime's own slot for it), before code uses it.
    void NameVariable(const std::string& name, int32_t id) { m_variables[name] = id; }
    std::span<const std::string_view> Strings() const { return m_views; }

  private:
    std::deque<std::string> m_texts;
    std::vector<std::string_view> m_views;
    std::map<std::string, int32_t> m_variables;
    std::vector<std::string> m_scripts;
};

/// The value's text; the value is released.
inline std::string Text(RValue value) {
    std::string text = RValue_ToStdString(&value);
    RValue_Free(&value);
    return text;
}

/// `lines` followed by `more`.
inline std::vector<std::string> Then(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

/// Assembles and runs test code with clean call tables, a global object and a throwing exit.
class VMTest : public CallPathTest {
  protected:
    VMTest() : m_compiledMode(Code_CompiledMode()) {
        Code_SetCompiledMode(false);
        Variable_CreateGlobalObject(16);
    }
    ~VMTest() override {
        Code_SetCompiledMode(m_compiledMode);
        Script_Resize(0);
        m_codes.clear();
        Variable_FreeGlobalObject();
        VM_SetStringTable({});
    }

    std::unique_ptr<VMBuffer> Assemble(const std::vector<std::string>& lines, uint16_t localsCount = 8) {
        std::vector<uint8_t> code;
        pack::AssemblyError error;
        EXPECT_TRUE(pack::Bytecode_Assemble(lines, m_symbols, &code, &error))
            << error.line << ": " << error.message;
        return VMBuffer::MakeOwned(code, localsCount, 0);
    }

    /// Runs `lines` and answers the value ret left (undefined when none).
    RValue Run(const std::vector<std::string>& lines, std::vector<RValue> arguments = {}) {
        std::unique_ptr<VMBuffer> buffer = Assemble(lines);
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        VM_ExecuteBuffer(buffer.get(), "gml_Script_test", nullptr, nullptr, &result, nullptr,
                         static_cast<int32_t>(arguments.size()), arguments.data());
        return result;
    }

    /// The message the code reports through VM_Error in normal mode ("" when none).
    std::string ErrorOf(const std::vector<std::string>& lines) {
        std::unique_ptr<VMBuffer> buffer = Assemble(lines);
        Error_ResetState();
        try {
            VM_ExecuteBuffer(buffer.get(), "gml_Script_test", nullptr, nullptr, nullptr, nullptr, 0, nullptr);
        } catch (const ProcessExited&) {
            return LastErrorMessage();
        }
        return "";
    }

    /// Adds a script whose body is `lines`, callable by `name`.
    void AddScript(const std::string& name, const std::vector<std::string>& lines, uint16_t localsCount = 8) {
        m_symbols.AddScriptName(name);
        m_buffers.push_back(Assemble(lines, localsCount));
        Script_Resize(0);
        m_scriptNames.push_back(name);
        Script_Resize(static_cast<int32_t>(m_scriptNames.size()));
        m_codes.push_back(std::make_unique<CCode>(-1, 0));
        for (size_t i = 0; i < m_scriptNames.size(); ++i) {
            m_codes[i]->SetBytecode(m_buffers[i].get(), m_scriptNames[i].c_str());
            auto* script = new CScript(m_scriptNames[i].c_str());
            script->SetCode(m_codes[i].get());
            Script_Set(static_cast<int32_t>(i), script, m_scriptNames[i].c_str());
        }
    }

    bool m_compiledMode;
    TestSymbols m_symbols;
    std::vector<std::unique_ptr<VMBuffer>> m_buffers;
    std::vector<std::unique_ptr<CCode>> m_codes;
    std::vector<std::string> m_scriptNames;
};

} // namespace vornak::test
