"""The preference store as the reliability checks read it: a copy of prefs.db with its log and
index files, opened with SQLite, so that reading never changes the game's own files (SQLite folds
the log into the file when the last connection closes), and the checks on what it holds."""

import json
import os
import shutil
import sqlite3
import tempfile

STORE = "prefs.db"
SIDE_FILES = ("-wal", "-shm")
SCHEMA = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"
SCHEMA_VERSION = 1


class StoreFault(Exception):
    pass


def moved_aside(folder):
    """Files the game moved aside as damaged (prefs.db.corrupt-<time>, with their side files)."""
    return sorted(name for name in os.listdir(folder) if ".corrupt-" in name)


def read(folder):
    """The store's entries as a dict, after checking it is a healthy store of ours; {} when the
    folder holds no store yet. Raises StoreFault naming what is wrong."""
    if not os.path.exists(os.path.join(folder, STORE)):
        return {}
    with tempfile.TemporaryDirectory(prefix="veltrane-store-") as copy:
        for suffix in ("",) + SIDE_FILES:
            source = os.path.join(folder, STORE + suffix)
            if os.path.exists(source):
                shutil.copy2(source, os.path.join(copy, STORE + suffix))
        db = sqlite3.connect(os.path.join(copy, STORE))
        try:
            check = db.execute("PRAGMA integrity_check").fetchall()
            if check != [("ok",)]:
                raise StoreFault(f"integrity check: {check[:3]}")
            version = db.execute("PRAGMA user_version").fetchone()[0]
            schema = db.execute("SELECT type, name, sql FROM sqlite_master").fetchall()
            if version == 0 and not schema:
                return {}  # created, not yet written
            if version != SCHEMA_VERSION or schema != [("table", "prefs", SCHEMA)]:
                raise StoreFault(f"not the store's schema: version {version}, {schema}")
            return dict(db.execute("SELECT key, value FROM prefs").fetchall())
        except sqlite3.DatabaseError as e:
            raise StoreFault(f"SQLite cannot read it: {e}") from e
        finally:
            db.close()


def level_order(entries, catalogue_size):
    """The stored "LevelList" as a list of catalogue entries, checked; None when absent."""
    text = entries.get("LevelList")
    if text is None:
        return None
    try:
        order = json.loads(text)["levels"]
    except (ValueError, KeyError, TypeError) as e:
        raise StoreFault(f"LevelList does not parse: {text[:80]!r} ({e})") from e
    if not order or not all(isinstance(i, int) and 0 <= i < catalogue_size for i in order):
        raise StoreFault(f"LevelList holds entries outside the catalogue of {catalogue_size}: "
                         f"{text[:80]!r}")
    return order


def renewal_between(before, after, catalogue_size, loop_start):
    """Whether the level order is renewed by some success that stores a counter in
    (before, after]: the one that completes the first pass (counter = catalogue size), then every
    (catalogue size - loop start) levels after it."""
    renewed_length = catalogue_size - loop_start
    for counter in range(before + 1, after + 1):
        if counter == catalogue_size:
            return True
        if counter > catalogue_size and (counter - catalogue_size) % renewed_length == 0:
            return True
    return False


def catalogue(assets):
    """(size, loop start) of the catalogue in an assets folder."""
    with open(os.path.join(assets, "data", "LevelManager.asset")) as f:
        data = json.load(f)
    entries = data.get("levelPrefabs") or data.get("scenes") or []
    return len(entries), int(data.get("loopStartIndex", 0))


def remote_value(assets, name, default):
    """A remote variable's shipped value (data/remote/<name>.asset), or `default`."""
    try:
        with open(os.path.join(assets, "data", "remote", name + ".asset")) as f:
            return int(json.load(f)["value"])
    except (OSError, ValueError, KeyError):
        return default


def car_levels_only(shipped, target):
    """A copy of the assets folder whose catalogue lists only the car levels, in their order."""
    shutil.copytree(shipped, target, symlinks=False)
    path = os.path.join(target, "data", "LevelManager.asset")
    with open(path) as f:
        data = json.load(f)
    data["levelPrefabs"] = [e for e in data["levelPrefabs"] if "/cars/" in e["asset"]]
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
    return target
