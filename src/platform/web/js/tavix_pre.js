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
  tavixOneTab(function() {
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
Module['tavixDecodePicture'] = function(path, bytes) {
  var entry = {image: null, pending: true};
  Module['tavixPictures'][path] = entry;
  var settle = function(image) {
    entry.image = image;
    entry.pending = false;
  };
  var failed = function(e) {
    console.warn('tavix: the browser cannot decode ' + path + ' (' + e + ')');
    settle(null);
  };
  var blob = new Blob([bytes], {type: 'image/webp'});
  if (typeof createImageBitmap === 'function') {
    return createImageBitmap(blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'})
        .then(settle, failed);
  }
  // Without ImageBitmaps: an image element, which WebGL also takes unpremultiplied.
  var url = URL.createObjectURL(blob);
  var image = new Image();
  image.src = url;
  return image.decode().then(function() {
    settle(image);
  }, failed).then(function() {
    URL.revokeObjectURL(url);
  });
};
Module['preloadPlugins'] = Module['preloadPlugins'] || [];
Module['preloadPlugins'].push({
  'canHandle': function(name) {
    return /\.webp$/i.test(name);
  },
  'handle': function(bytes, name, onload) {
    // The game starts while the pictures decode (its renderer waits for them); the file is
    // there whether or not it decodes, and the game says which page failed.
    Module['tavixDecodePicture'](name, bytes);
    onload(bytes);
  },
});

// Making the WebGL context takes a while (more with a software rasteriser): it is made while the
// module and the assets download (once this script has asked for them), with the attributes the
// game's renderer asks for (WebRenderer::Open), and the renderer gets this one, as a canvas has
// only one. A run that counts its frames (automation, --frames) keeps its drawn picture: the
// renderer makes that context itself.
setTimeout(function() {
  var canvas = Module['canvas'];
  var counted = (Module['arguments'] || []).some(function(a) {
    return /^--frames(=|$)/.test(a);
  });
  if (!canvas || !canvas.getContext || counted || Module['calledRun']) return;
  try {
    canvas.getContext('webgl2', {alpha: false, depth: false, stencil: false, antialias: false,
                                 premultipliedAlpha: false, preserveDrawingBuffer: false});
  } catch (e) {
    // The renderer tries again and says why it cannot draw.
  }
}, 0);
