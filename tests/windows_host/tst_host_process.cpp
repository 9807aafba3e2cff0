// The host program as a user starts it, built against the stand-in engine:
// arguments, the window it shows, closing it, exit codes, and its resources.
#include "check.h"
#include "dwm_attributes.h"
#include "win32_helpers.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace win32_helpers;

namespace {

using Environment = std::vector<std::pair<std::wstring, std::wstring>>;

// The path is that of the running test executable. The trailing backslash is kept so that a file
// name can be appended directly: "C:\out\test.exe" gives "C:\out\". Without a backslash, npos + 1
// wraps to 0 and the result is an empty string.
std::wstring programDirectory() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring directory = path;
    return directory.substr(0, directory.find_last_of(L'\\') + 1);
}

// The host is expected beside the test executable. Starting it, loading its resources and reading
// its version block all go through this path.
std::wstring hostProgram() {
    return programDirectory() + L"ravlo.exe";
}

// Binary mode leaves carriage returns in the lines, so the exact comparisons below rely on a log
// that ends lines with a bare line feed. A file that cannot be opened gives an empty list, not an
// error.
std::vector<std::string> readLines(const std::wstring &path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

struct Run {
    // Neither 0 nor 1, the codes the cases expect, so a run that never started cannot pass for a
    // finished one. The same value is used when the process has to be terminated.
    DWORD exitCode = 9999;
    bool windowSeen = false;
    std::wstring title;
    RECT windowRect{};
    RECT clientRect{};
    // Kept in the order written: the cases compare positions to prove which event came first.
    std::vector<std::string> log;
};

// EnumWindows hands its callback a single LPARAM, so this carries the wanted process in and the
// window out. It can live on the caller's stack because the enumeration finishes before
// EnumWindows returns.
struct Search {
    DWORD processId;
    HWND found;
};

// Looks through the top-level windows for one that has both the right owner process and the host's
// class name. Returns null while there is none, which is normal during start-up.
HWND findHostWindow(DWORD processId) {
    Search search{processId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto *search = reinterpret_cast<Search *>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t className[64] = {};
            GetClassNameW(window, className, 64);
            if (owner != search->processId || std::wstring(className) != L"RUNNER_WIN32_WINDOW")
                return TRUE;
            // Returning FALSE ends the enumeration. It also makes EnumWindows return FALSE, so the
            // caller goes by the stored handle instead.
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Starts the program with the arguments and the stand-in engine's settings;
// once its window is visible (if ever) closes it as a user would, and waits
// for the process to end.
Run runHost(const std::wstring &arguments, const Environment &environment, DWORD creationFlags = 0) {
    wchar_t directory[MAX_PATH] = {};
    wchar_t logPath[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    // With 0 as the number, Windows picks a unique name and creates the empty file, so runs do not
    // share a log.
    GetTempFileNameW(directory, L"rvl", 0, logPath);

    // CreateProcessW gets no environment block below, so the child inherits this process's
    // variables. They must therefore be in place before the start.
    SetEnvironmentVariableW(L"RAVLO_TEST_ENGINE_LOG", logPath);
    for (const auto &[name, value] : environment)
        SetEnvironmentVariableW(name.c_str(), value.c_str());
    // The quotes keep a program path with spaces together as argument zero. The arguments are
    // appended as given, so a case does its own quoting.
    std::wstring commandLine = L"\"" + hostProgram() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the buffer of a non-const string. The
    // working directory is the program's own, whatever directory the tests were started from.
    const bool started =
        CreateProcessW(hostProgram().c_str(), commandLine.data(), nullptr, nullptr, FALSE, creationFlags,
                       nullptr, programDirectory().c_str(), &startup, &process);
    // The child has its own copy by now. Removing the variables keeps one case's settings, such as
    // a forced failure, out of the next run.
    SetEnvironmentVariableW(L"RAVLO_TEST_ENGINE_LOG", nullptr);
    for (const auto &[name, value] : environment)
        SetEnvironmentVariableW(name.c_str(), nullptr);

    Run run;
    CHECK(started);
    if (!started)
        return run;

    const ULONGLONG deadline = GetTickCount64() + 20000;
    // The wait doubles as a 10 ms polling interval and ends the loop as soon as the process exits.
    // A host that exits without showing a window therefore does not use up the 20 seconds.
    while (WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT && GetTickCount64() < deadline) {
        HWND window = findHostWindow(process.dwProcessId);
        // Seen as the user sees it: shown and not cloaked.
        if (!window || run.windowSeen || !IsWindowVisible(window) || dwm_attributes::cloaked(window))
            continue;
        // Set once, so the window is measured on its first visible appearance and asked to close a
        // single time.
        run.windowSeen = true;
        wchar_t title[256] = {};
        GetWindowTextW(window, title, 256);
        run.title = title;
        run.windowRect = windowRect(window);
        run.clientRect = win32_helpers::clientRect(window);
        // Posted, not sent, so this loop keeps its deadline even if the host hangs while closing.
        // The title and rectangles are taken first because the window may be gone right after.
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // A zero timeout just asks whether the process is still running, which tells a missed deadline
    // from a normal exit.
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
        // A string literal is never null, so its negation is false and the check fails, with the
        // message as its expression.
        CHECK(!"the host program did not end");
        TerminateProcess(process.hProcess, 9999);
        WaitForSingleObject(process.hProcess, 5000);
    }
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Read after the process has ended, so the last lines, such as "destroy", are included.
    run.log = readLines(logPath);
    DeleteFileW(logPath);
    return run;
}

// Finds the first line equal to the whole text, or gives -1. A check for "> 0" thus asserts two
// things: the line is there, and it is not the first one.
std::ptrdiff_t indexOf(const std::vector<std::string> &lines, const std::string &line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : std::distance(lines.begin(), found);
}

// rfind with position 0 can match at the very start only, which makes it a prefix test. A line
// equal to the prefix matches too, which is how an empty argument is found.
std::vector<std::string> linesStartingWith(const std::vector<std::string> &lines, const std::string &prefix) {
    std::vector<std::string> matching;
    for (const std::string &line : lines)
        if (line.rfind(prefix, 0) == 0)
            matching.push_back(line);
    return matching;
}

// The brackets make count, order and empty entries visible in one string: "a" followed by an empty
// line gives "[a][]".
std::string joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += "[" + line + "]";
    return text;
}

// The quoted words must arrive as one argument and the Arabic word as UTF-8. The expected bytes
// spell the same five letters that the command line gives as UTF-16.
void runsUntilClosedAndExitsZero() {
    const Run run = runHost(L"first \"with space\" \u0645\u0631\u062D\u0628\u0627", {});
    CHECK_EQUAL(run.exitCode, DWORD{0});
    CHECK(run.windowSeen);
    CHECK(run.title == L"ravlo_provisioner");
    // At 96 DPI nothing is scaled: origin 10,10 plus an outer size of 1280 by 720 gives right 1290
    // and bottom 730.
    CHECK_EQUAL(run.windowRect, (RECT{10, 10, 1290, 730}));

    // The view is created at the size of the client area, which the window frame makes smaller
    // than 1280 by 720, so the expected line is built from the measured rectangle.
    const std::string createLine = "create " + std::to_string(run.clientRect.right - run.clientRect.left) +
                                   "x" + std::to_string(run.clientRect.bottom - run.clientRect.top);
    CHECK_EQUAL(indexOf(run.log, createLine), std::ptrdiff_t{0});
    CHECK(indexOf(run.log, "asset data\\assets") > 0);
    CHECK(indexOf(run.log, "icu data\\icudtl.dat") > 0);
    CHECK(indexOf(run.log, "library data\\app.so") > 0);
    // The whole line must match, so this also asserts that nothing follows the space: the entry
    // point name is empty.
    CHECK(indexOf(run.log, "entry ") > 0);
    CHECK(indexOf(run.log, "apartment sta") > 0);
    const std::vector<std::string> expectedArguments = {"argument first", "argument with space",
                                                        "argument \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"};
    CHECK_EQUAL(joined(linesStartingWith(run.log, "argument ")), joined(expectedArguments));

    // Shown once, cloaked, before the first frame; on the screen only once
    // that frame is there; the engine released last.
    const std::ptrdiff_t shown = indexOf(run.log, "shown RUNNER_WIN32_WINDOW cloaked");
    const std::ptrdiff_t frame = indexOf(run.log, "frame");
    const std::ptrdiff_t onScreen = indexOf(run.log, "on screen");
    // These three checks build on one another. An absent line has index -1, so it fails its own
    // comparison instead of slipping through as "earlier".
    CHECK(shown > 0);
    CHECK(frame > shown);
    CHECK(onScreen > frame);
    CHECK_EQUAL(linesStartingWith(run.log, "shown ").size(), std::size_t{1});
    CHECK(!run.log.empty() && run.log.back() == "destroy");
    CHECK_EQUAL(linesStartingWith(run.log, "destroy").size(), std::size_t{1});
}

// A lone high surrogate has no valid UTF-8 form. The argument must stay in the list as an empty
// entry, because dropping it would move "b" from third place to second.
void invalidArgumentBecomesEmptyInItsPlace() {
    const Run run = runHost(std::wstring(L"a ") + wchar_t(0xD800) + L" b", {});
    CHECK_EQUAL(run.exitCode, DWORD{0});
    CHECK_EQUAL(joined(linesStartingWith(run.log, "argument ")),
                joined({"argument a", "argument ", "argument b"}));
}

void noArgumentsGiveAnEmptyList() {
    const Run run = runHost(L"", {});
    CHECK_EQUAL(run.exitCode, DWORD{0});
    CHECK(linesStartingWith(run.log, "argument ").empty());
    // Shows that the engine did start. Otherwise an empty log would also satisfy the check for no
    // arguments.
    CHECK(indexOf(run.log, "created") > 0);
}

// 144 / 96 is a scale of 1.5. The origin 10 becomes 15 and the size becomes 1920 by 1080, so right
// is 15 + 1920 = 1935 and bottom is 15 + 1080 = 1095.
void windowFollowsTheMonitorDpi() {
    const Run run = runHost(L"", {{L"RAVLO_TEST_ENGINE_DPI", L"144"}});
    CHECK_EQUAL(run.exitCode, DWORD{0});
    CHECK_EQUAL(run.windowRect, (RECT{15, 15, 1935, 1095}));
}

void failingEngineExitsOneWithoutAWindow() {
    const Run run = runHost(L"x", {{L"RAVLO_TEST_ENGINE_FAIL", L"1"}});
    CHECK_EQUAL(run.exitCode, DWORD{1});
    CHECK(!run.windowSeen);
    CHECK(indexOf(run.log, "create-failed") > 0);
    // Polling could miss a window that appears very briefly; the log would still have recorded it.
    CHECK(linesStartingWith(run.log, "shown ").empty());
    CHECK_EQUAL(indexOf(run.log, "redraw"), std::ptrdiff_t{-1});
    // The controller that has no engine is released too.
    CHECK(!run.log.empty() && run.log.back() == "destroy");
}

// As from a command prompt: the program starts with no console and no
// standard streams of its own. Attached to the prompt's console, it points its
// streams there and has the engine follow them; without a console it leaves
// everything as it is. (Wine's C runtime refuses to reopen a stream that never
// had a descriptor, so whether the text reaches the console is only seen on
// Windows itself.)
void outputFollowsTheConsoleItWasStartedFrom(bool fromAConsole) {
    // Drops whatever console the tests were launched from, so the result does not depend on it.
    // AllocConsole also fails for a process that already has one.
    FreeConsole();
    if (fromAConsole)
        CHECK(AllocConsole());
    // DETACHED_PROCESS keeps the child from inheriting the console, so it has to attach to its
    // parent's by itself.
    const Run run = runHost(L"", {}, DETACHED_PROCESS);
    FreeConsole();
    CHECK_EQUAL(run.exitCode, DWORD{0});
    CHECK_EQUAL(linesStartingWith(run.log, "resync").size(), std::size_t{fromAConsole ? 1u : 0u});
    // Before the engine starts, so that its first words reach the console.
    if (fromAConsole)
        CHECK_EQUAL(indexOf(run.log, "resync"), std::ptrdiff_t{0});
}

// --- resources ---

struct ResourceModule {
    // Mapped as data, so none of the program's code runs, while the resource functions still
    // accept the handle. Null if loading fails. The object owns the handle and must not be copied,
    // or it would be freed twice.
    HMODULE module = LoadLibraryExW(hostProgram().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ~ResourceModule() {
        if (module)
            FreeLibrary(module);
    }
};

// Returns a copy, so the bytes stay valid after the module is freed. A missing resource gives an
// empty string, which the callers' size and text checks then reject.
std::string resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC resource = FindResourceW(module, name, type);
    if (!resource)
        return {};
    HGLOBAL loaded = LoadResource(module, resource);
    const auto *data = static_cast<const char *>(LockResource(loaded));
    return data ? std::string(data, SizeofResource(module, resource)) : std::string();
}

#pragma pack(push, 2)
// Mirrors an entry of an icon group resource, which takes 14 bytes. Default alignment would pad
// the struct to 16, and every entry after the first would be read from the wrong place.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

void iconHoldsSevenImages() {
    ResourceModule resources;
    CHECK(resources.module != nullptr);
    const std::string group = resourceBytes(resources.module, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    CHECK(group.size() >= 6);
    // The header is three WORDs, 6 bytes, and must be there before it is read: reserved, type (1
    // for icons) and image count.
    if (group.size() < 6)
        return;
    const auto *header = reinterpret_cast<const WORD *>(group.data());
    CHECK_EQUAL(header[1], WORD{1});
    CHECK_EQUAL(header[2], WORD{7});
    // 6 + 7 * 14 = 104 bytes. The loop below reads seven entries, so any other size ends the case
    // here.
    CHECK_EQUAL(group.size(), std::size_t{6 + 7 * sizeof(IconGroupEntry)});
    if (group.size() != 6 + 7 * sizeof(IconGroupEntry))
        return;

    std::vector<int> sizes;
    const auto *entries = reinterpret_cast<const IconGroupEntry *>(group.data() + 6);
    for (int index = 0; index < 7; ++index) {
        const IconGroupEntry &entry = entries[index];
        // A byte cannot hold 256, so the format stores that size as 0.
        sizes.push_back(entry.width == 0 ? 256 : entry.width);
        CHECK_EQUAL(int{entry.width}, int{entry.height});
        CHECK_EQUAL(entry.bitCount, WORD{32});
        // The group holds descriptions only. The pixels are in a separate RT_ICON resource, found
        // by the entry's id, and its size must agree with the entry.
        const std::string image = resourceBytes(resources.module, MAKEINTRESOURCEW(entry.id), RT_ICON);
        CHECK_EQUAL(image.size(), std::size_t{entry.bytes});
    }
    // The order of the images in the group does not matter, so they are compared sorted.
    std::sort(sizes.begin(), sizes.end());
    CHECK(sizes == (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));

    // Loading it shows that Windows can decode the image, beyond the sizes agreeing. Without
    // LR_SHARED the icon belongs to the caller, who must destroy it.
    HICON icon =
        static_cast<HICON>(LoadImageW(resources.module, MAKEINTRESOURCEW(101), IMAGE_ICON, 256, 256, 0));
    CHECK(icon != nullptr);
    if (icon)
        DestroyIcon(icon);
}

// The key 040904E4 joins the language 0409 and the code page 04E4, the pair that
// versionInformation also checks in the translation table. The value points into the block, so it
// is copied. An absent or zero-length value gives "<missing>".
std::wstring versionString(const std::vector<char> &block, const std::wstring &name) {
    void *value = nullptr;
    UINT length = 0;
    const std::wstring path = L"\\StringFileInfo\\040904E4\\" + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return L"<missing>";
    return std::wstring(static_cast<const wchar_t *>(value));
}

void versionInformation() {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(hostProgram().c_str(), &unused);
    CHECK(size > 0);
    if (size == 0)
        return;
    std::vector<char> block(size);
    CHECK(GetFileVersionInfoW(hostProgram().c_str(), 0, size, block.data()));

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    CHECK(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    if (fixed) {
        CHECK_EQUAL(fixed->dwFileVersionMS, DWORD{MAKELONG(0, 1)});
        CHECK_EQUAL(fixed->dwFileVersionLS, DWORD{MAKELONG(14, 14)});
        CHECK_EQUAL(fixed->dwProductVersionMS, DWORD{MAKELONG(0, 1)});
        CHECK_EQUAL(fixed->dwProductVersionLS, DWORD{MAKELONG(14, 14)});
    }

    WORD *translation = nullptr;
    CHECK(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation),
                         &length));
    // One translation is two WORDs, 4 bytes: the language, then the code page.
    if (translation && length >= 4) {
        CHECK_EQUAL(translation[0], WORD{0x0409});
        CHECK_EQUAL(translation[1], WORD{0x04E4});
    }

    const std::pair<const wchar_t *, std::wstring> strings[] = {
        {L"FileVersion", L"1.0.14+14"},
        {L"ProductVersion", L"1.0.14+14"},
        {L"FileDescription", L"Ravlo \u2014 Strip Provisioner"},
        {L"ProductName", L"Ravlo Provisioner"},
        {L"InternalName", L"ravlo"},
        {L"OriginalFilename", L"ravlo.exe"},
    };
    for (const auto &[name, expected] : strings)
        CHECK_EQUAL(utf8(versionString(block, name)), utf8(expected));
    // For these two any text will do, as long as the entry exists.
    CHECK(versionString(block, L"CompanyName") != L"<missing>");
    CHECK(versionString(block, L"LegalCopyright") != L"<missing>");
}

void manifestAndSubsystem() {
    ResourceModule resources;
    const std::string manifest =
        resourceBytes(resources.module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    CHECK(manifest.find("level=\"asInvoker\"") != std::string::npos);
    CHECK(manifest.find("uiAccess=\"false\"") != std::string::npos);
    // PerMonitorV2 where the system knows it, the first per-monitor awareness before.
    CHECK(manifest.find(">PerMonitorV2, PerMonitor<") != std::string::npos);
    CHECK(
        manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm<") !=
        std::string::npos);
    CHECK(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);

    // A GUI program: no console window of its own.
    std::ifstream file(std::filesystem::path(hostProgram()), std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CHECK(image.size() > sizeof(IMAGE_DOS_HEADER));
    if (image.size() <= sizeof(IMAGE_DOS_HEADER))
        return;
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(image.data());
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(image.data() + dos->e_lfanew);
    CHECK_EQUAL(nt->OptionalHeader.Subsystem, WORD{IMAGE_SUBSYSTEM_WINDOWS_GUI});
}

} // namespace

// The table takes functions without parameters, so lambdas supply the flag for the two console
// cases.
int main() {
    return check::runCases({
        {"runs until closed and exits 0 with the engine released", runsUntilClosedAndExitsZero},
        {"an invalid argument becomes an empty string in its place", invalidArgumentBecomesEmptyInItsPlace},
        {"no arguments give an empty list", noArgumentsGiveAnEmptyList},
        {"the window follows the monitor DPI", windowFollowsTheMonitorDpi},
        {"a failing engine exits 1 without a window", failingEngineExitsOneWithoutAWindow},
        {"started from a console, its output follows that console",
         [] { outputFollowsTheConsoleItWasStartedFrom(true); }},
        {"started without a console, its output is left alone",
         [] { outputFollowsTheConsoleItWasStartedFrom(false); }},
        {"icon 101 holds seven 32-bit images", iconHoldsSevenImages},
        {"version information", versionInformation},
        {"manifest and subsystem", manifestAndSubsystem},
    });
}
