#pragma once

namespace vornak {

/// The banner line the runner prints and logs at start-up.
const char* Version_Banner();

/// The command-line help text, one option a line.
const char* Version_Help();

} // namespace vornak
