#!/usr/bin/python3
"""Makes a level in a real window under Xvfb, proves it, shares it, and plays it by its code
from a second data folder, all by input script (clicks, drags and typing), on a real
brickfall-cloud (loopback port, a fresh SQLite store).

    tests/app/maker_window_test.py [--build DIR] [--out build/maker-window-test]

Without --build it first brings build/release up to date (the game and the server).

1. Device A, at its first start with the server, creates a cloud account in the sign-in dialog,
   goes to My levels, makes a new level by dragging two rows of bricks, a block and the light,
   checks it can be finished, and shares it under the author "Ada"; the log names the code.
2. Device B (another data folder, not signed in) goes to My levels, types the code into Play by
   code, and plays the shared level: it is built from the fetched picture, the ball is aimed
   and launched, and bricks break.

Screenshots of each run's last frame go to the output folder. Every wait is bounded; the test
stops by itself. Prints "N passed, N failed" last; exits 1 when a step failed.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
WIDTH, HEIGHT = 540, 960
# Seconds of each run, and the longest wait for the server to listen.
MAKE_SECONDS = 30
PLAY_SECONDS = 20
LISTEN_SECONDS = 20


def cell(row, column, columns=18):
    """The viewport fractions (from the bottom left) of a cell of the maker's grid."""
    x = -0.5 * (columns - 1) * 0.25 + 0.25 * column
    y = 3.45 - 0.25 * row
    return round((x + 2.8125) / 5.625, 4), round((y + 5) / 10, 4)


class Script:
    def __init__(self):
        self.events = []

    def add(self, t, **event):
        self.events.append(dict(t=round(t, 3), **event))

    def click(self, t, button):
        self.add(t, type="click", button=button)

    def tap(self, t, row, column):
        x, y = cell(row, column)
        self.add(t, type="down", x=x, y=y)
        self.add(t + 0.1, type="up", x=x, y=y)

    def drag(self, t, start, end, steps=8):
        x, y = cell(*start)
        self.add(t, type="move", x=x, y=y)
        self.add(t + 0.05, type="down", x=x, y=y)
        for i in range(1, steps + 1):
            x, y = cell(start[0] + (end[0] - start[0]) * i / steps,
                        start[1] + (end[1] - start[1]) * i / steps)
            self.add(t + 0.05 + 0.06 * i, type="move", x=x, y=y)
        self.add(t + 0.1 + 0.06 * steps, type="up", x=x, y=y)

    def write(self, path):
        with open(path, "w") as out:
            out.write(json.dumps({"width": WIDTH, "height": HEIGHT}) + "\n")
            for event in self.events:
                out.write(json.dumps(event) + "\n")


def make_script():
    s = Script()
    s.click(2.5, "cloud-sign-in-create-button")
    s.click(5.0, "play-button")
    s.click(6.2, "my-levels-button")
    s.click(7.4, "my-levels-new")
    s.click(9.0, "maker-color-brickDarkRed")
    s.drag(9.3, (2, 4), (2, 13))
    s.click(10.6, "maker-color-brickDarkCyan")
    s.drag(10.9, (3, 4), (3, 13))
    s.click(12.2, "maker-tool-block")
    s.tap(12.5, 5, 8)
    s.click(12.9, "maker-tool-light")
    s.tap(13.2, 1, 8)
    s.click(13.8, "maker-check")
    # The check of so small a level takes a few seconds of real time.
    s.click(21.0, "maker-share")
    s.add(21.6, type="text", text="Ada")
    s.click(22.0, "text-prompt-done")
    return s


def play_script(code):
    s = Script()
    s.click(2.5, "cloud-sign-in-not-now-button")
    s.click(3.5, "play-button")
    s.click(4.7, "my-levels-button")
    s.click(5.9, "my-levels-play-by-code")
    s.add(6.4, type="text", text=code.replace("-", " ").lower())
    s.click(6.8, "text-prompt-done")
    # In the play scene: press on the waiting ball, drag up and let go.
    s.add(10.0, type="down", x=0.494, y=0.264)
    s.add(10.3, type="move", x=0.52, y=0.6)
    s.add(10.5, type="up", x=0.52, y=0.6)
    return s


