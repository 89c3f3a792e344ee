#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

/// The game console's system services as the engine's console built-ins use them: the signed-in
/// users and their names, the user whose storage holds the saves, the account picker, and the
/// life cycle (suspend, constrained mode). Backends: null/ (no console, as on this platform:
/// every built-in answers as without one) and fake/ (a scripted console for tests). Main thread,
/// except that a picker answer may be handed over from any thread.
namespace vornak::console {

using UserId = int64_t;

/// What an account picker answered: the request it answers and the user chosen, none when the
/// player backed out.
struct PickerAnswer {
    int32_t request;
    std::optional<UserId> user;
};
using PickerAnswerSink = std::function<void(const PickerAnswer&)>;

class ConsoleService {
  public:
    virtual ~ConsoleService() = default;

    /// False when there is no console: the callers then answer as without one and call nothing.
    virtual bool Available() const = 0;

    virtual int32_t UserCount() = 0;
    /// The user at `index` of the console's list; nullopt past its end.
    virtual std::optional<UserId> UserAt(int32_t index) = 0;
    virtual bool IsSignedIn(UserId user) = 0;
    virtual std::string DisplayName(UserId user) = 0;
    /// The user holding pad `pad`; nullopt when no user holds it.
    virtual std::optional<UserId> UserForPad(int32_t pad) = 0;

    virtual void SetSaveDataUser(UserId user) = 0;
    virtual std::optional<UserId> SaveDataUser() = 0;

    /// Opens the account picker and answers the request's id; the answer reaches `sink` later,
    /// once the player has chosen.
    virtual int32_t ShowAccountPicker() = 0;
    virtual void SetPickerAnswerSink(PickerAnswerSink sink) = 0;

    /// The console is about to suspend the game and waits for Suspend().
    virtual bool IsSuspending() = 0;
    virtual bool IsConstrained() = 0;
    virtual void Suspend() = 0;
};

/// The console of this platform: none.
std::unique_ptr<ConsoleService> CreateNullConsole();

} // namespace vornak::console
