// The browser side of the engine's web providers, linked with --js-library. Everything the page
// may read lives in Module.brickfall:
//   events      what the game told the page, in order ("run-over 0", ...); each also goes out as
//               a "brickfall" event on window
//   frameCost() the cost of the recent frames in milliseconds of script time
//   storage     the state of the copy of the data folder in IndexedDB
// Other browser-only JavaScript (the cloud transport, the advert bridge) joins this file or sits
// beside it in BRICKFALL_WEB_JS_LIBRARIES.

mergeInto(LibraryManager.library, {
  $BrickfallWeb__deps: ['$FS', '$IDBFS'],
  $BrickfallWeb__postset: 'BrickfallWeb.start();',
  $BrickfallWeb: {
    // The folder of the player's files, kept in IndexedDB.
    dataFolder: '/brickfall',
    // Frame costs kept for frameCost(), milliseconds; a ring of the last kept frames.
    keptFrames: 600,
    costs: [],
    frames: 0,
    resized: false,

    start: function() {
      var page = Module['brickfall'] = Module['brickfall'] || {};
      page.events = page.events || [];
      page.storage = {syncing: false, pending: false, syncs: 0, error: ''};
      page.frameCost = BrickfallWeb.frameCost;
      window.addEventListener('resize', function() { BrickfallWeb.resized = true; });
      // IndexedDB is read into the data folder before main starts, so the first read of the
      // save file finds the player's progress.
      addOnPreRun(function() {
        FS.mkdir(BrickfallWeb.dataFolder);
        FS.mount(IDBFS, {}, BrickfallWeb.dataFolder);
        addRunDependency('brickfall-storage');
        FS.syncfs(true, function(error) {
          if (error) BrickfallWeb.storageFailed('could not be read', error);
          removeRunDependency('brickfall-storage');
        });
      });
    },

    tell: function(text) {
      Module['brickfall'].events.push(text);
      window.dispatchEvent(new CustomEvent('brickfall', {detail: text}));
    },

    storageFailed: function(what, error) {
      var storage = Module['brickfall'].storage;
      storage.error = 'The saved progress ' + what + ' in this browser: ' + error;
      console.error(storage.error);
      if (Module['showNotice']) {
        Module['showNotice']('Your progress ' + what + ' in this browser\'s storage.');
      }
    },

    // Copies the data folder to IndexedDB: one copy at a time; requests made while one runs
    // are folded into a single copy after it.
    sync: function() {
      var storage = Module['brickfall'].storage;
      if (storage.syncing) {
        storage.pending = true;
        return;
      }
      storage.syncing = true;
      storage.pending = false;
      FS.syncfs(false, function(error) {
        storage.syncing = false;
        storage.syncs++;
        if (error) BrickfallWeb.storageFailed('could not be kept', error);
        if (storage.pending) BrickfallWeb.sync();
      });
    },

    frameCost: function() {
      var sorted = BrickfallWeb.costs.slice().sort(function(a, b) { return a - b; });
      var pick = function(fraction) {
        return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))] : 0;
      };
      var total = sorted.reduce(function(sum, cost) { return sum + cost; }, 0);
      return {
        frames: BrickfallWeb.frames,
        kept: sorted.length,
        meanMs: sorted.length ? total / sorted.length : 0,
        medianMs: pick(0.5),
        p95Ms: pick(0.95),
        maxMs: sorted.length ? sorted[sorted.length - 1] : 0,
      };
    },

    // The size the page gives the canvas, CSS pixels.
    canvasSize: function() {
      var canvas = Module['canvas'];
      var box = canvas.getBoundingClientRect();
      return [Math.max(1, Math.round(box.width)), Math.max(1, Math.round(box.height))];
    },
  },

  brickfall_web_data_folder__deps: ['$BrickfallWeb'],
  brickfall_web_data_folder: function(buffer, size) {
    stringToUTF8(BrickfallWeb.dataFolder, buffer, size);
  },

  brickfall_web_sync_storage__deps: ['$BrickfallWeb'],
  brickfall_web_sync_storage: function() {
    BrickfallWeb.sync();
  },

  // What the page knows of the device: touch points, the canvas size in CSS pixels, the
  // viewport in device pixels.
  brickfall_web_describe__deps: ['$BrickfallWeb'],
  brickfall_web_describe: function(touchPoints, canvasWidth, canvasHeight, displayWidth,
                                   displayHeight) {
    var size = BrickfallWeb.canvasSize();
    var ratio = window.devicePixelRatio || 1;
    HEAP32[touchPoints >> 2] = navigator.maxTouchPoints || 0;
    HEAP32[canvasWidth >> 2] = size[0];
    HEAP32[canvasHeight >> 2] = size[1];
    HEAP32[displayWidth >> 2] = Math.round(window.innerWidth * ratio);
    HEAP32[displayHeight >> 2] = Math.round(window.innerHeight * ratio);
  },

  // Calls callback(userData, 1) when the page is shown again and callback(userData, 0) when it
  // is hidden or left (visibilitychange, pagehide), at once, from the browser's event.
  brickfall_web_watch_visibility__deps: ['$BrickfallWeb'],
  brickfall_web_watch_visibility: function(callback, userData) {
    var visible = document.visibilityState !== 'hidden';
    var tell = function(nowVisible) {
      if (nowVisible === visible) return;
      visible = nowVisible;
      {{{ makeDynCall('vii', 'callback') }}}(userData, visible ? 1 : 0);
    };
    document.addEventListener('visibilitychange', function() {
      tell(document.visibilityState !== 'hidden');
    });
    window.addEventListener('pagehide', function() { tell(false); });
    window.addEventListener('pageshow', function() { tell(document.visibilityState !== 'hidden'); });
  },

  // Writes the canvas's new size in CSS pixels and returns 1 when the page was resized since the
  // last call; 0 otherwise.
  brickfall_web_take_resize__deps: ['$BrickfallWeb'],
  brickfall_web_take_resize: function(canvasWidth, canvasHeight, displayWidth, displayHeight) {
    if (!BrickfallWeb.resized) return 0;
    BrickfallWeb.resized = false;
    var size = BrickfallWeb.canvasSize();
    var ratio = window.devicePixelRatio || 1;
    HEAP32[canvasWidth >> 2] = size[0];
    HEAP32[canvasHeight >> 2] = size[1];
    HEAP32[displayWidth >> 2] = Math.round(window.innerWidth * ratio);
    HEAP32[displayHeight >> 2] = Math.round(window.innerHeight * ratio);
    return 1;
  },

  brickfall_web_frame_cost__deps: ['$BrickfallWeb'],
  brickfall_web_frame_cost: function(milliseconds) {
    BrickfallWeb.frames++;
    BrickfallWeb.costs.push(milliseconds);
    if (BrickfallWeb.costs.length > BrickfallWeb.keptFrames) BrickfallWeb.costs.shift();
  },

  brickfall_web_tell__deps: ['$BrickfallWeb'],
  brickfall_web_tell: function(text) {
    BrickfallWeb.tell(UTF8ToString(text));
  },

  // Opens the page's file picker for a text file; once one is chosen, reads it (at most
  // `maxBytes`) and calls callback(userData, bytes, length, ok) from the browser's event, with
  // ok 0 when the file is larger or cannot be read. Nothing is called when the picker is closed
  // without a file. The picker is opened in the frame after the player's tap, within the
  // browser's allowance for a user gesture.
  brickfall_web_pick_file__deps: ['malloc', 'free'],
  brickfall_web_pick_file: function(maxBytes, callback, userData) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.style.display = 'none';
    var done = function(bytes) {
      input.remove();
      if (!bytes) {
        {{{ makeDynCall('viiii', 'callback') }}}(userData, 0, 0, 0);
        return;
      }
      var buffer = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, buffer);
      {{{ makeDynCall('viiii', 'callback') }}}(userData, buffer, bytes.length, 1);
      _free(buffer);
    };
    input.addEventListener('change', function() {
      var file = input.files && input.files[0];
      if (!file) return input.remove();
      if (file.size > maxBytes) return done(null);
      file.arrayBuffer().then(function(data) {
        done(data.byteLength > maxBytes ? null : new Uint8Array(data));
      }, function() { done(null); });
    });
    document.body.appendChild(input);
    input.click();
  },

  // Saves `length` bytes at `bytes` as a download named `fileName`.
  brickfall_web_offer_file: function(fileName, bytes, length) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: 'text/plain'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(fileName);
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    setTimeout(function() {
      URL.revokeObjectURL(link.href);
      link.remove();
    }, 1000);
  },
});
