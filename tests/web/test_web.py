#!/usr/bin/env python3
"""Browser tests of the web build: the real page in headless Chromium (WebGL on SwiftShader),
its pictures held against the native headless renderer's.

  test_web.py TestName[.test_method]    with TAVIX_WEB_DIR (the served folder, holding index.html
                                        and the module) and TAVIX_NATIVE (a native tavix) set

A browser that cannot be started is a failure, never a skip. Pictures of a failing test are left in
TAVIX_WEB_ARTIFACTS (default: a web-artifacts folder beside TAVIX_WEB_DIR).
"""

import http.client
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import tavixweb  # noqa: E402
from tavixweb import Browser, Server, crop, matches, native_screenshot, page_url  # noqa: E402

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
WEB_DIR = os.environ.get("TAVIX_WEB_DIR", "")
NATIVE = os.environ.get("TAVIX_NATIVE", "")
NATIVE_ASSETS = None  # set up by setUpModule
ARTIFACTS = os.environ.get("TAVIX_WEB_ARTIFACTS") or os.path.join(os.path.dirname(os.path.abspath(WEB_DIR or ".")),
                                                                  "web-artifacts")
FRAME = "0.0166667"
SEED = "7"
# The colour around the design area where the page is wider or taller than 480 x 600.
MARGIN = (5, 10, 16)
# How far (in design units) the screens' backgrounds are drawn past the design area's edge.
OVERDRAW = 3

# Where things are on the screens, in design-area units.
EASY = (-128, 140)
PLAY = (120, -264)
ANTIVIRUS_BUTTON = (-198, -264)
TOWER_DROP = (-40, 20)  # with the finger offset, the tower's top-left tile is (7, 7)
FIREWALL_BUTTON = (-66, -264)
FIREWALL_DROP = (-120, 140)  # beside the viruses' way in
WAVE_STRIP = (0, 276)
PAUSE = (216, 276)  # in the game
MAIN_MENU = (216, 276)  # on the level select
SAVE_GAME = (0, 55)  # the pause menu's SAVE GAME row
LOAD_SAVED_GAME = (0, 55)
LOAD_SAVED_GAME_BESIDE_EXIT_SAVE = (0, -25)  # the menu's five rows, with CONTINUE LAST GAME
OPTIONS = (-190, -264)
MUTE_SOUND_TALL = (0, 117)  # the options' first page laid out anew on a phone in portrait
CLOSE_DIALOG = (192, 228)
POWER_BOX = (117, 300, 175, 252)  # clear of the F key cap hanging below the score bar's first row
TOWER_BOX = (-75, 90, -25, 40)
MUTE_BOX = (-120, 160, 120, 115)
PAUSED_TITLE_BOX = (-180, 245, 150, 210)

# The same play as a script for the native game (times in game seconds): EASY, PLAY and an
# ANTIVIRUS dragged onto the board, then more.
NATIVE_PLACED = f"""
0.5 tap {EASY[0]} {EASY[1]}
1.0 tap {PLAY[0]} {PLAY[1]}
1.5 press {ANTIVIRUS_BUTTON[0]} {ANTIVIRUS_BUTTON[1]}
1.7 move -100 0
1.9 move {TOWER_DROP[0]} {TOWER_DROP[1]}
2.1 release {TOWER_DROP[0]} {TOWER_DROP[1]}
2.6 screenshot {{placed}}
"""
NATIVE_PLAY = NATIVE_PLACED + f"""\
3.0 tap {WAVE_STRIP[0]} {WAVE_STRIP[1]}
3.5 tap {PAUSE[0]} {PAUSE[1]}
4.5 screenshot {{paused}}
4.6 quit
"""
TOWER_CENTRE = (-48, 60)  # the footprint of the tower dropped at TOWER_DROP
UPGRADE = (120, -264)  # in the selected tower's bar
PAUSE_OPTIONS = (0, -26)  # the pause menu's OPTIONS row
OPTIONS_TITLE_BOX = (-150, 245, 100, 210)
NATIVE_TALL_PLAY = NATIVE_PLACED + f"""\
3.0 tap {TOWER_CENTRE[0]} {TOWER_CENTRE[1]}
3.5 tap {UPGRADE[0]} {UPGRADE[1]}
3.9 screenshot {{upgrading}}
4.0 tap {WAVE_STRIP[0]} {WAVE_STRIP[1]}
4.5 tap {PAUSE[0]} {PAUSE[1]}
5.5 tap {PAUSE_OPTIONS[0]} {PAUSE_OPTIONS[1]}
6.5 screenshot {{options}}
6.6 quit
"""
NATIVE_MUTED = f"""
0.5 tap {OPTIONS[0]} {OPTIONS[1]}
1.5 tap {MUTE_SOUND_TALL[0]} {MUTE_SOUND_TALL[1]}
2.5 screenshot {{muted}}
2.6 quit
"""


