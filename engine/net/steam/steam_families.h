#pragma once

/// The families of the Steam layer, each with its start (run once the client has started), its
/// teardown (run at shutdown) and its built-ins. Main thread only.
namespace vornak {

void Steam_UserStats_Init();
void Steam_UserStats_Shutdown();
/// Stores the statistics when a change is pending and they have been received.
void Steam_UserStats_StorePending();
void Steam_UserStats_Register();

/// The empty board table, made by the statistics start.
void Steam_Leaderboards_Init();
void Steam_Leaderboards_Register();
/// Frees the board table and every pending operation.
void Steam_Leaderboards_Shutdown();

void Steam_RemoteStorage_Init();
void Steam_RemoteStorage_Shutdown();
void Steam_RemoteStorage_Register();

void Steam_Screenshots_Init();
void Steam_Screenshots_Shutdown();
void Steam_Friends_Init();
void Steam_Friends_Shutdown();
void Steam_Overlay_Register();

void Steam_UGC_Init();
void Steam_UGC_Shutdown();
void Steam_UGC_Register();

} // namespace vornak
