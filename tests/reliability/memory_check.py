#!/usr/bin/env python3
"""Memory over many levels: runs `veltrane --headless --levels N` (each level loaded, declared won
and the next one loaded through the game's own loop), samples the process's resident memory
(VmRSS in /proc/PID/status) while it runs, pairs each sample with the levels done so far, and fits
a straight line to the samples after a warm-up. The slope is the memory a level leaves behind.

Memory is flat when the fitted growth over the measured levels stays within --max-growth and the
slope within --max-per-level. The second limit is the one that matters for small leaks: 59 bytes a
level (a list that kept every SDK notification) adds only 0.6 MB over 10,000 levels, under a 1 MB
limit, but it is a slope that never comes back down. --record-sdk brings that leak back on
purpose: the check's own proof that it sees a leak of that size (scripts/soak runs it as the
control of the memory part).

Prints one line with the figures; exit status 0 when flat, 1 when memory grows, 2 when the run
itself failed.
"""

import argparse
import os
import re
import subprocess
import sys
import time

LEVEL_LINE = re.compile(rb"^level (\d+)/(\d+):")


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
    command = [args.exe, "--headless", "--levels", str(args.levels), "--data-dir", args.data_dir]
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
    measured = [(x, y) for x, y in samples if x >= warmup]
    if len(measured) < 10:
        print(f"{args.label}: FAILED: only {len(measured)} samples after the warm-up; "
              "run more levels or sample more often")
        return 2
    slope, intercept, error = fit(measured)
    span = args.levels - warmup
    growth = slope * span
    flat = growth <= args.max_growth and slope <= args.max_per_level
    first, last = measured[0][1], measured[-1][1]
    print(f"{args.label}: {args.levels} levels in {seconds:.0f} s; resident memory "
          f"{megabytes(first)} after {warmup} levels of warm-up, {megabytes(last)} at the end, "
          f"{megabytes(min(y for _, y in measured))} to {megabytes(max(y for _, y in measured))} "
          f"between; fitted growth {slope:.1f} ± {2 * error:.1f} bytes a level "
          f"({growth / 1e3:.0f} KB over {span} levels, {len(measured)} samples); "
          f"limits {args.max_per_level:g} bytes a level and {args.max_growth / 1e6:g} MB: "
          f"{'flat' if flat else 'GROWS'}")
    return 0 if flat else 1


if __name__ == "__main__":
    sys.exit(main())
