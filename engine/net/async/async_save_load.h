#pragma once

// Asynchronous buffer saves and loads as requests of the asynchronous request queue: each
// submitted group is one record, whose file work runs in the first walk after it was submitted
// and whose completion raises the save/load event (ev_save_load) with a map of "id", "status"
// (1 when every file succeeded, else 0) and "error" (0).
namespace vornak {

/// Makes the buffer built-ins' asynchronous saves and loads go through the queue (start-up).
void AsyncSaveLoad_Install();

} // namespace vornak
