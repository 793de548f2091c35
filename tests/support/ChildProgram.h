#pragma once
// The built program run as a child process, as a player's desktop would run it: started with
// its arguments and its output in a file, and a script that plays EASY until it is well under
// way, for the tests and benchmarks that end it from outside.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tavix::test {

// EASY with two ANTIVIRUS towers at (7, 7) and (10, 10) and three waves sent early, PLAY at
// 1 s; at 15 s of game time a picture is written to `marker`. It never quits itself.
std::string EasyUnderWayScript(const std::filesystem::path& marker);

// Starts args[0] with the arguments, its standard output and error going to `output`; the
// child's id, or -1 when it could not be started.
pid_t StartProgram(const std::vector<std::string>& args, const std::filesystem::path& output);

// Waits until the file exists; false when it has not appeared within the time.
bool WaitForFile(const std::filesystem::path& file, std::chrono::seconds within);

}  // namespace tavix::test
