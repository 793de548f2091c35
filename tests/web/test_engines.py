#!/usr/bin/env python3
"""Browser tests of the web build that run alike in each of four engines (tools/web/engines.py):
Chromium on SwiftShader, Chromium with ANGLE over Mesa's OpenGL, Firefox ESR and WebKitGTK.

  test_engines.py ENGINE TestName[.test_method]    with TAVIX_WEB_DIR and TAVIX_NATIVE set

Their pictures are the canvas's own pixels at the page's device pixels, held against the native
headless game's picture of the same frame: at most MAX_BLOCKS blocks of 8 x 8 pixels may differ
in mean colour by more than 24 (at a device pixel ratio above 1, see assertSameFrame). A browser
that cannot be started is a failure (one line saying why), never a skip. Pictures of a failing
comparison are left in TAVIX_WEB_ARTIFACTS; every comparison's count is printed.
"""

import hashlib
import json
import os
import re
import shutil
import sys
import tempfile
import time
import unittest

import numpy
from PIL import Image

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import engines  # noqa: E402
import tavixweb  # noqa: E402

WEB_DIR = os.environ.get("TAVIX_WEB_DIR", "")
NATIVE = os.environ.get("TAVIX_NATIVE", "")
ARTIFACTS = os.environ.get("TAVIX_WEB_ARTIFACTS") or os.path.join(os.path.dirname(os.path.abspath(WEB_DIR or ".")),
                                                                  "web-artifacts")
ENGINE = ""
SEED = "7"
FRAME = "0.0166667"
PLAY_DT = "0.04"
MAX_BLOCKS = 3
MAX_SHRUNK_BLOCKS = 8  # a play frame at a device-pixel ratio, shrunk to CSS pixels
# 480 x 700 fits the design area below 1, 480 x 780 just above; then a small tablet and a phone.
FITS = ((480, 700, 1), (480, 780, 1), (400, 640, 2.5), (390, 844, 3))

# Where things are, in design-area units (origin at the centre, y up).
EASY = (-128, 140)
PLAY = (120, -264)
ANTIVIRUS_BUTTON = (-198, -264)
TOWER_DROP = (-40, 20)
FIREWALL_BUTTON = (-66, -264)
FIREWALL_DROP = (-120, 140)
WAVE_STRIP = (0, 276)
PAUSE = (216, 276)
MAIN_MENU = (216, 276)
SAVE_GAME = (0, 55)  # the pause menu's SAVE GAME row
LOAD_SAVED_GAME = (0, 55)
PLAN_ROW = (0, -107)  # PLAN in the pause menu
SPEED = (-77, 264)  # the game speed button under the clock
CONTINUE_OFFERED = (0, 135)  # CONTINUE in the offer of the exit save at start
NATIVE_ASSETS = None  # set up by setUpModule: the native assets with the web build's page pixels


def play_plan():
    """EASY, PLAY, an ANTIVIRUS and a FIREWALL dragged onto the board, the first wave started."""
    plan = [(13, "press", *EASY), (14, "release", *EASY), (25, "press", *PLAY), (26, "release", *PLAY)]
    for start, button, drop in ((38, ANTIVIRUS_BUTTON, TOWER_DROP), (63, FIREWALL_BUTTON, FIREWALL_DROP)):
        plan += [(start, "press", *button, "towers"), (start + 5, "move", -100, 0),
                 (start + 10, "move", *drop), (start + 15, "release", *drop)]
    return plan + [(88, "press", *WAVE_STRIP), (89, "release", *WAVE_STRIP)]


def by_mouse(plan):
    """The play plan as the mouse plays it: a dragged tower sits under the pointer, where a
    finger holds it two tiles (48 units) below, so each drag's moves and drop are two tiles
    higher to put the tower on the same square."""
    moved, out = False, []
    for frame, action, x, y, bar in tavixweb.with_bars(plan):
        dragging = action == "move" or (action == "release" and moved)
        out.append((frame, action, x, y + 48 if dragging else y, bar))
        moved = action == "move" or (moved and action != "release")
    return out


