// Runs before the game starts: the stored files (settings, saved games, highscores) are
// IndexedDB's, mounted at /data and read in before main() runs, once this tab may play. A
// browser that refuses storage (a private window, no room) leaves /data empty; the game starts
// all the same and the backend makes saves say they failed.
// The sounds are decoded by the game's own Web Audio layer, not as <audio> elements.
Module['noAudioDecoding'] = true;
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
// One tab plays: the stored files are one player's, and two tabs writing them would each put
// back what the other changed (the last writer wins). The first tab on an origin holds a Web
// Lock for as long as it is open; another says on the page that the game is open elsewhere, and
// once it can take the lock (that tab closed) reads the files as they were left and starts.
var tavixOneTab = function(start) {
  var locks = navigator.locks;
  var tell = function(elsewhere) {
    if (typeof Module['onOpenElsewhere'] === 'function') Module['onOpenElsewhere'](elsewhere);
  };
  if (!locks || !locks.request) {
    console.warn('tavix: this browser cannot tell whether the game is open in another tab (no Web Locks)');
    return start();
  }
  var play = function() {
    tell(false);
    start();
    return new Promise(function() {});  // held until the page goes
  };
  locks.request('tavix-game', {ifAvailable: true}, function(lock) {
    if (lock) return play();
    console.log('tavix: the game is open in another tab or window; it starts here once that one is closed');
    tell(true);
    return locks.request('tavix-game', play);
  }).catch(function(e) {
    console.warn('tavix: cannot tell whether the game is open in another tab (' + e + ')');
    start();
  });
};

// Files whose copy to IndexedDB had not ended when the last visit went (js/tavix_web.js keeps
// them in localStorage meanwhile) replace what IndexedDB gave; their next copy puts them there.
var tavixTakeInFlight = function(folder) {
  var prefix = 'tavix-in-flight ';
  try {
    for (var i = localStorage.length - 1; i >= 0; --i) {
      var key = localStorage.key(i);
      if (!key || key.indexOf(prefix + folder) !== 0) continue;
      var path = key.slice(prefix.length);
      var kept = JSON.parse(localStorage.getItem(key));
      var contents = new TextEncoder().encode(kept.text);
      FS.writeFile(path, contents);
      FS.utime(path, kept.mtime, kept.mtime);
      console.log('tavix: ' + path + ' as the last visit left it (its copy to IndexedDB had not ended)');
      tavixPutInFlight(key, path, {timestamp: new Date(kept.mtime), mode: kept.mode, contents: contents});
    }
  } catch (e) {
    console.warn('tavix: cannot read what the last visit left unfinished (' + e + ')');
  }
};

// Puts such a file into IndexedDB now, and lets its localStorage copy go once it is there.
var tavixPutInFlight = function(key, path, entry) {
  var db = IDBFS.dbs['/data'];
  if (!db) return;
  try {
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    transaction.oncomplete = function() {
      if (localStorage.getItem(key) !== null && JSON.parse(localStorage.getItem(key)).mtime === entry.timestamp.getTime())
        localStorage.removeItem(key);
    };
    transaction.objectStore(IDBFS.DB_STORE_NAME).put(entry, path);
  } catch (e) {
    console.warn('tavix: cannot copy ' + path + ' to IndexedDB yet (' + e + ')');
  }
};

// The lock and the database are asked for as soon as this script has run, beside the downloads:
// each answer comes from the browser's own storage, in its own time. The stored files are read
// once both are there (and the module: FS is its).
var tavixMayPlay = new Promise(function(resolve) {
  setTimeout(function() {
    tavixOneTab(resolve);
  }, 0);
});
var tavixDatabase = new Promise(function(resolve) {
  setTimeout(function() {
    // The opened database is kept by IDBFS for the reading; a failure is met again there.
    try {
      IDBFS.getDB('/data', function() {
        resolve();
      });
    } catch (e) {
      resolve();
    }
  }, 0);
});

