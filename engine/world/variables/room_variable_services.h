#pragma once

#include "engine/world/variables/variable_services.h"

/// The built-in variables' view of the running rooms: the current room's index and settings
/// (its size, speed, colours, background and view slots are read and written in place), the
/// room order, room requests, the event being dispatched and the current room's layers.
/// Main thread only.
namespace vornak {

class RoomTableVariables final : public RoomVariableServices {
  public:
    std::int32_t Room_Current() override;
    RoomSettings* Room_CurrentSettings() override;
    std::int32_t Room_First() override;
    std::int32_t Room_Last() override;
    void Room_GotoChecked(std::int32_t index) override;
    void Event_PerformAll(std::int32_t type, std::int32_t number) override;
    CurrentEventInfo CurrentEvent() override;
    bool Layer_Find(std::int32_t id, bool* engineMade) override;
    void Layer_RemoveInstance(CInstance* instance) override;
    void Layer_AddInstance(std::int32_t id, CInstance* instance) override;
};

/// Installs the one instance over the room tables (idempotent).
void RoomTableVariables_Install();

} // namespace vornak
