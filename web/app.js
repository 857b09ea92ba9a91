// The page's side of the game (linked in front of the Emscripten output with --pre-js): the
// command line from the address, the save folder over IndexedDB, the back gesture, and the
// save when the tab leaves the screen. The C++ side reaches it through Module.of* functions.
// Module.ofStatus is what the page knows about the game (read by the browser tests).

var OF_SAVES = '/saves';
Module.ofStatus = Module.ofStatus || { savesStarted: 0, savesDone: 0, saveErrors: 0 };

// ?scene=NAME starts at a scene; ?input=replays/NAME.json plays a replay frame-exact. Only plain
// names are taken, and the replay only from the replays folder of the shipped scenes.
Module.arguments = (function () {
  var args = ['--scenes', '/scenes', '--data-dir', OF_SAVES];
  var q = new URLSearchParams(location.search);
  var scene = q.get('scene');
  if (scene !== null) {
    if (/^[A-Za-z0-9_]{1,40}$/.test(scene)) args.push('--scene', scene);
    else console.error('orbitfling: ignoring ?scene=' + scene + ' (a scene name or index is letters, digits, _)');
  }
  var input = q.get('input');
  if (input !== null) {
    if (/^replays\/[A-Za-z0-9_]{1,40}\.json$/.test(input)) args.push('--input', '/scenes/' + input);
    else console.error('orbitfling: ignoring ?input=' + input + ' (expected replays/NAME.json)');
  }
  return args;
})();

// Saves: the folder is IndexedDB's copy, loaded before the first scene loads. It is read while
// the module is still compiling (preInit runs as this script loads, the file system already
// there), and the program waits for it. The page may have opened the database already
// (Module.ofSavesDatabase); it is used when it is the one IDBFS would open, else IDBFS opens its own.
Module.preInit = Module.preInit || [];
Module.preInit.push(function () {
  FS.mkdir(OF_SAVES);
  FS.mount(IDBFS, {}, OF_SAVES);
  addRunDependency('of-saves');
  var read = function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('orbitfling: the saved progress cannot be read from IndexedDB: ' + err);
      removeRunDependency('of-saves');
    });
  };
  if (!Module.ofSavesDatabase) return read();
  Module.ofSavesDatabase.then(function (db) {
    if (db && !IDBFS.dbs[OF_SAVES]) {
      var usable = false;
      try {
        usable = db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) &&
          db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).indexNames.contains('timestamp');
      } catch (e) {
        usable = false;
      }
      if (usable) IDBFS.dbs[OF_SAVES] = db;
      else db.close();
    }
    read();
  });
});

// SDL's renderer draws with WebGL 1 alone (no instancing, vertex arrays, float textures or
// derivatives), so its context is made without Emscripten turning on every extension the browser
// has: that is two round trips to the GPU process for each of some thirty extensions before the
// first frame.
Module.preInit.push(function () {
  if (typeof EGL !== 'undefined') EGL.contextAttributes.enableExtensionsByDefault = false;
});

// The data package's files (141 scenes and fonts) are made before main starts. In memory a file is
// its node holding its slice of the package, which is where Emscripten's FS.createDataFile ends
// up; its chmod, open, write, close and chmod again around that were about 10 ms for them all.
// Anything else (a file outside the in-memory file system, a copy asked for) goes the usual way.
Module.preInit.push(function () {
  var createDataFile = Module.FS_createDataFile;
  if (typeof MEMFS === 'undefined' || !createDataFile) return;
  Module.FS_createDataFile = function (parent, path, data, canRead, canWrite, canOwn) {
    if (parent !== null || !canOwn || !(data instanceof Uint8Array)) return createDataFile.apply(this, arguments);
    var node = FS.create(path, FS.getMode(canRead, canWrite));
    if (node.usedBytes === 0 && node.contents === null && FS.isFile(node.mode)) {
      node.contents = data;
      node.usedBytes = data.length;
      node.timestamp = Date.now();
    } else {
      var stream = FS.open(path, 'w');
      FS.write(stream, data, 0, data.length, 0);
      FS.close(stream);
    }
    return node;
  };
});

// One copy to IndexedDB at a time; writes that land meanwhile are carried by one more copy after it.
(function () {
  var running = false, again = false;
  function run() {
    running = true;
    again = false;
    var st = Module.ofStatus;
    var n = ++st.savesStarted;
    FS.syncfs(false, function (err) {
      if (err) {
        st.saveErrors++;
        console.error('orbitfling: saving the progress to IndexedDB failed: ' + err);
      } else {
        st.savesDone = n;  // a save counts only once IndexedDB has it
      }
      running = false;
      if (again) run();
    });
  }
  Module.ofPersistStore = function () {
    if (running) again = true;
    else run();
  };
})();

// Lifecycle: a hidden tab runs no frames, so the save happens in the handler itself. The back
// gesture pops a history entry we pushed; it becomes the back key and the entry is pushed again.
Module.ofListenLifecycle = function () {
  if (Module.ofLifecycleListening) return;
  Module.ofLifecycleListening = true;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module._of_web_leaving();
  });
  window.addEventListener('pagehide', function () { Module._of_web_leaving(); });
  history.pushState({ orbitfling: true }, '');
  window.addEventListener('popstate', function () {
    Module._of_web_back();
    history.pushState({ orbitfling: true }, '');
  });
};
