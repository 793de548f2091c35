"""The web build of Tavix in four browser engines, all from Debian packages and all working offline:

  swiftshader  Chromium headless, WebGL on SwiftShader (chromium, chromium-driver, python3-selenium)
  angle-gl     Chromium with ANGLE over Mesa's OpenGL (llvmpipe) in an X server of its own (xvfb)
  firefox      Firefox ESR in that X server, driven over WebDriver BiDi by this module itself
               (Debian has no geckodriver; python3-websocket carries the protocol)
  webkit       WebKitGTK's MiniBrowser in that X server (libwebkit2gtk-4.1-0, webkit2gtk-driver,
               through python3-selenium)

Every engine is driven the same few ways (open a page, reload it, run a script in it, read the
canvas), so that a test runs alike on all four; what differs between their drivers (a view of a
phone's size, frame-exact touches, the console) is done by the page itself, through
page_hook.js in a TestSite. A browser that cannot be started raises BrowserError, one line
saying what is missing.
"""

import atexit
import base64
import io
import json
import os
import random
import re
import select
import shutil
import subprocess
import tempfile
import time
import urllib.parse

import numpy
from PIL import Image

import tavixweb

HERE = os.path.dirname(os.path.abspath(__file__))
ENGINES = ("swiftshader", "angle-gl", "firefox", "webkit")
CHROMIUM = os.environ.get("TAVIX_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("TAVIX_CHROMEDRIVER", "/usr/bin/chromedriver")
FIREFOX = os.environ.get("TAVIX_FIREFOX", "/usr/bin/firefox-esr")
WEBKIT_DRIVER = os.environ.get("TAVIX_WEBKIT_DRIVER", "/usr/bin/WebKitWebDriver")
MINIBROWSER = os.environ.get("TAVIX_MINIBROWSER", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
XVFB = "/usr/bin/Xvfb"
# Big enough for every view the tests ask for, in CSS pixels.
WINDOW = (1000, 1000)


class BrowserError(RuntimeError):
    """The browser could not be started or driven; the message says what to install or check."""


def _need(path, package):
    if not os.access(path, os.X_OK):
        raise BrowserError(f"{path} is missing (Debian's {package}); run scripts/install-deps --web")


_display = None


def x_display():
    """The display of an X server (Xvfb) this process started, for the engines that need one."""
    global _display
    if _display is not None:
        return _display
    _need(XVFB, "xvfb")
    problem = ""
    for _ in range(10):
        # A free number of our own: Xvfb's lock file turns away a second server on it, which
        # then ends, and another number is tried.
        number = random.randrange(100, 30000)
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        process = subprocess.Popen([XVFB, f":{number}", "-screen", "0", "1600x1600x24", "-nolisten", "tcp"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.time() + 20
        while process.poll() is None and time.time() < deadline:
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                time.sleep(0.2)
                if process.poll() is None:
                    atexit.register(lambda: (process.terminate(), process.wait()))
                    _display = f":{number}"
                    return _display
            time.sleep(0.05)
        if process.poll() is None:
            process.kill()
        process.wait()
        problem = process.stderr.read().decode(errors="replace").strip()[-300:]
    raise BrowserError(f"Xvfb did not start: {problem or 'no display came up'}")


# The script of every call: the body runs as a function of the arguments given; its value (or what
# its promise gives) comes back as JSON, and an exception as its text.
_CALL = """Promise.resolve().then(() => (function () { %s }).apply(null, JSON.parse(ARGS)))
  .then((v) => JSON.stringify({ok: v === undefined ? null : v}),
        (e) => JSON.stringify({error: String((e && e.stack) || e)}))"""


class PageError(RuntimeError):
    """A script run in the page threw."""


class Engine:
    """One browser of one engine, with its own empty profile (storage, caches, service workers)."""

    name = ""

    def open(self, url):
        raise NotImplementedError

    def reload(self):
        raise NotImplementedError

    def _call(self, script):
        raise NotImplementedError

    def close(self):
        raise NotImplementedError

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def js(self, body, *args):
        """Runs body (a function body: `return ...`, or a promise returned) with args as its
        arguments; gives back its JSON-able value."""
        answer = json.loads(self._call(_CALL.replace("ARGS", json.dumps(json.dumps(args))) % body))
        if "error" in answer:
            raise PageError(answer["error"])
        return answer["ok"]

    def frames(self):
        try:
            return self.js("return (window.Module && window.Module.tavixFrames) || 0;")
        except PageError:
            return 0  # between two pages

    def wait_frames(self, count, timeout=90):
        """Waits until the module has drawn `count` frames in all; fails with what the page shows."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.frames() >= count:
                return
            if self.js("var l = document.getElementById('loader'); return !!l && l.classList.contains('failed');"):
                break
            time.sleep(0.05)
        raise AssertionError(f"{self.name}: the page drew {self.frames()} of {count} frames in {timeout} s; it says:"
                             f" {self.status()!r}; errors: {self.errors()}")

    def status(self):
        return self.js("var s = document.getElementById('status'); return s ? s.textContent : '';")

    def errors(self):
        return self.js("return window.tavixTest ? window.tavixTest.errors : [];")

    def canvas(self):
        """The canvas's drawing buffer at its own pixels (kept for reading by the game's --frames),
        as an H x W x 3 array."""
        url = self.js("return document.getElementById('canvas').toDataURL('image/png');")
        data = base64.b64decode(url.split(",", 1)[1])
        return numpy.asarray(Image.open(io.BytesIO(data)).convert("RGB"))

    def stored_file(self, path="/data/settings.json", database="/data"):
        """A file as IDBFS keeps it in IndexedDB (None when absent): what survives a reload."""
        contents = self.js("const [database, path] = arguments; return %s;" % tavixweb.READ_STORED_FILE,
                           database, path)
        return None if contents is None else bytes(contents)


class WebDriverEngine(Engine):
    """An engine spoken to through a selenium driver (self.driver)."""

    def open(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def _call(self, script):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1]; (%s).then(done);" % script)


class Chromium(WebDriverEngine):
    """Chromium through chromedriver: headless on SwiftShader, or on ANGLE over OpenGL in Xvfb."""

    def __init__(self, gl):
        try:
            from selenium import webdriver
            from selenium.common.exceptions import WebDriverException
            from selenium.webdriver.chrome.service import Service
        except ImportError as error:
            raise BrowserError(f"python3-selenium is missing ({error}); run scripts/install-deps --web") from error
        _need(CHROMIUM, "chromium")
        _need(CHROMEDRIVER, "chromium-driver")
        self.name = gl
        self._profile = tempfile.mkdtemp(prefix="tavix-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        arguments = ["--no-first-run", "--no-default-browser-check", "--ignore-gpu-blocklist",
                     "--autoplay-policy=user-gesture-required", "--disable-background-timer-throttling",
                     "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                     f"--user-data-dir={self._profile}", f"--window-size={WINDOW[0]},{WINDOW[1] + 200}"]
        if gl == "swiftshader":
            arguments += ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
        else:
            arguments += ["--use-gl=angle", "--use-angle=gl"]
            # The driver starts the browser with its own environment.
            os.environ["DISPLAY"] = x_display()
        for argument in arguments:
            options.add_argument(argument)
        if os.geteuid() == 0:
            # Chromium's sandbox cannot run as root; as any other user it stays on.
            options.add_argument("--no-sandbox")
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except WebDriverException as error:
            shutil.rmtree(self._profile, ignore_errors=True)
            raise BrowserError(f"Chromium ({gl}) could not be started: {(error.msg or str(error)).splitlines()[0]}")
        self.driver.set_script_timeout(60)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self._profile, ignore_errors=True)


class WebKit(WebDriverEngine):
    """WebKitGTK's MiniBrowser through WebKitWebDriver, in Xvfb."""

    name = "webkit"

    def __init__(self):
        try:
            from selenium import webdriver
            from selenium.common.exceptions import WebDriverException
        except ImportError as error:
            raise BrowserError(f"python3-selenium is missing ({error}); run scripts/install-deps --web") from error
        _need(WEBKIT_DRIVER, "webkit2gtk-driver")
        _need(MINIBROWSER, "libwebkit2gtk-4.1-0")
        # The driver starts the browser with its own environment.
        os.environ["DISPLAY"] = x_display()
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        try:
            self.driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options)
        except WebDriverException as error:
            raise BrowserError(f"WebKitGTK could not be started: {(error.msg or str(error)).splitlines()[0]}")
        self.driver.set_script_timeout(60)
        self.driver.set_window_rect(0, 0, WINDOW[0], WINDOW[1] + 100)

    def close(self):
        self.driver.quit()


class Firefox(Engine):
    """Firefox ESR in Xvfb, spoken to over WebDriver BiDi (a WebSocket) with a profile of its own."""

    name = "firefox"
    PREFERENCES = {
        "webgl.force-enabled": True,  # Mesa's llvmpipe is on Firefox's block list
        "dom.w3c_touch_events.enabled": 1,  # touch events as on a phone
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "browser.startup.page": 0,
        "browser.aboutwelcome.enabled": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
        "browser.sessionstore.resume_from_crash": False,
        "layout.css.devPixelsPerPx": "1.0",
        "remote.active-protocols": 1,
    }

    def __init__(self):
        try:
            import websocket
        except ImportError as error:
            raise BrowserError(f"python3-websocket is missing ({error}); run scripts/install-deps --web") from error
        _need(FIREFOX, "firefox-esr")
        self._profile = tempfile.mkdtemp(prefix="tavix-firefox-")
        with open(os.path.join(self._profile, "user.js"), "w") as f:
            for key, value in self.PREFERENCES.items():
                f.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        env = dict(os.environ, DISPLAY=x_display(), MOZ_CRASHREPORTER_DISABLE="1")
        self._process = subprocess.Popen(
            [FIREFOX, "--no-remote", "--profile", self._profile, "--remote-debugging-port", "0",
             "--width", str(WINDOW[0]), "--height", str(WINDOW[1] + 100), "about:blank"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address, seen = None, []
        deadline = time.time() + 60
        while time.time() < deadline and address is None:
            ready, _, _ = select.select([self._process.stderr], [], [], 1)
            if ready:
                line = self._process.stderr.readline()
                if not line:
                    break
                seen.append(line.strip())
                found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
                if found:
                    address = found.group(1)
        if address is None:
            self._stop()
            raise BrowserError(f"Firefox could not be started: {' / '.join(seen[-3:]) or 'no BiDi address'}")
        threading_drain(self._process.stderr)
        # The remote agent refuses a handshake that names an origin (as a web page would).
        self._socket = websocket.create_connection(address.rstrip("/") + "/session", timeout=120,
                                                   suppress_origin=True)
        self._next = 0
        self._command("session.new", capabilities={})
        self._context = self._command("browsingContext.getTree")["contexts"][0]["context"]

    def _command(self, method, **params):
        self._next += 1
        self._socket.send(json.dumps({"id": self._next, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == self._next:
                if message.get("type") == "error":
                    raise PageError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message["result"]

    def open(self, url):
        self._command("browsingContext.navigate", context=self._context, url=url, wait="complete")

    def reload(self):
        self._command("browsingContext.reload", context=self._context, wait="complete")

    def _call(self, script):
        result = self._command("script.evaluate", expression=script, awaitPromise=True,
                               target={"context": self._context}, resultOwnership="none")
        if result.get("type") == "exception":
            raise PageError(result["exceptionDetails"].get("text", "exception"))
        return result["result"]["value"]

    def _stop(self):
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        shutil.rmtree(self._profile, ignore_errors=True)

    def close(self):
        try:
            try:
                self._command("browser.close")
            except Exception:  # noqa: BLE001 - the browser may already be gone
                pass
            self._socket.close()
        finally:
            self._stop()


def threading_drain(stream):
    """Reads a pipe to its end in the background, so that a chatty browser never blocks on it."""
    import threading
    threading.Thread(target=lambda: [None for _ in stream], daemon=True).start()


def start(engine):
    if engine in ("swiftshader", "angle-gl"):
        return Chromium(engine)
    if engine == "firefox":
        return Firefox()
    if engine == "webkit":
        return WebKit()
    raise BrowserError(f"no engine named {engine!r}; the engines are {', '.join(ENGINES)}")


class TestSite:
    """A copy of a web build (its files linked, not copied) whose page loads page_hook.js first."""

    def __init__(self, build):
        self.folder = tempfile.mkdtemp(prefix="tavix-site-")
        for root, _, files in os.walk(build):
            target = os.path.join(self.folder, os.path.relpath(root, build))
            os.makedirs(target, exist_ok=True)
            for name in files:
                source = os.path.join(root, name)
                try:
                    os.link(source, os.path.join(target, name))
                except OSError:
                    shutil.copy2(source, os.path.join(target, name))
        index = os.path.join(self.folder, "index.html")
        with open(index, encoding="utf-8") as f:
            page = f.read()
        os.unlink(index)  # a link: the build's own page stays as it is
        with open(os.path.join(HERE, "page_hook.js"), encoding="utf-8") as f:
            hook = f.read()
        with open(os.path.join(self.folder, "page_hook.js"), "w", encoding="utf-8") as f:
            f.write(hook)
        page = page.replace("<head>", '<head>\n<script src="page_hook.js"></script>', 1)
        with open(index, "w", encoding="utf-8") as f:
            f.write(page)

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def hook_fragment(view=None, plans=None, refuse_writes=False, mouse=False):
    config = {"mouse": True} if mouse else {}
    if view:
        config["view"] = list(view)
    if plans:
        config["plans"] = plans
    if refuse_writes:
        config["refuseWrites"] = True
    return "#tavix-test=" + urllib.parse.quote(json.dumps(config, separators=(",", ":")))


def to_page(view, x, y, bar=None):
    """A design-area point (origin at the centre, y up) in the CSS pixels of a view, placed as the
    game lays out a page of that shape (the tall and side layouts move the bars and the board)."""
    return tavixweb.design_to_page(x, y, view[0], view[1], bar=bar)


def page_plan(plan, view):
    """A plan of (frame, "press" | "move" | "release", x, y) in design units, for page_hook.js."""
    return [[frame, action, *to_page(view, x, y, bar)]
            for frame, action, x, y, bar in tavixweb.with_bars(plan)]


def differing_blocks(a, b, side=8, limit=24):
    """The number of side x side blocks whose mean colour differs by more than limit in a channel
    (-1 when the pictures' sizes differ)."""
    if a.shape != b.shape:
        return -1
    height, width = (a.shape[0] // side) * side, (a.shape[1] // side) * side

    def means(picture):
        p = picture[:height, :width].astype(numpy.float32)
        return p.reshape(height // side, side, width // side, side, 3).mean(axis=(1, 3))

    return int((numpy.abs(means(a) - means(b)).max(axis=2) > limit).sum())
