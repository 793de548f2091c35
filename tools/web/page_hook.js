// Loaded first in the page of a test site (engines.TestSite), or put before every document by
// Chromium's driver (tavixweb.Browser.plan_touches): the same view, frame-exact input and error
// record in every engine, whatever its driver offers. Configured by window.tavixTestConfig where
// it is set before, else by the page's fragment, "#tavix-test=" and a JSON object (it never
// reaches the server or the game's command line):
//   view: [width, height, ratio]  the canvas's size in CSS pixels and the device pixel ratio the
//                                 page reports, so that the backing store has width x ratio by
//                                 height x ratio pixels, as on a phone of that size;
//   plans: [[[frame, type, x, y], ...], ...]  input for the 1st, 2nd, ... load of this very address
//                                 in this tab (a reload loads it again): each event reaches the game in
//                                 the frame given (it is fired the moment the frame before has been
//                                 drawn), as touches where the engine can make touch events, or
//                                 else as the primary mouse button; x, y in CSS pixels;
//   refuseWrites: true            IndexedDB refuses every write as a full disk does;
//   mouse: true                   the plans' input by mouse even where touches can be made.
// window.tavixTest.errors holds what the page reported as errors; .input says "touch" or "mouse".
(() => {
  'use strict';
  const tag = '#tavix-test=';
  const config = window.tavixTestConfig ||
      (location.hash.startsWith(tag) ? JSON.parse(decodeURIComponent(location.hash.slice(tag.length))) : {});
  const test = window.tavixTest = {errors: [], input: 'mouse', load: 0};

  const error = console.error.bind(console);
  console.error = (...args) => {
    test.errors.push(args.map(String).join(' '));
    error(...args);
  };
  window.addEventListener('error', (e) => test.errors.push(String(e.message || e)));
  window.addEventListener('unhandledrejection', (e) => test.errors.push('unhandled: ' + String(e.reason)));

  if (config.view) {
    const [width, height, ratio] = config.view;
    Object.defineProperty(window, 'devicePixelRatio', {configurable: true, get: () => ratio});
    const style = document.createElement('style');
    style.textContent = `#canvas { width: ${width}px !important; height: ${height}px !important; }`;
    document.head.appendChild(style);
  }

  if (config.refuseWrites) {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('the disk is full (a test)', 'QuotaExceededError');
    };
  }

  try {
    const loads = 'tavix-test-loads ' + location.href;
    test.load = Number(sessionStorage.getItem(loads) || 0);
    sessionStorage.setItem(loads, String(test.load + 1));
  } catch (e) {
  }
  const plan = (config.plans || [])[test.load] || [];
  // A touch point: by the standard constructor, or by WebKit's older document.createTouch.
  const makeTouch = (target, x, y) => {
    try {
      return new Touch({identifier: 1, target, clientX: x, clientY: y, pageX: x, pageY: y, screenX: x, screenY: y,
                        radiusX: 4, radiusY: 4, force: 1});
    } catch (e) {
      return document.createTouch ? document.createTouch(window, target, 1, x, y, x, y) : null;
    }
  };
  const list = (points) => (document.createTouchList ? document.createTouchList(...points) : points);
  let touches = false;
  if (!config.mouse) try {
    touches = typeof TouchEvent === 'function' && !!makeTouch(document, 0, 0);
  } catch (e) {
  }
  test.input = touches ? 'touch' : 'mouse';
  const fire = ([, type, x, y]) => {
    const canvas = document.getElementById('canvas');
    if (touches) {
      const point = makeTouch(canvas, x, y);
      const down = type === 'release' ? [] : [point];
      const name = {press: 'touchstart', move: 'touchmove', release: 'touchend'}[type];
      canvas.dispatchEvent(new TouchEvent(name, {bubbles: true, cancelable: true, touches: list(down),
                                                 targetTouches: list(down), changedTouches: list([point])}));
    } else {
      const name = {press: 'mousedown', move: 'mousemove', release: 'mouseup'}[type];
      canvas.dispatchEvent(new MouseEvent(name, {bubbles: true, cancelable: true, view: window, button: 0,
                                                 buttons: type === 'release' ? 0 : 1, clientX: x, clientY: y,
                                                 screenX: x, screenY: y}));
    }
  };
  const hook = (module) => {
    if (!module || module.tavixPlanned) return module;
    let drawn = module.tavixFrames || 0;
    Object.defineProperty(module, 'tavixPlanned', {value: true});
    Object.defineProperty(module, 'tavixFrames', {
      configurable: true, enumerable: true, get: () => drawn,
      set: (value) => {
        const next = value !== drawn;
        drawn = value;
        if (next) for (const event of plan) if (event[0] === value + 1) fire(event);
      }});
    return module;
  };
  let current;
  Object.defineProperty(window, 'Module', {configurable: true, get: () => current,
                                           set: (value) => { current = hook(value); }});
})();
