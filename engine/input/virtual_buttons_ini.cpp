/*
 * Fills free virtual key slots from the ini file: the list section gives the count and texture,
 * and each button has its own numbered section, starting at IO_BUTTON_0. KEY and BUTTON become
 * codes according to their prefix, through the built-in constant table or, for a plain key, from
 * the first character.
 */
#include "engine/input/virtual_buttons_ini.h"

#include <string>

#include "engine/data/constant_table.h"
#include "engine/input/input.h"
#include "engine/input/virtual_keys.h"
#include "engine/io/ini/ini_file.h"

namespace vornak {
namespace {

constexpr const char* kListSection = "IO_VIRTUAL_BUTTONS";

/// The low 8 bits of a built-in constant named by `name`; 0 for a name the table lacks.
int32_t ConstantLowByte(const std::string& name) {
    const double* value = BuiltinConstantNames().Lookup(name);
    // The value is cut to an integer before masking, so 300.5 gives 300 and then 44.
    return value ? static_cast<int32_t>(*value) & 0xFF : 0;
}

int32_t KeyOf(const std::string& text) {
    if (text.starts_with("VK_")) return ConstantLowByte(text);
    if (text.empty() || text.starts_with("MB_") || text[0] == ' ') return 0;
    // Only the first byte counts, so "A1" gives 65; the cast keeps bytes above 127 positive.
    return static_cast<unsigned char>(text[0]);
}

int32_t ButtonOf(const std::string& text) {
    return text.starts_with("MB_") ? ConstantLowByte(text) : 0;
}

void ReadButton(const IniFile& ini, int32_t number, VirtualKey& key) {
    const std::string section = "IO_BUTTON_" + std::to_string(number);
    const int32_t x = ini.ReadInt(section, "X", 0), y = ini.ReadInt(section, "Y", 0);
    key.width = ini.ReadInt(section, "W", 0);
    key.height = ini.ReadInt(section, "H", 0);
    key.x1 = x;
    key.y1 = y;
    // The far edges are exclusive: X 10 with W 30 gives x2 40 and covers 10 to 39.
    key.x2 = x + key.width;
    key.y2 = y + key.height;
    key.u = ini.ReadInt(section, "U", 0);
    key.v = ini.ReadInt(section, "V", 0);
    key.key = KeyOf(ini.ReadString(section, "KEY", ""));
    key.button = ButtonOf(ini.ReadString(section, "BUTTON", ""));
    key.flags = kVirtualKeyActive;
}

} // namespace

void IO_ReadVirtualButtonsIni(const IniFile& ini) {
    InputState& state = IO_State();
    const int32_t count = ini.ReadInt(kListSection, "NUM_BUTTONS", 0);
    state.virtualKeyTexture = ini.ReadString(kListSection, "TEXTURE", "");
    for (int32_t number = 0; number < count; ++number) {
        const int32_t free = IO_FindFreeVirtualKey();
        // Once no slot is free, the remaining sections are skipped.
        if (free < 0) return;
        VirtualKey& key = state.virtualKeys[free];
        ReadButton(ini, number, key);
    }
}

} // namespace vornak
