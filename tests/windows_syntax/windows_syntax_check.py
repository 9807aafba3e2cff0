#!/usr/bin/env python3
"""Compiles every Windows-only source of the project with mingw-w64, syntax only.

The Linux build never sees the Windows branches, so they are compiled here
against Debian's Qt and QCoro headers and mingw-w64's Windows headers, with the
definitions a Windows build of the same target gets.

A source is Windows-only when
  - CMake builds it only on Windows (listed, or in a folder added, inside an
    if(WIN32) branch),
  - it has a preprocessor branch on _WIN32, WIN32, Q_OS_WIN..., _MSC_VER or
    __MINGW32__, or on Q_OS_UNIX, Q_OS_LINUX, __unix__ or __linux__ (whose
    other branch is the Windows one),
  - its name says so (*_win.cpp, win32_*.cpp, a folder named "windows"),
  - it includes, directly or not, a header of the project that is Windows-only,
  - or it is named in explicit_files.txt beside this script.
Sources that CMake builds only elsewhere (the else() branch) are left out;
that also leaves out the test folders the Linux build cross-compiles for real
(tests/windows_host, tests/wine and the like).
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SCOPE = ("app", "engine", "tools", "host", "tests")
SOURCE_SUFFIXES = (".cpp", ".h")
COMPILER = "x86_64-w64-mingw32-g++-posix"

# Tests for Unix count too: their #else branch is what Windows compiles.
WINDOWS_MACRO = re.compile(r"\b(_WIN32|_WIN64|WIN32|Q_OS_WIN\w*|_MSC_VER|__MINGW32__|__MINGW64__"
                           r"|Q_OS_UNIX|Q_OS_LINUX|__unix__|__linux__)\b")
CONDITIONAL_DIRECTIVE = re.compile(r"^\s*#\s*(if|ifdef|ifndef|elif)\b(.*)$")
LOCAL_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
MOC_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+\.moc)"', re.MULTILINE)
WINDOWS_STEM = re.compile(r"(_win|_win32|_win64)$|^win32_")
WINDOWS_FOLDERS = {"windows", "win32"}

CMAKE_COMMAND = re.compile(r"(\w+)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)", re.DOTALL)
CMAKE_SOURCE = re.compile(r"[\w./${}-]+\.(?:cpp|h)\b")
WINDOWS_CONDITIONS = {"WIN32", "MSVC", "MINGW", 'CMAKE_SYSTEM_NAME STREQUAL "Windows"',
                      "CMAKE_SYSTEM_NAME STREQUAL Windows"}
ELSEWHERE_CONDITIONS = {"UNIX", "APPLE", "LINUX", "NOT WIN32"}

# Include folders and definitions per part of the tree, as its CMake targets
# give them. Every file also gets the folder it lies in.
COMMON_DEFINITIONS = [
    "WIN32", "_WINDOWS",  # CMake's defaults for Windows compilers
    "UNICODE", "_UNICODE",  # added by Qt's platform target on Windows
]
AREAS = {
    "app": {"includes": ["app", "@generated"], "qt": ["Core", "Network"], "definitions": []},
    "engine": {
        "includes": ["engine/include", "engine/src"],
        "qt": ["Core", "Gui", "Qml", "Quick", "QuickControls2"],
        # Qt's platform interfaces (qpa/...), as Qt6::GuiPrivate gives them.
        "private": ["Core", "Gui"],
        "definitions": ["RAVLO_ENGINE_BUILDING"],
    },
    "host": {
        "includes": ["engine/include"],
        "qt": [],
        "definitions": ["WIN32_LEAN_AND_MEAN", "NOMINMAX"],
    },
    # Tests reach the product's headers, the host's and their shared support.
    "tests": {"includes": ["app", "@generated", "engine/include", "host/windows", "tests/support",
                           "tests/windows_host/support", "demo", "@tool-folders"],
              "qt": ["Core", "Network", "Gui", "Qml", "Quick", "QuickControls2", "QuickTest", "Test"],
              # Given by the tests' CMakeLists.txt files from build paths.
              "definitions": ["WIN32_LEAN_AND_MEAN", "NOMINMAX", 'FAKE_APP_PATH="fake_app.so"',
                              'NO_ENTRY_APP_PATH="no_entry_app.so"', 'REAL_APP_PATH="data/app.so"',
                              'RAVLO_WIFI_SIMULATOR_PATH="netsh"',
                              'RAVLO_JOURNAL_APPEND_CHILD="journal_append_child"']},
    # Each tool may include the headers of the other tools' libraries.
    "tools": {"includes": ["app", "@generated", "@tool-folders"], "qt": ["Core", "Network", "HttpServer"],
              # Given by tools/sim_world/CMakeLists.txt from the simulator's build path.
              "definitions": ['RAVLO_WIFI_SIMULATOR_PATH="netsh"']},
}
QT_LIBRARY_DEFINITIONS = {
    "Core": "QT_CORE_LIB", "Network": "QT_NETWORK_LIB", "Gui": "QT_GUI_LIB", "Qml": "QT_QML_LIB",
    "Quick": "QT_QUICK_LIB", "QuickControls2": "QT_QUICKCONTROLS2_LIB", "HttpServer": "QT_HTTPSERVER_LIB",
    "Test": "QT_TESTLIB_LIB", "QuickTest": "QT_QUICKTEST_LIB",
}


def expand_includes(root, includes):
    """The area's include folders, with @tool-folders standing for every folder of tools/."""
    expanded = []
    for include in includes:
        if include == "@tool-folders":
            expanded += sorted(str(folder.relative_to(root)) for folder in (root / "tools").iterdir()
                               if folder.is_dir())
        else:
            expanded.append(include)
    return expanded


