// The decoding of console program output on Windows, run under Wine with an
// Arabic locale (LC_ALL=ar_EG.UTF-8), whose OEM code page is 720.
//
// Arguments: the folder of networks_arabic_cp720.txt, and the folder of
// networks_arabic.txt, the same listing in UTF-8 that the parser tests read.

#include "wifi/code_page_text.h"

#include "check.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned int arabicOemCodePage = 720;
constexpr unsigned int arabicAnsiCodePage = 1256;

// Both folders are set by main before the cases run. The case list is built earlier, during static
// initialization, so the paths may only be read inside the case bodies.
std::string cp720FixtureDirectory;
std::string utf8FixtureDirectory;

// Binary mode keeps the CR LF pairs that the listing checks look for. A file that cannot be opened
// records a failed check and gives an empty string.
std::string readFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    CHECK(file.good());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The reference text straight from the system, not through the code under test.
std::wstring fromUtf8(const std::string &bytes) {
    const int length = static_cast<int>(bytes.size());
    // The first call only counts the wide characters needed. Invalid UTF-8 makes the count 0, so
    // the result is empty instead of partly decoded.
    const int needed = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), needed);
    return wide;
}

// Where two texts first differ, or npos when they are equal.
std::size_t firstDifference(const std::wstring &actual, const std::wstring &expected) {
    if (actual == expected)
        return std::wstring::npos;
    std::size_t index = 0;
    while (index < actual.size() && index < expected.size() && actual[index] == expected[index])
        ++index;
    // When one text is the start of the other, this is the shorter length: "ab" against "abc"
    // gives 2.
    return index;
}

bool contains(const std::wstring &text, std::wstring_view part) {
    return text.find(part) != std::wstring::npos;
}

std::string cp720Listing() {
    return readFile(cp720FixtureDirectory + "/networks_arabic_cp720.txt");
}

std::wstring utf8Listing() {
    return fromUtf8(readFile(utf8FixtureDirectory + "/networks_arabic.txt"));
}

struct Decoding {
    const char *bytes;
    unsigned int codePage;
    const wchar_t *expected;
};

// Compares positions and lengths because CHECK_EQUAL prints its operands to a narrow stream, which
// cannot take a std::wstring. Rows are null-terminated, so they cannot hold a zero byte.
void checkDecoding(const Decoding &row) {
    const std::wstring decoded = wideFromCodePage(row.bytes, row.codePage);
    CHECK_EQUAL(firstDifference(decoded, row.expected), std::wstring::npos);
    CHECK_EQUAL(decoded.size(), std::wstring_view(row.expected).size());
}

const std::vector<check::Case> cases = {
    {"the Arabic locale's OEM code page is 720", [] { CHECK_EQUAL(GetOEMCP(), arabicOemCodePage); }},
    {"without a console the OEM code page is the output page",
     [] {
         // A GUI program such as ours has no console; netsh's hidden one
         // writes in the OEM page.
         CHECK_EQUAL(GetConsoleOutputCP(), 0u);
         CHECK_EQUAL(consoleOutputCodePage(), arabicOemCodePage);
     }},
    {"a netsh listing in code page 720 decodes to the Arabic text",
     [] {
         const std::wstring decoded = wideFromCodePage(cp720Listing(), consoleOutputCodePage());
         const std::wstring expected = utf8Listing();
         // Without this, a reference that failed to load would equal a decoding that also came out
         // empty.
         CHECK(!expected.empty());
         CHECK_EQUAL(firstDifference(decoded, expected), std::wstring::npos);
         // The run of blanks and the blank before CR LF are part of the match, so column padding
         // must survive decoding.
         CHECK(contains(decoded, L"         قناة               : 11 \r\n"));
         CHECK(contains(decoded, L"SSID 1 : شبكة البيت \r\n"));
     }},
    {"the ANSI code page loses the channel word and the Arabic SSID",
     [] {
         const std::wstring decoded = wideFromCodePage(cp720Listing(), arabicAnsiCodePage);
         CHECK(!decoded.empty());
         CHECK(!contains(decoded, L"قناة"));
         CHECK(!contains(decoded, L"شبكة البيت"));
         // ASCII bytes mean the same in both code pages, so this line shows that decoding ran and
         // only the Arabic text was lost.
         CHECK(contains(decoded, L"SSID 2 : Home Net \r\n"));
     }},
    {"the channel word in code page 720",
     [] {
         checkDecoding({"\xe7\xeb\x9f\xa1", 720, L"قناة"});
     }},
    {"an Arabic SSID in code page 720",
     [] {
         checkDecoding({"\xac\xa0\xe8\xa1\x20\x9f\xe9\xa0\xef\xa2", 720, L"شبكة البيت"});
     }},
    {"ASCII and line ends pass unchanged",
     [] {
         checkDecoding({"BSSID 1 : fe:dc\r\n", 720, L"BSSID 1 : fe:dc\r\n"});
     }},
    {"empty output gives empty text",
     [] {
         checkDecoding({"", 720, L""});
     }},
    {"an unknown code page gives empty text",
     [] {
         // The result for a page number the system does not know is empty text, even though these
         // bytes are plain ASCII.
         checkDecoding({"netsh", 12345, L""});
     }},
    {"bytes the page cannot map become the replacement character",
     [] {
         // The literal is split because a hex escape takes every hex digit that follows, so the b
         // would join \xff. The byte 0xFF never occurs in valid UTF-8.
         checkDecoding({"a\xff"
                        "b",
                        CP_UTF8, L"a\ufffdb"});
     }},
};

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::printf("usage: tst_code_page_text <cp720-fixture-folder> <utf8-fixture-folder>\n");
        // Distinct from the 0 and 1 that runCases returns, so a wrong call can be told from a
        // failed check.
        return 2;
    }
    cp720FixtureDirectory = argv[1];
    utf8FixtureDirectory = argv[2];
    return check::runCases(cases);
}
