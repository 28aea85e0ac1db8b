#!/usr/bin/env python3
"""SIGKILLs during bot play: starts `veltrane --headless --bot ... --data-dir D` again and again on
one data folder and kills it with SIGKILL at a random moment (during the boot, between levels, in
the middle of a level, or right after a level was won and stored). After each kill the store is
read from a copy with SQLite and checked: it is a healthy store of ours, nothing was moved aside,
and nothing went back against what the runs before had durably written:
- "Level" is at least the counter the run started from plus the levels the bot reported won in
  it (each is stored before the bot presses Next and prints it), and at most one more;
- "Currency0" is at least the coins the run started with plus 100 for each level reported won,
  less 500 for each purchase the bot reported, and at most 119 a level more;
- "LevelList", once written, is never lost, always parses into catalogue entries, and changes only
  when a success in between renewed it.
Each start after a kill is also the game's own reading of the store: it must open it without a
warning that it moved a damaged store aside. The last check is a plain start and stop.

Prints one line with the figures; exit status 0 when everything held, 1 at the first fault (with
what and where), 2 when the run itself could not be made.
"""

import argparse
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

import store

WON = re.compile(rb'^level \d+/\d+ ".*" \(catalogue entry -?\d+\): won, .*?'
                 rb'(?:, (\d+) moves bought)?$')
# A car level pays 100 to 119 coins; a hex level its remote variable's value.
CAR_REWARD = (100, 119)
DAMAGE_WARNING = b"moved damaged store"
BOT_LEVELS = 1000000  # more than any run reaches before its kill


