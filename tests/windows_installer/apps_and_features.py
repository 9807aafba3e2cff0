"""Prints the entries of Apps & features (the Uninstall keys of a Wine
prefix's registry files, the machine's and the user's) whose DisplayName is
the given name, one line each: "<DisplayVersion> <Publisher> <key>". Read once
the prefix's Wine session has ended, when the registry files are written.

    apps_and_features.py <Wine prefix> <display name>"""

import re
import sys

prefix, name = sys.argv[1:3]
UNINSTALL = re.compile(r"^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\([^\]]+)\]")
VALUE = re.compile(r'^"([^"]+)"="(.*)"$')

for hive in ("system.reg", "user.reg"):
    key, values = None, {}
    with open(f"{prefix}/{hive}", encoding="utf-8", errors="replace") as lines:
        for line in list(lines) + ["["]:
            line = line.rstrip("\n")
            if line.startswith("["):
                if key and values.get("DisplayName") == name:
                    print(values.get("DisplayVersion", "?"), values.get("Publisher", "?"), key)
                match = UNINSTALL.match(line)
                key, values = (match.group(1) if match else None), {}
            elif key:
                match = VALUE.match(line)
                if match:
                    values[match.group(1)] = match.group(2)
