#!/usr/bin/env python3
"""Runs the benchmark programs of a release build and prints the table of
docs/performance.md: every figure the median of several runs with its minimum
and maximum, the app's start-up and memory measured side by side with the
baseline window in the same run.

Usage: run_bench.py BUILD_DIR [--startup-runs N] [--memory-processes N]
                              [--timing-runs N] [--scale S]
Run it under an X server (scripts/bench starts Xvfb).
"""

import argparse
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys
import time

NS_PER_MS = 1_000_000
KIB = 1024
MB = 1_000_000

# The targets, as set for this 2-core machine.
STARTUP_RATIO_LIMIT = 1.3
EXTRA_MEMORY_LIMIT_MB = 25
GROWTH_LIMIT_MB = 2
STALL_LIMIT_MS = 16
OVERHEAD_RATIO_LIMIT = 1.05
JOURNAL_MB = 50
HISTORY_OPEN_LIMIT_MS = 200
HISTORY_MEMORY_LIMIT_MB = 30

# Software: Qt Quick's own rasteriser. OpenGL: Qt's OpenGL backend, which under
# Xvfb draws through Mesa's CPU rasteriser.
RENDERERS = {
    "software": {"QT_QUICK_BACKEND": "software"},
    "opengl": {"QSG_RHI_BACKEND": "opengl"},
}


def fail(message):
    print(f"bench: {message}", file=sys.stderr)
    sys.exit(1)


def run_program(command, environment, timeout=120):
    """Runs one benchmark program; returns the moment it was started (monotonic
    ns, taken just before the process is spawned), its JSON reports and its
    standard error."""
    # CLOCK_MONOTONIC, the clock the programs report on.
    started = time.monotonic_ns()
    completed = subprocess.run(command, env=environment, capture_output=True, text=True, timeout=timeout)
    if completed.returncode != 0:
        fail(f"{' '.join(command)} exited with {completed.returncode}:\n{completed.stderr}")
    reports = [json.loads(line) for line in completed.stdout.splitlines() if line.startswith("{")]
    if not reports:
        fail(f"{' '.join(command)} reported nothing:\n{completed.stderr}")
    return started, reports, completed.stderr


def renderer_environment(renderer):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QSG_INFO", "QT_QPA_PLATFORM")}
    environment["QT_QPA_PLATFORM"] = "xcb"
    environment.update(RENDERERS[renderer])
    return environment


def gl_renderer_name(build_dir):
    """What Qt's OpenGL backend draws with here, from one untimed start of the baseline."""
    environment = renderer_environment("opengl")
    environment["QSG_INFO"] = "1"
    _, _, errors = run_program([os.path.join(build_dir, "tools/bench/ravlo_bench_baseline")], environment)
    for line in errors.splitlines():
        if "RENDERER:" in line:
            return line.split("RENDERER:", 1)[1].split(" VERSION:", 1)[0].strip()
    return "unknown"


def measure_startup(build_dir, renderer, runs):
    """Baseline and app started alternately; per pair the app's figures and their ratios."""
    environment = renderer_environment(renderer)
    baseline = [os.path.join(build_dir, "tools/bench/ravlo_bench_baseline")]
    app = [os.path.join(build_dir, "ravlo_bench_startup")]
    # One untimed start of each, so both meet warm file caches.
    run_program(baseline, environment)
    run_program(app, environment)
    pairs = []
    for run in range(runs):
        order = [("baseline", baseline), ("app", app)]
        if run % 2:
            order.reverse()
        results = {}
        for name, command in order:
            started, reports, _ = run_program(command, environment)
            results[name] = (started, reports[-1])
        pairs.append(results)
    return pairs


