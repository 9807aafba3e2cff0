#!/usr/bin/env python3
"""The search for Windows-only sources, on small trees made for each case."""

import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from windows_syntax_check import windows_sources  # noqa: E402


class WindowsSourceDiscovery(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, relative, text=""):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text), encoding="utf-8")
        return path

    def found(self, explicit_list=None):
        return windows_sources(self.root, explicit_list)

    def test_preprocessor_branches_on_windows_macros(self):
        for macro in ["#ifdef _WIN32", "#if defined(Q_OS_WIN)", "#ifndef WIN32", "#elif defined(_MSC_VER)",
                      "#  if defined(Q_OS_WINDOWS) && 1", "#if __MINGW32__", "#ifndef Q_OS_UNIX",
                      "#ifdef Q_OS_LINUX", "#if defined(__linux__)"]:
            with self.subTest(macro=macro):
                self.write("app/feature/branchy.cpp", f"{macro}\n#endif\n")
                self.assertEqual(self.found(), ["app/feature/branchy.cpp"])

    def test_windows_words_outside_directives_do_not_count(self):
        self.write("app/feature/comment.cpp", "// Like _WIN32 code, but for everyone.\nint WIN32_LEAN = 1;\n")
        self.write("app/feature/lean.cpp", "#ifndef WIN32_LEAN_AND_MEAN\n#endif\n")
        self.assertEqual(self.found(), [])

    def test_windows_names(self):
        self.write("engine/src/view_win.cpp")
        self.write("tools/helper/win32_console.cpp")
        self.write("tools/helper/winner.cpp")
        self.write("host/windows/main.cpp")
        self.assertEqual(self.found(), ["engine/src/view_win.cpp", "host/windows/main.cpp",
                                        "tools/helper/win32_console.cpp"])

    def test_sources_cmake_builds_only_on_windows(self):
        self.write("app/feature/CMakeLists.txt", """\
            target_sources(core PRIVATE common.cpp)
            if(WIN32)
                target_sources(core PRIVATE only_windows.h only_windows.cpp)
            else()
                target_sources(core PRIVATE only_elsewhere.cpp)
            endif()
            """)
        for name in ["common.cpp", "only_windows.h", "only_elsewhere.cpp"]:
            self.write(f"app/feature/{name}")
        self.write("app/feature/only_windows.cpp", '#include "only_windows.h"\n')
        self.assertEqual(self.found(), ["app/feature/only_windows.cpp"])

    def test_folders_cmake_adds_only_on_windows(self):
        self.write("host/CMakeLists.txt", """\
            if(NOT WIN32)
                add_subdirectory(posix)
            else()
                add_subdirectory(native)
            endif()
            """)
        self.write("host/native/main.cpp", '#include "api.h"\n')
        self.write("host/posix/main.cpp", "#ifdef _WIN32\n#endif\n")
        self.assertEqual(self.found(), ["host/native/main.cpp"])

    def test_includers_of_windows_headers_count_and_the_header_is_compiled_through_them(self):
        self.write("engine/include/api/api.h", "#if defined(_WIN32)\n#define API\n#endif\n")
        self.write("engine/src/internal.h", '#include "api/api.h"\n')
        self.write("engine/src/user.cpp", '#include "internal.h"\n')
        self.write("engine/src/unrelated.cpp", '#include "other.h"\n')
        self.write("engine/src/other.h")
        self.assertEqual(self.found(), ["engine/src/user.cpp"])

    def test_a_windows_header_nobody_includes_is_compiled_alone(self):
        self.write("app/feature/lonely.h", "#ifdef Q_OS_WIN\n#endif\n")
        self.assertEqual(self.found(), ["app/feature/lonely.h"])

    def test_sources_built_only_elsewhere_stay_out_even_with_windows_branches(self):
        self.write("engine/CMakeLists.txt", """\
            if(WIN32) # the native view
                target_sources(engine PRIVATE src/view_win.cpp)
            elseif(APPLE)
                target_sources(engine PRIVATE src/view_mac.cpp)
            else()
                target_sources(engine PRIVATE src/view_default.cpp)
            endif()
            """)
        self.write("engine/src/view_win.cpp")
        self.write("engine/src/view_mac.cpp")
        self.write("engine/src/view_default.cpp", "#ifdef _WIN32\n#endif\n")
        self.assertEqual(self.found(), ["engine/src/view_win.cpp"])

    def test_the_explicit_list_adds_files_and_names_missing_ones(self):
        self.write("app/feature/runner.cpp")
        listing = self.write("explicit.txt", "# why\napp/feature/runner.cpp  # the runner\n\n")
        self.assertEqual(self.found(listing), ["app/feature/runner.cpp"])
        self.write("explicit.txt", "app/feature/gone.cpp\n")
        with self.assertRaises(FileNotFoundError):
            self.found(listing)

    def test_tests_are_searched_but_not_the_folders_built_for_windows_for_real_nor_the_build(self):
        self.write("tests/CMakeLists.txt", """\
            add_subdirectory(feature)
            if(NOT WIN32)
                add_subdirectory(wine)
            endif()
            """)
        self.write("tests/feature/tst_feature.cpp", "#ifdef Q_OS_WIN\n#endif\n")
        self.write("tests/wine/tst_under_wine.cpp", "#ifdef _WIN32\n#endif\n")
        self.write("build/generated/x_win.cpp")
        self.assertEqual(self.found(), ["tests/feature/tst_feature.cpp"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
