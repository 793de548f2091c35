"""Drives the web build of Tavix in headless Chromium over the DevTools protocol, for the tests.

Chromium is started through chromedriver (Debian's chromium, chromium-driver and python3-selenium:
all from the distribution, so a fresh machine gets them from scripts/install-deps), with WebGL
on SwiftShader. Every DevTools call goes through execute_cdp_cmd: screenshots of the composited
page, device metrics for phones and tablets, and real touch events.
"""

import atexit
import base64
import io
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

import numpy
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
DESIGN_WIDTH, DESIGN_HEIGHT = 480, 600
CHROMIUM = os.environ.get("TAVIX_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("TAVIX_CHROMEDRIVER", "/usr/bin/chromedriver")


# On a phone tall enough for them, the bars break into two larger rows: for each bar, its split
# (band x where the second row begins), each row's x range and where the row stands across.
BAR_ROWS = {
    "score": (62, (-240, 66, "left"), (62, 240, "right")),  # the play screen's score bar
    "halves": (0, (-240, 0, "centre"), (0, 240, "centre")),  # most control bars
    "towers": (33, (-240, 33, "centre"), (33, 240, "centre")),  # the tower buttons
    "placing": (-120, (-240, -120, "centre"), (-120, 240, "centre")),
}
SCORE_FIRST_ROW_WIDTH, MIN_ROW_SCALE, MAX_ROW_SCALE = 306, 1.3, 1.6


def bar_rows(width, height):
    """The bar rows of a page of width x height CSS px without insets (as the game works them
    out), or None: (top row scale, bottom row scale, visible height in design units)."""
    if not height * DESIGN_WIDTH > width * DESIGN_HEIGHT:
        return None
    scale = width / DESIGN_WIDTH
    h = height / scale
    top_scale = DESIGN_WIDTH / SCORE_FIRST_ROW_WIDTH
    bottom_scale = min(MAX_ROW_SCALE, (h - 480 - 2 * 48 * top_scale) / (2 * 72))
    return (top_scale, bottom_scale, h) if bottom_scale >= MIN_ROW_SCALE else None


def design_to_page(x, y, width, height, dialog=False, bar=None):
    """Where the game puts a point of its 480 x 600 design area (origin at the centre, y up) on a
    page of width x height CSS px without safe-area insets, as it lays its screens out: fitted
    and centred at 4 : 5 and wider; taller, the score bar's, the board's and the control bar's
    parts moved to the top edge, the middle and the bottom edge (on a phone tall enough, each bar
    in two larger rows: `bar` names the bar shown, see BAR_ROWS; by default the score bar at the
    top and a bar of two halves at the bottom, "title" for a title bar that stays whole); at
    least twice as wide, the board on the right at the full height and the bars on its left. With
    dialog, the point of an open dialog as it stands on the design area (centred 12 units up,
    432 x 480)."""
    if height * DESIGN_WIDTH > width * DESIGN_HEIGHT:
        kind, scale = "tall", width / DESIGN_WIDTH
    elif width >= 2 * height:
        kind, scale = "side", min(height / 480, width / (2 * DESIGN_WIDTH))
    else:
        kind, scale = "standard", min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
    w, h = width / scale, height / scale
    band = "top" if y >= 252 else "bottom" if y < -228 else "board"
    rows = bar_rows(width, height) if not dialog else None
    if dialog:
        if kind == "standard":
            px, py = x, y
        else:
            panel = 720 if kind == "tall" and h * 0.97 >= 720 * 1.1 else 480
            dialog_scale = min(1.1, w * 0.97 / 432, h * 0.97 / panel)
            rise = (panel - 480) / 2
            local_y = y - 12
            local_y += -rise if local_y < 60 - 240 else rise
            px, py = x * dialog_scale, local_y * dialog_scale
    elif kind == "standard":
        px, py = x, y
    elif rows and band == "board":
        top_scale, bottom_scale, _ = rows
        board_top, board_bottom = h / 2 - 2 * 48 * top_scale, -h / 2 + 2 * 72 * bottom_scale
        px, py = x, y + (board_top + board_bottom) / 2 - 12
    elif rows and bar != "title":
        top_scale, bottom_scale, _ = rows
        split, first, second = BAR_ROWS[bar or ("score" if band == "top" else "halves")]
        row = 0 if x < split else 1
        r = (first, second)[row]
        row_scale = min([top_scale if band == "top" else bottom_scale] +
                        [480 / (b - a) for a, b, _ in (first, second)])
        from_x = {"left": r[0], "right": r[1], "centre": (r[0] + r[1]) / 2}[r[2]]
        to_x = {"left": -240, "right": 240, "centre": 0}[r[2]]
        if band == "top":
            from_y, to_y = 276, h / 2 - 48 * top_scale * (0.5 + row)
        else:
            from_y, to_y = -264, -h / 2 + 72 * bottom_scale * (1.5 - row)
        px, py = to_x + row_scale * (x - from_x), to_y + row_scale * (y - from_y)
    else:
        top, bottom = h / 2 - DESIGN_HEIGHT / 2, -h / 2 + DESIGN_HEIGHT / 2
        if kind == "tall":
            offsets = {"top": (0, top), "bottom": (0, bottom), "board": (0, (top + bottom) / 2)}
        else:
            bars_x = (-480) / 2
            offsets = {"top": (bars_x, top), "bottom": (bars_x, bottom), "board": (w / 2 - 240, -12)}
        px, py = x + offsets[band][0], y + offsets[band][1]
    return width / 2 + px * scale, height / 2 - py * scale


class BrowserError(RuntimeError):
    """The browser could not be started or driven; the message says what to install or check."""


class Server:
    """tools/web/serve.py on a free port of 127.0.0.1, as a process of its own so it can be stopped."""

    def __init__(self, folder):
        self._process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "serve.py"), folder, "--port", "0", "--quiet"],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self._process.stdout.readline()
        if " at " not in line:
            self._process.wait(5)
            raise RuntimeError(f"serve.py did not start: {line}{self._process.stderr.read()}")
        self.url = line.rsplit(" at ", 1)[1].strip()

    def stop(self):
        if self._process.poll() is None:
            self._process.send_signal(signal.SIGINT)
            try:
                self._process.wait(5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._process.stdout.close()
        self._process.stderr.close()
        # Nothing may answer on the port any more: the page must come from the service worker.
        host, port = self.url.split("//")[1].rstrip("/").split(":")
        with socket.socket() as probe:
            probe.settimeout(1)
            if probe.connect_ex((host, int(port))) == 0:
                raise RuntimeError(f"{self.url} still answers after the server stopped")


# A promise of a file's bytes as IDBFS keeps it in IndexedDB (null when absent), for the
# `database` and `path` in scope where it runs.
READ_STORED_FILE = """new Promise((done) => {
  const open = indexedDB.open(database);
  open.onerror = () => done(null);
  open.onupgradeneeded = () => { open.transaction.abort(); done(null); };
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(null); return; }
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
    get.onerror = () => { db.close(); done(null); };
    get.onsuccess = () => {
      db.close();
      const entry = get.result;
      done(entry && entry.contents ? Array.from(entry.contents) : null);
    };
  };
})"""


class Browser:
    """One headless Chromium with its own empty profile (storage, caches, service workers)."""

    def __init__(self, width=DESIGN_WIDTH, height=DESIGN_HEIGHT, ratio=1, mobile=False):
        try:
            from selenium import webdriver
            from selenium.common.exceptions import WebDriverException
            from selenium.webdriver.chrome.service import Service
        except ImportError as error:
            raise BrowserError(f"python3-selenium is missing ({error}); run scripts/install-deps --web") from error
        for path in (CHROMIUM, CHROMEDRIVER):
            if not os.access(path, os.X_OK):
                raise BrowserError(f"{path} is missing; run scripts/install-deps --web")
        self._profile = tempfile.mkdtemp(prefix="tavix-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                         "--ignore-gpu-blocklist", "--no-first-run", "--no-default-browser-check",
                         "--autoplay-policy=user-gesture-required", "--disable-background-timer-throttling",
                         "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                         f"--user-data-dir={self._profile}", "--window-size=1200,1400"):
            options.add_argument(argument)
        if os.geteuid() == 0:
            # Chromium's sandbox cannot run as root; as any other user it stays on.
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except WebDriverException as error:
            shutil.rmtree(self._profile, ignore_errors=True)
            raise BrowserError(f"headless Chromium could not be started: {error.msg or error}") from error
        self.driver.set_script_timeout(30)
        self.log = []
        self.set_view(width, height, ratio, mobile)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def set_view(self, width, height, ratio=1, mobile=False):
        """The page's size in CSS pixels and its device pixel ratio; touch input for phones and tablets."""
        self.width, self.height, self.ratio = width, height, ratio
        self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=ratio, mobile=mobile)
        self.cdp("Emulation.setTouchEmulationEnabled", enabled=mobile, maxTouchPoints=5 if mobile else 1)

    def open(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def frames(self):
        return self.js("return (window.Module && window.Module.tavixFrames) || 0;")

    def wait_frames(self, count, timeout=60):
        """Waits until the module has drawn `count` frames in all; fails with what the page shows."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.frames() >= count:
                return
            if self.js("var l = document.getElementById('loader'); return !!l && l.classList.contains('failed');"):
                break
            time.sleep(0.02)
        status = self.js("var s = document.getElementById('status'); return s ? s.textContent : '';")
        raise AssertionError(f"the page drew {self.frames()} of {count} frames in {timeout} s;"
                             f" it says: {status!r}; console: {self.console()}")

    def wait_more_frames(self, count, timeout=30):
        self.wait_frames(self.frames() + count, timeout)

    def console(self):
        """Everything logged since the last call (and kept in self.log)."""
        entries = self.driver.get_log("browser")
        self.log.extend(entries)
        return entries

    def console_errors(self):
        self.console()
        return [entry["message"] for entry in self.log if entry["level"] == "SEVERE"]

    def screenshot(self):
        """The composited page at device pixels, as an H x W x 3 array."""
        shot = self.cdp("Page.captureScreenshot", format="png", fromSurface=True, captureBeyondViewport=False)
        picture = Image.open(io.BytesIO(base64.b64decode(shot["data"]))).convert("RGB")
        return numpy.asarray(picture)

    # --- touches, in design-area coordinates (480 x 600, origin at the centre, y up) -------------

    def fit(self):
        return min(self.width / DESIGN_WIDTH, self.height / DESIGN_HEIGHT)

    def to_page(self, x, y, dialog=False, bar=None):
        return design_to_page(x, y, self.width, self.height, dialog, bar)

    def _touch(self, kind, points, bar=None):
        touch_points = []
        for finger, (x, y) in points:
            px, py = self.to_page(x, y, bar=bar)
            touch_points.append({"x": px, "y": py, "id": finger, "radiusX": 4, "radiusY": 4, "force": 1})
        self.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=touch_points)

    def tap(self, x, y, frames_after=6, dialog=False, bar=None):
        """A tap at a design point (on the bar named, see design_to_page); with dialog, at that
        point of the open dialog as it stands on the design area."""
        if dialog:
            px, py = self.to_page(x, y, dialog=True)
            self.cdp("Input.dispatchTouchEvent", type="touchStart",
                     touchPoints=[{"x": px, "y": py, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}])
        else:
            self._touch("touchStart", [(1, (x, y))], bar)
        self.wait_more_frames(2)
        self._touch("touchEnd", [])
        self.wait_more_frames(frames_after)

    def drag(self, path, frames_per_step=3, bar=None):
        """A finger put down at the first point (on the bar named), moved through the others and
        lifted at the last."""
        self._touch("touchStart", [(1, path[0])], bar)
        self.wait_more_frames(frames_per_step)
        for point in path[1:]:
            self._touch("touchMove", [(1, point)])
            self.wait_more_frames(frames_per_step)
        self._touch("touchEnd", [])
        self.wait_more_frames(frames_per_step)

    def key(self, key, code, key_code):
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                     windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)
        self.wait_more_frames(4)

    def plan_touches(self, plan):
        """Touches tied to frames, for pictures that must match the native game's frame for frame:
        each (frame, "press" | "move" | "release", x, y) reaches the game in that frame, as a line of
        native_script(plan) does. The browser's own input timing cannot promise that, so these are
        DOM touch events fired by the page hook of the engine tests (page_hook.js) the moment the
        frame before has been drawn. Takes effect at the next page load."""
        events = [[frame, action, *self.to_page(x, y, bar=bar)] for frame, action, x, y, bar in with_bars(plan)]
        with open(os.path.join(HERE, "page_hook.js"), encoding="utf-8") as f:
            hook = f.read()
        self.cdp("Page.addScriptToEvaluateOnNewDocument",
                 source=f"window.tavixTestConfig = {json.dumps({'plans': [events]})};\n{hook}")

    # --- stored files ----------------------------------------------------------------------------

    def stored_file(self, path="/data/settings.json", database="/data"):
        """A file as IDBFS keeps it in IndexedDB (None when absent): what survives a reload."""
        contents = self.driver.execute_async_script(
            "const [database, path, done] = arguments; (%s).then(done);" % READ_STORED_FILE, database, path)
        return None if contents is None else bytes(contents)

    def store_file(self, contents, path="/data/settings.json", database="/data"):
        """Puts a file where IDBFS keeps it, for the next page load to find. The page must have been
        loaded once, so that the game's storage exists."""
        error = self.driver.execute_async_script("""
            const [database, path, bytes, done] = arguments;
            const open = indexedDB.open(database);
            open.onerror = () => done('cannot open ' + database);
            open.onsuccess = () => {
              const db = open.result;
              if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done('no game storage yet'); return; }
              const entry = {timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes)};
              const put = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA').put(entry, path);
              put.onerror = () => { db.close(); done('cannot write ' + path); };
              put.onsuccess = () => { db.close(); done(null); };
            };""", database, path, list(contents))
        if error:
            raise RuntimeError(f"storing {path} in IndexedDB: {error}")


def native_screenshot(native, out, width, height, args=(), script=None, data_dir=None, assets=None,
                      failing=False):
    """A picture of the native game in its headless mode at width x height pixels (drawn from the
    assets given, else its own). `failing`: the run is one whose settings cannot be written, which
    ends with status 1 (its picture is still taken)."""
    with tempfile.TemporaryDirectory(prefix="tavix-native-") as scratch:
        command = [native, "--headless", "--size", f"{width}x{height}", "--data-dir", data_dir or scratch,
                   "--screenshot", out, *args]
        if assets:
            command += ["--assets", assets]
        if script is not None:
            script_file = os.path.join(scratch, "script.txt")
            with open(script_file, "w") as f:
                f.write(script)
            command += ["--script", script_file]
        result = subprocess.run(command, capture_output=True, text=True, timeout=300)
        if result.returncode != (1 if failing else 0) or not os.path.isfile(out):
            raise RuntimeError(f"{' '.join(command)} failed ({result.returncode}): {result.stderr}")
    return load_picture(out)


def packed_files(web_dir):
    """The files packed into a web build's tavix.data, by their path in the page's file system."""
    with open(os.path.join(web_dir, "tavix.js"), encoding="utf-8") as f:
        found = re.search(r'loadPackage\((\{"files":.*?"package_uuid":"[^"]*"\})\)', f.read())
    if not found:
        raise RuntimeError(f"{web_dir}/tavix.js lists no packed files")
    with open(os.path.join(web_dir, "tavix.data"), "rb") as f:
        data = f.read()
    # The packager may write an offset as 256000.0.
    return {entry["filename"]: data[int(entry["start"]):int(entry["end"])]
            for entry in json.loads(found.group(1))["files"]}


def native_assets_of_web_pages(web_dir, native_assets, out):
    """A copy of the native game's assets in `out` whose atlas pages hold the pixels the web build's
    pages decode to. The web build packs WebP copies of the pages (the board backgrounds' lossy), so
    the native picture to hold the browser's against is drawn from the same pixels."""
    shutil.copytree(native_assets, out, ignore=shutil.ignore_patterns("contact_sheet*"))
    pages = 0
    for name, data in packed_files(web_dir).items():
        if not (name.startswith("/assets/Atlases/") and name.endswith(".webp")):
            continue
        page = os.path.join(out, "Atlases", os.path.basename(name)[:-len(".webp")] + ".png")
        if not os.path.isfile(page):
            raise RuntimeError(f"the web build packs {name}, but the native assets have no {page}")
        Image.open(io.BytesIO(data)).convert("RGBA").save(page)
        pages += 1
    if not pages:
        raise RuntimeError(f"{web_dir}/tavix.data packs no WebP atlas pages")
    return out


def native_assets_for_tests(web_dir, native):
    """The setting-up of a browser test module: the web build and the native program checked for,
    then native_assets_of_web_pages in a scratch folder removed when the tests end."""
    for name, value in (("TAVIX_WEB_DIR", web_dir), ("TAVIX_NATIVE", native)):
        if not value:
            raise RuntimeError(f"{name} is not set")
    if not os.path.isfile(os.path.join(web_dir, "tavix.wasm")):
        raise RuntimeError(f"{web_dir} holds no web build (tavix.wasm); scripts/web builds it")
    if not os.access(native, os.X_OK):
        raise RuntimeError(f"{native} is not the native tavix")
    scratch = tempfile.mkdtemp(prefix="tavix-webtest-assets-")
    atexit.register(shutil.rmtree, scratch, True)
    return native_assets_of_web_pages(web_dir, os.path.join(os.path.dirname(native), "assets"),
                                      os.path.join(scratch, "assets"))


def native_script(plan, frame_seconds):
    """The native game's --script for a plan of plan_touches: each action in the frame given."""
    return "".join(f"{(frame - 0.5) * frame_seconds:.6f} {action} {x} {y}\n"
                   for frame, action, x, y, _ in with_bars(plan))


def load_picture(path):
    return numpy.asarray(Image.open(path).convert("RGB"))


def save_picture(array, path):
    Image.fromarray(array).save(path)


def difference(a, b, scale=1.0):
    """How far two pictures of the same size are apart, for a design area drawn at `scale` pixels
    per unit. Renderers round and filter differently at edges, which leaves scattered pixels and
    thin seams off; a wrong tint, alpha, added colour or position leaves whole areas off. So the
    measure is "wrong areas": squares of about WRONG_AREA design units in which every pixel is
    off by more than PIXEL_TOLERANCE in some channel. Also given: the share of pixels off and the
    mean difference per channel."""
    if a.shape != b.shape:
        return {"size": f"{a.shape[1]}x{a.shape[0]} against {b.shape[1]}x{b.shape[0]}",
                "wrong areas": -1, "off": 1.0, "mean": 255.0}
    delta = numpy.abs(a.astype(numpy.int16) - b.astype(numpy.int16))
    off = delta.max(axis=2) > PIXEL_TOLERANCE
    side = max(2, int(round(WRONG_AREA * scale)))
    wrong = 0
    if off.shape[0] >= side and off.shape[1] >= side:
        # Off pixels per side x side window, from a summed-area table.
        table = numpy.zeros((off.shape[0] + 1, off.shape[1] + 1), dtype=numpy.int32)
        table[1:, 1:] = off.cumsum(axis=0, dtype=numpy.int32).cumsum(axis=1, dtype=numpy.int32)
        windows = table[side:, side:] - table[:-side, side:] - table[side:, :-side] + table[:-side, :-side]
        wrong = int((windows == side * side).sum())
    return {"wrong areas": wrong, "off": float(off.mean()), "mean": float(delta.mean())}


# A pixel is off when a channel differs by more than this.
PIXEL_TOLERANCE = 24
# The side, in design units, of a square that counts as a wrong area when all of it is off.
WRONG_AREA = 2
# Beyond the areas, a small even difference (a slightly wrong tint all over) is caught by the mean.
MAX_MEAN = 2.0


def matches(a, b, scale=1.0):
    d = difference(a, b, scale)
    if os.environ.get("TAVIX_WEB_SHOW_DIFF"):
        print(f"picture difference: {d}", file=sys.stderr)
    return d["wrong areas"] == 0 and d["mean"] <= MAX_MEAN, d


def layout_scale(width, height):
    """Pixels per design unit of the game's layout on a page of width x height pixels."""
    if height * DESIGN_WIDTH > width * DESIGN_HEIGHT:
        return width / DESIGN_WIDTH
    if width >= 2 * height:
        return min(height / 480, width / (2 * DESIGN_WIDTH))
    return min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)


def crop(picture, box, scale, ratio=None, dialog=False):
    """The part of a picture covering a design-area box (x0, y0, x1, y1), for a picture whose design
    area is fitted by `scale` pixels per unit and centred; with the page's pixel ratio, the box is
    placed as the game lays out a page of the picture's size (see design_to_page)."""
    height, width = picture.shape[:2]
    x0, y0, x1, y1 = box
    if ratio:
        (ax, ay), (bx, by) = (design_to_page(x0, y0, width / ratio, height / ratio, dialog),
                              design_to_page(x1, y1, width / ratio, height / ratio, dialog))
        left, right = sorted((int(round(ax * ratio)), int(round(bx * ratio))))
        top, bottom = sorted((int(round(ay * ratio)), int(round(by * ratio))))
        return picture[top:bottom, left:right]
    left = int(round(width / 2 + min(x0, x1) * scale))
    right = int(round(width / 2 + max(x0, x1) * scale))
    top = int(round(height / 2 - max(y0, y1) * scale))
    bottom = int(round(height / 2 - min(y0, y1) * scale))
    return picture[top:bottom, left:right]


def refit(picture, factor, margin_colour):
    """The picture shrunk by `factor` (at most 1) about its centre on the margin's colour: a design
    area fitted a little wrong, to show that the comparison notices."""
    height, width = picture.shape[:2]
    w, h = round(width * factor), round(height * factor)
    out = numpy.empty_like(picture)
    out[:] = margin_colour
    top, left = (height - h) // 2, (width - w) // 2
    out[top:top + h, left:left + w] = numpy.asarray(Image.fromarray(picture).resize((w, h), Image.BILINEAR))
    return out


def drawn_box(picture, margin_colour, threshold=24):
    """The smallest box holding every pixel that is not the margin's colour: (left, top, right, bottom)."""
    delta = numpy.abs(picture.astype(numpy.int16) - numpy.array(margin_colour, dtype=numpy.int16)).max(axis=2)
    rows = numpy.where((delta > threshold).any(axis=1))[0]
    columns = numpy.where((delta > threshold).any(axis=0))[0]
    if rows.size == 0:
        return None
    return int(columns[0]), int(rows[0]), int(columns[-1]) + 1, int(rows[-1]) + 1


def page_url(server_url, **query):
    if not query:
        return server_url
    return server_url + "?" + "&".join(f"{key}={value}" if value != "" else key for key, value in query.items())


def with_bars(plan):
    """A plan's steps, each (frame, action, x, y, bar): a step may name the bar its point is on as
    a fifth item (see design_to_page)."""
    return [(*step, None) if len(step) == 4 else tuple(step) for step in plan]


def dump_json(value):
    return json.dumps(value, indent=1, sort_keys=True)