def run_game(game, data, script, log, shot, cloud, extra, seconds):
    args = ["xvfb-run", "-a", "-s", "-screen 0 1080x1920x24", game, "--data-dir", data,
            "--script", script, "--log", log, "--screenshot", shot, "--cloud", cloud,
            "--seconds", str(seconds), "--size", f"{WIDTH}x{HEIGHT}", "--seed", "1"] + extra
    env = dict(os.environ, SDL_RENDER_DRIVER="software", SDL_AUDIODRIVER="dummy")
    return subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=seconds + 60).returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", help="a build folder holding brickfall and brickfall-cloud "
                        "(default: build/release, brought up to date first)")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "maker-window-test"))
    options = parser.parse_args()
    subprocess.run(["bash", "-c", f"source {ROOT}/scripts/ensure-packages.sh && "
                    "ensure_packages xvfb xauth"], check=True)
    if options.build is None:
        options.build = os.path.join(ROOT, "build", "release")
        subprocess.run(["bash", "-c", f"source {ROOT}/scripts/release-build.sh && "
                        f"release_build {os.cpu_count() or 2} brickfall brickfall-cloud >/dev/null"],
                       check=True)
    game = os.path.join(options.build, "brickfall")
    cloud_server = os.path.join(options.build, "brickfall-cloud")
    for program in (game, cloud_server):
        if not os.access(program, os.X_OK):
            print(f"maker-window-test: no {program} (build it first)", file=sys.stderr)
            return 1
    os.makedirs(options.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="maker-window-")
    passed = failed = 0
    server = None

    def step(name, ok, detail=""):
        nonlocal passed, failed
        if ok:
            passed += 1
            print(f"ok   {name}")
        else:
            failed += 1
            print(f"FAIL {name} {detail}")
        return ok

    try:
        server_log = open(os.path.join(work, "server.err"), "w+")
        server = subprocess.Popen(
            [cloud_server, "--listen", "127.0.0.1:0", "--store",
             "sqlite:" + os.path.join(work, "cloud.sqlite")],
            stdout=subprocess.DEVNULL, stderr=server_log)
        port = None
        deadline = time.time() + LISTEN_SECONDS
        while time.time() < deadline and port is None and server.poll() is None:
            server_log.seek(0)
            found = re.search(r"listening on http://[^ ]*:(\d+)", server_log.read())
            port = int(found.group(1)) if found else None
            time.sleep(0.1)
        if not step("the cloud server listens", port is not None):
            return 1
        url = f"http://127.0.0.1:{port}"

        make = os.path.join(work, "make.jsonl")
        make_script().write(make)
        log_a = os.path.join(work, "a.log")
        rc = run_game(game, os.path.join(work, "a"), make, log_a,
                      os.path.join(options.out, "maker-shared.png"), url, [], MAKE_SECONDS)
        log_text = open(log_a, errors="replace").read() if os.path.exists(log_a) else ""
        shared = re.search(r"Level shared as ([0-9A-Z]{4}-[0-9A-Z]{4})", log_text)
        step("device A made, proved and shared a level", rc == 0 and shared is not None,
             f"(exit {rc}; log: {log_text[-600:]})")
        levels = os.path.join(work, "a", "levels")
        kept = sorted(os.listdir(levels)) if os.path.isdir(levels) else []
        step("the level and its proof are kept in the data folder",
             kept == ["level-1.proof", "level-1.txt"], str(kept))
        if not shared:
            return 1

        play = os.path.join(work, "play.jsonl")
        code = shared.group(1)
        play_script(code).write(play)
        dump = os.path.join(work, "b.json")
        rc = run_game(game, os.path.join(work, "b"), play, os.path.join(work, "b.log"),
                      os.path.join(options.out, "played-by-code.png"), url,
                      ["--dump-state", dump], PLAY_SECONDS)
        state = json.load(open(dump)) if os.path.exists(dump) else {}
        step("device B plays it by its code",
             rc == 0 and state.get("selectedLevelID") == "shared:" + code
             and state.get("totalBricks") == 20 and state.get("brokenBricks", 0) > 0,
             f"(exit {rc}; {json.dumps({k: state.get(k) for k in ('selectedLevelID', 'totalBricks', 'brokenBricks')})})")
    finally:
        if server is not None:
            server.terminate()
            try:
                server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                server.kill()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
