#!/usr/bin/python3
"""Measures the browser build's frame cost on two phones.

    tests/app/web/measure_frame_cost.py [--page build/web] [--seconds 12] [--rounds 1]

Two phones with touch, emulated in headless Chromium: 390 × 844 CSS pixels at a pixel ratio of 3
and 360 × 800 at 2, which the game draws at 60 % of their device pixels (702 × 1519 and
432 × 960). On each, the built-in player plays a001 (bright, unlit), b015 (193 bricks and a lamp)
and c005 (a dark level with a lamp), seed 1; prints the script time of a frame
(Module.brickfall.frameCost(), milliseconds, over the last 600 frames), the frames drawn a second
and the share of gaps between frames longer than 20 ms, then a table as the README shows it.
Not a test: the figures depend on the machine. With --rounds N each figure is the median of N
rounds.
"""

import argparse
import json
import os
import shutil
import statistics
import sys
import tempfile
import time

import browser_smoke_test as smoke

PHONES = [(390, 844, 3), (360, 800, 2)]
SCENES = [("a001", "?level=a001&autoplay&seed=1"), ("b015", "?level=b015&autoplay&seed=1"),
          ("c005", "?level=c005&autoplay&seed=1")]
WARM_UP_SECONDS = 4

# The gaps between animation frames, taken by the page itself while the game runs.
GAPS = """(() => {
  const gaps = window.__gaps = [];
  let last = 0;
  const tick = now => {
    if (last) gaps.push(now - last);
    last = now;
    if (gaps.length < 100000) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})()"""


def measure(tools, page, width, height, ratio, query, seconds):
    tools.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
               deviceScaleFactor=ratio, mobile=True)
    page.open(query)
    time.sleep(WARM_UP_SECONDS)
    tools.evaluate(GAPS)
    frames = tools.evaluate("Module.brickfall.frameCost().frames")
    time.sleep(seconds)
    cost = tools.evaluate("Module.brickfall.frameCost()")
    gaps = tools.evaluate("window.__gaps")
    cost["canvas"] = tools.evaluate("[Module.canvas.width, Module.canvas.height]")
    cost["rate"] = (cost["frames"] - frames) / seconds
    cost["slow"] = sum(1 for gap in gaps if gap > 20) / max(1, len(gaps))
    return cost


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(smoke.ROOT, "build", "web"))
    parser.add_argument("--seconds", type=float, default=12)
    parser.add_argument("--rounds", type=int, default=1)
    options = parser.parse_args()
    profile = tempfile.mkdtemp(prefix="brickfall-chromium-")
    server = browser = tools = None
    rows = []
    try:
        server, address = smoke.start_server(options.page)
        browser, page_url = smoke.start_browser(profile)
        tools = smoke.DevTools(page_url)
        tools.call("Page.enable")
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page = smoke.Smoke(tools, address, tempfile.gettempdir())
        for width, height, ratio in PHONES:
            for scene, query in SCENES:
                rounds = [measure(tools, page, width, height, ratio, query, options.seconds)
                          for _ in range(options.rounds)]
                cost = {key: statistics.median(r[key] for r in rounds)
                        for key in ("meanMs", "p95Ms", "rate", "slow")}
                size = rounds[0]["canvas"]
                print(f"{width} × {height} × {ratio} ({size[0]} × {size[1]}), {scene}: "
                      f"mean {cost['meanMs']:.1f} ms, 95th percentile {cost['p95Ms']:.1f} ms, "
                      f"{cost['rate']:.0f} frames a second, {cost['slow']:.0%} of gaps over "
                      f"20 ms", flush=True)
                for r in rounds:
                    print("  " + json.dumps(r), flush=True)
                rows.append((width, height, ratio, size, scene, cost))
    except smoke.Failure as failure:
        print(f"measure: {failure}", file=sys.stderr)
        return 1
    finally:
        if tools:
            tools.close()
        smoke.stop(browser)
        smoke.stop(server)
        shutil.rmtree(profile, ignore_errors=True)
    print()
    print("| phone | drawn at | level | mean / 95th percentile | frames a second | gaps over 20 ms |")
    print("|---|---|---|---:|---:|---:|")
    for width, height, ratio, size, scene, cost in rows:
        print(f"| {width} × {height} × {ratio} | {size[0]} × {size[1]} | {scene} | "
              f"{cost['meanMs']:.1f} / {cost['p95Ms']:.1f} ms | {cost['rate']:.0f} | "
              f"{cost['slow']:.0%} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
