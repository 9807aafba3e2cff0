// A child for the process runner tests. Reads standard input to its end, then
// prints each argument on a line of standard output and the number of bytes
// read on standard error, and exits with the code given as "--exit=N";
// "--lines=N" adds N lines of 100 characters to standard output. With
// RUNNER_CHILD_RECORD set it also writes its arguments, one per line, to that
// file (for programs started without waiting).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char *argv[]) {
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
