// Runs before the game starts: the stored files (settings, saved games, highscores) are
// IndexedDB's, mounted at /data and read in before main() runs. A browser that refuses
// storage (a private window, no room) leaves /data empty; the game starts all the same and the
// backend makes saves say they failed.
// The sounds are decoded by the game's own Web Audio layer, not as <audio> elements.
Module['noAudioDecoding'] = true;
Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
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
    removeRunDependency('tavix-storage');
  };
  try {
    FS.syncfs(true, finish);
  } catch (e) {
    finish(e);
  }
});
