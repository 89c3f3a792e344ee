/*
 * Gives scripts the ini_* functions, all working on the single ini held in g_current. Opening a
 * file or a text replaces that ini, the read, write and delete functions go through Require to
 * reach it, and closing hands back its text and drops it. Changes stay in memory until the ini is
 * closed, replaced or flushed. Ini_Current lends the same object to other code, so its pointer
 * dies with the next open or close.
 */
#include "engine/io/ini/ini_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/io/ini/ini_file.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace vornak {
namespace {

std::unique_ptr<IniFile> g_current;

// The read message also serves the two existence checks; the change message serves the deletions.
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

VORNAK_BUILTIN(F_IniOpen) {
    const BuiltinArgs args(argc, argv);
    std::string_view name = args.String(0);
    // An empty name leaves the ini that is already open in place.
    if (name.empty()) return;
    // The old ini is written back before the new one is read, so opening the same file again sees
    // the changes just made to it.
    Replace(nullptr);
    g_current = std::make_unique<IniFile>(name);
}

VORNAK_BUILTIN(F_IniOpenFromString) {
    const BuiltinArgs args(argc, argv);
    // This ini has no name, so it is never written to a file; its text is available only through
    // ini_close.
    Replace(std::make_unique<IniFile>());
    if (const char* text = RValue_GetCString(&args.Value(0))) g_current->ParseText(text);
}

VORNAK_BUILTIN(F_IniClose) {
    // The text is taken before the reset destroys the ini, and Serialise also writes a modified
    // file. With no ini open the result is an empty string, not a fatal error.
    std::string text = g_current ? g_current->Serialise() : std::string();
    g_current.reset();
    RValue_SetString(&result, text.c_str());
}

VORNAK_BUILTIN(F_IniReadString) {
    const BuiltinArgs args(argc, argv);
    IniFile* ini = Require(kReadUndefined);
    if (!ini) return;
    const auto [section, key, fallback] = args.Read<const char*, const char*, const char*>();
    std::string value = ini->ReadString(section, key, fallback);
    RValue_SetString(&result, value.c_str());
}

VORNAK_BUILTIN(F_IniReadReal) {
    const BuiltinArgs args(argc, argv);
    IniFile* ini = Require(kReadUndefined);
    if (!ini) return;
    const auto [section, name] = args.Read<const char*, const char*>();
    const IniFile::Key* key = ini->FindKey(section, name);
    // The fallback counts only when the key is missing: a value that does not start with a number
    // reads as 0, and "12abc" reads as 12.
    result = RValue_MakeReal(key ? std::atof(key->value.c_str()) : args.Real(2));
}

VORNAK_BUILTIN(F_IniWriteString) {
    const BuiltinArgs args(argc, argv);
    IniFile* ini = Require(kWriteUndefined);
    if (!ini) return;
    const auto [section, key, text] = args.Read<const char*, const char*, const char*>();
    ini->Write(section, key, text);
}

VORNAK_BUILTIN(F_IniWriteReal) {
    const BuiltinArgs args(argc, argv);
    IniFile* ini = Require(kWriteUndefined);
    if (!ini) return;
    const auto [section, key, number] = args.Read<const char*, const char*, double>();
    char value[512];
    // "%f" keeps six decimals, so 3 is stored as "3.000000" and 0.1234567 as "0.123457". The
    // largest double needs 309 digits before the point, which the buffer holds with room to spare.
    std::snprintf(value, sizeof value, "%f", number);
    ini->Write(section, key, value);
}

VORNAK_BUILTIN(F_IniKeyExists) {
    const BuiltinArgs args(argc, argv);
    IniFile* ini = Require(kReadUndefined);
    if (!ini) return;
    const auto [section, key] = args.Read<const char*, const char*>();
    result = RValue_MakeReal(ini->FindKey(section, key) ? 1 : 0);
}

VORNAK_BUILTIN(F_IniSectionExists) {
    const BuiltinArgs args(argc, argv);
    IniFile* ini = Require(kReadUndefined);
    if (!ini) return;
    result = RValue_MakeReal(ini->FindSection(args.String(0)) ? 1 : 0);
}

VORNAK_BUILTIN(F_IniKeyDelete) {
    const BuiltinArgs args(argc, argv);
    IniFile* ini = Require(kChangeUndefined);
    if (!ini) return;
    const auto [section, key] = args.Read<const char*, const char*>();
    ini->DeleteKey(section, key);
}

VORNAK_BUILTIN(F_IniSectionDelete) {
    const BuiltinArgs args(argc, argv);
    if (IniFile* ini = Require(kChangeUndefined)) ini->DeleteSection(args.String(0));
}

// The number in each row equals the count of arguments its function reads.
constexpr BuiltinEntry kIniBuiltins[] = {
    {"ini_open", F_IniOpen, 1},
    {"ini_open_from_string", F_IniOpenFromString, 1},
    {"ini_close", F_IniClose, 0},
    {"ini_read_string", F_IniReadString, 3},
    {"ini_read_real", F_IniReadReal, 3},
    {"ini_write_string", F_IniWriteString, 3},
    {"ini_write_real", F_IniWriteReal, 3},
    {"ini_key_exists", F_IniKeyExists, 2},
    {"ini_section_exists", F_IniSectionExists, 1},
    {"ini_key_delete", F_IniKeyDelete, 2},
    {"ini_section_delete", F_IniSectionDelete, 1},
};

} // namespace

IniFile* Ini_Current() {
    return g_current.get();
}

void Ini_CloseCurrent() {
    Replace(nullptr);
}

void Builtins_RegisterIni() {
    Builtins_AddAll(kIniBuiltins);
}

} // namespace vornak
