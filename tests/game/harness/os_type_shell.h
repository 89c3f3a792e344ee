#pragma once

#include <cstdint>
#include <string>

#include "engine/world/variables/variable_services.h"

// The running game's shell answers with another platform number: the game's console branches
// run here while the save area, the asynchronous answers and the frame clock stay the runner's.
namespace vornak::game::testing {

/// Installed for its lifetime over the shell services in place (after the game is booted, since
/// the boot installs the runner's); `os_type` reads `os`, everything else is forwarded.
class OsTypeShell final : public ShellVariableServices {
  public:
    explicit OsTypeShell(std::int32_t os) : m_os(os), m_inner(&ShellVariables()) {
        Variable_SetShellServices(this);
    }
    ~OsTypeShell() override { Variable_SetShellServices(m_inner); }
    OsTypeShell(const OsTypeShell&) = delete;
    OsTypeShell& operator=(const OsTypeShell&) = delete;

    std::int32_t OsType() override { return m_os; }

    bool HeaderVersion2() override { return m_inner->HeaderVersion2(); }
    double FrameTimer_GetFPS() override { return m_inner->FrameTimer_GetFPS(); }
    void FrameTimer_SetFPS(double rate) override { m_inner->FrameTimer_SetFPS(rate); }
    std::int32_t Fps() override { return m_inner->Fps(); }
    float FpsReal() override { return m_inner->FpsReal(); }
    std::int64_t DeltaTime() override { return m_inner->DeltaTime(); }
    std::uint8_t HeaderDebugByte() override { return m_inner->HeaderDebugByte(); }
    std::int32_t GameId() override { return m_inner->GameId(); }
    std::string GameDisplayName() override { return m_inner->GameDisplayName(); }
    std::string GameProjectName() override { return m_inner->GameProjectName(); }
    std::string SaveDirectory() override { return m_inner->SaveDirectory(); }
    std::string WorkingDirectory() override { return m_inner->WorkingDirectory(); }
    std::string ProgramDirectory() override { return m_inner->ProgramDirectory(); }
    std::string TempDirectory() override { return m_inner->TempDirectory(); }
    std::int32_t AsyncLoadMap() override { return m_inner->AsyncLoadMap(); }
    std::int32_t EventDataMap() override { return m_inner->EventDataMap(); }
    std::int32_t PurchaseDataMap() override { return m_inner->PurchaseDataMap(); }
    LocalDateTime LocalTime() override { return m_inner->LocalTime(); }
    std::int32_t OsDevice() override { return m_inner->OsDevice(); }
    std::int32_t OsVersion() override { return m_inner->OsVersion(); }
    std::int32_t OsBrowser() override { return m_inner->OsBrowser(); }
    std::int32_t BrowserWidth() override { return m_inner->BrowserWidth(); }
    std::int32_t BrowserHeight() override { return m_inner->BrowserHeight(); }

  private:
    std::int32_t m_os;
    ShellVariableServices* m_inner;
};

} // namespace vornak::game::testing
