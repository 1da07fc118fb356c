#!/usr/bin/python3
"""Measures the browser build's frame cost at three resolutions of one phone.

    tests/app/web/measure_frame_cost.py [--page build/web] [--seconds 12]

A 412 × 915 phone with touch, emulated in headless Chromium at three pixel ratios, so that the
game's rule (60 % of the display's device pixels) draws at the phone's CSS pixels (ratio 1.667),
at 60 % of a 2.625 phone (2.625), and at that phone's full device pixels (4.375). For each, the
menu and a001 played by the built-in player; prints the script time of a frame
(Module.brickfall.frameCost(), milliseconds) and the frames drawn a second. Not a test: the
figures depend on the machine. The README's table comes from it.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile
import time

import browser_smoke_test as smoke

RATIOS = [(1.6667, "CSS pixels"), (2.625, "60 % of the display"), (4.375, "device pixels")]
SCENES = [("menu", ""), ("a001 played", "?level=a001&autoplay")]
WARM_UP_SECONDS = 4


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default=os.path.join(smoke.ROOT, "build", "web"))
    parser.add_argument("--seconds", type=float, default=12)
    options = parser.parse_args()
    profile = tempfile.mkdtemp(prefix="brickfall-chromium-")
    server = browser = tools = None
    try:
        server, address = smoke.start_server(options.page)
        browser, page_url = smoke.start_browser(profile)
        tools = smoke.DevTools(page_url)
        tools.call("Page.enable")
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page = smoke.Smoke(tools, address, tempfile.gettempdir())
        for ratio, name in RATIOS:
            tools.call("Emulation.setDeviceMetricsOverride", width=smoke.PHONE_WIDTH,
                       height=smoke.PHONE_HEIGHT, deviceScaleFactor=ratio, mobile=True)
            for scene, query in SCENES:
                page.open(query)
                time.sleep(WARM_UP_SECONDS)
                frames = tools.evaluate("Module.brickfall.frameCost().frames")
                time.sleep(options.seconds)
                cost = tools.evaluate("Module.brickfall.frameCost()")
                size = tools.evaluate("[Module.canvas.width, Module.canvas.height]")
                rate = (cost["frames"] - frames) / options.seconds
                print(f"{size[0]} × {size[1]} ({name}), {scene}: mean {cost['meanMs']:.1f} ms, "
                      f"95th percentile {cost['p95Ms']:.1f} ms, {rate:.0f} frames a second",
                      flush=True)
                print("  " + json.dumps(cost), flush=True)
    except smoke.Failure as failure:
        print(f"measure: {failure}", file=sys.stderr)
        return 1
    finally:
        if tools:
            tools.close()
        smoke.stop(browser)
        smoke.stop(server)
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
