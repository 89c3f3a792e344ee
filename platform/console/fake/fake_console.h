#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/console_service.h"

/// A scripted console for tests: the users in list order with their sign-in state and names,
/// the pads they hold, the save-data user, the life-cycle flags, and the account pickers opened.
/// AnswerPicker hands an answer to the sink as the console's picker would. The test owns it.
namespace vornak::console {

class FakeConsole final : public ConsoleService {
  public:
    struct User {
        UserId id;
        bool signedIn;
        std::string name;
    };

    // What the script says.
    std::vector<User> users;
    std::map<int32_t, UserId> padUsers;
    std::optional<UserId> saveDataUser;
    bool suspending = false;
    bool constrained = false;

    // What the caller did.
    std::vector<int32_t> pickersOpened; ///< request ids, in order
    int32_t suspendCalls = 0;

    /// Answers the picker request `request` with `user` (none: the player backed out).
    void AnswerPicker(int32_t request, std::optional<UserId> user);
    /// Signs `user` in or out.
    void SetSignedIn(UserId user, bool signedIn);

    bool Available() const override { return true; }
    int32_t UserCount() override { return static_cast<int32_t>(users.size()); }
    std::optional<UserId> UserAt(int32_t index) override;
    bool IsSignedIn(UserId user) override;
    std::string DisplayName(UserId user) override;
    std::optional<UserId> UserForPad(int32_t pad) override;
    void SetSaveDataUser(UserId user) override { saveDataUser = user; }
    std::optional<UserId> SaveDataUser() override { return saveDataUser; }
    int32_t ShowAccountPicker() override;
    void SetPickerAnswerSink(PickerAnswerSink sink) override { m_sink = std::move(sink); }
    bool IsSuspending() override { return suspending; }
    bool IsConstrained() override { return constrained; }
    void Suspend() override { ++suspendCalls; }

  private:
    const User* Find(UserId id) const;

    PickerAnswerSink m_sink;
    int32_t m_nextRequest = 1;
};

} // namespace vornak::console