def setUpModule():
    # The native pictures are drawn from the pixels the browser's packed pages decode to.
    global NATIVE_ASSETS
    NATIVE_ASSETS = tavixweb.native_assets_for_tests(WEB_DIR, NATIVE)


class WebTest(unittest.TestCase):
    def setUp(self):
        self.server = Server(WEB_DIR)
        self.addCleanup(self.server.stop)
        self.scratch = tempfile.mkdtemp(prefix="tavix-webtest-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def browser(self, *args, **kwargs):
        browser = Browser(*args, **kwargs)
        self.addCleanup(browser.close)
        return browser

    def keep(self, name, picture):
        """Leaves a picture where a failing run can be looked at."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, f"{self.id().split('.', 1)[1]}-{name}.png")
        tavixweb.save_picture(picture, path)
        return path

    def assertPicturesMatch(self, web, native, what, scale=1.0):
        ok, d = matches(web, native, scale)
        if not ok:
            slug = re.sub(r"[^a-z0-9]+", "-", what.lower()).strip("-")
            self.fail(f"{what}: the browser's picture ({self.keep(slug + '-web', web)}) is not the native one"
                      f" ({self.keep(slug + '-native', native)}): {d}")

    def assertNoConsoleErrors(self, browser):
        self.assertEqual(browser.console_errors(), [], "errors in the browser's console")

    def native(self, name, width, height, *args, script=None):
        return native_screenshot(NATIVE, os.path.join(self.scratch, f"{name}.png"), width, height,
                                 args, script=script, assets=NATIVE_ASSETS)

    def load(self, browser, count, **query):
        browser.open(page_url(self.server.url, **query))
        browser.wait_frames(count)
        # The loader has gone once the first frame is drawn.
        self.assertTrue(browser.js("return document.getElementById('loader').classList.contains('done');"),
                        "the progress bar still covers the game after its first frame")


class ServeTest(unittest.TestCase):
    def test_types_and_refusals(self):
        """serve.py gives each file of the build the type browsers insist on (a wasm module is
        compiled while it streams in only as application/wasm), lists no folders, keeps to its
        folder (links included), answers a path no file can have with 400, and listens on
        127.0.0.1 unless told otherwise."""
        server = Server(WEB_DIR)
        self.addCleanup(server.stop)
        self.assertTrue(server.url.startswith("http://127.0.0.1:"), server.url)
        for path, wanted in (("tavix.wasm", "application/wasm"), ("tavix.js", "text/javascript"),
                             ("tavix.data", "application/octet-stream"),
                             ("manifest.webmanifest", "application/manifest+json"),
                             ("sw.js", "text/javascript"), ("", "text/html"), ("icons/tavix-192.png", "image/png")):
            with self.subTest(path):
                with urllib.request.urlopen(server.url + path) as answer:
                    self.assertEqual(answer.headers.get_content_type(), wanted)
                    self.assertEqual(answer.headers["Cache-Control"], "no-cache")
        for path in ("icons/", "nothing-here.js"):
            with self.subTest(path):
                with self.assertRaises(urllib.error.HTTPError) as refused:
                    urllib.request.urlopen(server.url + path)
                self.assertEqual(refused.exception.code, 404)

        # Nothing outside the folder, however the path is spelt.
        with tempfile.TemporaryDirectory() as scratch:
            os.mkdir(os.path.join(scratch, "site"))
            for name, text in (("site/index.html", "<!doctype html>"), ("secret.txt", "secret")):
                with open(os.path.join(scratch, name), "w") as f:
                    f.write(text)
            # Links: out of the folder to a file and to a folder, and one that stays inside.
            os.symlink(os.path.join(scratch, "secret.txt"), os.path.join(scratch, "site", "linked.txt"))
            os.symlink(scratch, os.path.join(scratch, "site", "up"))
            os.symlink("index.html", os.path.join(scratch, "site", "start.html"))
            inner = Server(os.path.join(scratch, "site"))
            self.addCleanup(inner.stop)
            host, port = inner.url.split("//")[1].rstrip("/").split(":")
            for path, status in (("/../secret.txt", 404), ("/%2e%2e/secret.txt", 404), ("/..%2fsecret.txt", 404),
                                 ("//../secret.txt", 404), ("/linked.txt", 404), ("/up/secret.txt", 404),
                                 ("/up/", 404), ("/%00", 400), ("/index.html%00.png", 400), ("/start.html", 200)):
                with self.subTest(path):
                    connection = http.client.HTTPConnection(host, int(port), timeout=5)
                    connection.request("GET", path)
                    answer = connection.getresponse()
                    body = answer.read()
                    self.assertNotIn(b"secret", body)
                    self.assertEqual(answer.status, status)
                    connection.close()
        missing = subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "tools", "web", "serve.py"),
                                  os.path.join(SOURCE_DIR, "no-such-build")], capture_output=True, text=True)
        self.assertEqual(missing.returncode, 2)
        self.assertIn("no index.html", missing.stderr)


class LoadTest(WebTest):
    def test_level_select_matches_native_frame(self):
        """The first frames, drawn by WebGL, are the native renderer's: same tint, alpha, added colour
        and fit. The comparison itself is shown to refuse a slightly wrong fit and a wrong blend."""
        browser = self.browser(480, 600)
        self.load(browser, 30, seed=SEED, **{"fixed-dt": FRAME, "frames": 30})
        time.sleep(0.3)
        self.assertEqual(browser.frames(), 30, "--frames 30 must leave frame 30 on the canvas")
        web = browser.screenshot()
        native = self.native("level-select", 480, 600, "--seed", SEED, "--fixed-dt", FRAME, "--frames", "30")
        self.assertPicturesMatch(web, native, "level select, frame 30")
        self.assertNoConsoleErrors(browser)

        # The same frame with the design area 1 % smaller must count as different...
        self.assertFalse(matches(tavixweb.refit(native, 0.99, MARGIN), native)[0],
                         "a 1 % smaller fit passes the picture comparison")
        # ... and so must the browser's picture when every quad is drawn opaque (alpha ignored).
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source="""
            for (const gl of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
              if (!gl) continue;
              const separate = gl.prototype.blendFuncSeparate;
              gl.prototype.blendFunc = function () { separate.call(this, this.ONE, this.ZERO, this.ONE, this.ZERO); };
              gl.prototype.blendFuncSeparate = gl.prototype.blendFunc;
            }""")
        self.load(browser, 30, seed=SEED, **{"fixed-dt": FRAME, "frames": 30})
        time.sleep(0.3)
        opaque = browser.screenshot()
        self.assertFalse(matches(opaque, native)[0], "a picture drawn without alpha blending passes the comparison")

    def test_game_frame_matches_native_frame(self):
        """A frame of play, reached by the same touches in the same frames as the native game: towers,
        viruses (drawn with the additive-colour shader) and the FIREWALL's translucent flames."""
        dt, last = "0.04", 280
        plan = [(13, "press", *EASY), (14, "release", *EASY), (25, "press", *PLAY), (26, "release", *PLAY)]
        for start, button, drop in ((38, ANTIVIRUS_BUTTON, TOWER_DROP), (63, FIREWALL_BUTTON, FIREWALL_DROP)):
            plan += [(start, "press", *button), (start + 5, "move", -100, 0),
                     (start + 10, "move", *drop), (start + 15, "release", *drop)]
        plan += [(88, "press", *WAVE_STRIP), (89, "release", *WAVE_STRIP)]
        browser = self.browser(480, 600)
        browser.plan_touches(plan)
        self.load(browser, last, seed=SEED, **{"fixed-dt": dt, "frames": last})
        time.sleep(0.3)
        web = browser.screenshot()
        native = self.native("game", 480, 600, "--seed", SEED, "--fixed-dt", dt, "--frames", str(last),
                             script=tavixweb.native_script(plan, float(dt)))
        self.assertPicturesMatch(web, native, f"EASY, first wave, frame {last}")
        self.assertNoConsoleErrors(browser)

    def loader_state(self, browser):
        return browser.js("""
            const loader = document.getElementById('loader');
            return {classes: loader.className, status: document.getElementById('status').textContent,
                    fill: parseFloat(document.getElementById('fill').style.width) || 0,
                    frames: (window.Module && window.Module.tavixFrames) || 0};""")

    def test_loading_shows_progress_and_a_failure_says_so(self):
        """While tavix.data comes in slowly the page shows how far it is; without it, the page says it
        could not start instead of staying blank."""
        browser = self.browser(480, 600)
        browser.cdp("Network.enable")
        # About 4 MB/s: the data file takes a second or two.
        browser.cdp("Network.emulateNetworkConditions", offline=False, latency=20,
                    downloadThroughput=4_000_000, uploadThroughput=4_000_000)
        browser.open(self.server.url)
        seen = []
        deadline = time.time() + 60
        while time.time() < deadline:
            state = self.loader_state(browser)
            if state["frames"] > 0:
                break
            seen.append(state)
            time.sleep(0.05)
        partial = [state for state in seen if 0 < state["fill"] < 100 and "MB" in state["status"]]
        self.assertTrue(partial, f"no progress shown while loading: {seen[-3:]}")
        self.assertRegex(partial[-1]["status"], r"^Loading \d+\.\d of \d+\.\d MB$")
        browser.wait_frames(1)
        self.assertIn("done", self.loader_state(browser)["classes"])

        # A browser of its own, so that no service worker has the file in its cache.
        browser = self.browser(480, 600)
        browser.cdp("Network.enable")
        browser.cdp("Network.setBlockedURLs", urls=["*tavix.data*"])
        browser.open(self.server.url)
        deadline = time.time() + 30
        while time.time() < deadline and "failed" not in self.loader_state(browser)["classes"]:
            time.sleep(0.1)
        state = self.loader_state(browser)
        self.assertIn("failed", state["classes"])
        self.assertIn("could not start", state["status"])
        self.assertIn("Could not download tavix.data", state["status"])
        self.assertEqual(state["frames"], 0)


class TouchTest(WebTest):
    """A phone (390 x 844 CSS pixels at ratio 3) played with real touch events."""

    def place_tower(self, browser):
        """EASY, PLAY, and an ANTIVIRUS dragged from its button onto the board: the pictures before and after."""
        browser.tap(*EASY, frames_after=20)
        browser.tap(*PLAY, frames_after=30)
        before = browser.screenshot()
        browser.drag([ANTIVIRUS_BUTTON, (-100, 0), TOWER_DROP], frames_per_step=10, bar="towers")
        browser.wait_more_frames(20)
        return before, browser.screenshot()

    def play_to_pause(self, browser):
        self.load(browser, 20, **{"fixed-dt": FRAME})
        before, placed = self.place_tower(browser)
        browser.tap(*WAVE_STRIP, frames_after=20)
        browser.tap(*PAUSE, frames_after=50)
        return before, placed, browser.screenshot()

    def test_touches_place_a_tower_start_a_wave_and_pause(self):
        browser = self.browser(390, 844, 3, mobile=True)
        before, placed, paused = self.play_to_pause(browser)
        width, height = placed.shape[1], placed.shape[0]
        self.assertEqual((width, height), (1170, 2532), "the screenshot is not at device pixels")
        scale = tavixweb.layout_scale(width, height)
        shots = {name: os.path.join(self.scratch, f"native-{name}.png") for name in ("placed", "paused")}
        native_screenshot(NATIVE, os.path.join(self.scratch, "native-end.png"), width, height,
                          ("--seed", SEED, "--fixed-dt", FRAME), script=NATIVE_PLAY.format(**shots),
                          assets=NATIVE_ASSETS)
        native_placed = tavixweb.load_picture(shots["placed"])
        native_paused = tavixweb.load_picture(shots["paused"])

        # The tower stands where the finger left it, and POWER paid for it (100 -> 95).
        for box, what in ((TOWER_BOX, "the tower"), (POWER_BOX, "POWER")):
            self.assertFalse(matches(crop(placed, box, scale, 3), crop(before, box, scale, 3), scale)[0],
                             f"{what} looks as it did before the drag")
            self.assertPicturesMatch(crop(placed, box, scale, 3), crop(native_placed, box, scale, 3), what, scale)
        # The pause menu is open over the game, POWER still shows what the tower cost.
        self.assertPicturesMatch(crop(paused, PAUSED_TITLE_BOX, scale, 3, True), crop(native_paused, PAUSED_TITLE_BOX, scale, 3, True),
                                 "the pause menu", scale)
        self.assertPicturesMatch(crop(paused, POWER_BOX, scale, 3), crop(native_paused, POWER_BOX, scale, 3),
                                 "POWER in the pause menu", scale)
        self.assertNoConsoleErrors(browser)

    def test_saved_game_and_option_survive_a_reload(self):
        browser = self.browser(390, 844, 3, mobile=True)
        self.load(browser, 20, **{"fixed-dt": FRAME})
        browser.tap(*OPTIONS, frames_after=40)
        browser.tap(*MUTE_SOUND_TALL, frames_after=40, dialog=True)
        browser.tap(*CLOSE_DIALOG, frames_after=40, dialog=True)
        _, placed = self.place_tower(browser)
        browser.tap(*PAUSE, frames_after=50)
        browser.tap(*SAVE_GAME, frames_after=30, dialog=True)

        stored = browser.stored_file()
        self.assertIsNotNone(stored, "nothing was stored in IndexedDB")
        settings = json.loads(stored)
        self.assertIn("muteSound", settings, "the changed option is not in the stored settings")
        self.assertTrue(any(key.startswith("s.") for key in settings), "the saved game is not in the stored settings")

        browser.reload()
        browser.wait_frames(40)
        self.assertEqual(browser.js("return Module.arguments;"), ["--fixed-dt", FRAME])
        # Left in play, the page made an exit save of its own, which the start offers back
        # first; leave it for later, beside the game saved above.
        exit_saved = json.loads(browser.stored_file() or "{}").get("sgPresent.1") == 0
        if exit_saved:
            browser.tap(*CLOSE_DIALOG, frames_after=40, dialog=True)
        width, height = placed.shape[1], placed.shape[0]
        scale = tavixweb.layout_scale(width, height)
        browser.tap(*OPTIONS, frames_after=40)
        muted = browser.screenshot()
        native_muted = os.path.join(self.scratch, "native-muted.png")
        native_screenshot(NATIVE, os.path.join(self.scratch, "native-end.png"), width, height,
                          ("--seed", SEED, "--fixed-dt", FRAME), script=NATIVE_MUTED.format(muted=native_muted),
                          assets=NATIVE_ASSETS)
        native_muted = tavixweb.load_picture(native_muted)
        self.assertPicturesMatch(crop(muted, MUTE_BOX, scale, 3, True), crop(native_muted, MUTE_BOX, scale, 3, True),
                                 "MUTE SOUND after the reload", scale)
        browser.tap(*CLOSE_DIALOG, frames_after=40, dialog=True)
        browser.tap(*MAIN_MENU, frames_after=40, bar="title")
        browser.tap(*(LOAD_SAVED_GAME_BESIDE_EXIT_SAVE if exit_saved else LOAD_SAVED_GAME), frames_after=20,
                    dialog=True)
        self.assertPicturesMatch(crop(browser.screenshot(), TOWER_BOX, scale, 3), crop(placed, TOWER_BOX, scale, 3),
                                 "the saved tower", scale)
        browser.wait_more_frames(220)  # "SAVE GAME LOADED!" covers POWER for 3 s
        self.assertPicturesMatch(crop(browser.screenshot(), POWER_BOX, scale, 3), crop(placed, POWER_BOX, scale, 3),
                                 "the saved POWER", scale)
        self.assertNoConsoleErrors(browser)


class PageTest(WebTest):
    """The page's own events during play: hidden and shown again, and the browser's Back."""

    def set_hidden(self, browser, hidden):
        """Makes the page report itself hidden (or visible) and tells it, as a browser does when the
        tab is switched away; returns the frames drawn when the game had heard of it."""
        return browser.js("""
            const state = arguments[0] ? 'hidden' : 'visible';
            Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => state});
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => state === 'hidden'});
            document.dispatchEvent(new Event('visibilitychange'));
            return Module.tavixFrames;""", hidden)

    def stored_settings(self, browser):
        stored = browser.stored_file()
        return json.loads(stored) if stored else {}

    def test_hidden_page_saves_and_stops_and_back_pauses(self):
        """Hidden during a wave, the game is saved to its slot and no frame is played, though the
        browser goes on offering them; shown again, it carries on from the frame it stopped at with
        the pause menu open. Each Back is one Back key (the first closes that menu, the second opens
        it again, the third closes it) and the page stays. The pictures are the native game's after
        the same touches, with a Back key in each frame that followed one of the page's events."""
        dt, last = "0.04", 420
        plan = [(13, "press", *EASY), (14, "release", *EASY), (25, "press", *PLAY), (26, "release", *PLAY),
                (38, "press", *WAVE_STRIP), (39, "release", *WAVE_STRIP)]
        browser = self.browser(480, 600)
        browser.plan_touches(plan)
        self.load(browser, 150, seed=SEED, **{"fixed-dt": dt, "frames": last})
        self.assertNotEqual(self.stored_settings(browser).get("sgPresent.1"), 0, "a saved game before any was made")
        browser.js("""
            window.tavixTest = {backs: [], offered: 0};
            window.addEventListener('popstate', () => window.tavixTest.backs.push(Module.tavixFrames));
            (function count() { ++window.tavixTest.offered; requestAnimationFrame(count); })();""")
        start = browser.js("return location.href;")

        hidden_at = self.set_hidden(browser, True)
        hidden_since = time.time()
        offered = browser.js("return window.tavixTest.offered;")
        deadline = time.time() + 10
        settings = {}
        while time.time() < deadline:
            settings = self.stored_settings(browser)
            if settings.get("sgPresent.1") == 0 and settings.get("s.1"):
                break
            time.sleep(0.1)
        # The exit save's own slot: the player's own save (slot 0) is never replaced by it.
        self.assertEqual(settings.get("sgPresent.1"), 0, f"hidden in play, the game was not saved: {sorted(settings)}")
        self.assertTrue(settings.get("s.1"), "the exit save's slot is empty")
        self.assertNotIn("s.0", settings, "the exit save went into the player's own slot")
        time.sleep(max(0.0, hidden_since + 1.0 - time.time()))
        self.assertGreater(browser.js("return window.tavixTest.offered;") - offered, 10,
                           "the browser offered no frames while the page was hidden")
        self.assertEqual(browser.frames(), hidden_at, "frames were played while the page was hidden")

        self.assertEqual(self.set_hidden(browser, False), hidden_at)
        browser.wait_frames(hidden_at + 10)
        paused = None
        for count in (1, 2, 3):
            browser.js("history.back();")
            deadline = time.time() + 10
            while time.time() < deadline:
                # Gone when Back has left the page for the one before it.
                seen = browser.js("return window.tavixTest ? window.tavixTest.backs.length : -1;")
                if seen < 0 or seen >= count:
                    break
                time.sleep(0.02)
            self.assertEqual(browser.js("return [location.href, !!window.tavixTest];"), [start, True],
                             f"Back {count} left the page")
            browser.wait_more_frames(30)
            if count == 2:
                paused = browser.screenshot()
        backs = browser.js("return window.tavixTest.backs;")
        self.assertEqual(len(backs), 3, f"the Back gestures reached the page as {backs}")
        self.assertLess(backs[-1], last - 100, "the page ran out of frames before the Back gestures were done")
        browser.wait_frames(last)
        time.sleep(0.3)
        web = browser.screenshot()

        # The pause menu the second Back opened, pictured once it has settled, and the play after the third.
        paused_shot = os.path.join(self.scratch, "native-paused.png")
        lines = [(frame + 1, "key back") for frame in (hidden_at, *backs)]
        lines.append((backs[1] + 30, f"screenshot {paused_shot}"))
        script = tavixweb.native_script(plan, float(dt)) + "".join(
            f"{(frame - 0.5) * float(dt):.6f} {action}\n" for frame, action in lines)
        native = self.native("hidden-and-back", 480, 600, "--seed", SEED, "--fixed-dt", dt, "--frames", str(last),
                             script=script)
        self.assertPicturesMatch(paused, tavixweb.load_picture(paused_shot), "the pause menu of the second Back")
        self.assertPicturesMatch(web, native, f"play after hiding and three Backs, frame {last}")
        self.assertNoConsoleErrors(browser)


class ContextTest(WebTest):
    def test_lost_context_draws_the_same_frame_again(self):
        """A context the browser takes away (as a phone does in the background) stops the frames; given
        back, the pages are decoded again from the packed files and the same picture is drawn."""
        browser = self.browser(480, 600)
        self.load(browser, 60, seed=SEED)
        browser.wait_more_frames(10)
        before = browser.screenshot()
        browser.js("window.tavixLoseContext = document.getElementById('canvas')"
                   ".getContext('webgl2').getExtension('WEBGL_lose_context');"
                   " window.tavixLoseContext.loseContext();")
        time.sleep(0.3)
        stopped = browser.frames()
        time.sleep(0.3)
        self.assertEqual(browser.frames(), stopped, "frames drawn while the context is lost")
        browser.js("window.tavixLoseContext.restoreContext();")
        browser.wait_more_frames(10)
        after = browser.screenshot()
        # All but the control bar, whose play arrow moves.
        box = (-240, -220, 240, 300)
        self.assertPicturesMatch(crop(after, box, 1), crop(before, box, 1), "the level select after a lost context")
        self.assertTrue(any("pages uploaded again" in entry["message"] for entry in browser.log + browser.console()),
                        "the restored context did not say its pages are back")
        self.assertNoConsoleErrors(browser)


class ViewTest(WebTest):
    def test_whole_design_area_undistorted_and_centred(self):
        """Phone portrait and landscape, and a tablet: the whole page drawn, nothing stretched, as
        the native game draws a window of the same pixels; a page of the design area's shape or
        wider than it (short of twice as wide) shows the design area fitted whole and centred."""
        views = [
            ("phone portrait", 390, 844, 3),
            ("phone landscape", 844, 390, 3),
            ("tablet", 1024, 1366, 2),
            ("desktop", 960, 640, 1),
        ]
        browser = self.browser()
        for what, width, height, ratio in views:
            with self.subTest(what):
                browser.set_view(width, height, ratio, mobile=True)
                self.load(browser, 30, seed=SEED, **{"fixed-dt": FRAME, "frames": 30})
                time.sleep(0.3)
                web = browser.screenshot()
                pixels_w, pixels_h = width * ratio, height * ratio
                self.assertEqual(web.shape[:2], (pixels_h, pixels_w), "the canvas is not at device pixels")
                scale = min(pixels_w / 480, pixels_h / 600)
                expected = ((pixels_w - 480 * scale) / 2, (pixels_h - 600 * scale) / 2,
                            (pixels_w + 480 * scale) / 2, (pixels_h + 600 * scale) / 2)
                box = tavixweb.drawn_box(web, MARGIN)
                self.assertIsNotNone(box, "nothing drawn")
                if height * 480 > width * 600 or width >= 2 * height:
                    # Taller or far wider than the design area: the bars at the screen's edges
                    # and the circuit round the board leave no margin.
                    self.assertEqual(box, (0, 0, pixels_w, pixels_h), "a margin is left")
                    native = self.native(what.replace(" ", "-"), pixels_w, pixels_h,
                                         "--seed", SEED, "--fixed-dt", FRAME, "--frames", "30")
                    self.assertPicturesMatch(web, native, what, min(pixels_w / 480, pixels_h / 480))
                    continue
                # Centred, and as large as the fit makes it: the backgrounds reach a little past the
                # design area's edge, by up to OVERDRAW units.
                self.assertLessEqual(abs((box[0] + box[2]) - pixels_w), 2, f"not centred across: {box}")
                self.assertLessEqual(abs((box[1] + box[3]) - pixels_h), 2, f"not centred up and down: {box}")
                for edge, (got, want) in enumerate(zip(box, expected)):
                    outward = (want - got) if edge < 2 else (got - want)
                    self.assertTrue(-1 <= outward <= OVERDRAW * scale + 1,
                                    f"drawn area {box}, the fit puts the design area at {expected}")
                native = self.native(what.replace(" ", "-"), pixels_w, pixels_h,
                                     "--seed", SEED, "--fixed-dt", FRAME, "--frames", "30")
                self.assertPicturesMatch(web, native, what, scale)
        self.assertNoConsoleErrors(browser)


class OfflineTest(WebTest):
    def wait_for_worker(self, browser, build=None):
        """Waits until a service worker controls the page and its cache (the one named after `build`,
        when given, and no other) holds the build's files."""
        state = browser.driver.execute_async_script("""
            const [build, done] = arguments;
            const deadline = Date.now() + 25000;  // within the script timeout
            (function poll() {
              const controlled = !!navigator.serviceWorker.controller;
              caches.keys().then((names) => Promise.all(names.map((n) => caches.open(n).then((c) => c.keys())))
                .then((lists) => {
                  const cached = [].concat(...lists).map((r) => new URL(r.url).pathname);
                  const all = ['tavix.js', 'tavix.wasm', 'tavix.data', 'index.html']
                    .every((f) => cached.some((p) => p.endsWith('/' + f)));
                  const named = !build || (names.length === 1 && names[0] === 'tavix-' + build);
                  if (controlled && all && named) done({ok: true, names, cached});
                  else if (Date.now() > deadline) done({ok: false, controlled, names, cached});
                  else setTimeout(poll, 200);
                }));
            })();""", build)
        self.assertTrue(state["ok"], f"the service worker did not take the build: {state}")

    def test_installs_and_starts_without_a_server(self):
        """Chromium finds the page installable (manifest, icons, a worker that serves it), and after
        one visit the page starts from its service worker with the server gone."""
        browser = self.browser(480, 600)
        self.load(browser, 1)
        self.wait_for_worker(browser)
        manifest = browser.cdp("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [], "the manifest has errors")
        self.assertEqual(browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [],
                         "the page cannot be installed")
        self.server.stop()
        browser.open(page_url(self.server.url, seed=SEED))
        browser.wait_frames(10)
        self.assertTrue(browser.js("return !!navigator.serviceWorker.controller;"))
        self.assertNoConsoleErrors(browser)

    def test_new_build_replaces_the_cached_one(self):
        """A page cached by its worker gives way to the next build once that is on the server: the
        new build's cache replaces the old one and the page comes from it."""
        site = os.path.join(self.scratch, "site")
        shutil.copytree(WEB_DIR, site)
        server = Server(site)
        self.addCleanup(server.stop)
        browser = self.browser(480, 600)
        browser.open(server.url)
        browser.wait_frames(1)
        first = build_of(site)
        self.wait_for_worker(browser, first)

        # The next build: the same module with a changed page, staged as the build stages it.
        page = os.path.join(self.scratch, "page")
        shutil.copytree(os.path.join(SOURCE_DIR, "src", "platform", "web", "page"), page)
        with open(os.path.join(page, "index.html"), encoding="utf-8") as f:
            html = f.read().replace("<title>Tavix</title>", "<title>Tavix (next build)</title>")
        with open(os.path.join(page, "index.html"), "w", encoding="utf-8") as f:
            f.write(html)
        icons = shutil.copytree(os.path.join(site, "icons"), os.path.join(self.scratch, "icons"))
        staged = subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "tools", "web", "stage.py"),
                                 "--page", page, "--icons", icons, "--out", site], capture_output=True, text=True)
        self.assertEqual(staged.returncode, 0, staged.stderr)
        self.assertNotIn(build_of(site), (None, first), "the changed page did not make a new build name")

        browser.open(server.url)  # the browser looks for a new worker on a visit
        browser.wait_frames(1)
        self.wait_for_worker(browser, build_of(site))
        browser.open(server.url)
        browser.wait_frames(1)
        self.assertEqual(browser.driver.title, "Tavix (next build)")
        server.stop()
        browser.open(server.url)
        browser.wait_frames(1)
        self.assertEqual(browser.driver.title, "Tavix (next build)", "offline, the page is not the new build's")


