// A child for the process runner tests. Reads standard input to its end, then
// prints each argument on a line of standard output and the number of bytes
// read on standard error, and exits with the code given as "--exit=N";
// "--lines=N" adds N lines of 100 characters to standard output. With
// RUNNER_CHILD_RECORD set it also writes its arguments, one per line, to that
// file (for programs started without waiting). "--spawn-and-hang=FILE" starts
// a copy of itself that hangs ("--hang"), writes that copy's process id to
// FILE and hangs too, as a program that leaves a child behind when killed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <spawn.h>
#endif

namespace {

[[noreturn]] void hang() {
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

// The id of a hanging copy of this program, or -1.
long startHangingCopy(const char *self) {
#ifdef _WIN32
    const intptr_t handle = _spawnl(_P_NOWAIT, self, self, "--hang", nullptr);
    return handle == -1 ? -1 : long(GetProcessId(reinterpret_cast<HANDLE>(handle)));
#else
    pid_t child = -1;
    char hangArgument[] = "--hang";
    char *arguments[] = {const_cast<char *>(self), hangArgument, nullptr};
    return posix_spawn(&child, self, nullptr, nullptr, arguments, nullptr) == 0 ? long(child) : -1;
#endif
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--hang") == 0)
        hang();
    if (argc == 2 && std::strncmp(argv[1], "--spawn-and-hang=", 17) == 0) {
        const long child = startHangingCopy(argv[0]);
        {
            std::ofstream file(std::string(argv[1] + 17) + ".tmp");
            file << child << '\n';
        }
        std::rename((std::string(argv[1] + 17) + ".tmp").c_str(), argv[1] + 17);
        hang();
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};

    // A recording child was started without anyone reading its output.
    const char *record = std::getenv("RUNNER_CHILD_RECORD");
    int exitCode = 0;
    for (int index = 1; index < argc; ++index) {
        if (!record)
            std::cout << argv[index] << '\n';
        if (std::strncmp(argv[index], "--exit=", 7) == 0)
            exitCode = std::atoi(argv[index] + 7);
    }
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], "--lines=", 8) == 0) {
            for (int line = std::atoi(argv[index] + 8); line > 0; --line)
                std::cout << std::string(99, 'x') << '\n';
        }
    }
    if (!record)
        std::cerr << "stdin bytes: " << input.size() << '\n';

    if (record) {
        const std::string finished = std::string(record) + ".tmp";
        {
            std::ofstream file(finished, std::ios::binary);
            for (int index = 1; index < argc; ++index)
                file << argv[index] << '\n';
        }
        // Appears whole, so a watcher never reads half of it.
        std::rename(finished.c_str(), record);
    }
    return exitCode;
}
