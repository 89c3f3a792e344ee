/*
 * Keeps SDL's controllers and joysticks open and reads them on request. Update refreshes SDL's
 * state, drops the devices that left and opens those that arrived; the read and rumble calls then
 * find a device by its instance id. m_open (SDL handles) and m_devices (what callers see) run in
 * parallel: entry i of both is the same device, so they must grow and shrink together.
 */
#include "platform/gamepad/sdl2/sdl2_gamepads.h"

#include <SDL.h>

#include <algorithm>

namespace vornak {

namespace {

// Used for both the start and the quit, as SDL counts the users of each subsystem.
constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;
constexpr Uint32 kRumbleMilliseconds = 1000; // refreshed by every poll while the game runs

/// The product GUID in the "vendor and product id" form: vendor and product little-endian, then
/// the bytes of "PIDVID" at the end, as the mapping database names such devices.
std::array<uint8_t, 16> ProductGuid(int index) {
    const Uint16 vendor = SDL_JoystickGetDeviceVendor(index);
    const Uint16 product = SDL_JoystickGetDeviceProduct(index);
    std::array<uint8_t, 16> guid{};
    guid[0] = static_cast<uint8_t>(vendor & 0xFF);
    guid[1] = static_cast<uint8_t>(vendor >> 8);
    guid[2] = static_cast<uint8_t>(product & 0xFF);
    guid[3] = static_cast<uint8_t>(product >> 8);
    // Six letters without the terminator fill bytes 10 to 15; bytes 4 to 9 stay zero. A vendor of
    // 0x1234 is stored as 0x34, 0x12.
    const char tag[] = "PIDVID";
    std::copy(tag, tag + 6, guid.begin() + 10);
    return guid;
}

// -32768 gives exactly -1, while 32767 gives just under 1.
float StickValue(Sint16 raw) {
    return std::max(-1.0f, static_cast<float>(raw) / 32768.0f);
}

// Scales to 0..255 first, then divides by 256, so a full pull gives 255 / 256 = 0.996 and never 1.
// A half pull of 16384 gives level 127, about 0.496. Negative readings count as released.
float TriggerValue(Sint16 raw) {
    const int level = std::clamp<int>(raw, 0, 32767) * 255 / 32767;
    return static_cast<float>(level) / 256.0f;
}

float Pressed(Uint8 state) {
    return state ? 1.0f : 0.0f;
}

} // namespace

PlatformResult<std::unique_ptr<PlatformGamepads>> Sdl2Gamepads::Make() {
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return PlatformStatus::Failure(std::string("SDL game controllers: ") + SDL_GetError());
    // Created only after the subsystems started, so the destructor's quit has a matching start.
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Sdl2Gamepads> gamepads(new Sdl2Gamepads());
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    // Finds the devices already plugged in, so the list is filled before the caller's first
    // update.
    gamepads->Update();
    return std::unique_ptr<PlatformGamepads>(std::move(gamepads));
}

Sdl2Gamepads::~Sdl2Gamepads() {
    for (Open& open : m_open)
        Close(open);
    // Must come after the loop: the handles belong to the subsystems being shut down.
    SDL_QuitSubSystem(kSubsystems);
}

void Sdl2Gamepads::Update() {
    SDL_JoystickUpdate();
    CloseGone();
    OpenNew();
}

void Sdl2Gamepads::CloseGone() {
    for (size_t i = 0; i < m_open.size();) {
        if (SDL_JoystickGetAttached(m_open[i].joystick)) {
            ++i;
            continue;
        }
        Close(m_open[i]);
        m_open.erase(m_open.begin() + static_cast<std::ptrdiff_t>(i));
        // `i` stays put, because the next device has moved into this slot.
        m_devices.erase(m_devices.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Sdl2Gamepads::OpenNew() {
    const int count = SDL_NumJoysticks();
    for (int index = 0; index < count; ++index) {
        // The index is only a place in SDL's current list and shifts as devices come and go; the
        // instance id is what lasts.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        if (id < 0 || Find(id)) continue;
        Open open;
        open.id = id;
        if (SDL_IsGameController(index)) {
            open.controller = SDL_GameControllerOpen(index);
            // Borrowed from the controller, so it is not closed on its own.
            if (open.controller) open.joystick = SDL_GameControllerGetJoystick(open.controller);
        } else {
            open.joystick = SDL_JoystickOpen(index);
        }
        if (!open.joystick) continue; // unreadable now; tried again on the next update
        GamepadDeviceInfo info;
        info.id = id;
        info.standardLayout = open.controller != nullptr;
        info.productGuid = ProductGuid(index);
        const char* name = SDL_JoystickName(open.joystick);
        // SDL may have no name, and a std::string cannot be built from null.
        info.name = name ? name : "";
        m_open.push_back(open);
        m_devices.push_back(std::move(info));
    }
}

const Sdl2Gamepads::Open* Sdl2Gamepads::Find(int32_t id) const {
    for (const Open& open : m_open)
        if (open.id == id) return &open;
    return nullptr;
}

// Closing a controller also releases its joystick, hence one close or the other, not both. The
// reset leaves no stale handles behind.
void Sdl2Gamepads::Close(Open& open) {
    if (open.controller)
        SDL_GameControllerClose(open.controller);
    else if (open.joystick)
        SDL_JoystickClose(open.joystick);
    open = Open{};
}

// Refuses devices opened as plain joysticks. `out` is left untouched when the answer is false.
bool Sdl2Gamepads::ReadStandard(int32_t id, GamepadStandardState& out) {
    const Open* open = Find(id);
    if (!open || !open->controller || !SDL_GameControllerGetAttached(open->controller)) return false;
    SDL_GameController* pad = open->controller;
    // The position in this table is the button's bit in the standard layout. Slots 10 and 11 have
    // no SDL button; the triggers fill them after the loop.
    static constexpr SDL_GameControllerButton kBits[16] = {
        SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_INVALID,
        SDL_CONTROLLER_BUTTON_INVALID,
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
    };
    for (size_t bit = 0; bit < 16; ++bit)
        out.buttons[bit] = kBits[bit] == SDL_CONTROLLER_BUTTON_INVALID
                               ? 0.0f
                               : Pressed(SDL_GameControllerGetButton(pad, kBits[bit]));
    out.buttons[10] = TriggerValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    out.buttons[11] = TriggerValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    out.axes[0] = StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    // SDL counts y positive downwards and the layout upwards, so a stick pushed fully up (-32768)
    // reads as 1.
    out.axes[1] = -StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    out.axes[2] = StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX));
    out.axes[3] = -StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY));
    return true;
}

