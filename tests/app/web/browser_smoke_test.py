#!/usr/bin/python3
"""Plays the browser build in Debian's headless Chromium, as a phone would.

    tests/app/web/browser_smoke_test.py [--page build/web] [--out build/web-test]

Serves the page on a loopback port, opens it in a phone-sized headless Chromium with touch, and
drives it over the DevTools protocol:

1. the menu draws, at 60 % of the display's device pixels;
2. a tap on Play starts the sound, and it and a tap on the first pack change the screen;
   a turned phone keeps drawing at 60 % of its display;
3. the built-in player finishes a001 (?level=a001&autoplay&until=level-complete&seed=1);
4. after a reload the saved progress, read back with ?export-save, has a001 passed;
5. a cloud account made by touch on a real brickfall-cloud (loopback, a fresh SQLite store)
   is still there after a reload: the cloud window asks the server for the cloud game;
6. a small level made by touch in the maker (My levels, New level, a colour, a drag along a
   row) is checked finishable, shared, exported as a download and imported back through the
   file picker, and played by its code, typed on the keyboard, in a second browser with a data
   folder of its own, where the built-in player finishes it;
7. an address with parameters the game does not know (a link's utm_source, fbclid) still
   reaches the game, and a bad value of one of its own options is told on the page;
8. a reload, with no hiding before it, keeps the play time of the visit;
9. hiding the page behind a real second tab pauses the play and copies the save;
10. a bridge of the page's own (window.brickfallAds) whose advert is watched (+2 hearts), closed
    early, has no fill, or never settles, reached by a tap on the hearts pill's count;
11. with the page server gone and the network off, the page starts from the service worker's
    copy: the menu draws and a001 plays.

Screenshots and the measured frame cost go to the output folder. Every wait is bounded; the
whole test stops by itself. Prints "N passed, N failed" last; exits 1 when a step failed.
"""

import argparse
import base64
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))

# A phone held upright: CSS pixels and device pixel ratio.
PHONE_WIDTH, PHONE_HEIGHT, PHONE_RATIO = 412, 915, 2.625
# Where the controls are, as fractions of the canvas from its top left.
PLAY_BUTTON = (0.5, 0.62)
MY_LEVELS = (0.5, 0.17)
FIRST_PACK = (0.5, 0.265)
CLOUD_BUTTON = (0.07, 0.04)
CREATE_CLOUD_ACCOUNT = (0.5, 0.54)
HEARTS_COUNT = (0.77, 0.032)  # the "x1" of the hearts pill over the pack list
WATCH_BUTTON = (0.314, 0.595)  # in the hearts dialog
# Seconds each wait may take at most.
START_SECONDS = 60
SCREEN_SECONDS = 20
AUTOPLAY_SECONDS = 420
PROOF_SECONDS = 120
TOTAL_SECONDS = 900


def canvas_point(x, y, from_top=False, from_centre=False):
    """A point of the game's 1080 x 1920 canvas as a fraction of the phone's screen from its top
    left: `x` canvas units from the centre, `y` up from the bottom (or down from the top, or up
    from the centre)."""
    scale = min(PHONE_WIDTH / 1080, PHONE_HEIGHT / 1920)
    down = y * scale / PHONE_HEIGHT
    if from_centre:
        return 0.5 + x * scale / PHONE_WIDTH, 0.5 - down
    return 0.5 + x * scale / PHONE_WIDTH, down if from_top else 1 - down


def cell_point(row, column, columns=18):
    """The centre of a cell of the maker's grid (the play field's, 10 world units high)."""
    x = -0.5 * (columns - 1) * 0.25 + 0.25 * column
    y = 3.45 - 0.25 * row
    return 0.5 + x / (10 * PHONE_WIDTH / PHONE_HEIGHT), (5 - y) / 10


# The controls of My levels and of the maker, where the game lays them out.
NEW_LEVEL = canvas_point(130 - 540, 275, from_top=True)
PLAY_BY_CODE = canvas_point(390 - 540, 275, from_top=True)
DARK_RED = canvas_point(-3.5 * 124, 520)
CHECK = canvas_point(40, 80)
SHARE = canvas_point(390, 80)
EXPORT = canvas_point(330, 290)
MAKER_BACK = canvas_point(100 - 540, 105, from_top=True)
IMPORT = canvas_point(650 - 540, 275, from_top=True)
PROMPT_DONE = canvas_point(-215, -320 + 110, from_centre=True)


class Failure(Exception):
    pass