Module['preRun'].push(function() {
  try {
    FS.mkdir('/data');
  } catch (e) {
  }
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    Module['tavixStorageProblem'] = 'cannot mount: ' + e;
    return;
  }
  if (typeof indexedDB === 'undefined') {
    Module['tavixStorageProblem'] = 'no IndexedDB';
    return;
  }
  addRunDependency('tavix-storage');
  var done = false;
  var finish = function(err) {
    if (done) return;
    done = true;
    if (err) Module['tavixStorageProblem'] = err.message || err.name || String(err);
    else tavixTakeInFlight('/data/');
    removeRunDependency('tavix-storage');
  };
  Promise.all([tavixMayPlay, tavixDatabase]).then(function() {
    try {
      FS.syncfs(true, finish);
    } catch (e) {
      finish(e);
    }
  });
});

// The atlas pages are WebP pictures, decoded by the browser while the game starts, into images
// WebGL takes as they are (no canvas between them: translucent texels keep their exact colours).
// The files' bytes stay among the packed files, to be decoded again after a lost context.
// Module.tavixPictures[path] is {image, pending}; a failed decoding leaves image null.
Module['tavixPictures'] = {};
var TAVIX_DECODING = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};

// The decoding itself runs on a worker of its own, made while the module downloads: this thread
// is busy at the start (making the WebGL context holds it for a while), and a picture the browser
// decodes for it waits for it at every step, where the worker's goes on meanwhile. The worker
// sends back each ImageBitmap as it is ready, as a copy (about 10 ms of this thread's time for a
// large page on SwiftShader): WebKit's WebGL refuses a bitmap transferred from a worker
// (INVALID_VALUE, nothing uploaded). A browser whose workers cannot (no worker, no ImageBitmaps
// there, or the worker refused) decodes on this thread instead, as the picture says.
var tavixDecoder = (function() {
  if (typeof Worker !== 'function' || typeof createImageBitmap !== 'function' || typeof URL === 'undefined')
    return null;
  var source = 'var options = ' + JSON.stringify(TAVIX_DECODING) + ';\n' +
      'onmessage = function(e) {\n' +
      '  var id = e.data.id;\n' +
      '  if (typeof createImageBitmap !== "function") return postMessage({id: id, refused: true});\n' +
      '  createImageBitmap(new Blob([e.data.bytes], {type: "image/webp"}), options).then(function(image) {\n' +
      '    postMessage({id: id, image: image});\n' +
      '  }, function(error) {\n' +
      '    postMessage({id: id, error: String(error)});\n' +
      '  });\n' +
      '};\n';
  var decoder = {worker: null, next: 0, waiting: {}};
  try {
    var url = URL.createObjectURL(new Blob([source], {type: 'text/javascript'}));
    decoder.worker = new Worker(url);
    URL.revokeObjectURL(url);
  } catch (e) {
    return null;
  }
  // The worker cannot do it: what it was given is decoded here, and so is all that follows.
  var giveUp = function() {
    if (!decoder.worker) return;
    decoder.worker.terminate();
    decoder.worker = null;
    var waiting = decoder.waiting;
    decoder.waiting = {};
    for (var id in waiting) waiting[id].here();
  };
  decoder.worker.onmessage = function(e) {
    var job = decoder.waiting[e.data.id];
    if (!job) return;
    delete decoder.waiting[e.data.id];
    if (e.data.refused) {
      job.here();
      giveUp();
    } else if (e.data.image) {
      job.done(e.data.image);
    } else {
      job.failed(e.data.error);
    }
  };
  decoder.worker.onerror = function(e) {
    if (e && e.preventDefault) e.preventDefault();
    giveUp();
  };
  decoder.decode = function(bytes, done, failed, here) {
    if (!decoder.worker) return here();
    var id = ++decoder.next;
    decoder.waiting[id] = {done: done, failed: failed, here: here};
    // A copy: the packed file keeps its bytes.
    var copy = bytes.slice();
    decoder.worker.postMessage({id: id, bytes: copy}, [copy.buffer]);
  };
  return decoder;
})();

