// The page around the game: mounts the store's folder on IndexedDB before the game starts, copies
// it back after each write, turns new photos into downloads, passes settings from the URL, times
// the frames, and gives scripts window.fernwhistle:
//   fernwhistle.ready                 a promise, resolved once the first frame has run
//   fernwhistle.command('buttons')    an automation command; its reply, parsed
//   fernwhistle.events()              events.jsonl, parsed, one object a line
//   fernwhistle.downloads             names of the photos handed to the browser
//   fernwhistle.frames.mark() / .summary(mark)   frame times since a mark
//   fernwhistle.stats                 first frame, store copies, persistence
// URL parameters: seed=N, paused (frames only through `advance`), remote_config=JSON, ads=JSON.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const notice = document.getElementById('notice');
  const args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('paused')) args.push('--paused');

  const stats = { firstFrameMs: null, syncs: 0, syncErrors: 0, persistent: true, lastSyncMs: null, syncing: false, syncMs: [] };
  const downloads = [];
  const frames = [];   // {work, interval} in ms, one per animation frame that ran steps
  let loopStart = 0, lastLoop = 0;
  let syncing = false, syncAgain = false;
  let resolveReady;
  const ready = new Promise(r => { resolveReady = r; });

  function show(text) {
    notice.textContent = text;
    notice.style.display = 'block';
  }

  function writeSettings() {
    for (const [param, file] of [['remote_config', 'remote_config.json'], ['ads', 'ads.json']]) {
      if (params.has(param)) FS.writeFile('/data/' + file, params.get(param));
    }
  }

  // Without IndexedDB the game still plays; progress lasts for this visit only.
  function noPersistence(why) {
    stats.persistent = false;
    console.warn('store: IndexedDB is not available (' + why + ')');
    show('Progress cannot be saved in this browser (storage is blocked), so it lasts only for this visit.');
  }

  function mountStore() {
    FS.mkdir('/data');
    FS.mkdir('/gallery');
    let mounted = false;
    try {
      if (!window.indexedDB) throw new Error('no indexedDB');
      FS.mount(IDBFS, {}, '/data');
      mounted = true;
    } catch (e) {
      noPersistence(e.message || e);
      writeSettings();
      return;
    }
    Module.addRunDependency('store');
    const done = err => {
      if (err) {
        if (mounted) FS.unmount('/data');
        noPersistence(err.message || err);
      }
      writeSettings();
      Module.removeRunDependency('store');
    };
    try {
      FS.syncfs(true, done);
    } catch (e) {
      done(e);
    }
  }

  function syncStore() {
    if (!stats.persistent) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = stats.syncing = true;
    const started = performance.now();
    FS.syncfs(false, err => {
      syncing = false;
      stats.syncs++;
      stats.lastSyncMs = performance.now() - started;
      stats.syncMs.push(stats.lastSyncMs);
      if (err) {
        stats.syncErrors++;
        console.warn('store: cannot copy to IndexedDB: ' + (err.message || err));
        if (stats.syncErrors === 1) show('Progress could not be saved just now; it is tried again with the next change.');
      }
      if (syncAgain) {
        syncAgain = false;
        syncStore();
      } else {
        stats.syncing = false;
      }
    });
  }

  function download(path) {
    const name = path.split('/').pop();
    const blob = new Blob([FS.readFile(path)], { type: 'image/png' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    downloads.push(name);
  }

  function estimateSpace() {
    if (!navigator.storage || !navigator.storage.estimate) return;
    navigator.storage.estimate().then(e => {
      if (e.quota !== undefined) Module.fwFreeSpaceMB = Math.max(0, (e.quota - (e.usage || 0)) / 1048576);
    }, () => {});
  }

  function summary(from) {
    const pick = key => frames.slice(from || 0).map(f => f[key]).sort((a, b) => a - b);
    const describe = list => list.length === 0 ? null : {
      count: list.length,
      median: list[Math.floor(list.length / 2)],
      p99: list[Math.min(list.length - 1, Math.floor(list.length * 0.99))],
      over16_7: list.filter(t => t > 1000 / 60).length / list.length,
    };
    return { work: describe(pick('work')), interval: describe(pick('interval')) };
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: line => console.log(line),
    printErr: line => console.warn(line),
    preRun: [mountStore],
    fwLog(level, line) {
      if (level === 2) console.error(line);
      else if (level === 1) console.warn(line);
      else console.debug(line);
    },
    fwSyncStore: syncStore,
    fwDownload: download,
    fwFatal(text) {
      show(text);
      console.error(text);
    },
    fwStarted() {
      document.getElementById('loading').remove();
      if (params.has('paused')) {
        stats.firstFrameMs = performance.now();
        resolveReady();
      }
      estimateSpace();
      setInterval(estimateSpace, 10000);
    },
    preMainLoop() {
      loopStart = performance.now();
    },
    postMainLoop() {
      const end = performance.now();
      if (Module.fwSteps > 0) {
        if (stats.firstFrameMs === null) {
          stats.firstFrameMs = end;
          resolveReady();
        }
        frames.push({ work: end - loopStart, interval: lastLoop ? loopStart - lastLoop : 0 });
      }
      lastLoop = loopStart;
    },
  };

  // A tab going to the background may be closed without another frame.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && window.FS) syncStore();
  });

  window.fernwhistle = {
    ready,
    stats,
    downloads,
    command(line) {
      return JSON.parse(Module.ccall('fw_command', 'string', ['string'], [line]));
    },
    events() {
      try {
        return FS.readFile('/data/events.jsonl', { encoding: 'utf8' }).split('\n').filter(l => l).map(l => JSON.parse(l));
      } catch (e) {
        return [];
      }
    },
    readFile(path) {
      return FS.readFile(path);
    },
    frames: { mark: () => frames.length, summary },
  };
})();
