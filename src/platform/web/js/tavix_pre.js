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
