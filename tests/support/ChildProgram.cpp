/*
 * Starts a program with its output sent to a file and waits for a file it is to write. The script
 * text makes the program write that marker, so its appearance shows the game has got that far.
 */
#include "support/ChildProgram.h"

#include <unistd.h>

#include <cstdio>
#include <thread>

namespace tavix::test {

std::string EasyUnderWayScript(const std::filesystem::path& marker) {
    return "0.5  tap -128 140\n"
           "1.0  tap 120 -264\n"
           "1.5  press -198 -264\n"
           "1.7  move -100 0\n"
           "1.9  move -40 20\n"
           "2.1  release -40 20\n"
           "2.5  press -198 -264\n"
           "2.7  move -100 0\n"
           "2.9  move 30 -60\n"
           "3.1  release 30 -60\n"
           "3.5  tap 0 276\n"
           "4.0  tap 0 276\n"
           "4.5  tap 0 276\n"
           "15   screenshot " +
           marker.string() + "\n";
}

pid_t StartProgram(const std::vector<std::string>& args, const std::filesystem::path& output) {
    if (args.empty()) return -1;
    const pid_t child = ::fork();
    // Parent's way out: the child's id, or -1 if the fork failed. Only the child goes on, and it
    // ends in execv or _exit(127), so a program that cannot be run still yields an id here.
    if (child != 0) return child;
    if (FILE* out = std::fopen(output.c_str(), "w")) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(out), 2);
    }
    std::vector<char*> argv;
    // execv does no PATH search, so args[0] must be a usable path.
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

bool WaitForFile(const std::filesystem::path& file, std::chrono::seconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    // The file is looked for before the clock, so even a zero wait checks once.
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace tavix::test