def tap(frame, point):
    return [(frame, "press", *point), (frame + 1, "release", *point)]


def setUpModule():
    # The native pictures are drawn from the pixels the browser's packed pages decode to.
    global NATIVE_ASSETS
    NATIVE_ASSETS = tavixweb.native_assets_for_tests(WEB_DIR, NATIVE)


class EngineTest(unittest.TestCase):
    def setUp(self):
        self.site = engines.TestSite(WEB_DIR)
        self.addCleanup(self.site.remove)
        self.server = tavixweb.Server(self.site.folder)
        self.addCleanup(self.server.stop)
        self.scratch = tempfile.mkdtemp(prefix="tavix-enginetest-")
        self.addCleanup(shutil.rmtree, self.scratch, True)

    def browser(self):
        browser = engines.start(ENGINE)
        self.addCleanup(browser.close)
        return browser

    def url(self, view, plans=None, refuse_writes=False, mouse=False, **query):
        return (tavixweb.page_url(self.server.url, **query) +
                engines.hook_fragment(view, [engines.page_plan(p, view) for p in plans or []], refuse_writes, mouse))

    def native(self, view, frames, dt, plan=None, script="", settings=None):
        """The native game's last frame at the view's device pixels; kept in ARTIFACTS/native, where
        the other engines' tests of the same frame find it."""
        width, height = round(view[0] * view[2]), round(view[1] * view[2])
        script = (tavixweb.native_script(plan or [], float(dt)) + script)
        stored = hashlib.sha256(settings).hexdigest() if settings is not None else None
        data = os.stat(os.path.join(WEB_DIR, "tavix.data"))  # the pages the picture is drawn from
        key = hashlib.sha256(json.dumps([width, height, frames, dt, script, stored, data.st_size,
                                         data.st_mtime_ns]).encode()).hexdigest()[:16]
        cache = os.path.join(ARTIFACTS, "native", f"{key}.png")
        if not os.path.exists(cache):
            os.makedirs(os.path.dirname(cache), exist_ok=True)
            data_dir = None
            if settings is not None:
                data_dir = os.path.join(self.scratch, "native-data")
                os.makedirs(data_dir, exist_ok=True)
                with open(os.path.join(data_dir, "settings.json"), "wb") as f:
                    f.write(settings)
            part = f"{cache}.{os.getpid()}.png"
            tavixweb.native_screenshot(NATIVE, part, width, height,
                                       ("--seed", SEED, "--fixed-dt", dt, "--frames", str(frames)),
                                       script=script or None, data_dir=data_dir, assets=NATIVE_ASSETS)
            os.replace(part, cache)
        return tavixweb.load_picture(cache)

    def assertSameFrame(self, web, native, what, view=(480, 600, 1)):
        blocks = engines.differing_blocks(web, native)
        line = f"{ENGINE}: {what}: {blocks} blocks of 8 x 8 differ"
        print(line, file=sys.stderr)
        if blocks >= 0 and view[2] != 1:
            # Above one device pixel per CSS pixel the edges of a letter or a line may fall one
            # device pixel apart from the native renderer's in every engine alike (where a texel
            # boundary meets a pixel), a dozen or two blocks of such seams: there, a frame is
            # held to the looser measure, which still finds any picture drawn wrong.
            self.assertSameScreen(web, native, what, min(view[0] / 480, view[1] / 600) * view[2])
            return
        if not 0 <= blocks <= MAX_BLOCKS:
            slug = self.keepPictures(what, web, native)
            self.fail(f"{line} (at most {MAX_BLOCKS}; pictures in {ARTIFACTS}/{slug}-*.png)")

    def keepPictures(self, what, web, native):
        """Leaves both pictures where a failing run can be looked at; returns their name's stem."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        slug = re.sub(r"[^a-z0-9]+", "-", f"{ENGINE} {what}".lower()).strip("-")
        for name, picture in (("web", web), ("native", native)):
            tavixweb.save_picture(picture, os.path.join(ARTIFACTS, f"{slug}-{name}.png"))
        return slug

    def assertSameScreen(self, web, native, what, scale=1.0):
        """The same screen in the same state: the looser comparison of the other browser tests (no
        area of a couple of design units wrong, at `scale` pixels a unit), for pictures whose point
        is what they show."""
        ok, d = tavixweb.matches(web, native, scale)
        if not ok:
            slug = self.keepPictures(what, web, native)
            self.fail(f"{ENGINE}: {what}: not the native picture: {d} (pictures in {ARTIFACTS}/{slug}-*.png)")

    def run_to(self, browser, url, frames):
        browser.open("about:blank")  # a page of its own, even where only the fragment differs
        browser.open(url)
        browser.wait_frames(frames)
        time.sleep(0.3)  # no frame comes after the last
        self.assertEqual(browser.frames(), frames)
        return browser.canvas()

    def assertNoPageErrors(self, browser):
        self.assertEqual(browser.errors(), [], f"{ENGINE}: errors on the page")


class FitTest(EngineTest):
    """The level select and a busy frame of play, at four fits: every quad where the native renderer
    puts it, with its picture, tint and blend."""

    def test_level_select_at_four_fits(self):
        browser = self.browser()
        for view in FITS:
            with self.subTest(view=view):
                web = self.run_to(browser, self.url(view, seed=SEED, **{"fixed-dt": FRAME, "frames": 30}), 30)
                self.assertSameFrame(web, self.native(view, 30, FRAME), f"level select at {view}", view)
        self.assertNoPageErrors(browser)

    def test_play_at_four_fits(self):
        last = 200
        for view in FITS:
            with self.subTest(view=view):
                # A browser of its own for each: a page left in play keeps an exit save, which the
                # next visit would offer back before the level select.
                with engines.start(ENGINE) as browser:
                    url = self.url(view, [play_plan()], seed=SEED, **{"fixed-dt": PLAY_DT, "frames": last})
                    web = self.run_to(browser, url, last)
                    what = f"play frame {last} at {view}"
                    if view[2] == 1:
                        self.assertSameFrame(web, self.native(view, last, PLAY_DT, play_plan()), what)
                        self.assertNoPageErrors(browser)
                        continue
                    # The game's own course depends on the stage's size in points (the viruses' faces
                    # come out otherwise on a stage three times as large), and the native game's points
                    # are its pixels: so this frame is held, at the page's CSS pixels, to the native
                    # frame of a stage of the page's points.
                    width, height = view[0], view[1]
                    css = numpy.asarray(Image.fromarray(web).resize((width, height), Image.BOX))
                    # Its detail is the device pixels' (a picture drawn large and shrunk, where the native
                    # one drew its smallest letters small): what counts as wrong is an area of a few
                    # design units, as large as a virus's face, a tower or a number.
                    native = self.native((width, height, 1), last, PLAY_DT, play_plan())
                    blocks = engines.differing_blocks(css, native)
                    print(f"{ENGINE}: {what} in CSS pixels: {blocks} blocks of 8 x 8 differ", file=sys.stderr)
                    d = tavixweb.difference(css, native, min(width / 480, height / 600) * 2 * view[2])
                    # Shrunk from device pixels, the score bar's smallest letters blur where the
                    # native game draws them small and sharp: a few more blocks of them may differ.
                    if not (0 <= blocks <= MAX_SHRUNK_BLOCKS and d["wrong areas"] == 0):
                        self.keepPictures(what + " in CSS pixels", css, native)
                        self.fail(f"{ENGINE}: {what} in CSS pixels: {blocks} blocks differ "
                                  f"(at most {MAX_SHRUNK_BLOCKS}), {d}")
                    self.assertNoPageErrors(browser)


class MouseTest(EngineTest):
    def test_the_mouse_plays_as_a_finger_does(self):
        """The same play with the mouse's button: pressed on the canvas, dragged and let go (heard on
        the window, so a drag may leave the canvas), it is the native frame of that play."""
        view, last = (480, 600, 1), 200
        browser = self.browser()
        web = self.run_to(browser, self.url(view, [by_mouse(play_plan())], mouse=True, seed=SEED,
                                            **{"fixed-dt": PLAY_DT, "frames": last}), last)
        self.assertEqual(browser.js("return window.tavixTest.input;"), "mouse")
        self.assertSameFrame(web, self.native(view, last, PLAY_DT, play_plan()), f"play frame {last} by mouse")
        self.assertNoPageErrors(browser)


class PlanTest(EngineTest):
    def test_speed_and_building_while_paused_by_touch(self):
        """Touches set the speed to x2, open the pause menu and choose PLAN, then drag a tower onto
        the still board: the native frame of that play (the banner, x2, the tower down and paid
        for, the clock stopped)."""
        view, last = (480, 600, 1), 150
        plan = tap(13, EASY) + tap(25, PLAY) + tap(40, SPEED) + tap(55, PAUSE) + tap(80, PLAN_ROW)
        plan += [(100, "press", *ANTIVIRUS_BUTTON, "towers"), (105, "move", -100, 0), (110, "move", *TOWER_DROP),
                 (115, "release", *TOWER_DROP)]
        browser = self.browser()
        web = self.run_to(browser, self.url(view, [plan], seed=SEED, **{"fixed-dt": PLAY_DT, "frames": last}),
                          last)
        self.assertSameFrame(web, self.native(view, last, PLAY_DT, plan), "a tower built while paused at x2")
        self.assertNoPageErrors(browser)


def saved_game(settings_bytes, slot):
    """The wave, towers, power, score and lives of the saved game in a slot of a settings file."""
    settings = json.loads(settings_bytes)
    save = json.loads(settings[f"s.{slot}"])
    ints = dict(zip(save["intKeyList"], save["intValueList"]))
    return {"wave": ints.get("sg.l.l.ncwi"), "towers": ints.get("sg.l.b.tL.count"), "power": ints.get("sg.pgd.p"),
            "score": ints.get("sg.pgd.s"), "lives": ints.get("sg.pgd.l")}


class SoundTest(EngineTest):
    def test_every_sound_decodes(self):
        """Every packed clip (FLAC where that downloads smaller, else WAV) decodes in the engine,
        before any touch has let the page play sound."""
        browser = self.browser()
        browser.open(tavixweb.page_url(self.server.url))
        browser.wait_frames(10)
        deadline, clips = time.time() + 20, []
        while time.time() < deadline:
            clips = browser.js("return TavixWeb.clips.map(c => [c.path, !!c.buffer, !!c.decoding]);")
            if clips and all(decoded for _, decoded, _ in clips):
                break
            time.sleep(0.2)
        packed = sorted(path for path in tavixweb.packed_files(WEB_DIR) if path.startswith("/assets/sounds/"))
        self.assertEqual(sorted(path for path, _, _ in clips), packed, f"{ENGINE}: not every packed sound was read")
        self.assertEqual([path for path, decoded, _ in clips if not decoded], [],
                         f"{ENGINE}: sounds not decoded")
        self.assertTrue(any(path.endswith(".flac") for path, _, _ in clips), "no clip is FLAC")
        self.assertNoPageErrors(browser)


class StorageTest(EngineTest):
    VIEW = (480, 600, 1)

    def test_a_reload_keeps_the_game_in_play(self):
        """Played for a while and reloaded at once, with no save by hand: the game the page was
        showing is in storage as the exit save (the same wave, towers, power, score and lives as the
        native game saving that frame), and the CONTINUE offered at start brings it back as the
        native game loads it."""
        last = 450
        plan, after = play_plan(), tap(13, CONTINUE_OFFERED)
        browser = self.browser()
        url = self.url(self.VIEW, [plan], seed=SEED, **{"fixed-dt": PLAY_DT, "frames": last})
        self.run_to(browser, url, last)
        browser.reload()
        browser.wait_frames(1)
        deadline = time.time() + 5
        stored = browser.stored_file()
        while (stored is None or "s.1" not in json.loads(stored)) and time.time() < deadline:
            time.sleep(0.1)
            stored = browser.stored_file()
        self.assertIsNotNone(stored, f"{ENGINE}: nothing in IndexedDB after the reload")
        self.assertIn("s.1", json.loads(stored), f"{ENGINE}: no exit save in IndexedDB after the reload")

        # The native game paused in that frame and saved by hand.
        frame = float(PLAY_DT)
        native_dir = os.path.join(self.scratch, "native-saved")
        os.makedirs(native_dir)
        tavixweb.native_screenshot(NATIVE, os.path.join(self.scratch, "native-saved.png"), 480, 600,
                                   ("--seed", SEED, "--fixed-dt", PLAY_DT, "--frames", str(last + 30)),
                                   script=tavixweb.native_script(plan, frame) +
                                   f"{(last + 0.5) * frame:.6f} key back\n" +
                                   tavixweb.native_script(tap(last + 10, SAVE_GAME), frame),
                                   data_dir=native_dir, assets=NATIVE_ASSETS)
        with open(os.path.join(native_dir, "settings.json"), "rb") as f:
            wanted = saved_game(f.read(), 0)
        self.assertGreater(wanted["score"], 0, "the native game scored nothing: the test plays too little")
        self.assertEqual(saved_game(stored, 1), wanted, f"{ENGINE}: the game kept over the reload")

        # Loaded through the main menu (on a page that stops at its last frame), it is the game the
        # native one loads from the same file.
        loaded = 60
        web = self.run_to(browser, self.url(self.VIEW, [after], seed=SEED,
                                            **{"fixed-dt": PLAY_DT, "frames": loaded}), loaded)
        self.assertSameScreen(web, self.native(self.VIEW, loaded, PLAY_DT, after, settings=stored),
                             "the game loaded after the reload")
        self.assertNoPageErrors(browser)

    def test_a_refused_copy_says_save_failed(self):
        """IndexedDB refusing the write (a full disk) makes SAVE GAME say SAVE FAILED! and keep the
        pause menu open, as the native game does where its file cannot be written."""
        last = 100
        plan = tap(13, EASY) + tap(25, PLAY) + tap(60, PAUSE) + tap(80, SAVE_GAME)
        browser = self.browser()
        web = self.run_to(browser, self.url(self.VIEW, [plan], refuse_writes=True, seed=SEED,
                                            **{"fixed-dt": PLAY_DT, "frames": last}), last)
        width, height = self.VIEW[0], self.VIEW[1]
        native = tavixweb.native_screenshot(NATIVE, os.path.join(self.scratch, "save-failed.png"), width, height,
                                            ("--seed", SEED, "--fixed-dt", PLAY_DT, "--frames", str(last)),
                                            script=tavixweb.native_script(plan, float(PLAY_DT)),
                                            data_dir="/proc/self/fdinfo",  # no file can be made there
                                            assets=NATIVE_ASSETS, failing=True)
        self.assertSameScreen(web, native, "SAVE FAILED! after a refused copy")


class OneTabTest(EngineTest):
    def test_a_second_tab_waits_for_the_first(self):
        """Two tabs of the game on one origin: the second says the game is open elsewhere and does
        not start; once the first is closed, it starts."""
        browser = self.browser()  # a Chromium: its driver opens tabs
        url = self.url((480, 600, 1))
        browser.open(url)
        browser.wait_frames(5)
        first = browser.driver.current_window_handle
        browser.driver.switch_to.new_window("tab")
        browser.open(url)
        deadline = time.time() + 20
        while time.time() < deadline and "another tab" not in browser.status():
            time.sleep(0.1)
        self.assertIn("open in another tab", browser.status())
        time.sleep(1)
        self.assertEqual(browser.frames(), 0, "the second tab started the game")
        second = browser.driver.current_window_handle
        browser.driver.switch_to.window(first)
        browser.driver.close()
        browser.driver.switch_to.window(second)
        browser.wait_frames(5, timeout=30)


if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in engines.ENGINES:
        sys.exit(f"usage: test_engines.py {{{','.join(engines.ENGINES)}}} [TestName[.test_method]]")
    ENGINE = sys.argv.pop(1)
    unittest.main(module=__name__, verbosity=2)