Module['tavixDecodePicture'] = function(path, bytes) {
  var entry = {image: null, pending: true};
  Module['tavixPictures'][path] = entry;
  var settle = function(image) {
    // A picture decoded again while an older decoding was under way is the newer one's.
    if (Module['tavixPictures'][path] !== entry) {
      if (image && image.close) image.close();
      return;
    }
    entry.image = image;
    entry.pending = false;
  };
  var failed = function(e) {
    console.warn('tavix: the browser cannot decode ' + path + ' (' + e + ')');
    settle(null);
  };
  var here = function() {
    var blob = new Blob([bytes], {type: 'image/webp'});
    if (typeof createImageBitmap === 'function') {
      createImageBitmap(blob, TAVIX_DECODING).then(settle, failed);
      return;
    }
    // Without ImageBitmaps: an image element, which WebGL also takes unpremultiplied.
    var url = URL.createObjectURL(blob);
    var image = new Image();
    image.src = url;
    image.decode().then(function() {
      settle(image);
    }, failed).then(function() {
      URL.revokeObjectURL(url);
    });
  };
  if (tavixDecoder) {
    tavixDecoder.decode(bytes, settle, failed, here);
  } else {
    here();
  }
};
Module['preloadPlugins'] = Module['preloadPlugins'] || [];
Module['preloadPlugins'].push({
  'canHandle': function(name) {
    return /\.webp$/i.test(name);
  },
  'handle': function(bytes, name, onload) {
    // The game starts while the pictures decode (its renderer waits for them); the file is
    // there whether or not it decodes, and the game says which page failed. The context is made
    // once every file has been handed out.
    Module['tavixDecodePicture'](name, bytes);
    setTimeout(tavixMakeContext, 0);
    onload(bytes);
  },
});

// Making the WebGL context takes a while (more with a software rasteriser) and holds up the
// page's thread meanwhile, the downloads' arrival included: it is made once the pages are on their
// way to the decoder (the decoding goes on beside it), or while a slow download is still coming
// (so a slow link waits for nothing more), with the attributes the game's renderer asks for
// (WebRenderer::Open); the renderer gets this one, as a canvas has only one. A run that counts
// its frames (automation, --frames) keeps its drawn picture: the renderer makes that context itself.
var tavixContextMade = false;
var tavixMakeContext = function() {
  if (tavixContextMade) return;
  tavixContextMade = true;
  var canvas = Module['canvas'];
  var counted = (Module['arguments'] || []).some(function(a) {
    return /^--frames(=|$)/.test(a);
  });
  if (!canvas || !canvas.getContext || counted || Module['calledRun']) return;
  // At the size the game gives its canvas (WebApp::FitCanvas: a pixel for every device pixel),
  // so that its drawing buffer is made once.
  var box = canvas.getBoundingClientRect();
  var ratio = Math.max(0.25, window.devicePixelRatio || 1);
  if (box.width >= 1 && box.height >= 1) {
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
  }
  try {
    canvas.getContext('webgl2', {alpha: false, depth: false, stencil: false, antialias: false,
                                 premultipliedAlpha: false, preserveDrawingBuffer: false});
  } catch (e) {
    // The renderer tries again and says why it cannot draw.
  }
};
// Under half of the packed files there after this long: the link is slow, the context is made now.
var TAVIX_SLOW_DOWNLOAD_MS = 100;
setTimeout(function() {
  var downloads = Module['dataFileDownloads'] || {};
  var loaded = 0, total = 0;
  for (var url in downloads) {
    loaded += downloads[url].loaded;
    total += downloads[url].total;
  }
  if (!total || loaded < total / 2) tavixMakeContext();
}, TAVIX_SLOW_DOWNLOAD_MS);
