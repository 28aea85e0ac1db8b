#!/usr/bin/env python3
"""The browser build in headless Chromium, through the DevTools protocol over a pipe.

The test serves the build, opens it at 540x960 on a fresh profile, checks that the first car
level is drawn, taps a car with a synthetic touch and waits for the move counter to change and
the sound to start, plays the level to its end with touches, reloads the page and checks that
the stored level counter survived. Then it opens the page as a phone with three device pixels per
page pixel (390x844 page pixels): the game draws in device pixels, the HUD keeps its share of the
screen and a touch still reaches a car. It prints the sizes of the page's files and the time to the
first frame.

  browser_test.py PAGE_FOLDER            the test
  browser_test.py --report PAGE_FOLDER   sizes and the time to the first frame (three fresh loads)
"""
import argparse
import base64
import gzip
import json
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import serve  # noqa: E402

WIDTH, HEIGHT = 540, 960
CLEAR = (0x2B, 0x3A, 0x4A)  # the car levels' camera background, also the page's
LOAD_TIMEOUT = 60.0
STEP_TIMEOUT = 20.0
REST_SECONDS = 0.5  # longer than a crashed car's pause before it rolls back
SHOTS = Path(__file__).resolve().parents[2] / "build" / "web" / "shots"


class Failure(Exception):
    pass


