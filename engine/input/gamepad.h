#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gamepad/gamepad.h"

/// The gamepad slots game code reads: slots 0-3 hold standard-layout pads (fixed button and axis
/// order), slots 4-11 the eight raw-device pads, each rebuilt through a mapping when one is found
/// for its product GUID. All devices are polled once per step; arrivals and removals are noticed
/// by the poll. Main thread only.
namespace vornak {

struct CGamepadMapping;

constexpr int32_t kStandardSlotCount = 4;
constexpr int32_t kRawPadCount = 8;

struct CGamepad {
    bool connected = false;
    int32_t slot = -1;     ///< -1 while in no slot
    int32_t deviceId = -1; ///< the platform device feeding it, -1 none
    std::vector<float> buttons, previousButtons;
    std::vector<float> axes, previousAxes;
    std::vector<int32_t> hats, previousHats;
    /// The pad's mapping: a hardware-list record, or `ownMapping` when game code tested one.
    const CGamepadMapping* mapping = nullptr;
    std::unique_ptr<CGamepadMapping> ownMapping;
    std::string guidText; ///< empty: none
    float buttonThreshold = 0.5f;
    float axisDeadzone = 0.0f;
    float leftMotor = 0.0f, rightMotor = 0.0f;
    std::string description; ///< at most 511 bytes

    CGamepad(size_t buttonCount, size_t axisCount);
    ~CGamepad();
    /// Sets new counts; every array keeps its common prefix.
    void resize(size_t buttonCount, size_t axisCount, size_t hatCount);
    /// Zeroes every value.
    void clearValues();
    void setDescription(std::string text);
    /// Replaces the pad's mapping by a list record (or none).
    void useListMapping(const CGamepadMapping* listRecord);
    /// Makes a parsed record the pad's own mapping (none: no mapping).
    void useOwnMapping(std::unique_ptr<CGamepadMapping> mapping);
};

/// Called with "gamepad discovered" or "gamepad lost" and the pad's slot (-1 when in none).
using GamepadEventSink = void (*)(const char* eventType, int32_t slot);
void Gamepad_SetEventSink(GamepadEventSink sink);

/// Creates the slots over a platform layer: 4 standard slots, plus the 8 raw-device slots unless
/// `noRawDevices` (-nodirectinput). A null layer means no gamepad support: the slots exist and
/// never connect.
void Gamepad_Init(std::unique_ptr<PlatformGamepads> platform, bool noRawDevices);
/// Window creation: makes the platform layer of `backend` and creates the slots over it. When the
/// layer cannot start, its failure goes to the output console and the slots have no support.
void Gamepad_Start(GamepadBackend backend, bool noRawDevices);
/// Frees every pad and the platform layer; the gamepad count becomes 0.
void Gamepad_Shutdown();

bool Gamepad_IsSupported();
/// Writes the one-time "gamepad support disabled" line when there is no support.
void Gamepad_NoteSupportNeeded();
int32_t Gamepad_Count();
/// The slot's pad, null when the slot is out of range.
CGamepad* Gamepad_Get(int32_t slot);

/// Once per step: arrivals and removals, then the raw devices, then, while the game window is
/// active, the standard pads (their last values persist while it is not).
void Gamepad_Poll(bool windowActive);
/// After a game restart: "gamepad discovered" for every connected slot, in slot order.
void Gamepad_Reannounce();
/// Stores the connected state; a change is announced, and a disconnected pad reads zero.
void Gamepad_SetConnected(CGamepad& pad, bool connected);

/// Gamepad constants as raw indices for the slot's layout.
int32_t Gamepad_TranslateButton(int32_t slot, int32_t code);
int32_t Gamepad_TranslateAxis(int32_t slot, int32_t code);

/// Readers of a translated code.
double Gamepad_AxisValue(const CGamepad& pad, int32_t code);
double Gamepad_ButtonValue(const CGamepad& pad, int32_t code);
bool Gamepad_ButtonHeld(const CGamepad& pad, int32_t code);
bool Gamepad_ButtonPressed(const CGamepad& pad, int32_t code);
bool Gamepad_ButtonReleased(const CGamepad& pad, int32_t code);

} // namespace vornak
