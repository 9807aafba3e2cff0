// Stands in for netsh in the code page test: prints, byte for byte, the
// listing of the command it is asked for ("wlan show interfaces" or
// "wlan show networks ...") from the folder RAVLO_NETSH_STAND_IN_LISTINGS
// names, as netsh writes its output in the console's code page.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>

int main(int argc, char **argv) {
    const char *folder = std::getenv("RAVLO_NETSH_STAND_IN_LISTINGS");
    if (!folder || argc < 4 || std::strcmp(argv[2], "show") != 0)
        return 1;
    const std::string kind = std::strcmp(argv[3], "interfaces") == 0 ? "interfaces" : "networks";
    std::FILE *listing = std::fopen((std::string(folder) + "/" + kind + ".txt").c_str(), "rb");
    if (!listing)
        return 1;
    // No text mode: the CR LF line ends are in the listing already.
    _setmode(_fileno(stdout), _O_BINARY);
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, listing)) > 0)
        std::fwrite(buffer, 1, read, stdout);
    std::fclose(listing);
    return 0;
}
