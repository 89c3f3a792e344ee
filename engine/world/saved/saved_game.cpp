/*
 * Saves and restores the whole game as one sequence of sections: header, global variables,
 * cameras, rooms and virtual keys. Game_WriteState writes them at the buffer's current position,
 * for either a game buffer or a file. Loading is deferred: Game_LoadBuffer and Game_LoadFile only
 * fill a shared queue, and Game_ApplyPendingLoad later takes the entry out and hands it to
 * Game_ReadState. That function parses all sections into temporary records before applying the
 * first, so a refused save leaves the header, globals and rooms of the running game as they were.
 * The installed services supply shell values and the optional sections.
 */
#include "engine/world/saved/saved_game.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/objects/global_variables.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/files/load_save.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/service_slot.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"
#include "engine/world/saved/room_stream.h"
#include "engine/world/variables/global_builtin_variables.h"

namespace vornak {
namespace {

// Only the starting size, 128 KiB; the buffer is created with buffer_grow, so a larger save can
// still fit.
constexpr std::int32_t kSaveFileBufferSize = 131072;

ServiceSlot<SavedGameServices> g_services;

struct LoadQueue {
    /// A game buffer queued by game_load_buffer, -1 none.
    std::int32_t pendingBuffer = -1;
    /// The file game_load read, queued until the next step. Kept out of the buffer table, so
    /// game code can neither free it nor have its own buffer freed in its place.
    std::unique_ptr<IBuffer> fileBuffer;
};

LoadQueue& Queue() {
    static LoadQueue queue;
    return queue;
}

/// The header section as read.
struct SavedHeader {
    std::int32_t gameId = 0;
    std::int32_t currentRoom = -1;
    std::int32_t pendingRoom = -1;
    std::int32_t transitionKind = 0;
    std::int32_t score = 0;
    bool showScore = false;
    bool showScoreAssigned = false;
    std::string captionScore;
    std::int32_t lives = 0;
    bool showLives = false;
    std::string captionLives;
    double health = 0;
    bool showHealth = false;
    std::string captionHealth;
    std::int32_t cursorSprite = -1;
    std::int32_t cursorImageCounter = 0;
    bool drawEvents = true;
};

/// The rooms section as read: one entry per live-table slot, empty for an absent room.
struct SavedRooms {
    std::int32_t lastInstanceId = 0;
    std::int32_t lastTileId = 0;
    std::vector<std::optional<SavedRoom>> slots;
};

// Gives the writer an empty text for an unset caption; StoreCaption turns it back into null on
// loading.
const char* CaptionText(const SharedString* caption) {
    return caption != nullptr ? SharedString_Text(caption) : "";
}

/// An empty text is an unset caption.
void StoreCaption(SharedString*& caption, const std::string& text) {
    // The old string is released before the pointer is overwritten, otherwise its reference would
    // be lost. An empty caption and an unset one are saved alike, so both come back as null.
    SharedString_ReleaseIfAny(caption);
    caption = text.empty() ? nullptr : SharedString_CreateFromText(text.c_str());
}

bool WriteHeader(BufferValueWriter& out) {
    SavedGameServices& shell = g_services.Get();
    const LegacyGameState& legacy = Legacy_State();
    // The marker goes first so that ReadHeader can refuse foreign data before interpreting
    // anything else.
    return out.WriteS32(kSavedGameMarker) && out.WriteS32(shell.GameId()) &&
           out.WriteS32(Room_CurrentIndex()) && out.WriteS32(Room_PendingRoom()) &&
           out.WriteS32(legacy.transitionKind) && out.WriteS32(legacy.score) &&
           out.WriteBool(legacy.showScore) && out.WriteBool(legacy.showScoreAssigned) &&
           out.WriteString(CaptionText(legacy.captionScore)) && out.WriteS32(legacy.lives) &&
           out.WriteBool(legacy.showLives) && out.WriteString(CaptionText(legacy.captionLives)) &&
           out.WriteF64(legacy.health) && out.WriteBool(legacy.showHealth) &&
           out.WriteString(CaptionText(legacy.captionHealth)) && out.WriteS32(legacy.cursorSprite) &&
           out.WriteS32(shell.CursorImageCounter()) && out.WriteBool(shell.DrawEventsEnabled());
}

/// Differs from the script: a pending room naming no room is refused. A pending room the frame
/// loop can act on: none, a game-end code or an existing room.
bool PendingRoomValid(std::int32_t code) {
    return code == kPendingRoomNone || code == kPendingRoomEndGame || code == kPendingRoomRestart ||
           code == kPendingRoomQuit || Room_Exists(code);
}

bool ReadHeader(BufferValueReader& in, SavedHeader* h, std::string* error) {
    std::int32_t marker = 0;
    if (!in.ReadS32(&marker) || marker != kSavedGameMarker) {
        *error = "the data does not start with a saved-game header";
        return false;
    }
    const bool ok = in.ReadS32(&h->gameId) && in.ReadS32(&h->currentRoom) && in.ReadS32(&h->pendingRoom) &&
                    in.ReadS32(&h->transitionKind) && in.ReadS32(&h->score) && in.ReadBool(&h->showScore) &&
                    in.ReadBool(&h->showScoreAssigned) && in.ReadString(&h->captionScore) &&
                    in.ReadS32(&h->lives) && in.ReadBool(&h->showLives) && in.ReadString(&h->captionLives) &&
                    in.ReadF64(&h->health) && in.ReadBool(&h->showHealth) &&
                    in.ReadString(&h->captionHealth) && in.ReadS32(&h->cursorSprite) &&
                    in.ReadS32(&h->cursorImageCounter) && in.ReadBool(&h->drawEvents);
    if (!ok) {
        *error = "the header is short";
        return false;
    }
    // Tested during the read because ApplyHeader passes the value straight to Room_SetPendingRoom
    // and cannot refuse it.
    if (!PendingRoomValid(h->pendingRoom)) {
        *error = "the pending room " + std::to_string(h->pendingRoom) + " does not exist";
        return false;
    }
    return true;
}

// Runs only after all sections have been read. The captions own their strings, so they go through
// StoreCaption, while the other fields are plain assignments.
void ApplyHeader(const SavedHeader& h) {
    LegacyGameState& legacy = Legacy_State();
    Room_SetPendingRoom(h.pendingRoom);
    legacy.transitionKind = h.transitionKind;
    legacy.score = h.score;
    legacy.showScore = h.showScore;
    legacy.showScoreAssigned = h.showScoreAssigned;
    StoreCaption(legacy.captionScore, h.captionScore);
    legacy.lives = h.lives;
    legacy.showLives = h.showLives;
    StoreCaption(legacy.captionLives, h.captionLives);
    legacy.health = h.health;
    legacy.showHealth = h.showHealth;
    StoreCaption(legacy.captionHealth, h.captionHealth);
    legacy.cursorSprite = h.cursorSprite;
    g_services.Get().SetCursorImageCounter(h.cursorImageCounter);
    g_services.Get().SetDrawEventsEnabled(h.drawEvents);
}

bool WriteRooms(BufferValueWriter& out) {
    auto& live = Room_LiveTable();
    bool ok = out.WriteS32(static_cast<std::int32_t>(live.size())) && out.WriteS32(Instance_LastId()) &&
              out.WriteS32(Room_LastTileId());
    for (const std::unique_ptr<CRoom>& room : live) {
        // An empty slot still writes its presence word, so a room's position in the stream is its
        // index: with rooms at 0 and 2 the words are true, false, true, with a room record after
        // each true.
        ok = ok && out.WriteBool(room != nullptr);
        if (!ok || room == nullptr) continue;
        // Tested for each room as it is reached, so a room kept in the table raises the error even
        // when it is not the current one.
        if (room->physics.enabled)
            Error_ShowFatal("ERROR: game_save unavailable for rooms using physics", true);
        ok = Room_SaveState(*room, out);
    }
    return ok;
}

bool ReadRooms(BufferValueReader& in, std::int32_t currentRoom, SavedRooms* rooms, std::string* error) {
    std::int32_t slots = 0;
    // Every slot takes at least its presence word.
    if (!in.ReadS32(&slots) || slots < 0 || static_cast<std::size_t>(slots) > in.Remaining() / 4 ||
        !in.ReadS32(&rooms->lastInstanceId) || !in.ReadS32(&rooms->lastTileId)) {
        *error = "the room count does not fit the data left";
        return false;
    }
    // The slot count has been held against the data left by now, at four bytes a slot: with 400
    // bytes remaining, more than 100 slots are refused before anything is allocated.
    rooms->slots.resize(static_cast<std::size_t>(slots));
    for (std::int32_t i = 0; i < slots; ++i) {
        bool present = false;
        if (!in.ReadBool(&present)) {
            *error = "room slot " + std::to_string(i) + " is missing";
            return false;
        }
        if (!present) continue;
        // `emplace` creates the record in its slot and the read fills it in place. On failure the
        // slot index goes in front of the inner text, giving for example "room 3: layer id 7
        // appears twice".
        if (!Room_ReadState(in, &rooms->slots[static_cast<std::size_t>(i)].emplace(), error)) {
            *error = "room " + std::to_string(i) + ": " + *error;
            return false;
        }
    }
    // The range tests come first because the last test indexes the vector. A current room in an
    // empty slot is refused too, since ApplyRooms would have no room to install as current.
    if (currentRoom < 0 || currentRoom >= slots || !rooms->slots[static_cast<std::size_t>(currentRoom)]) {
        *error = "the current room " + std::to_string(currentRoom) + " is not among the saved rooms";
        return false;
    }
    return true;
}

void ApplyRooms(SavedRooms& rooms, std::int32_t currentRoom) {
    // The old rooms and the objects' instance lists must go before the new rooms are built:
    // building the current room fills those lists again, so clearing them later would lose the new
    // entries. MakeInstance also leaves an id alone if it still finds an instance.
    Room_DiscardLiveRooms();
    Object_ClearInstanceLists();
    Instance_SetLastId(rooms.lastInstanceId);
    Room_SetLastTileId(rooms.lastTileId);
    std::vector<std::unique_ptr<CRoom>> live(rooms.slots.size());
    for (std::size_t i = 0; i < rooms.slots.size(); ++i) {
        // Only the current room's instances join the object lists and the id map; the other rooms
        // keep theirs in their own lists.
        if (rooms.slots[i])
            live[i] = Room_BuildFromState(*rooms.slots[i], static_cast<std::int32_t>(i) == currentRoom);
    }
    // Names come from the room table; a slot past it (a room added at run time) keeps none.
    for (std::size_t i = 0; i < live.size(); ++i) {
        const CRoom* stored = Room_Get(static_cast<std::int32_t>(i));
        if (live[i] && stored != nullptr) live[i]->name = stored->name;
    }
    Room_InstallLiveRooms(std::move(live), currentRoom);
}

/// Writes an optional section; absent, nothing.
bool WriteSection(SavedGameSection* section, BufferValueWriter& out) {
    // An absent section leaves no mark in the stream, so a save must be loaded with the same
    // sections installed as when it was written; otherwise the next section would be read from the
    // wrong position.
    return section == nullptr || section->Write(out);
}

bool ReadSection(SavedGameSection* section, BufferValueReader& in, const char* name, std::string* error) {
    // An absent section counts as read. For a present one the section's own message gets its name
    // in front, such as "cameras: " followed by the reason.
    if (section == nullptr || section->Read(in, error)) return true;
    *error = std::string(name) + ": " + *error;
    return false;
}

void ReportLoadFailure(const std::string& why) {
    DebugConsole().Output("WARNING: Game load failed: %s\n", why.c_str());
}

} // namespace

SavedGameServices* SavedGame_SetServices(SavedGameServices* services) {
    return g_services.Install(services);
}

bool Game_WriteState(IBuffer& buffer, std::string* error) {
    // Remembered because the buffer may already hold other data; the save starts here, not
    // necessarily at zero.
    const std::int32_t start = buffer.Position();
    BufferValueWriter out(buffer);
    SavedGameServices& services = g_services.Get();
    const char* failed = nullptr;
    // The chain stops at the first section that fails and records its name for the message. Its
    // order is the stream's order and must match Game_ReadState.
    if (!WriteHeader(out)) {
        failed = "the header";
    } else if (!Variable_GlobalsWrite(&out)) {
        failed = "the global variables";
    } else if (!WriteSection(services.Cameras(), out)) {
        failed = "the cameras";
    } else if (!WriteRooms(out)) {
        failed = "the rooms";
    } else if (!WriteSection(services.VirtualKeys(), out)) {
        failed = "the virtual keys";
    }
    if (failed == nullptr) return true;
    // Puts the position back to where the save began, so the next write starts there instead of
    // after a partial save.
    buffer.Seek(buffer_seek_start, start);
    *error =
        std::string("could not write ") + failed + " (buffer full, or a value the saved form cannot hold)";
    return false;
}

bool Game_ReadState(IBuffer& buffer, std::string* error) {
    BufferValueReader in(buffer);
    SavedGameServices& services = g_services.Get();
    SavedHeader header;
    SavedGlobals globals;
    SavedRooms rooms;
    // The early returns leave the game's state alone, as the header, globals and rooms so far
    // exist only in these locals. The current room from the header is needed by ReadRooms, which
    // checks it against the slots.
    if (!ReadHeader(in, &header, error)) return false;
    if (!Variable_GlobalsParse(&in, &globals, error)) return false;
    // An optional section receives no record from here: its Read has to keep what it parsed until
    // its Apply is called below, and must not change live state before that.
    if (!ReadSection(services.Cameras(), in, "cameras", error)) return false;
    if (!ReadRooms(in, header.currentRoom, &rooms, error)) return false;
    if (!ReadSection(services.VirtualKeys(), in, "virtual keys", error)) return false;

    // Differs from the script: every section is read and checked before any is applied (there a
    // later section's failure left earlier ones applied). Everything checked: from here nothing
    // can fail.
    ApplyHeader(header);
    Variable_GlobalsApply(globals);
    if (services.Cameras() != nullptr) services.Cameras()->Apply();
    // Uses up `rooms`, whose contents are moved into the live rooms.
    ApplyRooms(rooms, header.currentRoom);
    if (services.VirtualKeys() != nullptr) services.VirtualKeys()->Apply();
    return true;
}

bool Game_SaveBuffer(std::int32_t bufferIndex) {
    IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) return false;
    std::string error;
    if (Game_WriteState(*buffer, &error)) return true;
    DebugConsole().Output("WARNING: Game save failed: %s\n", error.c_str());
    return false;
}

