#!/usr/bin/env python3
"""Memory over many levels: runs `veltrane --headless --levels N --heap-in-use` (each level loaded,
declared won and the next one loaded through the game's own loop), reads the heap in use that each
level's line ends with (the bytes the process holds from its allocator: every malloc and new not
yet freed, the C libraries' too), and fits a straight line to them after a warm-up. The slope is
the memory a level leaves behind. What is in use after a level depends on the level then in place
(a board of 30 cars holds more than one of 3), so each catalogue entry keeps its own level and the
line's one slope is fitted to how each entry's readings change over the run.

Memory is flat when the fitted growth over the measured levels stays within --max-growth and the
slope within --max-per-level. The second limit is the one that matters for small leaks: 59 bytes a
level (a list that kept every SDK notification) adds only 0.6 MB over 10,000 levels, under a 1 MB
limit, but it is a slope that never comes back down. --record-sdk brings that leak back on
purpose: the check's own proof that it sees a leak of that size (scripts/soak runs it as the
control of the memory part).

Resident memory (VmRSS) is sampled alongside and reported, but it does not decide: under the
sanitizers it holds their shadow and quarantine and the code pages the kernel drops and reads back
when the machine is busy, and it wanders by megabytes either way over a run, far more than a leak
of that size.

Prints one line with the figures; exit status 0 when flat, 1 when memory grows, 2 when the run
itself failed.
"""

import argparse
import os
import re
import subprocess
import sys
import time

LEVEL_LINE = re.compile(rb"^level (\d+)/\d+: .*catalogue entry (-?\d+),.*, heap in use (\d+) bytes$")


def rss_bytes(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        return None
    return None


def fit(points):
    """Least-squares line through (x, y) points: slope, intercept and the slope's standard error."""
    n = len(points)
    mx = sum(x for x, _ in points) / n
    my = sum(y for _, y in points) / n
    sxx = sum((x - mx) ** 2 for x, _ in points)
    sxy = sum((x - mx) * (y - my) for x, y in points)
    slope = sxy / sxx if sxx else 0.0
    intercept = my - slope * mx
    residual = sum((y - (intercept + slope * x)) ** 2 for x, y in points)
    error = (residual / (n - 2) / sxx) ** 0.5 if n > 2 and sxx else 0.0
    return slope, intercept, error


def fit_by_group(points):
    """One slope through (group, x, y) points, each group with its own level: the least-squares
    slope of y against x within the groups. Returns the slope and its standard error."""
    groups = {}
    for group, x, y in points:
        groups.setdefault(group, []).append((x, y))
    centred = []
    for members in groups.values():
        mx = sum(x for x, _ in members) / len(members)
        my = sum(y for _, y in members) / len(members)
        centred += [(x - mx, y - my) for x, y in members]
    sxx = sum(dx * dx for dx, _ in centred)
    sxy = sum(dx * dy for dx, dy in centred)
    if not sxx:
        return 0.0, 0.0
    slope = sxy / sxx
    residual = sum((dy - slope * dx) ** 2 for dx, dy in centred)
    freedom = len(centred) - len(groups) - 1
    return slope, (residual / freedom / sxx) ** 0.5 if freedom > 0 else 0.0


def megabytes(b):
    return f"{b / 1e6:.1f} MB"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--levels", type=int, default=10000)
    parser.add_argument("--data-dir", required=True)
    parser.add_argument("--assets")
    parser.add_argument("--warmup", type=int, default=0,
                        help="levels left out of the fit (default: a tenth of the run, at least 300)")
    parser.add_argument("--interval", type=float, default=0.25, help="seconds between samples")
    parser.add_argument("--max-growth", type=float, default=1e6,
                        help="bytes the fitted line may rise over the measured levels")
    parser.add_argument("--max-per-level", type=float, default=20.0,
                        help="bytes a level the fitted slope may reach")
    parser.add_argument("--record-sdk", action="store_true",
                        help="keep every SDK notification: the known leak, to see the check catch it")
    parser.add_argument("--label", default="memory")
    parser.add_argument("--log", help="file for the game's own output")
    args = parser.parse_args()

    warmup = args.warmup or max(300, args.levels // 10)
    command = [args.exe, "--headless", "--levels", str(args.levels), "--heap-in-use",
               "--data-dir", args.data_dir]
    if args.assets:
        command += ["--assets", args.assets]
    if args.record_sdk:
        command.append("--record-sdk")
    log = open(args.log, "wb") if args.log else subprocess.DEVNULL
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=log)
    os.set_blocking(process.stdout.fileno(), False)
    done = 0
    pending = b""
    heap = []  # (catalogue entry, levels done, heap in use after it)
    samples = []  # (levels done, rss bytes)
    while True:
        try:
            chunk = process.stdout.read()
        except (BlockingIOError, OSError):
            chunk = None
        if chunk:
            if args.log:
                log.write(chunk)
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                match = LEVEL_LINE.match(line)
                if match:
                    done = int(match.group(1))
                    heap.append((int(match.group(2)), done, int(match.group(3))))
        if process.poll() is not None:
            break
        rss = rss_bytes(process.pid)
        if rss is not None and done > 0:
            samples.append((done, rss))
        time.sleep(args.interval)
    seconds = time.monotonic() - start
    code = process.wait()
    if code != 0 or done < args.levels:
        print(f"{args.label}: FAILED: the run stopped after {done} of {args.levels} levels "
              f"(exit status {code})")
        return 2
    measured = [(entry, x, y) for entry, x, y in heap if x >= warmup]
    resident = [(x, y) for x, y in samples if x >= warmup]
    if len(measured) < 10 or len(resident) < 2:
        print(f"{args.label}: FAILED: only {len(measured)} levels after the warm-up; run more")
        return 2
    slope, error = fit_by_group(measured)
    span = args.levels - warmup
    growth = slope * span
    flat = growth <= args.max_growth and slope <= args.max_per_level
    rss_slope = fit(resident)[0]
    print(f"{args.label}: {args.levels} levels in {seconds:.0f} s; heap in use "
          f"{megabytes(measured[0][2])} after {warmup} levels of warm-up, "
          f"{megabytes(measured[-1][2])} at the end, {megabytes(min(m[2] for m in measured))} to "
          f"{megabytes(max(m[2] for m in measured))} between; fitted growth {slope:.1f} ± "
          f"{2 * error:.1f} bytes a level ({growth / 1e3:.0f} KB over {span} levels, each catalogue "
          f"entry against itself); limits "
          f"{args.max_per_level:g} bytes a level and {args.max_growth / 1e6:g} MB: "
          f"{'flat' if flat else 'GROWS'} (resident {megabytes(resident[0][1])} -> "
          f"{megabytes(resident[-1][1])}, {megabytes(min(y for _, y in resident))} to "
          f"{megabytes(max(y for _, y in resident))}, fitted {rss_slope:.0f} bytes a level, "
          f"not counted)")
    return 0 if flat else 1


if __name__ == "__main__":
    sys.exit(main())
