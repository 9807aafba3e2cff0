"""Fails on any file of the Windows zip that nothing loads.

    zip_holds_only_loaded_files.py <zip> <tree>=<Wine log> [<tree>=<Wine log>...]

Each log is the output of a program run under Wine from a tree laid out as
the zip is (the installed product, the demo beside it, the unpacked zip),
with WINEDEBUG's trace+loaddll and trace+file channels on. A program, DLL or
application library in the zip must have been loaded as a module in one of
the runs: Qt opens every plugin of a folder to read its metadata, so opening
it is no evidence. Any other file must have been opened. The licence notices
are the one exception: nothing loads them, the licences ask for them."""

import re
import sys
import zipfile

MODULE_LOADED = re.compile(r'trace:loaddll:\w+ Loaded L"([^"]+)"')
FILE_OPENED = re.compile(r'trace:file:NtCreateFile .*name=L"([^"]+)"')
BINARY_SUFFIXES = (".exe", ".dll", ".so")
NOTICES = "licenses/"


def windows_to_relative(name, tree):
    """The path below `tree` (a Unix path) of a name from Wine's trace, or None."""
    unix = name.replace("\\\\", "\\").removeprefix("\\??\\")
    if not unix[:2].upper() == "Z:":
        return None
    unix = unix[2:].replace("\\", "/")
    prefix = tree.rstrip("/") + "/"
    if not unix.lower().startswith(prefix.lower()):
        return None
    return unix[len(prefix):].lower()


def evidence(runs):
    loaded, opened = set(), set()
    for tree, log in runs:
        with open(log, encoding="utf-8", errors="replace") as lines:
            for line in lines:
                for pattern, found in ((MODULE_LOADED, loaded), (FILE_OPENED, opened)):
                    match = pattern.search(line)
                    if match:
                        relative = windows_to_relative(match.group(1), tree)
                        if relative:
                            found.add(relative)
    return loaded, opened


def main():
    archive = sys.argv[1]
    runs = [argument.split("=", 1) for argument in sys.argv[2:]]
    loaded, opened = evidence(runs)
    if not loaded:
        sys.exit("zip check: the logs show no module loaded; were they traced with +loaddll?")
    unused = []
    with zipfile.ZipFile(archive) as zip_file:
        for entry in zip_file.infolist():
            if entry.is_dir():
                continue
            # Entries lie in the zip's one top folder.
            relative = entry.filename.split("/", 1)[1]
            if relative.startswith(NOTICES):
                continue
            key = relative.lower()
            used = key in loaded if key.endswith(BINARY_SUFFIXES) else key in opened
            if not used:
                unused.append(relative)
    for relative in unused:
        print(f"zip check: nothing loads {relative}")
    if unused:
        sys.exit(f"zip check: {len(unused)} files of {archive} are loaded by no run")
    print(f"zip check: every file of {archive} is loaded")


main()