bool Game_SaveFile(const char* name) {
    if (name == nullptr) return false;
    IBuffer buffer(kSaveFileBufferSize, buffer_grow, 1);
    std::string error;
    if (!Game_WriteState(buffer, &error)) {
        DebugConsole().Output("WARNING: Game save failed: %s\n", error.c_str());
        return false;
    }
    // The buffer is new, so its position after writing is the number of bytes saved. A state of
    // 5000 bytes makes a file of 5000, not of the buffer's full size.
    if (!LoadSave_WriteFile(name, buffer.Data(), static_cast<std::size_t>(buffer.Position()))) {
        DebugConsole().Output("WARNING: Game save failed, %s could not be written\n", name);
        return false;
    }
    return true;
}

bool Game_LoadBuffer(std::int32_t bufferIndex) {
    LoadQueue& queue = Queue();
    // A queued file wins over a buffer, so this request is refused; without a file, a second
    // buffer request replaces the first.
    if (queue.fileBuffer != nullptr) {
        DebugConsole().Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    if (Buffer_Get(bufferIndex) == nullptr) {
        DebugConsole().Output("WARNING: No buffer available for %d\n", bufferIndex);
        return false;
    }
    // Returning true means queued, not loaded. The contents are read when the load is applied, so
    // changes made to the buffer until then take effect.
    queue.pendingBuffer = bufferIndex;
    return true;
}

bool Game_LoadFile(const char* name) {
    if (name == nullptr) {
        DebugConsole().Output("WARNING: Game load failed, null filename passed\n");
        return false;
    }
    std::optional<std::vector<std::uint8_t>> bytes = LoadSave_ReadSaveFile(name);
    // The bundle is tried only when the save area has no such file, so a saved file hides a
    // bundled one of the same name.
    if (!bytes) bytes = LoadSave_ReadBundleFile(name);
    if (!bytes) {
        DebugConsole().Output("WARNING: Game load failed, %s not found\n", name);
        return false;
    }
    LoadQueue& queue = Queue();
    if (queue.fileBuffer != nullptr) {
        DebugConsole().Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    // The bytes were read above, so later changes to the file do not affect this load. Clearing
    // the buffer index drops a buffer queued earlier, which keeps at most one load pending.
    queue.fileBuffer = IBuffer::OnData(std::move(*bytes), buffer_grow, 1);
    queue.pendingBuffer = -1;
    return true;
}

bool Game_ApplyPendingLoad() {
    LoadQueue& queue = Queue();
    // Taking the file out empties its place in the queue before the load runs, so a failed load is
    // not tried again on the next call. The local pointer frees the data when the function
    // returns.
    std::unique_ptr<IBuffer> file = std::move(queue.fileBuffer);
    IBuffer* buffer = file != nullptr            ? file.get()
                      : queue.pendingBuffer >= 0 ? Buffer_Get(queue.pendingBuffer)
                                                 : nullptr;
    // Must be worked out before the index is reset below. It separates an empty queue, which
    // returns quietly, from a queued buffer that no longer exists, which is reported.
    const bool queued = file != nullptr || queue.pendingBuffer >= 0;
    queue.pendingBuffer = -1;
    if (!queued) return false;
    if (buffer == nullptr) {
        ReportLoadFailure("the buffer was freed before the load");
        return false;
    }
    const std::int32_t position = buffer->Position();
    // Reading starts at the first byte wherever the game left the position, so the saved state has
    // to begin there.
    buffer->Seek(buffer_seek_start, 0);
    std::string error;
    if (Game_ReadState(*buffer, &error)) return true;
    ReportLoadFailure(error);
    // A failed load returns the position to where it was; after a successful one it stays where
    // reading ended.
    buffer->Seek(buffer_seek_start, position);
    return false;
}

// Cancels whichever load is waiting. File data is freed, while for a game buffer only the index is
// forgotten and the buffer itself stays.
void Game_ForgetPendingLoad() {
    LoadQueue& queue = Queue();
    queue.pendingBuffer = -1;
    queue.fileBuffer.reset();
}

} // namespace vornak