class TallLayoutTest(WebTest):
    def test_a_phone_in_portrait_plays_by_touch(self):
        """On the tall layout (390 x 844 at ratio 3) real touches find the bars at the screen's
        edges: pick a level, drag a tower onto the board, select it, upgrade it, send a wave,
        pause, and open the options from the pause menu; the pictures are the native game's."""
        browser = self.browser(390, 844, 3, mobile=True)
        self.load(browser, 20, **{"fixed-dt": FRAME})
        browser.tap(*EASY, frames_after=20)
        browser.tap(*PLAY, frames_after=30)
        browser.drag([ANTIVIRUS_BUTTON, (-100, 0), TOWER_DROP], frames_per_step=10, bar="towers")
        browser.wait_more_frames(20)
        placed = browser.screenshot()
        browser.tap(*TOWER_CENTRE, frames_after=20)
        browser.tap(*UPGRADE, frames_after=20)
        upgrading = browser.screenshot()
        browser.tap(*WAVE_STRIP, frames_after=20)
        browser.tap(*PAUSE, frames_after=40)
        browser.tap(*PAUSE_OPTIONS, frames_after=40, dialog=True)
        options = browser.screenshot()
        width, height = placed.shape[1], placed.shape[0]
        shots = {name: os.path.join(self.scratch, f"native-{name}.png") for name in ("placed", "upgrading", "options")}
        native_screenshot(NATIVE, os.path.join(self.scratch, "native-end.png"), width, height,
                          ("--seed", SEED, "--fixed-dt", FRAME), script=NATIVE_TALL_PLAY.format(**shots))
        native = {name: tavixweb.load_picture(path) for name, path in shots.items()}

        def box(design_box, dialog=False):
            """A design-area box (left, top, right, bottom) at device pixels on this page."""
            (x0, y0), (x1, y1) = (browser.to_page(design_box[0], design_box[1], dialog),
                                  browser.to_page(design_box[2], design_box[3], dialog))
            return tuple(int(round(v * 3)) for v in (x0, y0, x1, y1))

        def crop_px(picture, b):
            return picture[b[1]:b[3], b[0]:b[2]]

        # The tower on the board, POWER in the score bar pinned to the top edge, the bar of the
        # selected tower at the bottom edge, and the options opened over the pause.
        for what, picture, design_box, dialog in (
                ("the placed tower", "placed", TOWER_BOX, False),
                ("POWER after placing", "placed", POWER_BOX, False),
                ("POWER after upgrading", "upgrading", POWER_BOX, False),
                ("the options' title", "options", OPTIONS_TITLE_BOX, True)):
            b = box(design_box, dialog)
            web_part = crop_px({"placed": placed, "upgrading": upgrading, "options": options}[picture], b)
            self.assertPicturesMatch(web_part, crop_px(native[picture], b), what, 3 * 390 / 480)
        self.assertNoConsoleErrors(browser)


def build_of(site):
    """The build name stage.py gave the service worker of a served folder."""
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        match = re.search(r"^const BUILD = \"([0-9a-f]+)\";", f.read(), re.M)
    return match.group(1) if match else None


if __name__ == "__main__":
    # A browser that cannot start is an error of each test that needs one (BrowserError says why).
    unittest.main(module=__name__, verbosity=2)
