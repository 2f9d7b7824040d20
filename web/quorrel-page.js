// The page around the game: checks the browser can run it, downloads the game's files with a
// progress bar, mounts the saved files (IndexedDB), fits the canvas to the viewport, turns
// pointer events, visibility and the back button into the game's input, and carries out what
// the game asks of the browser (web/library.js calls in here through Module.quorrelPage).
// window.quorrel is a small hook for tests and benchmarks.
'use strict';
(function () {
  // The sizes of the game's files, written in when the site is assembled (for the progress bar).
  const SIZES = /*SIZES*/{}/*SIZES*/;
  const FILES = ['quorrel.js', 'quorrel.wasm', 'quorrel.data'];
  const navigationStart = performance.timeOrigin;

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const params = new URLSearchParams(location.search);

  function showMessage(text, restart) {
    $('loading').hidden = true;
    $('message-text').textContent = text;
    const button = $('message-button');
    button.hidden = !restart;
    button.onclick = () => location.reload();
    $('message').hidden = false;
  }

  let noteTimer = 0;
  function showNote(text) {
    const note = $('note');
    note.textContent = text;
    note.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { note.hidden = true; }, 3500);
  }

  // The first-visit check: WebAssembly and a 2D canvas are all the game needs.
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('This browser cannot run Quorrel: it has no WebAssembly. Please open it in an up-to-date browser.');
    return;
  }
  // The game draws in software onto a 2D canvas; ?renderer=webgl draws with WebGL instead where
  // there is one (measured slower here, where WebGL itself runs on the processor: see
  // docs/web.md). The test is made on a canvas of its own, since a canvas keeps the first kind
  // of drawing asked of it.
  const probe = document.createElement('canvas');
  const webgl = params.get('renderer') === 'webgl' && !!(probe.getContext && (probe.getContext('webgl2') || probe.getContext('webgl')));
  if (!webgl && !(document.createElement('canvas').getContext && document.createElement('canvas').getContext('2d'))) {
    showMessage('This browser cannot run Quorrel: it cannot draw on a canvas. Please open it in an up-to-date browser.');
    return;
  }

  // Phones' browsers on Android have a back button: it acts as the phone's back key there.
  const android = params.get('platform') === 'android' || (params.get('platform') !== 'desktop' && /Android/i.test(navigator.userAgent));

  // A friend's challenge: the link's code, read once (the game checks it) and taken out of the
  // address, so a reload later does not open it again.
  const challengeCode = params.get('c') || '';
  if (params.has('c') && history.replaceState) {
    const rest = new URLSearchParams(location.search);
    rest.delete('c');
    const query = rest.toString();
    history.replaceState(history.state, '', location.pathname + (query ? '?' + query : '') + location.hash);
  }

  const page = {
    canvas: canvas,
    context: null,
    webgl: webgl,
    android: android,
    probeUrl: new URL('online.txt', location.href).href,
    pageAddress: location.origin + location.pathname,
    challenge: challengeCode,
    cues: [],
    firstFrameAt: 0,
    storageError: null,
    lastShare: null,
    quitted: false,

    viewport() {
      const safe = getComputedStyle($('safe'));
      return {
        width: window.innerWidth, height: window.innerHeight,
        top: parseFloat(safe.paddingTop) || 0, right: parseFloat(safe.paddingRight) || 0,
        bottom: parseFloat(safe.paddingBottom) || 0, left: parseFloat(safe.paddingLeft) || 0,
      };
    },

    // The canvas keeps the virtual screen's shape: it fills the viewport's width or height,
    // with bars on the other sides (a desktop browser), at the device's pixel ratio.
    layout() {
      const vw = window.innerWidth, vh = window.innerHeight;
      const scale = Math.min(vw / canvas.width, vh / canvas.height);
      canvas.style.width = Math.round(canvas.width * scale) + 'px';
      canvas.style.height = Math.round(canvas.height * scale) + 'px';
    },

    onFirstFrame() {
      $('loading').hidden = true;
      if (page.storageError) showNote('This browser does not keep your records: ' + page.storageError);
    },

    audioContext: null,
    audio() {
      if (!page.audioContext) {
        const Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return null;
        try {
          page.audioContext = new Ctx();
        } catch (e) {
          return null;
        }
      }
      return page.audioContext;
    },
    unlockAudio() {
      const ctx = page.audio();
      if (ctx && ctx.state === 'suspended') ctx.resume().catch(() => {});
    },

    vibrationTimer: 0,
    stopVibration() {
      clearTimeout(page.vibrationTimer);
      page.vibrationTimer = 0;
      if (typeof navigator.vibrate === 'function') navigator.vibrate(0);
    },
    // steps: [wait, on, off, on, ...] in milliseconds; from `repeat` on it loops until cancelled.
    vibrate(steps, repeat) {
      const run = (from) => {
        const wait = from === 0 ? steps[0] : 0;
        const rest = from === 0 ? steps.slice(1) : steps.slice(from);
        const total = rest.reduce((a, b) => a + b, 0);
        page.vibrationTimer = setTimeout(() => {
          if (rest.length) navigator.vibrate(rest);
          if (repeat !== undefined && repeat >= 0 && total > 0) page.vibrationTimer = setTimeout(() => run(repeat || 1), total);
        }, wait);
      };
      run(0);
    },

    share(bytes, mime, subject, text, name, url) {
      const fileName = name || 'quorrel.png';
      // The link on a line of its own beside the text, for wherever the text is pasted.
      const joined = [subject, text, url].filter(Boolean).join('\n');
      if (bytes && navigator.canShare && navigator.share) {
        const data = { files: [new File([bytes], fileName, { type: mime })], title: subject, text: text };
        if (url) data.url = url;
        let ok = false;
        try {
          ok = navigator.canShare(data);
        } catch (e) {
          ok = false;
        }
        if (ok) {
          page.lastShare = { method: 'share', name: fileName, bytes: bytes.length, url: url };
          navigator.share(data).catch((e) => {
            if (e && e.name === 'AbortError') return; // the player closed the sheet
            page.downloadShare(bytes, mime, joined, fileName, url);
          });
          return;
        }
      }
      page.downloadShare(bytes, mime, joined, fileName, url);
    },
    downloadShare(bytes, mime, joined, fileName, url) {
      const done = { method: 'download', name: fileName, bytes: bytes ? bytes.length : 0, copied: false, url: url, text: joined };
      page.lastShare = done;
      if (bytes) {
        const url = URL.createObjectURL(new Blob([bytes], { type: mime }));
        const link = document.createElement('a');
        link.href = url;
        link.download = fileName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 30000);
      }
      const saved = bytes ? 'The picture is in your downloads.' : 'There was no picture to save.';
      const copy = joined && navigator.clipboard && navigator.clipboard.writeText ? navigator.clipboard.writeText(joined) : Promise.reject();
      copy.then(() => {
        done.copied = true;
        showNote(saved + ' The text is on the clipboard.');
      }, () => showNote(saved));
    },

    http: {
      requests: new Map(),
      start(id, url, timeoutMs) {
        const request = { state: 0, status: 0, body: null, error: '', controller: new AbortController(), timedOut: false };
        this.requests.set(id, request);
        const timer = setTimeout(() => {
          request.timedOut = true;
          request.controller.abort();
        }, timeoutMs);
        fetch(url, { signal: request.controller.signal, cache: 'no-store', credentials: 'omit', redirect: 'follow' })
          .then((response) => {
            request.status = response.status;
            return response.arrayBuffer().then((buffer) => {
              request.body = new Uint8Array(buffer);
              if (response.ok) request.state = 1;
              else {
                request.state = 2;
                request.error = 'HTTP status ' + response.status;
              }
            });
          })
          .catch((e) => {
            request.state = 2;
            request.error = request.timedOut ? 'timed out after ' + timeoutMs + ' ms' : 'no connection (' + ((e && e.message) || 'network error') + ')';
          })
          .finally(() => clearTimeout(timer));
      },
      cancel(id) {
        const request = this.requests.get(id);
        if (request) request.controller.abort();
        this.requests.delete(id);
      },
    },

    // Writes the data folder back to IndexedDB in the form the file system reads at the next
    // start (IDBFS's store: one entry per path). The transaction is made at once, inside the
    // caller's event, with the connection opened at start: a save made just before the tab
    // closes (pagehide) is committed rather than left to steps that would run after it.
    stored: null,
    syncs: 0,
    syncFiles() {
      const FS = Module.FS;
      const IDBFS = FS.filesystems.IDBFS;
      const db = IDBFS && IDBFS.dbs && IDBFS.dbs['/data'];
      if (page.storageError || !db) return;
      const now = new Map();
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const path = dir + '/' + name;
          const stat = FS.stat(path);
          if (FS.isDir(stat.mode)) {
            now.set(path, { timestamp: stat.mtime, mode: stat.mode });
            walk(path);
          } else if (FS.isFile(stat.mode)) {
            now.set(path, { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) });
          }
        }
      };
      try {
        walk('/data');
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        for (const [path, entry] of now) store.put(entry, path);
        for (const path of page.stored || []) if (!now.has(path)) store.delete(path);
        transaction.oncomplete = () => { page.syncs++; };
        transaction.onerror = (e) => {
          console.warn('Quorrel: could not store the saved files:', transaction.error);
          e.preventDefault();
        };
        page.stored = new Set(now.keys());
      } catch (e) {
        console.warn('Quorrel: could not store the saved files:', e);
      }
    },

    quit() {
      page.quitted = true;
      showMessage('Quorrel has closed.', true);
    },
    fail(text) {
      showMessage('Quorrel could not start: ' + text, true);
    },
  };

  // Input: the primary pointer's presses and releases (touch, mouse or pen), in canvas pixels.
  function pointer(down, e) {
    if (!e.isPrimary || !Module.calledRun) return;
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    if (down) {
      page.unlockAudio();
      if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
    }
    const r = canvas.getBoundingClientRect();
    Module._quorrel_pointer(down ? 1 : 0, e.clientX - r.left, e.clientY - r.top, r.width, r.height);
  }
  canvas.addEventListener('pointerdown', (e) => pointer(true, e));
  canvas.addEventListener('pointerup', (e) => pointer(false, e));
  canvas.addEventListener('pointercancel', (e) => pointer(false, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  window.addEventListener('resize', () => {
    page.layout();
    if (Module.calledRun) Module._quorrel_repaint();
  });
  page.layout();

  // Hidden is the app going to the background; each change is told once.
  let hidden = false;
  function visibility(nowHidden) {
    if (nowHidden === hidden || !Module.calledRun || page.quitted) return;
    hidden = nowHidden;
    Module._quorrel_visibility(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => visibility(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => visibility(true));
  window.addEventListener('pageshow', () => visibility(document.visibilityState === 'hidden'));

  // The browser's back is the phone's back key: an entry of our own is kept on top of the history.
  if (android) {
    history.pushState({ quorrel: true }, '');
    window.addEventListener('popstate', () => {
      if (Module.calledRun && !page.quitted) Module._quorrel_back();
      if (!page.quitted) history.pushState({ quorrel: true }, '');
    });
  }

  // Downloads with progress; the bar shows the share of all the game's bytes that arrived.
  const loaded = {};
  function progress() {
    let got = 0, total = 0;
    for (const name of FILES) {
      total += SIZES[name] || 0;
      got += Math.min(loaded[name] || 0, SIZES[name] || 0);
    }
    const share = total ? got / total : 0;
    $('progress').style.width = (share * 100).toFixed(1) + '%';
    $('status').textContent = 'Loading... ' + Math.round(share * 100) + '%';
  }
  function download(name) {
    return fetch(name).then((response) => {
      if (!response.ok) throw new Error(name + ': HTTP status ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then((b) => { loaded[name] = b.byteLength; progress(); return b; });
      }
      const reader = response.body.getReader();
      const parts = [];
      let size = 0;
      const pump = () => reader.read().then(({ done, value }) => {
        if (done) {
          const out = new Uint8Array(size);
          let at = 0;
          for (const p of parts) { out.set(p, at); at += p.length; }
          return out.buffer;
        }
        parts.push(value);
        size += value.length;
        loaded[name] = size;
        progress();
        return pump();
      });
      return pump();
    });
  }

  const Module = {
    quorrelPage: page,
    canvas: canvas,
    noInitialRun: false,
    print: (text) => console.log(text),
    // The game's log goes to the standard error stream; only its errors are the console's errors.
    printErr: (text) => (/^error: /.test(text) ? console.error : console.log)(text),
    locateFile: (path) => path,
    preRun: [function () {
      // The saved files live in IndexedDB, read back before the game starts.
      const FS = Module.FS;
      FS.mkdir('/data');
      try {
        FS.mount(FS.filesystems.IDBFS, {}, '/data');
      } catch (e) {
        page.storageError = 'no storage (' + e.message + ')';
        return;
      }
      Module.addRunDependency('saved-files');
      FS.syncfs(true, (error) => {
        if (error) page.storageError = 'its storage is not available';
        const known = new Set();
        const walk = (dir) => {
          for (const name of FS.readdir(dir)) {
            if (name === '.' || name === '..') continue;
            known.add(dir + '/' + name);
            if (FS.isDir(FS.stat(dir + '/' + name).mode)) walk(dir + '/' + name);
          }
        };
        if (!error) walk('/data');
        page.stored = known;
        Module.removeRunDependency('saved-files');
      });
    }],
    onAbort: (what) => showMessage('Quorrel stopped with an error: ' + what, true),
  };
  window.Module = Module;

  window.quorrel = {
    page: page,
    // The same JSON as the scenario runner's `dump`, and its `prefs`.
    dump() { return JSON.parse(take(Module._quorrel_dump())); },
    prefs() { return JSON.parse(take(Module._quorrel_prefs())); },
    // Every game's deal for the table of seeds, as `quorrel --deal-table` prints it.
    dealTable() { return take(Module._quorrel_deal_table()); },
    // Each frame's working time in milliseconds and the scene it ran in.
    frames() {
      const n = Module._quorrel_frame_count();
      const times = new Float32Array(Module.HEAPF32.buffer, Module._quorrel_frame_times(), n);
      const scenes = new Int32Array(Module.HEAP32.buffer, Module._quorrel_frame_scenes(), n);
      return { times: Array.from(times), scenes: Array.from(scenes) };
    },
    firstFrameMs() { return page.firstFrameAt ? page.firstFrameAt : 0; },
    navigationStart: navigationStart,
    running() { return !!Module.calledRun && page.firstFrameAt > 0; },
  };
  function take(pointer) {
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return text;
  }

  progress();
  Promise.all([download('quorrel.wasm'), download('quorrel.data'), download('quorrel.js')])
    .then(([wasm, data, js]) => {
      Module.wasmBinary = wasm;
      Module.getPreloadedPackage = (name) => (name.endsWith('quorrel.data') ? data : null);
      $('status').textContent = 'Starting...';
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([js], { type: 'text/javascript' }));
      script.onerror = () => showMessage('Quorrel could not start: its program did not load.', true);
      document.body.appendChild(script);
    })
    .catch((e) => showMessage('Quorrel could not be downloaded (' + e.message + '). Check the connection and try again.', true));

  // After the first visit the service worker serves every file, so the game also starts offline.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.log('Quorrel: no offline copy:', e.message));
    });
  }
})();