def startup_figures(pairs):
    figures = {key: [] for key in (
        "baseline_ms", "app_ms", "ratio", "before_load_share", "baseline_mb", "app_mb", "extra_mb",
        "to_main_ms", "to_load_ms", "load_ms", "entry_ms", "first_frame_ms", "on_screen_ms",
        "baseline_to_main_ms", "baseline_main_to_screen_ms")}
    for pair in pairs:
        b_start, b = pair["baseline"]
        a_start, a = pair["app"]
        baseline_ms = (b["onScreen"] - b_start) / NS_PER_MS
        app_ms = (a["onScreen"] - a_start) / NS_PER_MS
        figures["baseline_ms"].append(baseline_ms)
        figures["app_ms"].append(app_ms)
        figures["ratio"].append(app_ms / baseline_ms)
        figures["before_load_share"].append(100 * (a["appLoadStarted"] - a_start) / (a["onScreen"] - a_start))
        figures["baseline_mb"].append(b["residentKib"] * KIB / MB)
        figures["app_mb"].append(a["residentKib"] * KIB / MB)
        figures["extra_mb"].append((a["residentKib"] - b["residentKib"]) * KIB / MB)
        # Where the app's start-up goes, stage by stage.
        figures["to_main_ms"].append((a["mainEntered"] - a_start) / NS_PER_MS)
        figures["to_load_ms"].append((a["appLoadStarted"] - a["mainEntered"]) / NS_PER_MS)
        figures["load_ms"].append((a["appLoadEnded"] - a["appLoadStarted"]) / NS_PER_MS)
        figures["entry_ms"].append((a["controllerMade"] - a["appLoadEnded"]) / NS_PER_MS)
        figures["first_frame_ms"].append((a["firstFrame"] - a["controllerMade"]) / NS_PER_MS)
        figures["on_screen_ms"].append((a["onScreen"] - a["firstFrame"]) / NS_PER_MS)
        figures["baseline_to_main_ms"].append((b["mainEntered"] - b_start) / NS_PER_MS)
        figures["baseline_main_to_screen_ms"].append((b["onScreen"] - b["mainEntered"]) / NS_PER_MS)
    return figures


def measure_memory_growth(build_dir, processes, provisionings):
    program = os.path.join(build_dir, "tools/bench/ravlo_bench_provisioning")
    environment = renderer_environment("software")
    literal, steady = [], []
    for _ in range(processes):
        _, reports, _ = run_program([program, "memory", str(provisionings + 1)], environment, timeout=600)
        resident = reports[-1]["residentKib"]
        # Before the first provisioning to after the tenth; and the ten after the first.
        literal.append((resident[provisionings] - resident[0]) * KIB / MB)
        steady.append((resident[provisionings + 1] - resident[1]) * KIB / MB)
    return literal, steady


def measure_timing(build_dir, runs, scale):
    program = os.path.join(build_dir, "tools/bench/ravlo_bench_provisioning")
    _, reports, _ = run_program([program, "timing", str(runs), str(scale)], renderer_environment("software"),
                                timeout=1200)
    overhead = [r for r in reports if r["mode"] == "overhead"]
    stalls = [r for r in reports if r["mode"] == "stalls"]
    return overhead, stalls


def measure_journal(build_dir, runs):
    program = os.path.join(build_dir, "tools/bench/ravlo_bench_journal")
    reports = []
    for _ in range(runs):
        _, lines, _ = run_program([program, str(JOURNAL_MB)], os.environ.copy(), timeout=300)
        reports.append(lines[-1])
    return reports


def spread(values, digits=0, unit=""):
    median = statistics.median(values)
    text = f"{median:.{digits}f}{unit}"
    return f"{text} [{min(values):.{digits}f}–{max(values):.{digits}f}]"


def verdict(met):
    return "met" if met else "MISSED"


