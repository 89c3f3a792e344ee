#pragma once

#include <cstdint>
#include <string>

#include "engine/io/buffers/buffer.h"
#include "engine/io/buffers/buffer_value_stream.h"

/// Saved games: the whole running state (header values, global variables, cameras, every live
/// room with its instances, virtual keys) written into a buffer or a file at once, and loads
/// queued for the start of the next step. A load reads and checks the whole stream before it
/// changes anything: a bad or truncated stream leaves the running game as it was, and the
/// reason goes to the debug console. Main thread only.
namespace vornak {

/// A section of the stream that another subsystem owns (cameras, virtual keys).
class SavedGameSection {
  public:
    virtual ~SavedGameSection() = default;
    virtual bool Write(BufferValueWriter& out) = 0;
    /// Reads and checks the section, keeping what it read; nothing of the running game changes.
    /// False with `error` saying why.
    virtual bool Read(BufferValueReader& in, std::string* error) = 0;
    /// Stores what the last successful Read kept.
    virtual void Apply() = 0;
};

/// What the stream needs of the shell and of the subsystems whose sections it carries. The
/// defaults describe a shell with game id 0, no cursor animation, draw events on, and no
/// camera or virtual-key section.
class SavedGameServices {
  public:
    virtual ~SavedGameServices() = default;
    virtual std::int32_t GameId() { return 0; }
    /// Advanced once per step while a cursor sprite is drawn.
    virtual std::int32_t CursorImageCounter() { return 0; }
    virtual bool DrawEventsEnabled() { return true; }
    virtual void SetCursorImageCounter(std::int32_t) {}
    virtual void SetDrawEventsEnabled(bool) {}
    /// Clears the keyboard and mouse state before a load is applied.
    virtual void ClearInput() {}
    virtual SavedGameSection* Cameras() { return nullptr; }
    virtual SavedGameSection* VirtualKeys() { return nullptr; }
};

/// The installed services; null restores the defaults. Answers the previous ones.
SavedGameServices* SavedGame_SetServices(SavedGameServices* services);

/// The marker that opens the header and the virtual-key section.
constexpr std::int32_t kSavedGameMarker = 852;

/// Writes the whole state at the buffer's position. False when a section cannot be written (the
/// buffer full, a value the binary form cannot hold); the position then goes back to where it
/// was, and `error` says why.
bool Game_WriteState(IBuffer& buffer, std::string* error);
/// Reads the whole stream from the buffer's position, checks it and only then applies it.
bool Game_ReadState(IBuffer& buffer, std::string* error);

/// game_save_buffer: false for an absent buffer or a failed write.
bool Game_SaveBuffer(std::int32_t bufferIndex);
/// game_save: the state written into the save area under `name`, through a temporary file
/// renamed into place.
bool Game_SaveFile(const char* name);
/// game_load_buffer: queues the buffer for the next step.
bool Game_LoadBuffer(std::int32_t bufferIndex);
/// game_load: reads the file (save area first, then the game's folder) and queues it.
bool Game_LoadFile(const char* name);
/// At the start of a step: applies the queued load, if any. False when none was queued or it
/// failed (the game then runs on unchanged).
bool Game_ApplyPendingLoad();
/// Forgets a queued load (game end).
void Game_ForgetPendingLoad();

} // namespace vornak
