// The browser side of the engine's web providers, linked with --js-library. Everything the page
// may read lives in Module.brickfall:
//   events      what the game told the page, in order ("run-over 0", ...); each also goes out as
//               a "brickfall" event on window
//   frameCost() the cost of the recent frames in milliseconds of script time
//   storage     the state of the copy of the data folder in IndexedDB
//   log(line)   writes a line of the game's log to the console at its level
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
    // The files written since a copy to IndexedDB took them: path -> the write's number.
    written: {},
    writes: 0,
    // A copy to IndexedDB started while a page goes away does not finish. So when the page is
    // hidden or left, the files not copied yet are also kept in localStorage under this key,
    // which is synchronous; the next start takes them. A note is only ever the newest copy of
    // its files: a later write drops it, and a finished copy to IndexedDB of every file makes
    // it needless.
    noteKey: 'brickfall-unsaved-files',
    // The most a note holds (its text), and the most a file taken from one may be.
    maxNoteChars: 2 * 1024 * 1024,

    start: function() {
      var page = Module['brickfall'] = Module['brickfall'] || {};
      page.events = page.events || [];
      page.storage = {syncing: false, pending: false, syncs: 0, error: ''};
      page.frameCost = BrickfallWeb.frameCost;
      page.log = BrickfallWeb.log;
      window.addEventListener('resize', function() { BrickfallWeb.resized = true; });
      // IndexedDB is read into the data folder before main starts, so the first read of the
      // save file finds the player's progress.
      addOnPreRun(function() {
        FS.mkdir(BrickfallWeb.dataFolder);
        FS.mount(IDBFS, {}, BrickfallWeb.dataFolder);
        addRunDependency('brickfall-storage');
        FS.syncfs(true, function(error) {
          if (error) BrickfallWeb.storageFailed('could not be read', error);
          BrickfallWeb.takeNote();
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
      if (Module['storageNotice']) {
        Module['storageNotice'](what);
      } else if (Module['showNotice']) {
        Module['showNotice']('Your progress ' + what + ' in this browser\'s storage.');
      }
    },

    // A line of the game's log ("[info] ...", "[warning] ...", "[error] ...", or a line the
    // game printed itself) to the console at its level; information is debug output there.
    log: function(line) {
      if (/^\[error\] /.test(line)) console.error(line);
      else if (/^\[warning\] /.test(line)) console.warn(line);
      else if (/^\[info\] /.test(line)) console.debug(line);
      else console.log(line);
    },

    // A file of the data folder was written: it is copied to IndexedDB, and a note kept from
    // an earlier hiding of the page is now older than the file.
    fileWritten: function(path) {
      BrickfallWeb.written[path] = ++BrickfallWeb.writes;
      BrickfallWeb.dropNote();
      BrickfallWeb.sync();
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
      var upTo = BrickfallWeb.writes;
      FS.syncfs(false, function(error) {
        storage.syncing = false;
        storage.syncs++;
        if (error) {
          BrickfallWeb.storageFailed('could not be kept', error);
        } else {
          var written = BrickfallWeb.written;
          Object.keys(written).forEach(function(path) {
            if (written[path] <= upTo) delete written[path];
          });
          if (!Object.keys(written).length) BrickfallWeb.dropNote();
        }
        if (storage.pending) BrickfallWeb.sync();
      });
    },

    dropNote: function() {
      try {
        window.localStorage.removeItem(BrickfallWeb.noteKey);
      } catch (error) {
        // No localStorage (a private window may refuse it): there is no note either.
      }
    },

    // Keeps the files not yet copied to IndexedDB in localStorage, at once: the page is being
    // hidden or left, after the game saved what it must.
    writeNote: function() {
      var paths = Object.keys(BrickfallWeb.written);
      if (!paths.length) return;
      var files = {};
      var size = 0;
      for (var i = 0; i < paths.length; ++i) {
        var text = null;  // a file that is gone stays gone
        try {
          var bytes = FS.readFile(paths[i]);
          var binary = '';
          for (var at = 0; at < bytes.length; at += 8192) {
            binary += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
          }
          text = btoa(binary);
        } catch (error) {
        }
        size += paths[i].length + (text ? text.length : 0);
        if (size > BrickfallWeb.maxNoteChars) {
          console.warn('brickfall: the files not yet kept are too large for a note (' + size +
                       ' characters); they go to IndexedDB only');
          return BrickfallWeb.dropNote();
        }
        files[paths[i]] = text;
      }
      try {
        window.localStorage.setItem(BrickfallWeb.noteKey, JSON.stringify({files: files}));
      } catch (error) {
        console.warn('brickfall: no note of the files not yet kept: ' + error);
      }
    },

    // At start, after IndexedDB was read: the files of a note left by the page before replace
    // IndexedDB's older copies and are copied there. Only files of the data folder are taken.
    takeNote: function() {
      var text = null;
      try {
        text = window.localStorage.getItem(BrickfallWeb.noteKey);
      } catch (error) {
        return;
      }
      if (!text) return;
      var note = null;
      try {
        note = text.length <= BrickfallWeb.maxNoteChars ? JSON.parse(text) : null;
      } catch (error) {
      }
      var files = note && typeof note.files === 'object' && note.files ? note.files : {};
      var inFolder = new RegExp('^' + BrickfallWeb.dataFolder + '/[^/]+$');
      var taken = 0;
      Object.keys(files).forEach(function(path) {
        var content = files[path];
        if (!inFolder.test(path) || (content !== null && typeof content !== 'string')) return;
        try {
          if (content === null) {
            FS.unlink(path);
          } else {
            var binary = atob(content);
            var bytes = new Uint8Array(binary.length);
            for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
            FS.writeFile(path, bytes);
          }
          BrickfallWeb.written[path] = ++BrickfallWeb.writes;
          taken++;
        } catch (error) {
          // A file already gone, or a note that is not base64: the copy in IndexedDB stays.
        }
      });
      if (taken) {
        BrickfallWeb.sync();
      } else {
        BrickfallWeb.dropNote();
      }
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

  brickfall_web_file_written__deps: ['$BrickfallWeb'],
  brickfall_web_file_written: function(path) {
    BrickfallWeb.fileWritten(UTF8ToString(path));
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
  // is hidden or left (visibilitychange, pagehide), at once, from the browser's event; then,
  // when hidden, notes the files that are not in IndexedDB yet.
  brickfall_web_watch_visibility__deps: ['$BrickfallWeb'],
  brickfall_web_watch_visibility: function(callback, userData) {
    var visible = document.visibilityState !== 'hidden';
    var tell = function(nowVisible) {
      if (nowVisible === visible) return;
      visible = nowVisible;
      {{{ makeDynCall('vii', 'callback') }}}(userData, visible ? 1 : 0);
      if (!visible) BrickfallWeb.writeNote();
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

  // Writes the browser's languages, most wanted first, joined by ':' ("pt-BR:en-US"), and
  // returns 1 when the player asks for less motion (prefers-reduced-motion), else 0.
  brickfall_web_preferences: function(languages, size) {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                 : [navigator.language || ''];
    stringToUTF8(Array.prototype.slice.call(list, 0, 16).join(':'), languages, size);
    var query = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
    return query && query.matches ? 1 : 0;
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