def project_sources(root):
    for top in SCOPE:
        base = root / top
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                yield path


def condition_kind(condition):
    text = " ".join(condition.split())
    if text in WINDOWS_CONDITIONS:
        return "windows"
    if text in ELSEWHERE_CONDITIONS:
        return "elsewhere"
    return None


def opposite(kind):
    return {"windows": "elsewhere", "elsewhere": "windows"}.get(kind)


def cmake_platform_paths(root):
    """Files and folders CMake builds only on Windows, and those it builds only elsewhere."""
    only = {"windows": set(), "elsewhere": set()}
    cmake_files = [p for top in SCOPE for p in sorted((root / top).rglob("*"))
                   if p.is_file() and (p.name == "CMakeLists.txt" or p.suffix == ".cmake")]
    for cmake_file in cmake_files:
        text = re.sub(r"#[^\n]*", "", cmake_file.read_text(encoding="utf-8"))
        # One entry per open if(): the platform of the current branch and of the if() itself.
        branches = []
        for match in CMAKE_COMMAND.finditer(text):
            command, arguments = match.group(1).lower(), match.group(2)
            if command == "if":
                kind = condition_kind(arguments)
                branches.append([kind, kind])
                continue
            if command == "elseif" and branches:
                branches[-1][0] = None
                continue
            if command == "else" and branches:
                branches[-1][0] = opposite(branches[-1][1])
                continue
            if command == "endif" and branches:
                branches.pop()
                continue
            kinds = [branch[0] for branch in branches if branch[0]]
            if not kinds:
                continue
            kind = kinds[-1]
            if command == "add_subdirectory":
                folder = arguments.split()[0].strip('"')
                only[kind].add((cmake_file.parent / folder).resolve())
            else:
                for source in CMAKE_SOURCE.findall(arguments):
                    if "$" not in source:
                        only[kind].add((cmake_file.parent / source).resolve())
    return only


def under(path, folders):
    return any(path == folder or folder in path.parents for folder in folders)


def has_windows_branch(text):
    for line in text.splitlines():
        directive = CONDITIONAL_DIRECTIVE.match(line)
        if directive and WINDOWS_MACRO.search(directive.group(2)):
            return True
    return False


def named_for_windows(root, path):
    relative = path.relative_to(root)
    return bool(WINDOWS_STEM.search(path.stem)) or any(part in WINDOWS_FOLDERS for part in relative.parts[:-1])


def include_roots(root, path):
    top = path.relative_to(root).parts[0]
    roots = [path.parent]
    for include in expand_includes(root, AREAS.get(top, {}).get("includes", [])):
        if not include.startswith("@"):
            roots.append(root / include)
    return roots


def local_includes(root, path, text):
    for name in LOCAL_INCLUDE.findall(text):
        for base in include_roots(root, path):
            candidate = (base / name).resolve()
            if candidate.is_file():
                yield candidate
                break


def read_explicit_list(list_file):
    if not list_file or not list_file.is_file():
        return []
    names = []
    for line in list_file.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            names.append(line)
    return names


def windows_sources(root, explicit_list=None):
    """The sources to compile for Windows: .cpp files, plus Windows-only headers
    that none of those includes. Paths relative to root, sorted."""
    root = root.resolve()
    only = cmake_platform_paths(root)
    sources = [p.resolve() for p in project_sources(root)]
    sources = [p for p in sources if not under(p, only["elsewhere"])]
    texts = {p: p.read_text(encoding="utf-8", errors="replace") for p in sources}

    windows = {p for p in sources
               if under(p, only["windows"]) or has_windows_branch(texts[p]) or named_for_windows(root, p)}
    includes = {p: set(local_includes(root, p, texts[p])) for p in sources}
    changed = True
    while changed:
        changed = False
        for path in sources:
            if path not in windows and includes[path] & windows:
                windows.add(path)
                changed = True

    for name in read_explicit_list(explicit_list):
        path = (root / name).resolve()
        if not path.is_file():
            raise FileNotFoundError(f"{explicit_list}: {name} does not exist")
        windows.add(path)

    units = {p for p in windows if p.suffix == ".cpp"}
    reached = set()
    for unit in units:
        pending = [unit]
        while pending:
            current = pending.pop()
            for included in includes.get(current, ()):
                if included not in reached:
                    reached.add(included)
                    pending.append(included)
    headers = {p for p in windows if p.suffix == ".h" and p not in reached}
    return sorted(str(p.relative_to(root)) for p in units | headers)


