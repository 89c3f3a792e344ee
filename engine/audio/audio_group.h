#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/threads/thread.h"

namespace vornak {

struct CSound;

/// One audio group: its sounds, and while loaded the image of its own file ("audiogroup%d.dat"),
/// which the sounds' data points into. States: 0 unloaded, 1 loading, 2 loaded, 3 unloading.
struct CAudioGroup {
    int32_t state = 0;
    int32_t id = 0;
    int32_t loadedCount = 0;
    std::vector<uint8_t> image;
    std::string name;
    std::unique_ptr<Thread> loadThread;
    std::vector<CSound*> sounds;

    /// One more sound prepared; the progress becomes the share done in percent.
    void StepProgress();
    /// 0..100, under the load thread's mutex.
    int32_t Progress();

  private:
    int32_t m_progress = 0;
};

/// The audio groups by id. With none in the game data only group 0 exists. Main thread, except
/// the progress, which the load thread writes.
namespace AudioGroupManager {

/// The groups of the game data, named; group ids are positions.
void Create(const std::vector<std::string_view>& names);
/// Forgets every group (waiting for load threads).
void Clear();
int32_t Count();
CAudioGroup* GetGroup(int32_t id);
/// "<undefined>" for an id without a group.
std::string GetName(int32_t id);
/// True for group 0 always; else for a loaded group.
bool IsLoaded(int32_t id);
/// 100 for group 0 and loaded groups; the progress while loading; 0 otherwise.
double GetProgress(int32_t id);
/// Lists each sound asset under its group.
void AssignSounds(const std::vector<std::unique_ptr<CSound>>& assets);
/// The folder the group files are read from: the game's own folder.
void SetFolder(std::string folder);
/// Reads and checks the group's file, binds its sounds and starts the load thread.
bool Load(int32_t id);
/// Softly stops the group's voices; the tick unloads it once it is silent.
bool Unload(int32_t id);
/// Finishes loads (posting their events) and unloads.
void Tick();

} // namespace AudioGroupManager

/// Prepares every sound asset of the group in asset order, stepping its progress after each: the
/// load thread's whole work.
void Audio_PrepareGroupSounds(int32_t group);

} // namespace vornak
