#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/net/steam/steam_events.h"
#include "platform/steam/steam_payloads.h"

/// What the workshop family shares between its built-ins and its handlers. Main thread only.
namespace vornak {

/// Adds an item's details to an event or item map, in the family's key order.
void SteamUgc_AddItemKeys(SteamEvent& map, const steam::SteamUGCDetails_t& details);
/// Opens an installed item's folder to the game's file functions; the folder is read into
/// `folderCapacity` bytes.
void SteamUgc_OpenItemFolder(uint64_t item, size_t folderCapacity);
/// The workshop interface; the built-ins assume the client gave it.
steam::UgcInterface& SteamUgc();

/// Requests answered later: each takes a request id, binds a handler to the call and answers the id.
int32_t SteamUgc_CreateItem(uint32_t consumerAppId, int32_t fileType);
int32_t SteamUgc_SubmitItemUpdate(uint64_t update, const char* changeNote);
int32_t SteamUgc_Subscribe(uint64_t item, bool subscribe);
int32_t SteamUgc_RequestItemDetails(uint64_t item, uint32_t maxAgeSeconds);
int32_t SteamUgc_SendQuery(uint64_t query);
int32_t SteamUgc_Download(uint64_t content, const char* path, const char* destinationName);

} // namespace vornak
