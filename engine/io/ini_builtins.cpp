/*
 * Implements the ini_* script functions over one shared IniFile, taking arguments straight from
 * the RValue array. Each read, write or delete asks Require for the open ini and returns without
 * touching its result when there is none. Opening goes through Replace, which flushes the previous
 * ini, and F_Close returns the final text. Builtins_RegisterIni makes the functions known by their
 * script names.
 */
#include "engine/io/ini_builtins.h"

#include "engine/core/arg_accessors.h"
#include "engine/core/error_report.h"
#include "engine/core/function_table.h"
#include "engine/io/ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vornak {
namespace {

// Owns the open ini; null means none is open. Ini_Current hands out the bare pointer, which must
// not be kept across an open or close.
std::unique_ptr<IniFile> g_current;

constexpr const char* kReadUndefined = "Trying to read from undefined INI file";
constexpr const char* kWriteUndefined = "Trying to write to undefined INI file";
constexpr const char* kChangeUndefined = "Trying to change undefined INI file";

/// The current ini, or null after the fatal error `message`.
IniFile* Require(const char* message) {
    if (!g_current) Error_ShowFatal(message, true);
    return g_current.get();
}

/// Replaces the current ini, writing the old one back first when it was modified.
void Replace(std::unique_ptr<IniFile> next) {
    if (g_current) g_current->WriteFileIfModified();
    g_current = std::move(next);
}

/// The argument's text (numbers printed); it stays valid until the built-in returns.
std::string_view ArgText(const RValue* args, int32_t index) {
    const char* text = Arg_GetString(args, index);
    // A null text becomes an empty view, because building a string_view from a null pointer is
    // undefined.
    return text ? std::string_view(text) : std::string_view();
}

void F_Open(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    std::string_view name = ArgText(args, 0);
    // Returns before Replace, so an empty name does not close the current ini.
    if (name.empty()) return;
    // Flushing comes first: the constructor below may read the very file that the old ini still
    // has to write.
    Replace(nullptr);
    g_current = std::make_unique<IniFile>(name);
}

void F_OpenFromString(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    // The new ini is nameless and never reaches a file. When the argument yields no text it stays
    // open and empty.
    Replace(std::make_unique<IniFile>());
    if (const char* text = RValue_GetCString(&args[0])) g_current->ParseText(text);
}

void F_Close(RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
    // Serialise writes pending changes and builds the text while the ini still exists; closing
    // with none open gives an empty string.
    std::string text = g_current ? g_current->Serialise() : std::string();
    g_current.reset();
    RValue_SetString(&result, text.c_str());
}

void F_ReadString(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    IniFile* ini = Require(kReadUndefined);
    if (!ini) return;
    // The third argument is returned when section or key is missing; a key that is present with an
    // empty value gives the empty text.
    std::string value = ini->ReadString(ArgText(args, 0), ArgText(args, 1), ArgText(args, 2));
    RValue_SetString(&result, value.c_str());
}

void F_ReadReal(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    IniFile* ini = Require(kReadUndefined);
    if (!ini) return;
    const IniFile::Key* key = ini->FindKey(ArgText(args, 0), ArgText(args, 1));
    // The default is read only when the key is missing. A stored "abc" gives 0, not the default.
    result = RValue_MakeReal(key ? std::atof(key->value.c_str()) : Arg_GetReal(args, 2));
}

void F_WriteString(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    IniFile* ini = Require(kWriteUndefined);
    if (!ini) return;
    ini->Write(ArgText(args, 0), ArgText(args, 1), ArgText(args, 2));
}

void F_WriteReal(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    IniFile* ini = Require(kWriteUndefined);
    if (!ini) return;
    char value[512];
    // Numbers are stored as text with six decimals, so 2.5 becomes "2.500000" and 0.0000001
    // becomes "0.000000".
    std::snprintf(value, sizeof value, "%f", Arg_GetReal(args, 2));
    ini->Write(ArgText(args, 0), ArgText(args, 1), value);
}

void F_KeyExists(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    IniFile* ini = Require(kReadUndefined);
    if (!ini) return;
    // Answers 1 or 0 as a real, and a key with an empty value counts as present.
    result = RValue_MakeReal(ini->FindKey(ArgText(args, 0), ArgText(args, 1)) ? 1 : 0);
}

void F_SectionExists(RValue& result, CInstance*, CInstance*, int32_t, RValue* args) {
    IniFile* ini = Require(kReadUndefined);
    if (!ini) return;
    result = RValue_MakeReal(ini->FindSection(ArgText(args, 0)) ? 1 : 0);
}

void F_KeyDelete(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    IniFile* ini = Require(kChangeUndefined);
    if (!ini) return;
    ini->DeleteKey(ArgText(args, 0), ArgText(args, 1));
}

void F_SectionDelete(RValue&, CInstance*, CInstance*, int32_t, RValue* args) {
    // Removes the front section of that name with all its keys; a missing one changes nothing.
    if (IniFile* ini = Require(kChangeUndefined)) ini->DeleteSection(ArgText(args, 0));
}

} // namespace

IniFile* Ini_Current() {
    return g_current.get();
}

void Ini_CloseCurrent() {
    // Replacing with null writes a modified ini back and then destroys it; with none open it does
    // nothing.
    Replace(nullptr);
}

void Builtins_RegisterIni() {
    // The functions index args without looking at the count they are passed, so each number here
    // has to cover the highest index its function reads: 3 for F_ReadReal, which reads up to
    // args[2].
    Function_Add("ini_open", F_Open, 1, true);
    Function_Add("ini_open_from_string", F_OpenFromString, 1, true);
    Function_Add("ini_close", F_Close, 0, true);
    Function_Add("ini_read_string", F_ReadString, 3, true);
    Function_Add("ini_read_real", F_ReadReal, 3, true);
    Function_Add("ini_write_string", F_WriteString, 3, true);
    Function_Add("ini_write_real", F_WriteReal, 3, true);
    Function_Add("ini_key_exists", F_KeyExists, 2, true);
    Function_Add("ini_section_exists", F_SectionExists, 1, true);
    Function_Add("ini_key_delete", F_KeyDelete, 2, true);
    Function_Add("ini_section_delete", F_SectionDelete, 1, true);
}

} // namespace vornak
