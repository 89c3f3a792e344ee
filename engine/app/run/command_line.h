#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/run/runner_settings.h"

/// The command line: tokens and switches. Main thread only.
namespace vornak {

/// Splits a command-line text into tokens: characters of code 32 or below separate tokens
/// outside double quotes; a double quote toggles quoting and is dropped. Tokens of
/// kCommandLineTokenBytes or more and tokens past kCommandLineMaxTokens are refused with a
/// line on the release console.
std::vector<std::string> Runner_SplitCommandLine(std::string_view text);

/// Applies the per-parse resets to `settings`, then every switch of `tokens` (token 0 is the
/// executable path). `tokens` becomes the parameter list. Tokens over the limits are refused
/// as by Runner_SplitCommandLine. `gameFileKnown`: "data.win" was found beside the executable,
/// which turns -debug off. Answers 0.
int Runner_ParseCommandLine(const std::vector<std::string>& tokens, RunnerSettings& settings,
                            bool gameFileKnown);

/// --screenshot-on of the last parse: the object whose first instance takes the screenshot; empty
/// when not given.
const std::string& Runner_ScreenshotOnObject();

/// The help text of --help: the switches, ours marked.
const char* Runner_HelpText();

} // namespace vornak
