/*
 * Fills the hardware mapping list from built-in text, files and the environment. Each added record
 * goes to the head of the list, so the order of the start-up calls is the order of precedence: a
 * database line with the same GUID and platform hides a built-in one, and the environment line
 * hides both.
 */
#include <cstdlib>

#include "engine/input/gamepad_mapping.h"
#include "engine/io/files/load_save.h"

namespace vornak {

namespace {

constexpr const char* kDatabaseFile = "gamecontrollerdb.txt";
constexpr const char* kEnvironmentLine = "SDL_GAMECONTROLLERCONFIG";

constexpr std::string_view kBuiltinText =
    "# Windows - DINPUT\n"
    "4c05c405000000000000504944564944,Sony DualShock 4,a:b1,b:b2,y:b3,x:b0,start:b9,guide:b12,back:b13,"
    "leftstick:b10,rightstick:b11,leftshoulder:b4,rightshoulder:b5,dpup:h0.1,dpleft:h0.8,dpdown:h0.4,"
    "dpright:h0.2,leftx:a0,lefty:a1,rightx:a2,righty:a5,lefttrigger:a3,righttrigger:a4,platform:Windows,\n"
    "6d0419c2000000000000504944564944,Logitech F710 Gamepad,a:b1,b:b2,back:b8,dpdown:h0.4,dpleft:h0.8,"
    "dpright:h0.2,dpup:h0.1,leftshoulder:b4,leftstick:b10,lefttrigger:b6,leftx:a0,lefty:a1,rightshoulder:b5,"
    "rightstick:b11,righttrigger:b7,rightx:a2,righty:a3,start:b9,x:b0,y:b3,platform:Windows,\n";

int32_t ParseFileBytes(const std::optional<std::vector<uint8_t>>& bytes) {
    if (!bytes) return 0;
    return GamepadMapping_ParseBlock(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

} // namespace

std::string_view GamepadMapping_BuiltinText() {
    return kBuiltinText;
}

int32_t GamepadMapping_LoadFile(std::string_view name) {
    // The choice rests on existence alone, so the two files are not merged: when the save area has
    // one, the copy in the game's folder is not parsed.
    if (LoadSave_SaveFileExists(name)) return ParseFileBytes(LoadSave_ReadSaveFile(name));
    return ParseFileBytes(LoadSave_ReadBundleFile(name));
}

void GamepadMapping_LoadStartupSources() {
    GamepadMapping_ParseBlock(kBuiltinText.data(), kBuiltinText.size());
    GamepadMapping_LoadFile(kDatabaseFile);
    if (const char* line = std::getenv(kEnvironmentLine)) {
        // An unparsable line gives a null pointer and adds nothing; otherwise ownership passes to
        // the list.
        if (auto mapping = GamepadMapping_Parse(line)) GamepadMapping_AddToList(std::move(mapping));
    }
}

} // namespace vornak