def run_until_killed(command, delay, kill_after_win, env, log):
    """Starts the game, kills it after `delay` seconds (or just after the first level it reports
    won, when `kill_after_win`), and returns (levels reported won, moves bought, stderr)."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    os.set_blocking(process.stdout.fileno(), False)
    won, bought, pending = 0, 0, b""
    deadline = time.monotonic() + delay
    while time.monotonic() < deadline and process.poll() is None:
        try:
            chunk = process.stdout.read()
        except (BlockingIOError, OSError):
            chunk = None
        if chunk:
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in lines:
                match = WON.match(line)
                if match:
                    won += 1
                    bought += int(match.group(1) or 0)
            if kill_after_win and won > 0:
                break
        time.sleep(0.002)
    exited = process.poll()
    if exited is None:
        process.send_signal(signal.SIGKILL)
    process.wait()
    # What the bot printed after the last read was printed before the kill: it counts too.
    rest = process.stdout.read() or b""
    for line in (pending + rest).split(b"\n"):
        match = WON.match(line)
        if match:
            won += 1
            bought += int(match.group(1) or 0)
    errors = process.stderr.read()
    if log:
        log.write(errors)
    return won, bought, errors, exited


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", required=True)
    parser.add_argument("--assets", required=True, help="an assets folder whose every level the bot plays")
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--max-delay", type=float, default=2.5, help="longest run before a kill (s)")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--data-dir", help="default: a new temporary folder")
    parser.add_argument("--log", help="file for the game's log lines")
    args = parser.parse_args()

    seed = args.seed if args.seed is not None else random.randrange(1 << 31)
    chance = random.Random(seed)
    size, loop_start = store.catalogue(args.assets)
    hex_reward = store.remote_value(args.assets, "HexReward", CAR_REWARD[0])
    least_reward, most_reward = min(CAR_REWARD[0], hex_reward), max(CAR_REWARD[1], hex_reward)
    price = store.remote_value(args.assets, "BonusMovePrice", 500)
    moves_per_purchase = store.remote_value(args.assets, "BonusMoveCount", 5)
    temp = None
    folder = args.data_dir
    if not folder:
        temp = tempfile.TemporaryDirectory(prefix="veltrane-kills-")
        folder = temp.name
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    command = [args.exe, "--headless", "--bot", str(BOT_LEVELS), "--data-dir", folder,
               "--assets", args.assets]
    log = open(args.log, "ab") if args.log else None
    start = time.monotonic()
    try:
        entries = store.read(folder)
        level, coins = int(entries.get("Level", 0)), int(entries.get("Currency0", 0))
        order = store.level_order(entries, size)
    except store.StoreFault as e:
        print(f"kills: FAILED: the data folder {folder} holds no healthy store to start from: {e}")
        return 2
    first_level, first_coins, renewals, won_total, after_win = level, coins, 0, 0, 0

    def fault(kill, what):
        print(f"kills: FAULT after SIGKILL {kill} of {args.kills} (seed {seed}, data folder "
              f"{folder}): {what}")
        if temp:
            temp.cleanup = lambda: None  # keep the folder to look at
        return 1

    for kill in range(1, args.kills + 1):
        # A third of the kills come right after a level is stored and reported; the rest at any
        # moment of the run, from the first instant of the boot on.
        kill_after_win = chance.random() < 1 / 3
        delay = args.max_delay * (4 if kill_after_win else chance.random())
        won, bought, errors, exited = run_until_killed(command, delay, kill_after_win, env, log)
        after_win += kill_after_win
        if exited is not None:
            return fault(kill, f"the game exited by itself with status {exited} before the kill: "
                               f"{errors.decode(errors='replace').strip()[-400:]}")
        if DAMAGE_WARNING in errors:
            return fault(kill, "the game found the store damaged and moved it aside: " +
                         errors.decode(errors="replace").strip()[-400:])
        aside = store.moved_aside(folder)
        if aside:
            return fault(kill, f"files were moved aside: {aside}")
        try:
            entries = store.read(folder)
            new_order = store.level_order(entries, size)
        except store.StoreFault as e:
            return fault(kill, f"the store is not healthy: {e}")
        new_level = int(entries.get("Level", 0))
        new_coins = int(entries.get("Currency0", 0))
        purchases = bought // moves_per_purchase
        if not level + won <= new_level <= level + won + 1:
            return fault(kill, f"Level is {new_level}; the run started from {level} and reported "
                               f"{won} levels won")
        least = coins + least_reward * won - price * purchases
        most = coins + most_reward * (won + 1)
        if not least <= new_coins <= most:
            return fault(kill, f"Currency0 is {new_coins}; the run started with {coins}, reported "
                               f"{won} levels won and {purchases} purchases (expected "
                               f"{least} to {most})")
        if order is not None and new_order is None:
            return fault(kill, "LevelList was lost")
        if order is not None and new_order != order:
            if not store.renewal_between(level, new_level, size, loop_start):
                return fault(kill, f"LevelList changed from {order} to {new_order} with no "
                                   f"renewal due between the counters {level} and {new_level}")
            renewals += 1
        level, coins, order = new_level, new_coins, new_order
        won_total += won

    # The game's own reading of what the last kill left: a plain start and stop.
    check = subprocess.run([args.exe, "--headless", "--frames", "1", "--data-dir", folder,
                            "--assets", args.assets], capture_output=True, env=env)
    if check.returncode != 0 or DAMAGE_WARNING in check.stderr:
        return fault(args.kills, "the game cannot open what the last kill left: " +
                     check.stderr.decode(errors="replace").strip()[-400:])
    try:
        final = store.read(folder)
    except store.StoreFault as e:
        return fault(args.kills, f"the store is not healthy after the last start: {e}")
    if int(final.get("Level", 0)) != level or int(final.get("Currency0", 0)) != coins:
        return fault(args.kills, f"a plain start changed Level {level} or Currency0 {coins}: "
                                 f"{final.get('Level')}, {final.get('Currency0')}")
    seconds = time.monotonic() - start
    print(f"kills: {args.kills} SIGKILLs during bot play in {seconds:.0f} s ({after_win} right "
          f"after a level was stored, the rest at random up to {args.max_delay:g} s into a run; "
          f"seed {seed}): every store opened healthy, nothing moved aside; {won_total} levels "
          f"won, Level {first_level} -> {level}, Currency0 {first_coins} -> {coins}, LevelList "
          f"renewed {renewals} times; nothing went back: held")
    if temp:
        temp.cleanup()
    return 0


if __name__ == "__main__":
    sys.exit(main())
