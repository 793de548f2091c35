// The browser's side of the web backend: the page's events (hidden, shown, the Back gesture,
// the first gesture that may start sound), full screen, copying the stored files to IndexedDB,
// telling the page about drawn frames and failures, and sound through Web Audio. The C++ side
// (src/platform/web/) calls these; nothing here knows the game.

var TavixWebLibrary = {
  $TavixWeb__deps: ['$FS'],
  $TavixWeb: {
    storageRefused: false,
    copies: 0,  // copies of stored files begun, the latest last

    // Some engines (WebKit) drop an IndexedDB transaction the page began while it is being left,
    // though its request was made: so while a file's copy is on its way it is also kept in
    // localStorage (written at once), and the next visit takes it from there (js/tavix_pre.js)
    // when that copy never ended. A copy that cannot be put there leaves none, so that an older
    // one is never taken for the file.
    IN_FLIGHT: 'tavix-in-flight ',
    keepInFlight: function(path, entry) {
      try {
        localStorage.setItem(TavixWeb.IN_FLIGHT + path, JSON.stringify({
          mtime: entry.timestamp.getTime(), mode: entry.mode, text: new TextDecoder().decode(entry.contents)}));
      } catch (e) {
        TavixWeb.forgetInFlight(path);
      }
    },
    forgetInFlight: function(path) {
      try {
        localStorage.removeItem(TavixWeb.IN_FLIGHT + path);
      } catch (e) {
      }
    },

    // The stored files cannot be kept: say so once, and refuse writes from now on, so that a
    // save the player asks for says it failed instead of pretending.
    refuseStorage: function(why) {
      if (TavixWeb.storageRefused) return;
      TavixWeb.storageRefused = true;
      console.warn('tavix: the browser refuses storage (' + why + '); nothing is saved this visit');
      try {
        FS.chmod('/data', 365 /* 0555 */);
      } catch (e) {
      }
    },

    // Sound. Browsers start an AudioContext only from a user gesture, so it is made by the
    // first one; clips keep their file bytes until then and are decoded when it exists.
    audio: null,
    master: null,
    masterVolume: 1,
    clips: [],     // {bytes, buffer, decoding}
    loops: {},     // id -> {source, gain}
    nextLoop: 0,
    oneShots: [],  // sources playing, oldest first
    MAX_ONE_SHOTS: 24,
    paused: false,

    unlockAudio: function() {
      // Not every key or pointer event lets a page start sound (Escape does not): wait for one
      // that does rather than be refused.
      var activation = navigator.userActivation;
      if (activation && !activation.isActive) return;
      if (!TavixWeb.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
          TavixWeb.audio = new Context();
        } catch (e) {
          console.warn('tavix: no sound (' + e + ')');
          TavixWeb.audio = null;
          return;
        }
        TavixWeb.master = TavixWeb.audio.createGain();
        TavixWeb.master.gain.value = TavixWeb.masterVolume;
        TavixWeb.master.connect(TavixWeb.audio.destination);
        for (var i = 0; i < TavixWeb.clips.length; ++i) TavixWeb.decode(TavixWeb.clips[i]);
      }
      if (!TavixWeb.paused && TavixWeb.audio.state === 'suspended') TavixWeb.audio.resume();
    },

    // Clips are decoded as soon as they load, by an offline context (which needs no gesture),
    // so that the first sounds after the unlocking touch are ready to play.
    decoder: null,
    decode: function(clip) {
      if (!clip.bytes || clip.decoding) return;
      var context = TavixWeb.audio;
      if (!context) {
        var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
        if (!TavixWeb.decoder && Offline) {
          try {
            TavixWeb.decoder = new Offline(2, 1, 44100);
          } catch (e) {
          }
        }
        context = TavixWeb.decoder;
      }
      if (!context) return;
      clip.decoding = true;
      var copy = clip.bytes.slice().buffer;
      context.decodeAudioData(copy, function(buffer) {
        clip.buffer = buffer;
        clip.bytes = null;
        // Plays asked for while it was decoding, if they are still recent enough to belong
        // to what caused them.
        var now = performance.now();
        var waiting = clip.waiting;
        clip.waiting = [];
        waiting.forEach(function(volume_at) {
          if (now - volume_at[1] < TavixWeb.LATE_PLAY_MS) _tavix_audio_play(clip.id, volume_at[0]);
        });
      }, function() {
        console.warn('tavix: unable to decode sound ' + clip.path);
        clip.bytes = null;
        clip.waiting = [];
      });
    },

    LATE_PLAY_MS: 250,
    byPath: {},

    // A clip for a file of the packed assets (its bytes read now); null when it cannot be read.
    clipFor: function(file) {
      if (TavixWeb.byPath[file]) return TavixWeb.byPath[file];
      var bytes;
      try {
        bytes = FS.readFile(file);
      } catch (e) {
        return null;
      }
      var clip = {id: TavixWeb.clips.length, path: file, bytes: bytes, buffer: null,
                  decoding: false, waiting: []};
      TavixWeb.clips.push(clip);
      TavixWeb.byPath[file] = clip;
      TavixWeb.decode(clip);
      return clip;
    },

    // What waits for the first frame (tavix_web_frame_drawn); null once it is drawn.
    waitingForFirstFrame: [],
    afterFirstFrame: function(work) {
      if (TavixWeb.waitingForFirstFrame) {
        TavixWeb.waitingForFirstFrame.push(work);
      } else {
        work();
      }
    },

    clamp01: function(v) {
      return v > 0 ? (v < 1 ? v : 1) : 0;
    },

    // A source through its own gain into the master gain; null when the clip cannot sound yet.
    startSource: function(clipId, volume, loop) {
      var clip = TavixWeb.clips[clipId];
      if (!TavixWeb.audio || !clip || !clip.buffer) return null;
      var source = TavixWeb.audio.createBufferSource();
      source.buffer = clip.buffer;
      source.loop = loop;
      var gain = TavixWeb.audio.createGain();
      gain.gain.value = TavixWeb.clamp01(volume);
      source.connect(gain);
      gain.connect(TavixWeb.master);
      source.start();
      return {source: source, gain: gain};
    },
  },

  // Listens to the page and tells tavix_web_page_event (C++): 1 when it is hidden (or being
  // left), 2 when it is shown again, 3 for the Back gesture. The history gets one extra entry, so that Back reaches the game
  // instead of leaving the page; each Back puts it there again.
  tavix_web_listen_page__deps: ['$TavixWeb'],
  tavix_web_listen_page: function() {
    var call = function(kind) {
      Module['_tavix_web_page_event'](kind);
    };
    document.addEventListener('visibilitychange', function() {
      call(document.visibilityState === 'hidden' ? 1 : 2);
    });
    window.addEventListener('pagehide', function() {
      call(1);
    });
    window.addEventListener('pageshow', function(e) {
      if (e.persisted) call(2);
    });
    if (window.history && window.history.pushState) {
      try {
        window.history.pushState({tavix: true}, '');
        window.addEventListener('popstate', function() {
          window.history.pushState({tavix: true}, '');
          call(3);
        });
      } catch (e) {
        // A page the history refuses to change keeps the browser's own Back.
      }
    }
    // The right button is the game's; the browser's own menu stays away from the canvas.
    var canvas = Module['canvas'] || document.getElementById('canvas');
    if (canvas) canvas.addEventListener('contextmenu', function(e) {
      e.preventDefault();
    });
    var unlock = function() {
      TavixWeb.unlockAudio();
    };
    ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(name) {
      window.addEventListener(name, unlock, true);
    });
  },

  // Full screen on or off; must be called from inside a user gesture's event handler. In full
  // screen a phone holds the picture the way the game allows (orientation: 1 portrait,
  // 2 landscape, 0 either), where the browser lets a page lock it.
  tavix_web_toggle_fullscreen: function(orientation) {
    var d = document;
    var refused = function(e) {
      console.warn('tavix: full screen refused (' + e + ')');
    };
    var lock = function() {
      var o = screen.orientation;
      var kind = orientation === 1 ? 'portrait' : orientation === 2 ? 'landscape' : null;
      if (!kind || !o || !o.lock) return;
      try {
        var p = o.lock(kind);
        // A desktop browser cannot turn its screen: nothing to say about it.
        if (p && p.catch) p.catch(function() {});
      } catch (e) {
      }
    };
    try {
      if (d.fullscreenElement || d.webkitFullscreenElement) {
        (d.exitFullscreen || d.webkitExitFullscreen).call(d);
        return;
      }
      var root = d.documentElement;
      var request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!request) return refused('not offered by this browser');
      var p = request.call(root);
      if (p && p.then) {
        p.then(lock, refused);
      } else {
        lock();
      }
    } catch (e) {
      refused(e);
    }
  },

  // The safe area's insets (env(safe-area-inset-*): a notch, rounded corners, a home bar) in
  // CSS px, written as four doubles (top, right, bottom, left); zeros where the browser has none.
  // Measured again only after the window was resized or turned (turned half round, a phone keeps
  // its size but moves its notch).
  tavix_web_safe_insets__deps: ['$TavixWeb'],
  tavix_web_safe_insets: function(out) {
    if (!TavixWeb.insets) {
      TavixWeb.insets = {values: [0, 0, 0, 0], stale: true};
      var stale = function() { TavixWeb.insets.stale = true; };
      window.addEventListener('resize', stale);
      window.addEventListener('orientationchange', stale);
    }
    var insets = TavixWeb.insets;
    if (insets.stale) {
      insets.stale = false;
      try {
        var probe = document.getElementById('tavix-safe-area');
        if (!probe) {
          probe = document.createElement('div');
          probe.id = 'tavix-safe-area';
          probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
              'pointer-events:none;padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
              'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
          document.body.appendChild(probe);
        }
        var style = window.getComputedStyle(probe);
        insets.values = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(
            function(v) { var n = parseFloat(v); return isFinite(n) && n > 0 ? n : 0; });
      } catch (e) {
        insets.values = [0, 0, 0, 0];
      }
    }
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = insets.values[i];
  },

  // The game asked to quit: an installed game's window closes, a tab goes back to the page
  // before the game; where the browser allows neither, the game plays on.
  tavix_web_leave: function() {
    try {
      window.close();
    } catch (e) {
    }
    setTimeout(function() {
      // Our own history entry and the game's page itself.
      if (!window.closed && window.history && window.history.length > 2) window.history.go(-2);
    }, 100);
  },

  // The page learns how many frames are drawn; after the first it may hide its progress bar.
  // Module.tavixFrameMs is the last frame's own time (the game's step and the drawing calls,
  // not the browser's compositing), Module.tavixHeaviestFrameMs the longest since the start.
  tavix_web_frame_drawn__deps: ['$TavixWeb'],
  tavix_web_frame_drawn: function(count, milliseconds) {
    Module['tavixFrames'] = count;
    Module['tavixFrameMs'] = milliseconds;
    Module['tavixHeaviestFrameMs'] = Math.max(Module['tavixHeaviestFrameMs'] || 0, milliseconds);
    if (count !== 1) return;
    if (typeof Module['onFirstFrame'] === 'function') Module['onFirstFrame']();
    var waiting = TavixWeb.waitingForFirstFrame || [];
    TavixWeb.waitingForFirstFrame = null;
    waiting.forEach(function(work) {
      work();
    });
  },

  // The game cannot start: one line on the console, and the page shows the message.
  tavix_web_fatal: function(message) {
    var text = UTF8ToString(message);
    console.error('tavix: ' + text);
    if (typeof Module['onFatal'] === 'function') Module['onFatal'](text);
  },

  // A packed picture's decoding (tavix_pre.js): 2 when decoded (its size written out), 1 while
  // decoding, 0 when there is none or it failed.
  tavix_web_picture: function(path, width, height) {
    var entry = Module['tavixPictures'][UTF8ToString(path)];
    if (!entry) return 0;
    if (entry.pending) return 1;
    if (!entry.image) return 0;
    HEAP32[width >> 2] = entry.image.width;
    HEAP32[height >> 2] = entry.image.height;
    return 2;
  },

  // Decodes a packed picture again (its texture went with a lost context).
  tavix_web_decode_picture: function(path) {
    var name = UTF8ToString(path);
    try {
      Module['tavixDecodePicture'](name, FS.readFile(name));
    } catch (e) {
      delete Module['tavixPictures'][name];
    }
  },

  // Puts a decoded picture into level 0 of the bound texture, as it is, and lets the decoded
  // copy go; 0 when there is none.
  tavix_web_upload_picture: function(path) {
    var name = UTF8ToString(path);
    var entry = Module['tavixPictures'][name];
    if (!entry || !entry.image) return 0;
    var gl = GLctx;
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, gl.RGBA, gl.UNSIGNED_BYTE, entry.image);
    if (entry.image.close) entry.image.close();
    delete Module['tavixPictures'][name];
    return 1;
  },

  // Copies one stored file to IndexedDB, where IDBFS keeps it for the next visit (the entry it
  // reads at start), and tells tavix_web_file_kept (C++) how the latest copy ended: 1 kept,
  // 0 not. One put in one transaction on the connection already open, committed at once: a
  // page being hidden or left gets its request to the browser before its handler returns,
  // where a whole IDBFS sync would first read the store and be cut off by the unload.
  tavix_web_keep_file__deps: ['$TavixWeb', '$IDBFS'],
  tavix_web_keep_file: function(mountPtr, pathPtr) {
    var mount = UTF8ToString(mountPtr);
    var path = UTF8ToString(pathPtr);
    var copy = ++TavixWeb.copies;
    var report = function(kept, why) {
      if (!kept && why) console.warn('tavix: ' + path + ' could not be kept in IndexedDB (' + why + ')');
      // An older copy's result says nothing about the file as it is now.
      if (copy !== TavixWeb.copies) return;
      // Ended either way: kept in IndexedDB, or refused, and then kept nowhere, as the game says.
      TavixWeb.forgetInFlight(path);
      Module['_tavix_web_file_kept'](kept ? 1 : 0);
    };
    if (TavixWeb.storageRefused) return report(false, null);  // said once already
    var entry;
    try {
      var stat = FS.stat(path);
      entry = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
    } catch (e) {
      return report(false, 'unreadable: ' + e);
    }
    TavixWeb.keepInFlight(path, entry);
    // False when the connection is no longer open (a version change, storage cleared).
    var put = function(db) {
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return false;
      }
      transaction.oncomplete = function() {
        report(true);
      };
      transaction.onabort = function() {
        var error = transaction.error;
        report(false, error ? (error.name + ': ' + error.message) : 'aborted');
      };
      try {
        transaction.objectStore(IDBFS.DB_STORE_NAME).put(entry, path);
        if (transaction.commit) transaction.commit();
      } catch (e) {
        // Refused at once (no room, say): the transaction ends with nothing written.
        transaction.onabort = transaction.oncomplete = null;
        report(false, e.name + ': ' + e.message);
      }
      return true;
    };
    var db = IDBFS.dbs[mount];
    if (db && put(db)) return;
    delete IDBFS.dbs[mount];
    IDBFS.getDB(mount, function(err, opened) {
      if (err) return report(false, err.message || err.name || String(err));
      if (!put(opened)) report(false, 'the storage closed');
    });
  },

  tavix_web_storage_refused__deps: ['$TavixWeb'],
  tavix_web_storage_refused: function() {
    if (Module['tavixStorageProblem'] && !TavixWeb.storageRefused)
      TavixWeb.refuseStorage(Module['tavixStorageProblem']);
    return TavixWeb.storageRefused ? 1 : 0;
  },

  // Sound: clip ids index TavixWeb.clips; -1 when the file cannot be read.
  tavix_audio_load__deps: ['$TavixWeb'],
  tavix_audio_load: function(path) {
    var clip = TavixWeb.clipFor(UTF8ToString(path));
    return clip ? clip.id : -1;
  },

  // Every sound among the packed assets (below the folder given) is read and decoded at start,
  // so that the game's first use of each is heard at once rather than after its decoding; once
  // the first frame is drawn, as no sound can be heard before a gesture and the start has better
  // use for its time. A sound the game asks for before then is read at once (tavix_audio_load).
  tavix_audio_preload__deps: ['$TavixWeb'],
  tavix_audio_preload: function(path) {
    var walk = function(dir, depth) {
      var names;
      try {
        names = FS.readdir(dir);
      } catch (e) {
        return;
      }
      names.forEach(function(name) {
        if (name === '.' || name === '..') return;
        var full = dir + '/' + name;
        var isDir = false;
        try {
          isDir = FS.isDir(FS.stat(full).mode);
        } catch (e) {
          return;
        }
        if (isDir) {
          if (depth < 4) walk(full, depth + 1);
        } else if (/\.(wav|flac|ogg|mp3)$/i.test(name)) {
          TavixWeb.clipFor(full);
        }
      });
    };
    var folder = UTF8ToString(path);
    TavixWeb.afterFirstFrame(function() {
      walk(folder, 0);
    });
  },

  tavix_audio_play__deps: ['$TavixWeb'],
  tavix_audio_play: function(clipId, volume) {
    if (TavixWeb.paused) return;
    var clip = TavixWeb.clips[clipId];
    if (clip && !clip.buffer && clip.bytes) {
      // Still decoding: played when it is ready, if that is soon.
      if (clip.waiting.length < 8) clip.waiting.push([volume, performance.now()]);
      return;
    }
    var playing = TavixWeb.oneShots;
    // All voices busy: the oldest is cut, as on the desktop.
    if (playing.length >= TavixWeb.MAX_ONE_SHOTS) {
      var oldest = playing.shift();
      try {
        oldest.stop();
      } catch (e) {
      }
    }
    var started = TavixWeb.startSource(clipId, volume, false);
    if (!started) return;
    playing.push(started.source);
    started.source.onended = function() {
      var at = playing.indexOf(started.source);
      if (at >= 0) playing.splice(at, 1);
    };
  },

  // Loops keep their id while no sound can be made yet, and start sounding once it can.
  tavix_audio_loop_start__deps: ['$TavixWeb'],
  tavix_audio_loop_start: function(clipId, volume) {
    var id = TavixWeb.nextLoop++;
    TavixWeb.loops[id] = {clip: clipId, volume: volume, playing: null};
    TavixWeb.loops[id].playing = TavixWeb.startSource(clipId, volume, true);
    return id;
  },

  tavix_audio_loop_volume__deps: ['$TavixWeb'],
  tavix_audio_loop_volume: function(loopId, volume) {
    var loop = TavixWeb.loops[loopId];
    if (!loop) return;
    loop.volume = volume;
    if (loop.playing) loop.playing.gain.gain.value = TavixWeb.clamp01(volume);
  },

  tavix_audio_loop_stop__deps: ['$TavixWeb'],
  tavix_audio_loop_stop: function(loopId) {
    var loop = TavixWeb.loops[loopId];
    if (!loop) return;
    if (loop.playing) {
      try {
        loop.playing.source.stop();
      } catch (e) {
      }
    }
    delete TavixWeb.loops[loopId];
  },

  // Called every frame: loops started before sound could be made begin once it can.
  tavix_audio_update__deps: ['$TavixWeb'],
  tavix_audio_update: function() {
    if (!TavixWeb.audio || TavixWeb.paused) return;
    for (var id in TavixWeb.loops) {
      var loop = TavixWeb.loops[id];
      if (!loop.playing) loop.playing = TavixWeb.startSource(loop.clip, loop.volume, true);
    }
  },

  tavix_audio_master__deps: ['$TavixWeb'],
  tavix_audio_master: function(volume) {
    TavixWeb.masterVolume = TavixWeb.clamp01(volume);
    if (TavixWeb.master) TavixWeb.master.gain.value = TavixWeb.masterVolume;
  },

  // A hidden page makes no sound; shown again, it carries on where it stopped.
  tavix_audio_pause__deps: ['$TavixWeb'],
  tavix_audio_pause: function(paused) {
    TavixWeb.paused = !!paused;
    if (!TavixWeb.audio) return;
    if (paused) {
      TavixWeb.audio.suspend();
    } else {
      TavixWeb.audio.resume();
    }
  },
};

autoAddDeps(TavixWebLibrary, '$TavixWeb');
mergeInto(LibraryManager.library, TavixWebLibrary);
