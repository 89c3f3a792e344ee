#pragma once

#include <string>
#include <vector>

/// The program entry: prepares the process once, then runs the restart loop. Main thread only.
namespace vornak {

/// Runs the engine with `arguments` (the executable's path first) and answers the exit code.
/// --help and --version print and answer 0 without starting anything.
int Program_Run(std::vector<std::string> arguments);

/// One pass of the restart loop: find the game file, parse the command line, start, run the
/// pass loop, end and shut down.
void Program_RunPass();

/// The parts of a pass, for a caller that runs the frames itself (the frame benchmarks): the
/// start up to the first room, one frame of the pass loop, and the end with the shutdown.
void Program_StartPass();
void Program_RunPassFrame();
void Program_EndPass();

} // namespace vornak
