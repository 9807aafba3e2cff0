// UTF-16 to UTF-8 at the program's boundary.
#include "check.h"

#include "wide_text.h"

#include <string>

namespace {

// One conversion: the UTF-16 given and the exact UTF-8 bytes expected, which are empty where the
// input is not valid UTF-16.
struct ConversionRow {
    const char *name;
    std::wstring text;
    std::string expected;
};

void converts(const ConversionRow &row) {
    CHECK_EQUAL(WideToUtf8(row.text.c_str()), row.expected);
}

} // namespace

int main() {
    // wchar_t is one 16-bit unit on Windows, so U+1F50C takes two. In the last row 32766 letters
    // and the high half make 32767 units; the low half falls past the limit, and the half pair
    // left empties the whole result.
    const ConversionRow rows[] = {
        {"empty text", L"", ""},
        {"plain text", L"ravlo --verbose", "ravlo --verbose"},
        {"Arabic letters", L"\u0645\u0631\u062D\u0628\u0627", "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"},
        {"a surrogate pair", L"plug \U0001F50C", "plug \xf0\x9f\x94\x8c"},
        {"an unpaired high surrogate", std::wstring(L"ab") + wchar_t(0xD800) + L"cd", ""},
        {"an unpaired low surrogate", std::wstring(L"ab") + wchar_t(0xDC00), ""},
        {"a high surrogate at the end", std::wstring(L"ab") + wchar_t(0xD83D), ""},
        {"32767 units are kept whole", std::wstring(32767, L'a'), std::string(32767, 'a')},
        {"longer text is cut at 32767 units", std::wstring(40000, L'b'), std::string(32767, 'b')},
        {"a pair cut in half at the limit is invalid", std::wstring(32766, L'c') + L"\U0001F50C", ""},
    };

    std::vector<check::Case> cases = {
        {"no text", [] { CHECK_EQUAL(WideToUtf8(nullptr), std::string()); }},
    };
    // Each case refers to its row in the array without copying it, so rows must outlive runCases.
    for (const ConversionRow &row : rows)
        cases.push_back({row.name, [&row] { converts(row); }});
    return check::runCases(cases);
}
