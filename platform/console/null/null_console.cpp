/*
 * Implements the console service for a machine without a console: queries answer zero, false,
 * empty or nullopt and setters discard their argument, so a caller that skips Available() still
 * gets a consistent answer.
 */
#include "platform/console/console_service.h"

namespace vornak::console {
namespace {

class NullConsole final : public ConsoleService {
  public:
    bool Available() const override { return false; }
    int32_t UserCount() override { return 0; }
    std::optional<UserId> UserAt(int32_t) override { return std::nullopt; }
    bool IsSignedIn(UserId) override { return false; }
    std::string DisplayName(UserId) override { return {}; }
    std::optional<UserId> UserForPad(int32_t) override { return std::nullopt; }
    void SetSaveDataUser(UserId) override {}
    std::optional<UserId> SaveDataUser() override { return std::nullopt; }
    // No request is opened, and real ids from the fake console start at 1. The sink is discarded
    // as well, so no answer follows.
    int32_t ShowAccountPicker() override { return -1; }
    void SetPickerAnswerSink(PickerAnswerSink) override {}
    bool IsSuspending() override { return false; }
    bool IsConstrained() override { return false; }
    void Suspend() override {}
};

} // namespace

std::unique_ptr<ConsoleService> CreateNullConsole() {
    return std::make_unique<NullConsole>();
}

} // namespace vornak::console