class DevTools:
    """One page of Chromium over the DevTools protocol."""

    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.events = queue.Queue()
        self.replies = {}
        self.lock = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                continue  # a quiet page (another browser had the turn): still there
            except Exception:
                with self.lock:
                    self.replies[None] = True
                    self.lock.notify_all()
                return
            if "id" in message:
                with self.lock:
                    self.replies[message["id"]] = message
                    self.lock.notify_all()
            else:
                self.events.put(message)

    def call(self, method, timeout=30, **params):
        with self.lock:
            self.next_id += 1
            ask = self.next_id
        self.socket.send(json.dumps({"id": ask, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        with self.lock:
            while ask not in self.replies:
                if None in self.replies:
                    raise Failure(f"the browser went away during {method}")
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure(f"{method} had no answer in {timeout} s")
                self.lock.wait(left)
            reply = self.replies.pop(ask)
        if "error" in reply:
            raise Failure(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def evaluate(self, expression, timeout=30):
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except Failure:
                value = None
            if value:
                return value
            time.sleep(0.25)
        raise Failure(f"{what}: not within {seconds} s")

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass


def start_server(page):
    server = subprocess.Popen(
        [sys.executable, os.path.join(ROOT, "scripts", "serve-web.py"), "--port", "0",
         "--folder", page],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
        env=dict(os.environ, BRICKFALL_SERVE_QUIET="1"))
    line = server.stdout.readline()
    match = re.search(r"http://127\.0\.0\.1:\d+/", line)
    if not match:
        server.kill()
        raise Failure(f"the page server did not start: {line!r}")
    return server, match.group(0)


class CloudServer:
    """The real brickfall-cloud on a loopback port, with a SQLite store in `folder`, open to
    pages from `origin`; keeps its access log."""

    def __init__(self, folder, origin):
        binary = next((path for path in (os.path.join(ROOT, "build", name, "brickfall-cloud")
                                         for name in ("release", "test"))
                       if os.access(path, os.X_OK)), None)
        if binary is None:
            raise Failure("brickfall-cloud is not built (./run.sh or ./test.sh builds it)")
        self.process = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--store",
             "sqlite:" + os.path.join(folder, "cloud.sqlite"), "--allow-origin", origin],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        line = self.process.stdout.readline()
        match = re.search(r"listening on (http://127\.0\.0\.1:\d+)", line)
        if not match:
            stop(self.process)
            raise Failure(f"brickfall-cloud did not start: {line!r}")
        self.url = match.group(1)
        self.log = []
        threading.Thread(target=lambda: [self.log.append(line) for line in self.process.stdout],
                         daemon=True).start()

    def wait_for(self, pattern, seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if any(re.search(pattern, line) for line in list(self.log)):
                return
            time.sleep(0.25)
        raise Failure(f"{what}: not within {seconds} s")


def start_browser(profile):
    flags = [
        "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        f"--user-data-dir={profile}", "--remote-debugging-address=127.0.0.1",
        "--remote-debugging-port=0", f"--window-size={PHONE_WIDTH},{PHONE_HEIGHT}",
    ]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    browser = subprocess.Popen(["chromium", *flags, "about:blank"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + START_SECONDS
    port = None
    while time.monotonic() < deadline and port is None:
        line = browser.stderr.readline()
        if not line and browser.poll() is not None:
            break
        match = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
        if match:
            port = match.group(1)
    if port is None:
        browser.kill()
        raise Failure("Chromium did not start its DevTools server")
    # Keep reading what Chromium says, so that it never blocks on a full pipe.
    threading.Thread(target=lambda: browser.stderr.read(), daemon=True).start()
    browser.devtools_port = port
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as answer:
        targets = json.load(answer)
    pages = [t for t in targets if t.get("type") == "page"]
    if not pages:
        browser.kill()
        raise Failure("Chromium has no page to drive")
    return browser, pages[0]["webSocketDebuggerUrl"]


def stop(process):
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Smoke:
    def __init__(self, tools, address, out, store=None, browser=None):
        self.tools = tools
        self.browser = browser
        self.address = address
        self.out = out
        self.store = store
        self.cloud = None
        self.passed = 0
        self.failed = 0
        self.figures = {}

    def step(self, name, action):
        start = time.monotonic()
        try:
            detail = action()
        except Failure as failure:
            self.failed += 1
            print(f"FAIL {name}: {failure}", flush=True)
            return False
        self.passed += 1
        note = f" ({detail})" if detail else ""
        print(f"ok   {name}{note} [{time.monotonic() - start:.1f} s]", flush=True)
        return True

    def screenshot(self, name):
        data = self.tools.call("Page.captureScreenshot", format="png")["data"]
        with open(os.path.join(self.out, name + ".png"), "wb") as file:
            file.write(base64.b64decode(data))
        return data

    def changed_share(self, before, after):
        """The share of pixels that differ clearly between two PNG screenshots."""
        script = """(async (a, b) => {
          const load = async (data) => {
            const image = new Image();
            image.src = 'data:image/png;base64,' + data;
            await image.decode();
            const canvas = new OffscreenCanvas(image.width, image.height);
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            return context.getImageData(0, 0, image.width, image.height).data;
          };
          const [x, y] = [await load(a), await load(b)];
          if (x.length !== y.length) return 1;
          let changed = 0;
          for (let i = 0; i < x.length; i += 4) {
            if (Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) +
                Math.abs(x[i + 2] - y[i + 2]) > 60) changed++;
          }
          return changed / (x.length / 4);
        })(%s, %s)""" % (json.dumps(before), json.dumps(after))
        return self.tools.evaluate(script, timeout=60)

    def open(self, query=""):
        self.tools.call("Page.navigate", url=self.address + query)
        self.tools.wait_for("typeof Module === 'object' && Module.brickfall && "
                            "Module.brickfall.frameCost && Module.brickfall.frameCost().frames > 30",
                            START_SECONDS, "the first frames")

    def exported_save(self):
        """The saved progress, as ?export-save prints it after a fresh start."""
        self.tools.call("Page.navigate", url=self.address + "?export-save")
        printed = self.tools.wait_for(
            "typeof Module === 'object' && Module.brickfall && "
            "Module.brickfall.printed.find(line => line.startsWith('{'))",
            START_SECONDS, "the exported save")
        return json.loads(printed)

    def tap(self, fraction):
        box = self.tools.evaluate(
            "(() => { const r = Module.canvas.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        x = box[0] + fraction[0] * box[2]
        y = box[1] + fraction[1] * box[3]
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.tools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.08)
        self.tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def drag(self, start, end, steps=8):
        box = self.tools.evaluate(
            "(() => { const r = Module.canvas.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")

        def point(fraction):
            return [{"x": box[0] + fraction[0] * box[2], "y": box[1] + fraction[1] * box[3],
                     "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]

        # A frame or two between the moves, as a finger takes.
        self.tools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point(start))
        for i in range(1, steps + 1):
            self.wait_frames(2, "the game's frames during a drag")
            at = (start[0] + (end[0] - start[0]) * i / steps,
                  start[1] + (end[1] - start[1]) * i / steps)
            self.tools.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=point(at))
        self.wait_frames(2, "the game's frames during a drag")
        self.tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def type_text(self, text):
        for character in text:
            self.tools.call("Input.dispatchKeyEvent", type="char", text=character)

    def logged(self, pattern, seconds, what):
        """The first match of `pattern` in the game's log (its stderr lines), waited for."""
        found = self.tools.wait_for(
            "Module.brickfall.errors.find(line => /%s/.test(line)) || ''" % pattern, seconds, what)
        return re.search(pattern, found)

    def frames(self):
        return self.tools.evaluate("Module.brickfall.frameCost().frames")

    def wait_frames(self, count, what):
        """Waits until the game has run `count` more frames."""
        self.tools.wait_for(f"Module.brickfall.frameCost().frames >= {self.frames() + count}",
                            START_SECONDS, what)

    def screen_changed(self, before, name, what, least=0.2):
        """Waits until the screen differs from the screenshot `before` in at least `least` of
        its pixels and then holds still (a transition has ended); keeps it as `name` and
        returns it with the share of pixels changed."""
        deadline = time.monotonic() + SCREEN_SECONDS
        while True:
            shot = self.screenshot(name)
            share = self.changed_share(before, shot)
            if share >= least:
                break
            if time.monotonic() > deadline:
                raise Failure(f"{what} changed {share:.0%} of the screen in {SCREEN_SECONDS} s")
            self.wait_frames(5, "the game's next frames")
        while time.monotonic() < deadline:
            self.wait_frames(10, "the game's next frames")
            again = self.screenshot(name)
            if self.changed_share(shot, again) < 0.01:
                break
            shot = again
        return shot, self.changed_share(before, shot)

    def frame_cost(self, name, frames):
        self.wait_frames(frames, f"{frames} frames to measure")
        cost = self.tools.evaluate("Module.brickfall.frameCost()")
        size = self.tools.evaluate("[Module.canvas.width, Module.canvas.height]")
        cost["canvas"] = size
        self.figures[name] = cost
        return cost

    # --- the steps ------------------------------------------------------------------------

    def menu_draws(self):
        self.open()
        self.menu = self.screenshot("1-menu")
        touch = self.tools.evaluate("navigator.maxTouchPoints")
        size = self.tools.evaluate("[Module.canvas.width, Module.canvas.height]")
        expected = [round(PHONE_WIDTH * PHONE_RATIO * 0.6), round(PHONE_HEIGHT * PHONE_RATIO * 0.6)]
        if not touch:
            raise Failure("the page has no touch points")
        if size != expected:
            raise Failure(f"the canvas is {size[0]}×{size[1]}, not 60 % of the display "
                          f"({expected[0]}×{expected[1]})")
        cost = self.frame_cost("menu", 180)
        return f"canvas {size[0]}×{size[1]}, {cost['meanMs']:.1f} ms a frame"

    def play_and_pack_by_touch(self):
        sound = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
        before = self.tools.evaluate(sound)
        self.tap(PLAY_BUTTON)
        try:
            self.tools.wait_for(f"({sound}) === 'running'", SCREEN_SECONDS, "the sound")
        except Failure:
            after = self.tools.evaluate(sound)
            raise Failure(f"the sound is {after!r} after a tap (it was {before!r})")
        after = self.tools.evaluate(sound)
        packs, share = self.screen_changed(self.menu, "2-packs", "Play")
        self.tap(FIRST_PACK)
        _, share_levels = self.screen_changed(packs, "3-levels", "the first pack")
        return (f"{share:.0%} then {share_levels:.0%} of the screen changed; "
                f"sound {before} before the first tap, {after} after")

    def turning_the_phone_keeps_the_resolution(self):
        expected = [round(PHONE_WIDTH * PHONE_RATIO * 0.6), round(PHONE_HEIGHT * PHONE_RATIO * 0.6)]
        size = "[Module.canvas.width, Module.canvas.height]"

        def canvas_after(width, height, wanted):
            self.tools.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                            deviceScaleFactor=PHONE_RATIO, mobile=True)
            want = json.dumps(wanted, separators=(",", ":"))
            try:
                self.tools.wait_for(f"JSON.stringify({size}) === '{want}'", SCREEN_SECONDS,
                                    "the canvas's new size")
            except Failure:
                pass  # told below, with the size it has
            return self.tools.evaluate(size)

        turned = canvas_after(PHONE_HEIGHT, PHONE_WIDTH, expected[::-1])
        self.screenshot("3-levels-turned")
        upright = canvas_after(PHONE_WIDTH, PHONE_HEIGHT, expected)
        if turned != expected[::-1] or upright != expected:
            raise Failure(f"the canvas is {turned[0]}×{turned[1]} turned and "
                          f"{upright[0]}×{upright[1]} upright again, not 60 % of the display")
        return f"{turned[0]}×{turned[1]} turned, {upright[0]}×{upright[1]} upright"

    def autoplay_finishes_a001(self):
        # One seed, so that the play (and how long it takes) does not change from run to run.
        self.open("?level=a001&autoplay&until=level-complete&seed=1")
        self.frame_cost("play", 300)
        self.screenshot("4-playing")
        self.tools.wait_for("Module.brickfall.events.some(e => e.startsWith('run-over'))",
                            AUTOPLAY_SECONDS, "the level-complete window")
        events = self.tools.evaluate("Module.brickfall.events")
        self.screenshot("5-level-complete")
        if "run-over 0" not in events:
            raise Failure(f"the run ended without the level-complete window: {events}")
        # The last saves are copied to IndexedDB before the page goes.
        self.tools.wait_for("(s => s.syncs > 0 && !s.syncing && !s.pending)"
                            "(Module.brickfall.storage)", 30, "the copy to IndexedDB")
        storage = self.tools.evaluate("Module.brickfall.storage")
        if storage["error"]:
            raise Failure(storage["error"])
        return f"{storage['syncs']} copies to IndexedDB"

    def progress_survives_a_reload(self):
        record = self.exported_save()
        a001 = next((level for level in record["levels"] if level["id"] == "a001"), None)
        a002 = next((level for level in record["levels"] if level["id"] == "a002"), None)
        if not a001 or not a001["passed"]:
            raise Failure(f"a001 is not passed after the reload: {a001}")
        if not a002 or not a002["unlocked"]:
            raise Failure(f"a002 is not unlocked after the reload: {a002}")
        if record["secondsPlayed"] <= 0:
            raise Failure("no play time was kept")
        return (f"a001 passed with {a001['stars']} stars, a002 open, "
                f"{record['secondsPlayed']} s played")

    def cloud_account_survives_a_reload(self):
        self.cloud = CloudServer(self.store, self.address.rstrip("/"))
        query = "?cloud=" + self.cloud.url

        # The title screen as it is with no dialog over it.
        self.open()
        title = self.screenshot("6-title")

        def open_cloud_window(name):
            self.open(query)
            # The button opens the offline screen until the game has taken up the server's first
            # answer, which it does within a few frames.
            self.cloud.wait_for(r"GET /v1/health 200", 20, "the game's first call to the server")
            self.wait_frames(30, "the game's frames after the server's answer")
            # The first time, the game asks by itself, with the sign-in dialog over the button;
            # once signed in, the button opens the cloud window.
            if self.changed_share(title, self.screenshot(name)) < 0.2:
                self.tap(CLOUD_BUTTON)
            self.screen_changed(title, name, "the cloud button")

        open_cloud_window("6-cloud-sign-in")
        syncs = self.tools.evaluate("Module.brickfall.storage.syncs")
        self.tap(CREATE_CLOUD_ACCOUNT)
        self.cloud.wait_for(r"POST /v1/accounts 201", 20, "a new cloud account")
        self.tools.wait_for(f"(s => s.syncs > {syncs} && !s.syncing && !s.pending)"
                            "(Module.brickfall.storage)", 20, "the account's copy to IndexedDB")
        # The same browser after a reload: the window asks for the account's cloud game.
        self.cloud.log.clear()
        open_cloud_window("7-cloud-after-reload")
        self.cloud.wait_for(r"GET /v1/slots/\S+ (200|404)", 20,
                            "the signed-in window asking for the cloud game after a reload")
        self.screenshot("7-cloud-after-reload")
        return "signed in after the reload, by the browser's copy of the account"

    def addresses_with_other_parameters(self):
        # The page's notice, or "" while there is none.
        notice = ("(n => n.style.display === 'block' ? n.textContent : '')"
                  "(document.getElementById('notice'))")
        cases = [
            ("?utm_source=newsletter&utm_medium=email&fbclid=IwAR0aBc-12_x&x", None),
            ("?level=a001&autoplay&seed=1&utm_campaign=spring", None),
            ("?level=zzz", 'The game could not start: there is no level "zzz"'),
            ("?seed=abc", "The game could not start: --seed needs a whole number"),
            ("?autoplay=yes", "The game could not start: ?autoplay takes no value"),
        ]
        for query, message in cases:
            if message is None:
                self.open(query)
                if self.tools.evaluate(notice):
                    raise Failure(f"{query}: the page says {self.tools.evaluate(notice)!r}")
                continue
            self.tools.call("Page.navigate", url=self.address + query)
            said = self.tools.wait_for(notice, START_SECONDS, f"{query}: a notice on the page")
            if not said.startswith(message):
                raise Failure(f"{query}: the page says {said!r}, not {message!r}...")
            if self.tools.evaluate("document.getElementById('loading').style.display") != "none":
                raise Failure(f"{query}: the loading bar stays over the notice")
        return f"{len(cases)} addresses"

    def a_reload_keeps_the_play_time(self):
        before = self.exported_save()["secondsPlayed"]
        self.open()
        started = time.monotonic()
        # Past the counter's 5 s lead-in and ten seconds more on the page's clock.
        shown = self.tools.evaluate("performance.now()")
        self.tools.wait_for(f"performance.now() >= {shown + 15000}", START_SECONDS,
                            "15 s on the page")
        # The reload itself: no visibilitychange before it, as when a player pulls to refresh.
        played = time.monotonic() - started
        after = self.exported_save()["secondsPlayed"]
        counted = played - 5  # the counter's lead-in
        if not counted - 3 <= after - before <= played + 2:
            raise Failure(f"{after - before} s of play kept after {played:.0f} s on the page "
                          f"({before} s before, {after} s after)")
        return f"{before} s before, {after} s after {played:.0f} s on the page"

    def hiding_behind_another_tab_pauses_and_saves(self):
        self.open("?level=a001&seed=1")
        self.wait_frames(60, "the level's first second")
        before = self.screenshot("17-level-before-hiding")
        syncs = self.tools.evaluate("Module.brickfall.storage.syncs")
        with urllib.request.urlopen(f"http://127.0.0.1:{self.browser.devtools_port}"
                                    "/json/version", timeout=10) as answer:
            whole = DevTools(json.load(answer)["webSocketDebuggerUrl"])
        target = whole.call("Target.createTarget", url="about:blank")["targetId"]
        try:
            self.tools.wait_for("document.visibilityState === 'hidden'", SCREEN_SECONDS,
                                "the page hidden behind the second tab")
            self.tools.wait_for(f"(s => s.syncs > {syncs} && !s.syncing)"
                                "(Module.brickfall.storage)", SCREEN_SECONDS,
                                "a copy to IndexedDB after the page was hidden")
        finally:
            whole.call("Target.closeTarget", targetId=target)
            whole.close()
        self.tools.call("Page.bringToFront")
        self.tools.wait_for("document.visibilityState === 'visible'", SCREEN_SECONDS,
                            "the page shown again")
        _, share = self.screen_changed(before, "17-level-paused", "the pause after hiding", 0.3)
        return f"saved and copied; {share:.0%} of the screen changed to the pause"

    def the_pages_advert_bridge(self):
        # A bridge of the page's own, put on every document before the game's script runs.
        bridge = """window.__ads = {loads: 0, shows: 0};
          window.brickfallAds = {
            load: function() {
              __ads.loads++;
              if (MODE === 'no fill') return Promise.reject(new Error('no fill'));
              if (MODE === 'never settles') return new Promise(function() {});
              return Promise.resolve();
            },
            show: function() { __ads.shows++; return Promise.resolve(MODE === 'watched'); },
          };"""
        # Watched last: with the hearts it brings, the pill offers no more.
        cases = [  # mode, adverts shown, hearts won
            ("closed early", 1, 0),
            ("no fill", 0, 0),
            ("never settles", 0, 0),
            ("watched", 1, 2),
        ]
        told = []
        for mode, shows, won in cases:
            hearts = self.exported_save()["hearts"]
            script = self.tools.call("Page.addScriptToEvaluateOnNewDocument",
                                     source=f"var MODE = {json.dumps(mode)};\n" + bridge)
            try:
                self.open()
                # A load that never settles is dropped and asked again 2 s later.
                loads = 2 if mode in ("no fill", "never settles") else 1
                self.tools.wait_for(f"window.__ads.loads >= {loads}", SCREEN_SECONDS,
                                    f"{mode}: {loads} loads of the page's advert")
                title = self.screenshot("16-adverts-title")
                self.tap(PLAY_BUTTON)
                packs, _ = self.screen_changed(title, "16-adverts-packs", "Play")
                self.tap(HEARTS_COUNT)
                dialog, _ = self.screen_changed(packs, "16-adverts-dialog", "the hearts pill",
                                                0.05)
                self.tap(WATCH_BUTTON)
                self.tools.wait_for(f"window.__ads.shows === {shows}", SCREEN_SECONDS,
                                    f"{mode}: {shows} adverts shown")
                _, share = self.screen_changed(dialog, f"16-adverts-{mode.replace(' ', '-')}",
                                               f"{mode}: the game after Watch", 0.003)
            finally:
                self.tools.call("Page.removeScriptToEvaluateOnNewDocument",
                                identifier=script["identifier"])
            now = self.exported_save()["hearts"]
            if now != hearts + won:
                raise Failure(f"{mode}: {now} hearts after the advert, not {hearts + won}")
            told.append(f"{mode} {hearts}→{now}")
        return ", ".join(told)

    def starts_offline_after_one_visit(self, server):
        self.open()
        self.tools.wait_for("navigator.serviceWorker && navigator.serviceWorker.controller && "
                            "navigator.serviceWorker.controller.state === 'activated'",
                            START_SECONDS, "the service worker in charge of the page")
        online = self.screenshot("18-online-menu")
        stop(server)
        self.tools.call("Network.enable")
        self.tools.call("Network.emulateNetworkConditions", offline=True, latency=0,
                        downloadThroughput=-1, uploadThroughput=-1)
        try:
            self.open()
            if self.tools.evaluate("navigator.onLine"):
                raise Failure("the browser says it is online")
            menu = self.screenshot("18-offline-menu")
            if self.changed_share(online, menu) > 0.3:
                raise Failure("the menu offline is not the menu")
            self.open("?level=a001&autoplay&seed=1")
            playing = self.screenshot("18-offline-a001")
            self.wait_frames(120, "two seconds of a001 offline")
            _, share = self.screen_changed(playing, "18-offline-a001", "a001 offline", 0.002)
        finally:
            self.tools.call("Network.emulateNetworkConditions", offline=False, latency=0,
                            downloadThroughput=-1, uploadThroughput=-1)
        return f"menu and a001 from the copy; {share:.1%} of the screen moved in play"

    def go_to_my_levels(self, name):
        """From the title screen to My levels, each tap waited out until its screen holds."""
        title = self.screenshot(name + "-title")
        self.tap(PLAY_BUTTON)
        packs, _ = self.screen_changed(title, name + "-packs", "Play")
        self.tap(MY_LEVELS)
        return self.screen_changed(packs, name, "My levels")[0]

    def make_prove_and_share(self):
        # The browser signed in by the step before.
        self.open("?cloud=" + self.cloud.url)
        self.cloud.wait_for(r"GET /v1/health 200", 20, "the game's first call to the server")
        self.wait_frames(30, "the game's frames after the server's answer")
        mine = self.go_to_my_levels("8-my-levels")
        self.tap(NEW_LEVEL)
        empty, _ = self.screen_changed(mine, "9-maker-empty", "New level")
        self.tap(DARK_RED)
        self.wait_frames(5, "the colour chosen")
        self.drag(cell_point(2, 4), cell_point(2, 13))
        self.drag(cell_point(3, 6), cell_point(3, 11))
        self.screen_changed(empty, "9-maker", "the drags", least=0.005)
        self.tap(CHECK)
        # The frames while the check runs beside the maker, a slice of each.
        self.frame_cost("maker-checking", 60)
        checked = self.logged(r"Level checked: (.*)", PROOF_SECONDS, "the check of the level")
        if not checked.group(1).startswith("Finished in"):
            raise Failure(f"the check says: {checked.group(1)}")
        self.frame_cost("maker", 120)
        maker = self.screenshot("10-maker-checked")
        self.tap(SHARE)
        asking, _ = self.screen_changed(maker, "11-share", "Share")
        self.type_text("Ada")
        # Three letters on a phone's whole screen are some 0.05 % of its pixels.
        self.screen_changed(asking, "11-share-as", "the typed name", least=0.0002)
        self.tap(PROMPT_DONE)
        shared = self.logged(r"Level shared as ([0-9A-Z]{4}-[0-9A-Z]{4})", 20, "the shared code")
        self.cloud.wait_for(r"POST /v1/levels 201", 20, "the level's upload")
        self.code = shared.group(1)
        self.screen_changed(asking, "12-maker-shared", "the end of the prompt")
        return f"{checked.group(1)} Its code is {self.code}"

    def export_and_import(self):
        downloads = tempfile.mkdtemp(prefix="brickfall-downloads-")
        try:
            self.tools.call("Page.setDownloadBehavior", behavior="allow", downloadPath=downloads)
            maker = self.screenshot("12-maker-shared")
            self.tap(EXPORT)
            path = os.path.join(downloads, "level-1.txt")
            deadline = time.monotonic() + 20
            while time.monotonic() < deadline and not os.path.exists(path):
                self.wait_frames(5, "the download")
            if not os.path.exists(path):
                raise Failure(f"no download: {os.listdir(downloads)}")
            text = open(path).read()
            if "grid:" not in text or "# name: My level" not in text:
                raise Failure(f"the download is not the level: {text[:200]!r}")
            # Back in My levels, Import opens the file picker, which takes the download.
            self.tap(MAKER_BACK)
            self.screen_changed(maker, "13-my-levels", "the maker's back button")
            self.tools.call("Page.setInterceptFileChooserDialog", enabled=True)
            while not self.tools.events.empty():
                self.tools.events.get()
            self.tap(IMPORT)
            deadline = time.monotonic() + 20
            chooser = None
            while time.monotonic() < deadline and chooser is None:
                try:
                    event = self.tools.events.get(timeout=0.5)
                except queue.Empty:
                    continue
                if event.get("method") == "Page.fileChooserOpened":
                    chooser = event["params"]
            if chooser is None:
                raise Failure("Import opened no file picker")
            self.tools.call("DOM.setFileInputFiles", files=[path],
                            backendNodeId=chooser["backendNodeId"])
            imported = self.logged(r"Level imported as (\S+)", 20, "the imported level")
            self.wait_frames(30, "the imported level's tile")
            self.screenshot("13-imported")
            return f"{len(text)} bytes downloaded and imported as {imported.group(1)}"
        finally:
            self.tools.call("Page.setInterceptFileChooserDialog", enabled=False)
            shutil.rmtree(downloads, ignore_errors=True)

    def play_by_code_elsewhere(self, tools):
        """In a second browser, with data of its own: Play by code, and the built-in player."""
        other = Smoke(tools, self.address, self.out)
        other.open()
        title = other.screenshot("14-title")
        other.open("?cloud=%s&autoplay&until=level-complete&seed=1" % self.cloud.url)
        self.cloud.wait_for(r"GET /v1/health 200", 20, "the second game's call to the server")
        # The first start with a server asks about the cloud: the back key says not now.
        asked, _ = other.screen_changed(title, "14-cloud-question", "the cloud question")
        tools.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Escape", code="Escape",
                   windowsVirtualKeyCode=27)
        tools.call("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape",
                   windowsVirtualKeyCode=27)
        other.screen_changed(asked, "14-title-again", "Not now")
        mine = other.go_to_my_levels("14-my-levels")
        other.tap(PLAY_BY_CODE)
        asking, _ = other.screen_changed(mine, "14-code-prompt", "Play by code")
        other.type_text(self.code.replace("-", "").lower())
        other.screen_changed(asking, "14-play-by-code", "the typed code", least=0.001)
        other.tap(PROMPT_DONE)
        other.logged(r"Playing shared level " + self.code, 20, "the fetched level")
        tools.wait_for("Module.brickfall.events.some(e => e.startsWith('run-over'))",
                       AUTOPLAY_SECONDS, "the level-complete window of the shared level")
        events = tools.evaluate("Module.brickfall.events")
        other.screenshot("15-shared-level-complete")
        if "run-over 0" not in events:
            raise Failure(f"the run ended without the level-complete window: {events}")
        return f"{self.code} played to its end"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web-test"))
    options = parser.parse_args()
    if not shutil.which("chromium"):
        sys.exit("browser smoke test: chromium is not installed (scripts/build-web.sh installs it)")
    os.makedirs(options.out, exist_ok=True)

    profile = tempfile.mkdtemp(prefix="brickfall-chromium-")
    second_profile = tempfile.mkdtemp(prefix="brickfall-chromium-")
    store = tempfile.mkdtemp(prefix="brickfall-cloud-")
    server = browser = second_browser = tools = None
    smoke = None

    def clean_up():
        stop(browser)
        stop(second_browser)
        stop(server)
        if smoke and smoke.cloud:
            stop(smoke.cloud.process)
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(second_profile, ignore_errors=True)
        shutil.rmtree(store, ignore_errors=True)

    # The whole test stops by itself, whatever hangs, and takes its browser and servers along.
    def give_up():
        print(f"FAIL the test did not end within {TOTAL_SECONDS} s", flush=True)
        clean_up()
        os._exit(2)

    watchdog = threading.Timer(TOTAL_SECONDS, give_up)
    watchdog.daemon = True
    watchdog.start()

    try:
        server, address = start_server(options.page)
        browser, page_url = start_browser(profile)
        tools = DevTools(page_url)
        tools.call("Page.enable")
        tools.call("Runtime.enable")
        tools.call("Emulation.setDeviceMetricsOverride", width=PHONE_WIDTH, height=PHONE_HEIGHT,
                   deviceScaleFactor=PHONE_RATIO, mobile=True)
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        smoke = Smoke(tools, address, options.out, store, browser)
        if smoke.step("the menu draws at 60 % of the display", smoke.menu_draws):
            smoke.step("taps on Play and on a pack start the sound and change the screen",
                       smoke.play_and_pack_by_touch)
            smoke.step("turning the phone keeps 60 % of the display",
                       smoke.turning_the_phone_keeps_the_resolution)
        if smoke.step("the built-in player finishes a001", smoke.autoplay_finishes_a001):
            smoke.step("the progress survives a reload", smoke.progress_survives_a_reload)
        if smoke.step("a cloud account made by touch survives a reload",
                      smoke.cloud_account_survives_a_reload) and smoke.step(
                          "a level made by touch is checked and shared", smoke.make_prove_and_share):
            smoke.step("it is exported as a download and imported from the file picker",
                       smoke.export_and_import)
            second_browser, second_url = start_browser(second_profile)
            second_tools = DevTools(second_url)
            for call in (("Page.enable", {}), ("Runtime.enable", {}),
                         ("Emulation.setDeviceMetricsOverride",
                          dict(width=PHONE_WIDTH, height=PHONE_HEIGHT,
                               deviceScaleFactor=PHONE_RATIO, mobile=True)),
                         ("Emulation.setTouchEmulationEnabled",
                          dict(enabled=True, maxTouchPoints=5))):
                second_tools.call(call[0], **call[1])
            smoke.step("another browser plays it by its code",
                       lambda: smoke.play_by_code_elsewhere(second_tools))
            second_tools.close()
        smoke.step("addresses with other parameters reach the game; bad values are told",
                   smoke.addresses_with_other_parameters)
        smoke.step("a reload keeps the play time", smoke.a_reload_keeps_the_play_time)
        smoke.step("hiding the page behind another tab pauses and saves",
                   smoke.hiding_behind_another_tab_pauses_and_saves)
        smoke.step("the page's advert bridge: watched, closed early, no fill, never settles",
                   smoke.the_pages_advert_bridge)
        smoke.step("the page starts offline after one visit",
                   lambda: smoke.starts_offline_after_one_visit(server))
        with open(os.path.join(options.out, "frame-cost.json"), "w") as file:
            json.dump(smoke.figures, file, indent=2)
    except Failure as failure:
        print(f"FAIL setting up: {failure}", flush=True)
        if smoke is None:
            smoke = Smoke(None, "", options.out)
        smoke.failed += 1
    finally:
        if tools:
            tools.close()
        watchdog.cancel()
        clean_up()
    print(f"screenshots and frame-cost.json in {os.path.relpath(options.out, ROOT)}/")
    print(f"{smoke.passed} passed, {smoke.failed} failed")
    return 1 if smoke.failed else 0


if __name__ == "__main__":
    sys.exit(main())
