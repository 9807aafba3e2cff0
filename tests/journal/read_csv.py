"""Reads a CSV file as a spreadsheet user's tools would and prints its rows as JSON.

Usage: read_csv.py <file>. Fails when the file does not start with a UTF-8 byte-order mark.
"""
import csv
import json
import sys

with open(sys.argv[1], "rb") as raw:
    if not raw.read(3) == b"\xef\xbb\xbf":
        sys.exit("no UTF-8 byte-order mark")

with open(sys.argv[1], newline="", encoding="utf-8-sig") as table:
    rows = list(csv.reader(table))

sys.stdout.buffer.write(json.dumps(rows, ensure_ascii=False).encode("utf-8"))
