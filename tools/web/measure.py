#!/usr/bin/env python3
"""Figures of the web build: download sizes (as sent gzipped) and the first load they make on a slow
link, the time from navigation to the first drawn frame in headless Chromium (a first visit and a
reload), the module's linear memory at the first screen, and the frame intervals it draws at on
SwiftShader.

  tools/web/measure.py [DIR] [--seconds S] [--query "seed=7"] [--saved-game settings.json]
                       [--size WxH] [--ratio R] [--screenshot PNG [--compare-to PNG]] [--throttle]
                       [--runs N [--against OTHER_DIR] [--started]]
  tools/web/measure.py [DIR] --engine {swiftshader,angle-gl,firefox,webkit} [--size WxH] [--ratio R]
                       [--seconds S]

DIR defaults to build-web/web. With --saved-game, that settings file (e.g. one a soak wrote, late
in a LAST STAND game) is put into the page's storage and its saved game loaded through the main
menu before the frames are timed. --compare-to counts the 8 x 8 blocks of the screenshot whose
mean differs from the same block of another picture by more than 24 (of 255). --throttle also
times a first visit over the slow link in Chromium; --runs N times N first visits and prints
their median; with --against, as many first visits of another build (e.g. the one before a change,
staged in a folder of its own) alternate with them, so that both meet the same load on a busy
machine, and both medians are printed; --started lets each browser finish starting (a second on
an empty page) before the visit, whose time then leaves out the browser's own start-up, which
otherwise competes with the page's for the same processes. With --engine, the page runs in that engine (tools/web/engines.py) instead: the
time to the first frame, then EASY is played with towers put down and the waves sent one after
another, and the frames drawn per second of that busy board are counted. Prints one line per
figure; asserts nothing.
"""

import argparse
import gzip
import os
import statistics
import sys
import time

import numpy
from PIL import Image

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
import tavixweb  # noqa: E402


def busy_wave_plan():
    """EASY, PLAY, two towers, then a wave sent early every 25 frames: a board full of viruses."""
    def tap(frame, x, y):
        return [(frame, "press", x, y), (frame + 1, "release", x, y)]
    plan = tap(13, -128, 140) + tap(25, 120, -264)
    for start, button, drop in ((38, (-198, -264), (-40, 20)), (63, (-66, -264), (-120, 140))):
        plan += [(start, "press", *button, "towers"), (start + 5, "move", -100, 0),
                 (start + 10, "move", *drop), (start + 15, "release", *drop)]
    for frame in range(90, 400, 25):
        plan += tap(frame, 0, 276)
    return plan


def measure_engine(args):
    """First-frame time and frames per second of a busy wave in one engine."""
    width, height = (int(v) for v in args.size.split("x"))
    view = (width, height, args.ratio)
    site = engines.TestSite(args.dir)
    server = tavixweb.Server(site.folder)
    try:
        with engines.start(args.engine) as browser:
            fragment = engines.hook_fragment(view, [engines.page_plan(busy_wave_plan(), view)])
            browser.open(server.url + ("?" + args.query if args.query else "") + fragment)
            browser.wait_frames(1)
            first = browser.js("var m = performance.getEntriesByName('tavix-first-frame')[0];"
                               " return m ? m.startTime : null;")
            print(f"{args.engine}: navigation to first frame: {first:.0f} ms" if first is not None
                  else f"{args.engine}: no first-frame mark")
            browser.wait_frames(420, timeout=300)
            start_frames, start = browser.frames(), time.time()
            time.sleep(args.seconds)
            drawn, seconds = browser.frames() - start_frames, time.time() - start
            print(f"{args.engine}: busy wave at {width}x{height} ratio {args.ratio:g}: {drawn / seconds:.1f} frames"
                  f" per second over {seconds:.1f} s")
    finally:
        server.stop()
        site.remove()
    return 0


# The slow link a first visit is judged on, and the requests it waits for one after another: the
# page, then its script, then the module and the packed assets side by side.
LINK_MBIT = 4
LATENCY_S = 0.150
CONNECTION_ROUND_TRIPS = 2  # TCP and TLS