def export_macro_definitions(qcoro_include_dirs):
    """QCoro's export headers were generated for Linux; a Windows build of QCoro imports from its DLLs."""
    definitions = set()
    for folder in qcoro_include_dirs:
        for header in Path(folder).glob("qcoro*_export.h"):
            macro = header.stem[: -len("_export")].upper() + "_EXPORT"
            definitions.add(f"{macro}=__declspec(dllimport)")
    return sorted(definitions)


def private_include_folders(qt_root, module):
    """Qt's private headers of a module live in a folder named after Qt's version."""
    return [str(folder) for version in sorted((qt_root / f"Qt{module}").glob("[0-9]*.[0-9]*"))
            for folder in (version, version / f"Qt{module}")]


def moc_stub_folder(path, stubs_root):
    """AUTOMOC writes the .moc files a source includes; empty ones stand in for them here."""
    names = MOC_INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))
    if not names:
        return None
    folder = Path(stubs_root) / path.stem
    folder.mkdir(parents=True, exist_ok=True)
    for name in names:
        (folder / name).write_text("", encoding="utf-8")
    return folder


def compile_command(root, relative, options):
    path = root / relative
    area = AREAS.get(Path(relative).parts[0], {"includes": [], "qt": [], "definitions": []})
    command = [options.compiler, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra"]
    definitions = COMMON_DEFINITIONS + area["definitions"]
    definitions += [QT_LIBRARY_DEFINITIONS[module] for module in area["qt"]]
    definitions += export_macro_definitions(options.qcoro_include)
    command += [f"-D{definition}" for definition in definitions]
    command += [f"-I{path.parent}"]
    for include in expand_includes(root, area["includes"]):
        command.append(f"-I{options.generated_dir if include == '@generated' else root / include}")
    qt_root = Path(options.qt_include)
    command += ["-isystem", str(qt_root)]
    for module in ["Core"] + [m for m in area["qt"] if m != "Core"]:
        command += ["-isystem", str(qt_root / f"Qt{module}")]
    for module in area.get("private", []):
        for folder in private_include_folders(qt_root, module):
            command += ["-isystem", folder]
    if path.suffix == ".cpp" and (stubs := moc_stub_folder(path, options.moc_stubs)):
        command += [f"-I{stubs}"]
    for folder in options.qcoro_include:
        command += ["-isystem", folder]
    if path.suffix == ".h":
        # A header alone: through a one-line unit, so it is not the main file.
        command += ["-x", "c++", "-"]
        return command, f'#include "{path}"\n'
    return command + [str(path)], None


def compile_one(root, relative, options):
    command, stdin_text = compile_command(root, relative, options)
    result = subprocess.run(command, input=stdin_text, capture_output=True, text=True, cwd=root)
    return relative, result.returncode, (result.stdout + result.stderr).strip()


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source-root", required=True, type=Path)
    parser.add_argument("--generated-dir", required=True, help="folder of the generated build_settings.h")
    parser.add_argument("--qt-include", default="/usr/include/x86_64-linux-gnu/qt6")
    parser.add_argument("--qcoro-include", action="append", default=None,
                        help="QCoro include folder (repeatable)")
    parser.add_argument("--compiler", default=COMPILER)
    parser.add_argument("--explicit-list", type=Path, default=Path(__file__).resolve().parent / "explicit_files.txt",
                        help="file naming further sources to compile, one a line")
    parser.add_argument("--list", action="store_true", help="only list the files that would be compiled")
    options = parser.parse_args(argv)
    if not options.qcoro_include:
        options.qcoro_include = ["/usr/include/qcoro6", "/usr/include/qcoro6/qcoro"]
    return options


def main(argv):
    options = parse_arguments(argv)
    root = options.source_root.resolve()
    files = windows_sources(root, options.explicit_list)
    if options.list:
        print("\n".join(files))
        return 0
    if not files:
        print("windows_syntax_check: found no Windows-only file; the search is broken", file=sys.stderr)
        return 1
    if not shutil.which(options.compiler):
        print(f"windows_syntax_check: {options.compiler} is missing (scripts/setup installs it)", file=sys.stderr)
        return 1

    failed = []
    workers = max(1, os.cpu_count() or 1)
    with tempfile.TemporaryDirectory() as stubs, \
            concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        options.moc_stubs = stubs
        results = list(pool.map(lambda relative: compile_one(root, relative, options), files))
    for relative, code, output in results:
        print(f"{'ok  ' if code == 0 else 'FAIL'} {relative}")
        if output:
            print(output)
        if code != 0:
            failed.append(relative)
    print(f"windows_syntax_check: compiled {len(files)} files for Windows, {len(failed)} with errors")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
