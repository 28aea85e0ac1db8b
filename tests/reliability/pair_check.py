#!/usr/bin/env python3
"""Two copies started together on one fresh data folder, again and again: each time both are
started back to back (a millisecond apart) on a new folder, every other time one that does not
exist yet, and each plays a few levels headless. While one holds the folder the other must refuse
with "already running on this data folder" and exit status 3, and never touch the store: nothing
is moved aside, the store is healthy and holds the levels the one that ran played. Two copies that
do not overlap at all (the first done before the second looked) both finish; that is counted, not
a fault, and the figure says how many tries really raced.

Prints one line with the figures; exit status 0 when every try held, 1 at the first fault.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import store

REFUSAL = b"already running on this data folder"
EXIT_ALREADY_RUNNING = 3


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--assets")
    parser.add_argument("--tries", type=int, default=30)
    parser.add_argument("--levels", type=int, default=5, help="levels the copy that runs plays")
    args = parser.parse_args()

    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    start = time.monotonic()
    refused = overlapping_none = 0
    for attempt in range(1, args.tries + 1):
        with tempfile.TemporaryDirectory(prefix="veltrane-pair-") as parent:
            folder = os.path.join(parent, "data")
            if attempt % 2:
                os.mkdir(folder)  # an empty folder; every other try the game makes it
            command = [args.exe, "--headless", "--levels", str(args.levels), "--data-dir", folder]
            if args.assets:
                command += ["--assets", args.assets]
            copies = [subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                       env=env) for _ in range(2)]
            outputs = [copy.communicate()[0] for copy in copies]
            codes = [copy.returncode for copy in copies]

            def fault(what):
                print(f"pairs: FAULT in try {attempt} of {args.tries}: {what}; exit statuses "
                      f"{codes}; output:\n" +
                      "\n---\n".join(o.decode(errors="replace")[-1500:] for o in outputs))
                return 1

            if sorted(codes) == [0, EXIT_ALREADY_RUNNING]:
                loser = codes.index(EXIT_ALREADY_RUNNING)
                if REFUSAL not in outputs[loser]:
                    return fault(f'the refused copy did not say "{REFUSAL.decode()}"')
                refused += 1
            elif codes == [0, 0]:
                overlapping_none += 1
            else:
                return fault("expected one copy to run and the other to refuse with status 3")
            aside = store.moved_aside(folder)
            if aside:
                return fault(f"files were moved aside: {aside}")
            try:
                entries = store.read(folder)
            except store.StoreFault as e:
                return fault(f"the store is not healthy: {e}")
            # Both ran to the end only when they did not overlap: the second went on from the first.
            expected = args.levels * (2 if codes == [0, 0] else 1)
            if int(entries.get("Level", 0)) != expected:
                return fault(f"Level is {entries.get('Level')}, not the {expected} played")
    seconds = time.monotonic() - start
    print(f"pairs: {args.tries} paired starts on fresh data folders in {seconds:.0f} s: "
          f"{refused} times one refused with \"{REFUSAL.decode()}\" and status 3 while the other "
          f"played {args.levels} levels, {overlapping_none} times the two did not overlap; no "
          f"store damaged, nothing moved aside: held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