def first_load_seconds(sent):
    waits = CONNECTION_ROUND_TRIPS + 3  # index.html, tavix.js, then tavix.wasm with tavix.data
    return waits * LATENCY_S + sum(sent.values()) * 8 / (LINK_MBIT * 1e6)


def differing_blocks(picture, other_file, block=8, limit=24):
    other = numpy.asarray(Image.open(other_file).convert("RGB"))
    if other.shape != picture.shape:
        return f"all (sizes {other.shape[1]}x{other.shape[0]} and {picture.shape[1]}x{picture.shape[0]})"
    h, w = (picture.shape[0] // block) * block, (picture.shape[1] // block) * block

    def means(a):
        a = a[:h, :w].astype(numpy.float64).reshape(h // block, block, w // block, block, 3)
        return a.mean(axis=(1, 3))

    apart = numpy.abs(means(picture) - means(other)).max(axis=2)
    return f"{int((apart > limit).sum())} (the largest block difference {apart.max():.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("dir", nargs="?", default="build-web/web")
    parser.add_argument("--seconds", type=float, default=5, help="how long to sample frame intervals")
    parser.add_argument("--query", default="", help="query string for the page (the game's options)")
    parser.add_argument("--saved-game", help="a settings.json whose saved game is loaded and timed")
    parser.add_argument("--size", default="480x600", help="page size in CSS pixels")
    parser.add_argument("--ratio", type=float, default=1, help="device pixel ratio")
    parser.add_argument("--screenshot", help="write a PNG of the page after timing")
    parser.add_argument("--engine", choices=engines.ENGINES, help="time a busy wave in this engine instead")
    parser.add_argument("--compare-to", help="a PNG to hold the screenshot against, block by block")
    parser.add_argument("--runs", type=int, default=1,
                        help="first visits to time, each in a new browser (the median is printed)")
    parser.add_argument("--against", help="another build's folder whose first visits alternate with these (--runs)")
    parser.add_argument("--started", action="store_true",
                        help="with --runs: each browser finishes starting before its first visit")
    parser.add_argument("--throttle", action="store_true",
                        help="also time a first visit over the slow link in Chromium (files as served)")
    args = parser.parse_args()
    if args.engine:
        return measure_engine(args)

    sent = {}
    for name in ("index.html", "tavix.js", "tavix.wasm", "tavix.data"):
        with open(os.path.join(args.dir, name), "rb") as f:
            raw = f.read()
        sent[name] = len(gzip.compress(raw, 9))
        print(f"{name}: {len(raw) / 1024:.0f} KiB, gzipped {sent[name] / 1024:.0f} KiB")
    print(f"first load, gzipped in all: {sum(sent.values()) / 1e6:.3f} MB;"
          f" {first_load_seconds(sent):.1f} s at {LINK_MBIT:g} Mbit/s and {LATENCY_S * 1000:.0f} ms")

    server = tavixweb.Server(args.dir)
    try:
        width, height = (int(v) for v in args.size.split("x"))
        url = server.url + ("?" + args.query if args.query else "")
        if args.throttle:
            with tavixweb.Browser(width, height, args.ratio, mobile=args.ratio != 1) as browser:
                browser.cdp("Network.enable")
                browser.cdp("Network.emulateNetworkConditions", offline=False, latency=LATENCY_S * 1000,
                            downloadThroughput=LINK_MBIT * 1e6 / 8, uploadThroughput=LINK_MBIT * 1e6 / 8)
                browser.open(url)
                browser.wait_frames(1, timeout=120)
                slow = browser.js("var m = performance.getEntriesByName('tavix-first-frame')[0];"
                                  " return m ? m.startTime : null;")
                print(f"navigation to first frame at {LINK_MBIT:g} Mbit/s and {LATENCY_S * 1000:.0f} ms,"
                      f" files as served (not gzipped): {slow / 1000:.1f} s")
        first_frame = ("var m = performance.getEntriesByName('tavix-first-frame')[0];"
                       " return m ? m.startTime : null;")
        if args.runs > 1 or args.against:
            # On a busy machine one visit says little: the median of several, each with an empty
            # profile (no cache, no service worker).
            sites = [(args.dir, url)]
            other = None
            if args.against:
                other = tavixweb.Server(args.against)
                sites.append((args.against, other.url + ("?" + args.query if args.query else "")))
            times = {name: [] for name, _ in sites}
            try:
                for _ in range(args.runs):
                    for name, address in sites:
                        with tavixweb.Browser(width, height, args.ratio, mobile=args.ratio != 1) as browser:
                            if args.started:
                                browser.open("about:blank")
                                time.sleep(1)
                            browser.open(address)
                            browser.wait_frames(1)
                            times[name].append(browser.js(first_frame))
            finally:
                if other:
                    other.stop()
            for name, _ in sites:
                label = f" ({name})" if args.against else ""
                label += ", the browser started beforehand" if args.started else ""
                print(f"navigation to first frame, first visits{label}: median {statistics.median(times[name]):.0f} ms"
                      f" of {', '.join(f'{t:.0f}' for t in times[name])}")
        with tavixweb.Browser(width, height, args.ratio, mobile=args.ratio != 1) as browser:
            browser.open(url)
            browser.wait_frames(1)
            first = browser.js(first_frame)
            print(f"navigation to first frame, first visit: {first:.0f} ms" if first is not None
                  else "no first-frame mark")
            browser.wait_frames(30)
            memory = browser.js("return typeof HEAP8 !== 'undefined' ? HEAP8.length : null;")
            if memory:
                print(f"linear memory at the first screen: {memory / 2**20:.1f} MiB")
            browser.reload()
            browser.wait_frames(1)
            again = browser.js(first_frame)
            if again is not None:
                print(f"navigation to first frame, reloaded: {again:.0f} ms")
            if args.saved_game:
                with open(args.saved_game, "rb") as f:
                    browser.store_file(f.read())
                browser.open(url)
                browser.wait_frames(30)
                browser.tap(216, 276, frames_after=30)  # the main menu
                browser.tap(0, 55, frames_after=200)  # LOAD SAVED GAME, and its message gone
            # How long the game's own frame callback runs, beside the intervals the page is drawn at.
            browser.js("""
                Module.tavixHeaviestFrameMs = 0;
                window.tavixFrameCosts = [];
                const request = window.tavixUntimedFrame = window.requestAnimationFrame.bind(window);
                window.requestAnimationFrame = (callback) => request((now) => {
                  const start = performance.now();
                  callback(now);
                  window.tavixFrameCosts.push(performance.now() - start);
                });""")
            intervals = browser.driver.execute_async_script("""
                const [seconds, done] = arguments;
                const times = [];
                const end = performance.now() + seconds * 1000;
                (function tick(now) {
                  times.push(now);
                  if (now < end) window.tavixUntimedFrame(tick); else done(times.slice(1).map((t, i) => t - times[i]));
                })(performance.now());""", args.seconds)
            costs = sorted(browser.js("return window.tavixFrameCosts;"))
            if args.screenshot:
                picture = browser.screenshot()
                tavixweb.save_picture(picture, args.screenshot)
                if args.compare_to:
                    print(f"8 x 8 blocks differing from {args.compare_to} by a mean of more than 24:"
                          f" {differing_blocks(picture, args.compare_to)}")
            intervals.sort()
            if intervals:
                print(f"frame intervals over {args.seconds:g} s: {len(intervals)} frames, median"
                      f" {intervals[len(intervals) // 2]:.1f} ms, heaviest {intervals[-1]:.1f} ms")
            heaviest = browser.js("return Module.tavixHeaviestFrameMs;")
            if heaviest is not None:
                print(f"the module's heaviest frame (its step and drawing calls): {heaviest:.2f} ms")
            if costs:
                print(f"the game's frame callback: median {costs[len(costs) // 2]:.2f} ms,"
                      f" heaviest {costs[-1]:.2f} ms over {len(costs)} frames")
    finally:
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
