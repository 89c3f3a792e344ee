#pragma once

#include <memory>

#include "engine/core/code/compiled_game_link.h"

/// The start-up and shutdown of one pass of the restart loop: the one-time initialisation,
/// the logged start-up steps, the built-in registration, the game's preparation and start and
/// the shutdown of every subsystem (the rooms' entry and the game's end: frame/room_entry.h).
/// Main thread only.
namespace vornak {

struct GameData;

/// One-time initialisation before the window exists; always true.
bool Runner_Init();
/// The logged start-up sequence, from "Create Error Form" to "Do The Work"; returns early when
/// a step fails (graphics start-up).
void Runner_StartUp();
/// Every built-in family, each after its label on the debug console.
void Runner_RegisterBuiltins();
/// Loads the rest of the game data, links the compiled functions, runs the global
/// initialisation code and starts the game. False (after "Failed to load the game") when the
/// game data cannot be loaded.
bool PrepareGame();
/// Marks the game running, enters the first room once, and enters the main loop.
void Run_Start();
/// Resets the frame clocks before the first frame.
void Run_EnterMainLoop();
void Run_AfterMainLoop();
void Runner_Shutdown();
/// The program's ending for every exit that skips Runner_Shutdown (a fatal error, the headless
/// exit): the threads that read engine state stop, files the game has open and the output
/// streams are flushed, and the process ends without running static destructors, whose order
/// no subsystem can rely on. Installed as the process exit handler by the program's main.
void Runner_ExitInOrder(int code);
/// With an -exit file: the next pass runs with "-game <file>" as its whole command line.
void Runner_PrepareRelaunch();
void Run_FreeGameState();

/// The game data of this pass, or null before it is read and after the shutdown.
GameData* Runner_GameData();

/// The compiled functions the game data's code is bound to, installed before Runner_Init by the
/// program (the game's registry) or a test; null links none.
void Runner_SetLinkFiller(CompiledGameLinkFiller filler);

/// The middle line of the start-up banner.
const char* Runner_BannerTitle();

/// The shell's switch of fast functions (wzl_release_mode): with `checking` the data-structure
/// grid accessors check handles and bounds, without it they take the fast variants.
void Runner_SetFastFunctions(bool checking);

} // namespace vornak