def cpu_model():
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("--startup-runs", type=int, default=9)
    parser.add_argument("--memory-processes", type=int, default=3)
    parser.add_argument("--timing-runs", type=int, default=5)
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--journal-runs", type=int, default=3)
    options = parser.parse_args()
    build_dir = os.path.abspath(options.build_dir)

    cores = len(os.sched_getaffinity(0))
    load_before = os.getloadavg()[0]
    started = datetime.datetime.now()
    gl_name = gl_renderer_name(build_dir)
    startup = {renderer: startup_figures(measure_startup(build_dir, renderer, options.startup_runs))
               for renderer in RENDERERS}
    growth_literal, growth_steady = measure_memory_growth(build_dir, options.memory_processes, 10)
    overhead, stalls = measure_timing(build_dir, options.timing_runs, options.scale)
    journal = measure_journal(build_dir, options.journal_runs)
    load_after = os.getloadavg()[0]
    seconds = (datetime.datetime.now() - started).total_seconds()

    wall_ms = [r["wallNs"] / NS_PER_MS for r in overhead]
    required_ms = [r["requiredNs"] / NS_PER_MS for r in overhead]
    overhead_ms = [w - q for w, q in zip(wall_ms, required_ms)]
    ratios = [w / q for w, q in zip(wall_ms, required_ms)]
    ui_ms = [r["uiThreadNs"] / NS_PER_MS for r in overhead]
    netsh_ms = [r["childrenNs"] / NS_PER_MS for r in overhead]
    world_ms = [(r["processNs"] - r["uiThreadNs"]) / NS_PER_MS for r in overhead]
    own_ratios = [1 + u / q for u, q in zip(ui_ms, required_ms)]
    netsh_runs = sorted({r["netshRuns"] for r in overhead})
    longest_ms = [r["longestGapNs"] / NS_PER_MS for r in stalls]
    p99_ms = [r["p99GapNs"] / NS_PER_MS for r in stalls]
    busy_ms = [r["longestBusyGapNs"] / NS_PER_MS for r in stalls]
    joins = sorted({r["joinChecks"] for r in overhead})
    pauses = sorted({r["claimPauses"] for r in overhead})

    history_ms = [r["openNs"] / NS_PER_MS for r in journal]
    history_mb = [r["openExtraMb"] for r in journal]
    export_ms = [r["exportNs"] / NS_PER_MS for r in journal]
    export_mb = [r["exportExtraMb"] for r in journal]
    journal_mb = journal[0]["journalMb"]

    soft = startup["software"]
    gl = startup["opengl"]
    rows = [
        ("start-up to the sign-in screen's first frame on screen, software renderer",
         spread(soft["baseline_ms"], 0, " ms"), spread(soft["app_ms"], 0, " ms"),
         "×" + spread(soft["ratio"], 2), f"≤ ×{STARTUP_RATIO_LIMIT}",
         verdict(statistics.median(soft["ratio"]) <= STARTUP_RATIO_LIMIT)),
        ("… share of it before the engine loads app.so, software", "",
         spread(soft["before_load_share"], 0, " %"), "", "", ""),
        ("resident memory at the sign-in screen, software", spread(soft["baseline_mb"], 1, " MB"),
         spread(soft["app_mb"], 1, " MB"), "+" + spread(soft["extra_mb"], 1, " MB"),
         f"≤ +{EXTRA_MEMORY_LIMIT_MB} MB",
         verdict(statistics.median(soft["extra_mb"]) <= EXTRA_MEMORY_LIMIT_MB)),
        ("start-up, OpenGL (Mesa on the CPU)", spread(gl["baseline_ms"], 0, " ms"),
         spread(gl["app_ms"], 0, " ms"), "×" + spread(gl["ratio"], 2), "(reported)", ""),
        ("… share before the engine loads app.so, OpenGL", "", spread(gl["before_load_share"], 0, " %"),
         "", "", ""),
        ("resident memory at the sign-in screen, OpenGL", spread(gl["baseline_mb"], 1, " MB"),
         spread(gl["app_mb"], 1, " MB"), "+" + spread(gl["extra_mb"], 1, " MB"), "(reported)", ""),
        ("memory growth over ten provisionings in one process (before the 1st to after the 10th)", "",
         spread(growth_literal, 2, " MB"), "", f"< {GROWTH_LIMIT_MB} MB",
         verdict(statistics.median(growth_literal) < GROWTH_LIMIT_MB)),
        ("… the ten provisionings after a first one", "", spread(growth_steady, 2, " MB"), "",
         f"< {GROWTH_LIMIT_MB} MB", verdict(statistics.median(growth_steady) < GROWTH_LIMIT_MB)),
        ("longest UI event-loop stall during a provisioning", "", spread(longest_ms, 1, " ms"), "",
         f"≤ {STALL_LIMIT_MS} ms", verdict(statistics.median(longest_ms) <= STALL_LIMIT_MS)),
        ("… the most processor time the UI thread used within one gap", "", spread(busy_ms, 1, " ms"), "",
         "", ""),
        ("99th percentile of the event loop's gaps (1 ms probe)", "", spread(p99_ms, 2, " ms"), "", "", ""),
        (f"provisioning wall time, waits ×{options.scale:g}", "", spread(wall_ms, 0, " ms"), "", "", ""),
        ("… of which required waits", "", spread(required_ms, 0, " ms"), "", "", ""),
        ("… overhead", "", spread(overhead_ms, 0, " ms"), "", "", ""),
        ("… processor time of the UI thread (the app's own work)", "", spread(ui_ms, 0, " ms"), "", "", ""),
        (f"… processor time of the netsh stand-in's runs ({'/'.join(map(str, netsh_runs))} per provisioning)", "",
         spread(netsh_ms, 0, " ms"), "", "", ""),
        ("… processor time of the simulated world's thread", "", spread(world_ms, 0, " ms"), "", "", ""),
        ("overhead ratio (wall time / required waits)", "", spread(ratios, 3), "",
         f"< {OVERHEAD_RATIO_LIMIT}", verdict(statistics.median(ratios) < OVERHEAD_RATIO_LIMIT)),
        ("… counting the app's own work only (1 + UI thread processor time / required waits)", "",
         spread(own_ratios, 3), "", f"< {OVERHEAD_RATIO_LIMIT}",
         verdict(statistics.median(own_ratios) < OVERHEAD_RATIO_LIMIT)),
        (f"history's first page of {int(journal[0]['entriesShown'])} entries, journal of {journal_mb:.0f} MB", "",
         spread(history_ms, 1, " ms"), "", f"< {HISTORY_OPEN_LIMIT_MS} ms",
         verdict(statistics.median(history_ms) < HISTORY_OPEN_LIMIT_MS)),
        ("… resident memory it adds", "", "+" + spread(history_mb, 1, " MB"), "", f"< +{HISTORY_MEMORY_LIMIT_MB} MB",
         verdict(statistics.median(history_mb) < HISTORY_MEMORY_LIMIT_MB)),
        ("CSV export of that journal (worker thread)", "", spread(export_ms, 0, " ms"), "", "", ""),
        ("… highest resident memory added meanwhile", "", "+" + spread(export_mb, 1, " MB"), "", "", ""),
    ]

    print(f"Ravlo benchmark, {started:%Y-%m-%d %H:%M}: {cores} cores ({cpu_model()}), "
          f"load average {load_before:.1f} before and {load_after:.1f} after; Release build; "
          f"Xvfb; OpenGL renderer: {gl_name}; {seconds:.0f} s in all.")
    print(f"Median [min–max] of {options.startup_runs} start-ups of each program per renderer "
          f"(alternating), {options.memory_processes} processes of ten provisionings, "
          f"{options.timing_runs} timed and {options.timing_runs} probed provisionings, "
          f"{options.journal_runs} processes reading a long journal; "
          f"join checks per provisioning: {joins}, claim pauses: {pauses}.")
    print()
    print("| figure | baseline | app | app vs baseline | target | |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print()
    print("Where the start-up goes, median [min–max] ms:")
    print()
    print("| program, renderer | process start to main() | main() to loading app.so | loading app.so | "
          "app entry point and sign-in screen | engine's first frame | window's first frame on screen |")
    print("|---|---|---|---|---|---|---|")
    for renderer, figures in startup.items():
        print(f"| app, {renderer} | " + " | ".join(spread(figures[key], 1) for key in (
            "to_main_ms", "to_load_ms", "load_ms", "entry_ms", "first_frame_ms", "on_screen_ms")) + " |")
        print(f"| baseline, {renderer} | {spread(figures['baseline_to_main_ms'], 1)} | main() to its window's "
              f"first frame on screen: {spread(figures['baseline_main_to_screen_ms'], 1)} | | | | |")


if __name__ == "__main__":
    main()