# ---- Chromium and its DevTools protocol ----------------------------------------------------------
class Browser:
    """Headless Chromium driven over --remote-debugging-pipe (fd 3 in, fd 4 out, NUL-ended JSON)."""

    def __init__(self, executable):
        self.profile = tempfile.mkdtemp(prefix="veltrane-chromium-")
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()

        def child_fds():
            a, b = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(a, 3)
            os.dup2(b, 4)

        args = [executable, "--headless", "--remote-debugging-pipe",
                f"--user-data-dir={self.profile}", f"--window-size={WIDTH},{HEIGHT}",
                "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                "--disable-background-networking", "--disable-component-update",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
                "--mute-audio",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        args.append("about:blank")
        # Only the two pipe ends reach Chromium: every other descriptor here closes on exec.
        self.process = subprocess.Popen(args, preexec_fn=child_fds, close_fds=False,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=self.log)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            if time.monotonic() > deadline:
                raise Failure("Chromium did not answer in time")
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                self.log.flush()
                with open(self.log.name, "rb") as f:
                    err = f.read().decode(errors="replace")[-2000:]
                raise Failure("Chromium closed the DevTools pipe:\n" + err)
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True, timeout=STEP_TIMEOUT):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise Failure(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)

    def open_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.call("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.set_device(WIDTH, HEIGHT, 1)
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def set_device(self, width, height, pixel_ratio):
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": pixel_ratio,
                   "mobile": True})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def console(self):
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", "")))
                                      for a in e["params"]["args"]))
            elif e.get("method") == "Runtime.exceptionThrown":
                d = e["params"]["exceptionDetails"]
                lines.append("exception: " + d.get("exception", {}).get("description", d["text"]))
        return lines

    def touch(self, x, y):
        self.call("Input.dispatchTouchEvent",
                  {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]})
        time.sleep(0.06)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def two_fingers(self, points, spread):
        """Two fingers down at `points`, moved `spread` pixels apart each; returns the engine's
        state while they are still down."""
        def at(d):
            (ax, ay), (bx, by) = points
            return [{"x": ax - d, "y": ay, "id": 1}, {"x": bx + d, "y": by, "id": 2}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": at(0)})
        for d in range(0, spread + 1, max(1, spread // 8)):
            time.sleep(0.03)
            self.call("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": at(d)})
        held = self.evaluate("Module.veltraneTestState()")
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        return held

    def screenshot(self):
        shot = self.call("Page.captureScreenshot", {"format": "png"})
        return base64.b64decode(shot["data"])


def wait_for(what, check, timeout=STEP_TIMEOUT, interval=0.1, seen=None):
    """Polls `check` until it returns something true; `seen` describes the last look on failure."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what} after {timeout:.0f} s"
                          + (f" (last: {seen()})" if seen else ""))
        time.sleep(interval)


# ---- PNG pixels (8-bit RGB or RGBA, as Chromium writes them) ------------------------------------
def png_pixels(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure(f"unexpected PNG form (depth {depth}, colour {colour})")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 0xFF
        elif f == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif f == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif f == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b, c = previous[i], previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(row)
        previous = row
    return width, height, channels, rows


def drawn(png):
    """The share of pixels that differ clearly from the clear colour, and how many colours (in
    steps of 16 per channel) cover at least 0.1% of the picture each: a level has many, an
    empty or black canvas one or two."""
    width, height, channels, rows = png_pixels(png)
    differ, colours = 0, {}
    for row in rows:
        for i in range(0, len(row), channels):
            r, g, b = row[i], row[i + 1], row[i + 2]
            if abs(r - CLEAR[0]) + abs(g - CLEAR[1]) + abs(b - CLEAR[2]) > 24:
                differ += 1
            key = (r >> 4, g >> 4, b >> 4)
            colours[key] = colours.get(key, 0) + 1
    pixels = width * height
    return differ / pixels, sum(1 for n in colours.values() if n >= pixels / 1000)


# ---- the page ----------------------------------------------------------------------------------
def sizes(folder):
    out = {}
    for name in ("veltrane.wasm", "veltrane.data", "veltrane.js", "veltrane.html"):
        data = (folder / name).read_bytes()
        out[name] = (len(data), len(gzip.compress(data, 9)))
    return out


def print_sizes(folder):
    table = sizes(folder)
    print("web: page files (raw / gzip -9):")
    for name, (raw, packed) in table.items():
        print(f"  {name:15} {raw / 1e6:7.2f} MB  {packed / 1e6:6.2f} MB")
    wasm_data = sum(table[n][1] for n in ("veltrane.wasm", "veltrane.data"))
    total = sum(p for _, p in table.values())
    print(f"  wasm + data gzipped: {wasm_data / 1e6:.2f} MB; all four: {total / 1e6:.2f} MB"
          " (goal: under 4 MB)")


def load(browser, url):
    """Opens `url` and waits for the game's first frame; returns its time in ms after the start."""
    browser.call("Page.navigate", {"url": url})
    return wait_for("the game's first frame",
                    lambda: browser.evaluate("typeof Module === 'object' && Module.firstFrameMs"),
                    timeout=LOAD_TIMEOUT)


def state(browser):
    return browser.evaluate("Module.veltraneTestState()")


def client_point(browser, car):
    """A car's point in the page's coordinates (the test hook gives drawable pixels, y up)."""
    return browser.evaluate(
        "(() => { const c = Module.canvas, r = c.getBoundingClientRect();"
        f" return [r.left + {car['x']} * r.width / c.width,"
        f" r.top + (c.height - {car['y']}) * r.height / c.height]; }})()")


SOUND_STATE = ("(() => { const c = Module.SDL2 && Module.SDL2.audioContext;"
               " return c ? c.state : 'no sound device'; })()")
# Counts the audio library's output blocks that carry sound, by wrapping its processing node.
SOUND_PROBE = """(() => {
  const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
  if (!node) return false;
  const fill = node.onaudioprocess;
  window.veltraneSoundBlocks = 0;
  node.onaudioprocess = (e) => {
    fill(e);
    const d = e.outputBuffer.getChannelData(0);
    if (d.some((v) => Math.abs(v) > 1e-3)) window.veltraneSoundBlocks++;
  };
  return true;
})()"""
IRIS_SECONDS = 1.5
PINCH_POINTS = ((200, 180), (340, 180))  # page pixels in the sky under the HUD, away from the board  # the iris opening over a level that is in place


def wait_level_ready(browser):
    """Waits for a car level to be in place with its cars at rest and the iris open; returns the
    state and the page's time (ms) at which the level was in place."""
    def ready():
        s = state(browser)
        return s if s["cars"] and all(c["standing"] for c in s["cars"]) and s["moves"] else None
    wait_for("the first car level's cars", ready, timeout=LOAD_TIMEOUT)
    in_place = browser.evaluate("performance.now()")
    time.sleep(IRIS_SECONDS)
    return state(browser), in_place


def wait_cars_at_rest(browser):
    """Waits until every car has stood still for longer than a crashed car's pause before it
    rolls back (a tap in that pause is another case)."""
    last, since = {}, [None]

    def at_rest():
        last["state"] = state(browser)
        if not all(c["standing"] for c in last["state"]["cars"]):
            since[0] = None
            return False
        since[0] = since[0] or time.monotonic()
        return time.monotonic() - since[0] >= REST_SECONDS
    wait_for("the cars to stop", at_rest, seen=lambda: last.get("state"))


def tap_car(browser, car, moves_before):
    x, y = client_point(browser, car)
    browser.touch(x, y)
    return wait_for(f"the move counter to change after a tap on {car['name']}",
                    lambda: (lambda s: s if s["moves"] != moves_before else None)(state(browser)),
                    timeout=5.0)


def play_level(browser, level_before):
    """Taps the cars still on the board, each in turn, until the stored counter moves on."""
    turn = 0
    for _ in range(40):
        s = state(browser)
        if s["level"] != level_before:
            return s
        cars = sorted(s["cars"], key=lambda c: c["name"])
        if not cars or not all(c["standing"] for c in cars):
            time.sleep(0.2)
            continue
        car = cars[turn % len(cars)]
        turn += 1
        try:
            tap_car(browser, car, s["moves"])
        except Failure:
            pass  # a refused tap spends no move; the next car gets its turn
        wait_cars_at_rest(browser)
    raise Failure("the first level did not end after 40 taps")


# A tall phone: 390x844 page pixels, three device pixels to each.
PHONE = (390, 844, 3)


def check_device_pixels(browser, url, reference):
    """Reloads the page as a phone with several device pixels per page pixel: the game draws in
    device pixels, the HUD keeps the share of the screen it has at one device pixel per page pixel,
    and a touch still reaches a car."""
    width, height, ratio = PHONE
    browser.set_device(width, height, ratio)
    browser.call("Page.reload")
    load(browser, url)
    s, _ = wait_level_ready(browser)
    shot = browser.screenshot()
    (SHOTS / "phone-dpr3.png").write_bytes(shot)
    screen = s["screen"]
    print(f"web: as a {width}x{height} phone at {ratio} device pixels per page pixel the game draws"
          f" {screen[0]}x{screen[1]} pixels ({SHOTS / 'phone-dpr3.png'})")
    if screen != [width * ratio, height * ratio]:
        raise Failure(f"the drawable is {screen[0]}x{screen[1]}, not the device's"
                      f" {width * ratio}x{height * ratio} pixels")
    share, expected = s["gear"][2] / screen[0], reference["gear"][2] / reference["screen"][0]
    print(f"web: the settings gear is {100 * share:.1f}% of the screen's width"
          f" ({100 * expected:.1f}% at one device pixel per page pixel)")
    if abs(share - expected) > 0.005:
        raise Failure("the HUD does not keep its share of the screen on a phone's pixels")
    fraction, colours = drawn(shot)
    if fraction < 0.05 or colours < 6:
        raise Failure("the phone's canvas shows hardly more than one colour")
    car = sorted(s["cars"], key=lambda c: c["name"])[0]
    after = tap_car(browser, car, s["moves"])
    print(f"web: on the phone a touch on {car['name']} changed the moves from '{s['moves']}' to"
          f" '{after['moves']}'")


def run_test(folder, chromium):
    server = serve.start(folder)
    url = f"http://127.0.0.1:{server.server_address[1]}/veltrane.html"
    browser = Browser(chromium)
    passed = False
    try:
        browser.open_page()
        first = load(browser, url)
        print(f"web: first frame {first:.0f} ms after the page's start (goal: within 2000 ms)")
        s, in_place = wait_level_ready(browser)
        print(f"web: the first car level in place {in_place:.0f} ms after the page's start;"
              f" {len(s['cars'])} cars, moves '{s['moves']}', stored level {s['level']}")
        if s["level"] != 0:
            raise Failure(f"a fresh profile starts at stored level {s['level']}, not 0")
        shot = browser.screenshot()
        SHOTS.mkdir(parents=True, exist_ok=True)
        (SHOTS / "level1.png").write_bytes(shot)
        fraction, colours = drawn(shot)
        print(f"web: {100 * fraction:.0f}% of the pixels differ from the clear colour, in"
              f" {colours} colours ({SHOTS / 'level1.png'})")
        if fraction < 0.05 or colours < 6:
            raise Failure("the canvas shows hardly more than one colour")

        sound_before = browser.evaluate(SOUND_STATE)
        if not browser.evaluate(SOUND_PROBE):
            raise Failure("the page has no sound output node")
        held = browser.two_fingers(PINCH_POINTS, 40)
        print(f"web: a two-finger pinch reaches the engine as {held['touches']} touches")
        if held["touches"] != 2:
            raise Failure(f"two fingers on the screen gave {held['touches']} touches")
        wait_for("the fingers to lift", lambda: state(browser)["touches"] == 0, timeout=5.0)
        sound = wait_for("the sound to start after the first touch",
                         lambda: browser.evaluate(SOUND_STATE) == "running" and "running",
                         timeout=5.0, seen=lambda: browser.evaluate(SOUND_STATE))
        blocks = wait_for("sound in the page's audio output",
                          lambda: browser.evaluate("window.veltraneSoundBlocks"), timeout=5.0)
        print(f"web: sound {sound_before} before the first touch, {sound} after it"
              f" ({blocks} blocks of sound so far)")

        s = state(browser)
        car = sorted(s["cars"], key=lambda c: c["name"])[0]
        after = tap_car(browser, car, s["moves"])
        print(f"web: a touch on {car['name']} changed the moves from '{s['moves']}' to"
              f" '{after['moves']}'")
        wait_cars_at_rest(browser)

        ended = play_level(browser, s["level"])
        wait_for("the save to the browser's storage", lambda: browser.evaluate("Module.veltraneSaved()"))
        (SHOTS / "level1-won.png").write_bytes(browser.screenshot())
        print(f"web: the level ended; stored level {ended['level']}, saved; reloading")

        browser.call("Page.reload")
        load(browser, url)
        again, _ = wait_level_ready(browser)
        (SHOTS / "after-reload.png").write_bytes(browser.screenshot())
        if again["level"] != ended["level"]:
            raise Failure(f"after the reload the stored level is {again['level']},"
                          f" not {ended['level']}")
        print(f"web: after the reload the stored level is still {again['level']}")
        if again["gear"][2] <= 0:
            raise Failure("the test hook does not see the HUD's settings gear")
        check_device_pixels(browser, url, again)
        passed = True
    except Failure as e:
        print(f"web: FAILED: {e}")
        print("web: the page's console:\n  " + "\n  ".join(browser.console()[-40:]))
    finally:
        browser.close()
        server.shutdown()
    print_sizes(folder)
    print(f"web: {1 if passed else 0} passed, {0 if passed else 1} failed")
    return 0 if passed else 1


def run_report(folder, chromium):
    print_sizes(folder)
    server = serve.start(folder)
    url = f"http://127.0.0.1:{server.server_address[1]}/veltrane.html"
    firsts, levels = [], []
    try:
        for _ in range(3):
            browser = Browser(chromium)  # a fresh profile each time: nothing cached, nothing saved
            try:
                browser.open_page()
                firsts.append(load(browser, url))
                levels.append(wait_level_ready(browser)[1])
            finally:
                browser.close()
    except Failure as e:
        print(f"web: FAILED: {e}")
        return 1
    finally:
        server.shutdown()
    print(f"web: first frame after {statistics.median(firsts):.0f} ms (median of"
          f" {', '.join(f'{t:.0f}' for t in firsts)}; goal: within 2000 ms)")
    print(f"web: the first car level in place after {statistics.median(levels):.0f} ms (median)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", type=Path, help="the page's folder (build/web/src/app)")
    parser.add_argument("--report", action="store_true", help="sizes and timings only")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    args = parser.parse_args()
    if not (args.folder / "veltrane.html").exists():
        print(f"web: no browser build in {args.folder} (scripts/web --build-only makes it)")
        return 2
    return (run_report if args.report else run_test)(args.folder, args.chromium)


if __name__ == "__main__":
    sys.exit(main())