bool Sdl2Gamepads::ReadRaw(int32_t id, GamepadRawState& out) {
    const Open* open = Find(id);
    if (!open || !SDL_JoystickGetAttached(open->joystick)) return false;
    SDL_Joystick* joystick = open->joystick;
    // SDL reports a failed count as a negative number, which would become a huge size without the
    // lower bound of 0.
    out.buttons.resize(static_cast<size_t>(std::max(0, SDL_JoystickNumButtons(joystick))));
    out.axes.resize(static_cast<size_t>(std::max(0, SDL_JoystickNumAxes(joystick))));
    out.hats.resize(static_cast<size_t>(std::max(0, SDL_JoystickNumHats(joystick))));
    for (size_t i = 0; i < out.buttons.size(); ++i)
        out.buttons[i] = Pressed(SDL_JoystickGetButton(joystick, static_cast<int>(i)));
    for (size_t i = 0; i < out.axes.size(); ++i)
        out.axes[i] = StickValue(SDL_JoystickGetAxis(joystick, static_cast<int>(i)));
    // SDL's hat bits are the engine's: 1 up, 2 right, 4 down, 8 left.
    for (size_t i = 0; i < out.hats.size(); ++i)
        out.hats[i] = SDL_JoystickGetHat(joystick, static_cast<int>(i)) & 0x0F;
    return true;
}

void Sdl2Gamepads::Rumble(int32_t id, float left, float right) {
    const Open* open = Find(id);
    if (!open || !open->joystick) return;
    const auto strength = [](float value) {
        // Clamped first, as a float outside the target's range has no defined conversion; 0.5
        // becomes 32767.
        return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f);
    };
    // Each call replaces the rumble before it, so two zeros stop the motors; without a new call it
    // ends after kRumbleMilliseconds.
    SDL_JoystickRumble(open->joystick, strength(left), strength(right), kRumbleMilliseconds);
}

} // namespace vornak
