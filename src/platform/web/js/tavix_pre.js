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
