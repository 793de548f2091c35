#!/usr/bin/env python3
"""Figures of the web build: download sizes (as sent gzipped), the time from navigation to the first
drawn frame in headless Chromium, and the frame intervals it draws at on SwiftShader.

  tools/web/measure.py [DIR] [--seconds S] [--query "seed=7&fixed-dt=0.0166667"]

DIR defaults to build-web/web. Prints one line per figure; asserts nothing.
"""

import argparse
import gzip
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tavixweb  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("dir", nargs="?", default="build-web/web")
    parser.add_argument("--seconds", type=float, default=5, help="how long to sample frame intervals")
    parser.add_argument("--query", default="", help="query string for the page (the game's options)")
    args = parser.parse_args()

    for name in ("tavix.wasm", "tavix.js", "tavix.data"):
        with open(os.path.join(args.dir, name), "rb") as f:
            raw = f.read()
        print(f"{name}: {len(raw) / 1024:.0f} KiB, gzipped {len(gzip.compress(raw, 9)) / 1024:.0f} KiB")

    server = tavixweb.Server(args.dir)
    try:
        with tavixweb.Browser(480, 600) as browser:
            browser.open(server.url + ("?" + args.query if args.query else ""))
            browser.wait_frames(1)
            first = browser.js("var m = performance.getEntriesByName('tavix-first-frame')[0];"
                               " return m ? m.startTime : null;")
            print(f"navigation to first frame: {first:.0f} ms" if first is not None else "no first-frame mark")
            intervals = browser.driver.execute_async_script("""
                const [seconds, done] = arguments;
                const times = [];
                const end = performance.now() + seconds * 1000;
                (function tick(now) {
                  times.push(now);
                  if (now < end) requestAnimationFrame(tick); else done(times.slice(1).map((t, i) => t - times[i]));
                })(performance.now());""", args.seconds)
            intervals.sort()
            if intervals:
                print(f"frame intervals over {args.seconds:g} s: {len(intervals)} frames, median"
                      f" {intervals[len(intervals) // 2]:.1f} ms, heaviest {intervals[-1]:.1f} ms")
    finally:
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
