#pragma once

/// How the process heap hands memory back. Main thread, before the device and the game load.
namespace vornak {

/// Blocks of a pixel buffer's size and larger (textures, surfaces, decoded images, the game data)
/// are mapped on their own and unmapped when freed: the C library's adaptive threshold would
/// otherwise move them into the main heap after the first such free, where freed surfaces and
/// decoded pages stay resident.
void Heap_ReturnLargeBlocksToSystem();

} // namespace vornak
