#!/usr/bin/python3
"""What still screens and the start cost on the desktop, for one or more builds side by side.

  tools/measure_still.py [--seconds S] [--settle S] [--runs N] [--web DIR ...]
                         LABEL=TAVIX [LABEL=TAVIX ...]
  e.g. tools/measure_still.py before=/tmp/old/tavix after=build/tavix --web build-web/web

For each program, in a window on a private X server (Xvfb, 1280 x 1024 x 24) and for each of
the level select and the pause menu, once drawn by SDL's OpenGL renderer (Mesa's llvmpipe here)
and once by the game's own renderer (SDL_RENDER_DRIVER=software): the processor time of every
thread of the process, read from /proc/PID/task/*/stat over S seconds once the screen has
settled, in cores (1.00 = one core busy all the time), the game's main thread apart from the
rest (the driver's threads, audio), and the resident memory at the end. Then the wall time of
`--headless --frames 1` from exec to exit (hyperfine when installed, else the median of N
runs; --realtime runs it at real-time priority). With --web, for each web build (in the order given), the WebGL draw calls headless
Chromium makes per frame on the same two screens, counted by wrapping the context's draw
functions. Prints one table; asserts nothing. The level select is never still (its PLAY
blinks): there the figure is that of drawing and showing the part that changed, every frame.
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")

# Design-area taps: the level select's PLAY (the level chosen by default), then the pause key.
PAUSE_SCRIPT = "1.0 tap 120 -264\n2.5 key escape\n"


def thread_ticks(pid):
    """{thread id: (name, user + system ticks)} of a process."""
    ticks = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        ticks[tid] = (name, int(fields[11]) + int(fields[12]))
    return ticks


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def start_x_server():
    if not shutil.which("Xvfb"):
        sys.exit("measure_still: Xvfb is not installed")
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = f.readline().strip()
    if not display:
        server.kill()
        sys.exit("measure_still: Xvfb did not start")
    return server, ":" + display


def still_screen(tavix, env, script, settle, seconds):
    """(cores in all, cores of the main thread, resident MiB) of a window left on one screen."""
    with tempfile.TemporaryDirectory() as work:
        args = [tavix, "--data-dir", os.path.join(work, "data")]
        if script:
            path = os.path.join(work, "script.txt")
            with open(path, "w") as f:
                f.write(script)
            args += ["--script", path]
        game = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(settle)
            if game.poll() is not None:
                return None
            before, t0 = thread_ticks(game.pid), time.monotonic()
            time.sleep(seconds)
            after, t1 = thread_ticks(game.pid), time.monotonic()
            rss = resident_mib(game.pid)
        finally:
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
        span = (t1 - t0) * TICKS
        spent = {tid: ticks - before.get(tid, (name, 0))[1] for tid, (name, ticks) in after.items()}
        main = spent.get(str(game.pid), 0)
        return sum(spent.values()) / span, main / span, rss


def start_seconds(tavix, runs, realtime):
    """Wall seconds of `--headless --frames 1`, exec to exit: (median, spread)."""
    with tempfile.TemporaryDirectory() as work:
        command = [tavix, "--headless", "--frames", "1", "--data-dir", os.path.join(work, "data")]
        if realtime:
            command = ["chrt", "-f", "10"] + command
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)  # warm
        if shutil.which("hyperfine"):
            out = os.path.join(work, "hyperfine.json")
            subprocess.run(["hyperfine", "-N", "--warmup", "2", "--runs", str(runs), "--export-json",
                            out, " ".join(command)], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
            import json
            with open(out) as f:
                result = json.load(f)["results"][0]
            return result["median"], result["stddev"] or 0.0
        times = []
        for _ in range(runs):
            t0 = time.monotonic()
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times.append(time.monotonic() - t0)
        return statistics.median(times), statistics.pstdev(times)


# Counts every WebGL draw call of the page, from before its first script runs.
COUNT_DRAWS = """
window.tavixDrawCalls = 0;
for (const kind of [window.WebGL2RenderingContext, window.WebGLRenderingContext]) {
  if (!kind) continue;
  for (const name of ["drawElements", "drawArrays", "drawElementsInstanced", "drawArraysInstanced",
                      "drawRangeElements"]) {
    const draw = kind.prototype[name];
    if (draw) kind.prototype[name] = function (...args) { window.tavixDrawCalls++; return draw.apply(this, args); };
  }
}
"""


def web_draw_calls(folder, seconds):
    """[(screen, draw calls per frame, frames)] of a web build in headless Chromium."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "web"))
    sys.dont_write_bytecode = True
    import tavixweb
    server = tavixweb.Server(folder)
    rows = []
    try:
        with tavixweb.Browser() as browser:
            browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=COUNT_DRAWS)
            browser.open(server.url)
            browser.wait_frames(60)
            for screen in ("level select", "pause menu"):
                if screen == "pause menu":
                    browser.tap(120, -264, frames_after=60)  # PLAY
                    browser.key("Escape", "Escape", 27)
                    browser.wait_more_frames(60)
                time.sleep(1)
                calls0, frames0 = browser.js("return [window.tavixDrawCalls, Module.tavixFrames];")
                time.sleep(seconds)
                calls1, frames1 = browser.js("return [window.tavixDrawCalls, Module.tavixFrames];")
                frames = max(1, frames1 - frames0)
                rows.append((screen, (calls1 - calls0) / frames, frames1 - frames0))
    finally:
        server.stop()
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("programs", nargs="+", help="LABEL=PATH of a tavix executable")
    parser.add_argument("--seconds", type=float, default=6, help="how long each screen is sampled")
    parser.add_argument("--settle", type=float, default=5, help="wait before sampling")
    parser.add_argument("--runs", type=int, default=20, help="start-up runs")
    parser.add_argument("--web", action="append", default=[], help="a web build's folder (build-web/web)")
    parser.add_argument("--realtime", action="store_true",
                        help="time the start-up at real-time priority (chrt -f 10; root): on a busy "
                             "machine the wall time is otherwise mostly waiting for a processor")
    args = parser.parse_args()
    programs = []
    for item in args.programs:
        label, _, path = item.partition("=")
        if not path or not os.access(path, os.X_OK):
            sys.exit(f"measure_still: {item}: want LABEL=PATH of an executable")
        programs.append((label, os.path.abspath(path)))

    server, display = start_x_server()
    rows = []
    try:
        for renderer, extra in (("GL (llvmpipe)", {}), ("own renderer", {"SDL_RENDER_DRIVER": "software"})):
            for screen, script in (("level select", ""), ("pause menu", PAUSE_SCRIPT)):
                cells = []
                for _, path in programs:
                    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", **extra)
                    env.pop("SDL_VIDEODRIVER", None)
                    cells.append(still_screen(path, env, script, args.settle, args.seconds))
                rows.append((renderer, screen, cells))
    finally:
        server.terminate()
        server.wait()

    labels = [label for label, _ in programs]
    print(f"{'still screen, cores (main thread) / resident MiB':<44}" +
          "".join(f"{label:>28}" for label in labels))
    for renderer, screen, cells in rows:
        text = [f"{c[0]:.3f} ({c[1]:.3f}) / {c[2]:.0f} MiB" if c else "did not run" for c in cells]
        print(f"{renderer + ', ' + screen:<44}" + "".join(f"{t:>28}" for t in text))
    starts = [start_seconds(path, args.runs, args.realtime) for _, path in programs]
    print(f"{'--headless --frames 1, exec to exit':<44}" +
          "".join(f"{f'{m:.3f} s ± {s:.3f}':>28}" for m, s in starts))
    for folder in args.web:
        for screen, calls, frames in web_draw_calls(folder, args.seconds):
            print(f"{'Chromium, ' + screen + ', WebGL draw calls a frame':<44}{calls:>28.2f}"
                  f"   ({frames} frames, {folder})")


if __name__ == "__main__":
    main()
