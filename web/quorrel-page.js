// The page around the game: checks the browser can run it, downloads the game's files with a
// progress bar, mounts the saved files (IndexedDB), fits the canvas to the viewport, turns
// pointer events, visibility and the back button into the game's input, and carries out what
// the game asks of the browser (web/library.js calls in here through Module.quorrelPage).
// window.quorrel is a small hook for tests and benchmarks.
'use strict';
(function () {
  // The build: its version (the offline copy's name), the game's files under their content-hashed
  // names and their sizes (for the progress bar), written in when the site is assembled.
  const SITE = /*SITE*/{ "version": "dev", "files": { "js": "quorrel.js", "wasm": "quorrel.wasm", "data": "quorrel.data" }, "sizes": {} }/*SITE*/;
  const SIZES = SITE.sizes;
  const FILES = [SITE.files.wasm, SITE.files.data, SITE.files.js];
  const CACHE = 'quorrel-' + SITE.version;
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

  // A short note over the game. It sits where the current screen has no button (the page asks
  // the screen-reader layer where the buttons are), never over one, and lets taps through.
  let noteTimer = 0;
  function showNote(text, ms) {
    const note = $('note');
    note.textContent = text;
    note.hidden = false;
    placeNote();
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { note.hidden = true; }, ms || 3500);
  }
  function placeNote() {
    const note = $('note');
    if (note.hidden) return;
    const r = canvas.getBoundingClientRect();
    const buttons = reader.buttonRects();
    const height = note.offsetHeight || 60;
    // Candidate places from the bottom up, then from the top down: the first one clear of every button.
    const places = [];
    for (let y = r.bottom - height - 12; y >= r.top; y -= 8) places.push(y);
    for (const y of places) {
      if (buttons.every((b) => y + height + 6 < b.top || y - 6 > b.bottom)) {
        note.style.top = Math.round(y) + 'px';
        note.style.bottom = 'auto';
        return;
      }
    }
    note.style.top = Math.round(r.top + 8) + 'px';
    note.style.bottom = 'auto';
  }

  // The screen-reader layer (web/reader.js): the page's own elements over the canvas.
  const reader = QuorrelReader.create({
    canvas: canvas,
    layer: $('reader'),
    live: $('reader-live'),
    items: () => (Module.calledRun ? take(Module._quorrel_reader()) : null),
    version: () => (Module.calledRun ? Module._quorrel_reader_version() : 0),
    press: (x, y) => { page.unlockAudio(); Module._quorrel_reader_press(x, y); },
    moved: () => placeNote(),
  });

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

    // The canvas keeps the virtual screen's shape: a viewport of a phone's shape is the screen
    // (web/main.cpp picks the screen's height from it), any other gets the default phone's
    // shape, filling its width or height with the game's background beside it. Decided from
    // the viewport alone, as the page's style does before the game starts, so the canvas never
    // moves when the game sets its size.
    layout() {
      const vw = window.innerWidth, vh = window.innerHeight;
      const aspect = vh / vw;
      const shape = aspect >= 1.6 && aspect <= 2.4 ? aspect : 2340 / 1080;
      const scale = Math.min(vw, vh / shape);
      canvas.style.width = Math.round(scale) + 'px';
      canvas.style.height = Math.round(scale * shape) + 'px';
    },

    onFirstFrame() {
      $('loading').hidden = true;
      shown(); // a page that starts turned starts paused
      // Said once a visit, for long enough to read, clear of the buttons.
      if (page.storageError) {
        console.log('Quorrel: saving is off:', page.storageError);
        showNote('This browser does not keep your records: you can play, nothing is saved.', 7000);
      }
      else if (page.updatedFrom) showNote('Quorrel was updated to a new version.', 4000);
      reader.start();
      // The offline copy is made once the game runs, from what the page downloaded.
      setTimeout(offlineCopy, 1000);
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

    // A web address in a new tab. window.open with "noopener" hands back null whether or not
    // the window opened, so a blocked one could not be told; an empty window is opened instead
    // (null when blocked), cut from this page (no opener; the page sends no referrer) and only
    // then sent to the address.
    openWindow(href) {
      let opened = null;
      try {
        opened = window.open('', '_blank');
      } catch (e) {
        opened = null;
      }
      if (!opened) return false;
      try {
        opened.opener = null;
        opened.location.replace(href);
      } catch (e) {
        try { opened.close(); } catch (x) { /* gone already */ }
        return false;
      }
      return true;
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

    // Writes what changed in the data folder back to IndexedDB (web/saved-files.js), in one
    // transaction made at once, inside the caller's event: a save made just before the tab
    // closes (pagehide) is committed rather than left to steps that would run after it.
    saved: null,
    persistAsked: false,
    syncFiles() {
      if (page.storageError || !page.saved) return;
      page.saved.sync();
      // Once there is a record worth keeping, the browser is asked (once) not to evict it.
      if (!page.persistAsked && Module._quorrel_has_records() && navigator.storage && navigator.storage.persist) {
        page.persistAsked = true;
        navigator.storage.persisted().then((kept) => kept || navigator.storage.persist())
          .then((kept) => { page.persisted = kept; }, () => { page.persisted = false; });
      }
    },

    // The game's EXIT. A page cannot close a tab it did not open; the game leaves for the page
    // it was opened from, or, where there is none, closes an installed app's window if the
    // browser lets it, and otherwise starts again at its main menu: never a dead page.
    quit() {
      page.quitted = true;
      $('loading').hidden = false;
      $('status').textContent = 'Goodbye';
      if (back.leave()) return;
      try { window.close(); } catch (e) { /* not ours to close */ }
      setTimeout(() => { if (!document.hidden) location.reload(); }, 400);
    },
    fail(text) {
      showMessage('Quorrel could not start: ' + text, true);
    },
  };

  // Input: every pointer's presses and releases (each finger on its own, the mouse, a pen), in
  // canvas pixels, with the pointer's id.
  function pointer(down, e) {
    if (!Module.calledRun) return;
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    e.preventDefault();
    if (down) {
      page.unlockAudio();
      if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
    }
    const r = canvas.getBoundingClientRect();
    Module._quorrel_pointer(down ? 1 : 0, e.clientX - r.left, e.clientY - r.top, r.width, r.height, e.pointerId | 0);
  }
  canvas.addEventListener('pointerdown', (e) => pointer(true, e));
  canvas.addEventListener('pointerup', (e) => pointer(false, e));
  canvas.addEventListener('pointercancel', (e) => {
    if (Module.calledRun) Module._quorrel_pointer_cancel(e.pointerId | 0);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  window.addEventListener('resize', () => {
    page.layout();
    if (Module.calledRun) Module._quorrel_repaint();
  });
  // Until the game's first frame the page's style gives the canvas its size (index.html).

  // Hidden is the app going to the background; each change is told once. A phone turned to
  // landscape is too: the page asks to turn it back (the game is made for portrait), and a game
  // in play pauses until it is.
  let hidden = false;
  const landscape = window.matchMedia ? window.matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 600px)') : null;
  const turned = () => !!(landscape && landscape.matches);
  function visibility(nowHidden) {
    nowHidden = nowHidden || turned();
    if (nowHidden === hidden || !Module.calledRun || page.quitted) return;
    hidden = nowHidden;
    Module._quorrel_visibility(hidden ? 1 : 0);
  }
  const shown = () => visibility(document.visibilityState === 'hidden');
  document.addEventListener('visibilitychange', shown);
  window.addEventListener('pagehide', () => visibility(true));
  window.addEventListener('pageshow', shown);
  // Come back to (forward, or back from the page the game left for) after EXIT, the page the
  // browser kept has a game that ended: it starts again.
  window.addEventListener('pageshow', (e) => { if (e.persisted && page.quitted) location.reload(); });
  if (landscape) {
    const turn = () => { $('turn').hidden = !turned(); shown(); };
    if (landscape.addEventListener) landscape.addEventListener('change', turn);
    turn();
  }

  // The browser's back, in every browser, is the phone's back key: the page keeps an entry of its
  // own on top of the history, and each back that takes it away goes to the game, which closes
  // the panel or leaves the screen, and the entry is put back. At the main menu back leaves the
  // game for the page before it; where there is none (a new tab, an installed app), the entry is
  // not put back and the next back is the browser's own (which closes the tab or the app).
  const back = {
    // A page this tab showed before the game (after a reload the entry below ours is ours too).
    before: history.length > (history.state && history.state.quorrel ? 2 : 1),
    armed: false,
    backs: 0,
    push() {
      if (back.armed && !page.quitted) history.pushState({ quorrel: true }, '');
      back.armed = false;
    },
    leave() {
      if (!back.before) return false;
      // Past our own entry (if it is still there) to the page before the game.
      history.go(back.armed ? -1 : -2);
      return true;
    },
  };
  if (!(history.state && history.state.quorrel)) history.pushState({ quorrel: true }, '');
  window.addEventListener('popstate', (e) => {
    if (e.state && e.state.quorrel) return; // forward again onto our entry
    back.armed = true;
    if (!Module.calledRun || page.quitted) return;
    back.backs++;
    if (Module._quorrel_at_main_menu()) {
      if (back.before) history.back();
      else showNote('Press back again to leave Quorrel.', 2500);
      return;
    }
    Module._quorrel_back();
    back.push();
  });
  // Any tap puts the entry back, so back is the game's again once the player goes on.
  window.addEventListener('pointerdown', () => back.push(), true);
  window.addEventListener('keydown', () => back.push(), true);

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
  // Each file as it arrived, kept for the offline copy (so it is never downloaded twice).
  const arrived = {};
  // The wasm is compiled as it arrives (the browser's streaming compiler, off the page's
  // thread), so little is left to do once its last byte is in; `compiled` is that module.
  let compiled = null;
  function download(name) {
    // Asked for by the page's first lines (site.py) once the loading screen was shown.
    const asked = window.quorrelDownloads ? window.quorrelDownloads.then((all) => all[name] || fetch(name)) : fetch(name);
    return asked.then((response) => {
      if (!response.ok) throw new Error(name + ': HTTP status ' + response.status);
      const type = response.headers.get('Content-Type') || '';
      const keep = (buffer) => { arrived[name] = { buffer: buffer, type: type }; return buffer; };
      let body = response.body;
      if (name === SITE.files.wasm) {
        if (body && body.tee && WebAssembly.compileStreaming) {
          const [compile, count] = body.tee();
          body = count;
          compiled = WebAssembly.compileStreaming(new Response(compile, { headers: { 'Content-Type': 'application/wasm' } }));
          compiled.catch(() => {}); // a failure is taken up once the whole file is in (compiled again from it)
        }
      }
      if (!body || !body.getReader) {
        return response.arrayBuffer().then((b) => { loaded[name] = b.byteLength; progress(); return keep(b); });
      }
      const reader = body.getReader();
      const parts = [];
      let size = 0;
      const pump = () => reader.read().then(({ done, value }) => {
        if (done) {
          const out = new Uint8Array(size);
          let at = 0;
          for (const p of parts) { out.set(p, at); at += p.length; }
          return keep(out.buffer);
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
      // The saved files are read back from IndexedDB before the game starts; without it the
      // game plays with saving off (the first frame says so).
      const FS = Module.FS;
      FS.mkdir('/data');
      page.saved = QuorrelSavedFiles.create(FS, '/data');
      Module.addRunDependency('saved-files');
      page.saved.load().then((error) => {
        if (error) page.storageError = 'its storage is not available (' + error + ')';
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
    // Each frame's working time in milliseconds, the scene it ran in and when it began.
    frames() {
      const n = Module._quorrel_frame_count();
      const times = new Float32Array(Module.HEAPF32.buffer, Module._quorrel_frame_times(), n);
      const scenes = new Int32Array(Module.HEAP32.buffer, Module._quorrel_frame_scenes(), n);
      const starts = new Float64Array(Module.HEAPF64.buffer, Module._quorrel_frame_starts(), n);
      return { times: Array.from(times), scenes: Array.from(scenes), starts: Array.from(starts) };
    },
    // The working time of each step of the start (web/main.cpp's StartStep), milliseconds.
    startSteps() {
      const n = Module._quorrel_start_count();
      return Array.from(new Float32Array(Module.HEAPF32.buffer, Module._quorrel_start_times(), n));
    },
    firstFrameMs() { return page.firstFrameAt ? page.firstFrameAt : 0; },
    navigationStart: navigationStart,
    running() { return !!Module.calledRun && page.firstFrameAt > 0; },
    version: SITE.version,
    update: () => update,
    back: () => back,
    reader: () => reader.items,
    checkForUpdate() {},
  };
  function take(pointer) {
    const text = Module.UTF8ToString(pointer);
    Module._free(pointer);
    return text;
  }

  progress();
  // The game's program starts as soon as its JavaScript and data are in (it reads the saved
  // files meanwhile); its wasm is compiled while it downloads and instantiated once both are done.
  const [wasmFile, dataFile, jsFile] = FILES.map(download);
  const wasmModule = wasmFile.then((buffer) => (compiled ? compiled.catch(() => WebAssembly.compile(buffer)) : WebAssembly.compile(buffer)));
  Module.instantiateWasm = (imports, receive) => {
    // In a task of its own, not at the end of the script's part that asked for it.
    const later = () => new Promise((resolve) => setTimeout(resolve, 0));
    wasmModule.then((module) => later().then(() => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance, module)))
      .catch((e) => downloadFailed || showMessage('Quorrel could not start: its program did not load (' + e.message + ').', true));
    return {};
  };
  let downloadFailed = false;
  const failed = (e) => {
    downloadFailed = true;
    showMessage('Quorrel could not be downloaded (' + e.message + '). Check the connection and try again.', true);
  };
  wasmFile.catch(failed);
  Promise.all([dataFile, jsFile])
    .then(([data, js]) => {
      Module.getPreloadedPackage = (name) => (name.endsWith('quorrel.data') ? data : null);
      // Run in parts, one a task (the site says where it may be cut): all of it at once was one
      // of the start's longest tasks.
      const bytes = new Uint8Array(js);
      const edges = [0, ...(SITE.jsParts || []).filter((at) => at > 0 && at < bytes.length), bytes.length];
      let part = 0;
      const runPart = () => {
        const script = document.createElement('script');
        script.src = URL.createObjectURL(new Blob([bytes.subarray(edges[part], edges[part + 1])], { type: 'text/javascript' }));
        script.onerror = () => showMessage('Quorrel could not start: its program did not load.', true);
        if (++part < edges.length - 1) script.onload = () => setTimeout(runPart, 0);
        document.body.appendChild(script);
      };
      runPart();
      wasmFile.then(() => { $('status').textContent = 'Starting...'; }, () => {});
    })
    .catch(failed);

  // The offline copy, after the game started: the files the page downloaded go into the
  // service worker's cache as they are, and only then is the worker registered, so it finds
  // them there (the rest, the page's small files, come from the HTTP cache): one download on a
  // first visit. A returning player's page is already in a cache and this puts nothing.
  const update = { ready: false, readyIn: null, taken: false, checks: 0 };
  const controlledAtStart = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  function offlineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || !window.caches) return;
    const put = controlledAtStart ? Promise.resolve() : caches.open(CACHE).then((cache) => Promise.all(FILES.map((name) => {
      const file = arrived[name];
      if (!file) return null;
      return cache.match(name).then((hit) => hit || cache.put(name, new Response(file.buffer, { headers: { 'Content-Type': file.type } })));
    }))).catch((e) => console.log('Quorrel: the offline copy waits for the service worker:', e.message));
    put.then(() => navigator.serviceWorker.register('sw.js')).then(watchUpdates)
      .catch((e) => console.log('Quorrel: no offline copy:', e.message));
  }

  // A new version: the browser finds a new sw.js (at each start, when the page comes back to
  // the front, and hourly); once its worker has the new files, the game is taken over to it at a
  // safe moment, the main menu at rest with no finger on the screen and nothing pressed for a
  // second (never mid-game), after storing what is saved, and the new version says so as it starts.
  function watchUpdates(registration) {
    // The worker of the version this page runs (or of the first visit, installing now); any
    // later one is a new version.
    const current = registration.active || registration.waiting || registration.installing;
    const ready = (worker) => {
      if (!worker || worker === current) return;
      const check = () => {
        if ((worker.state === 'installed' || worker.state === 'activated') && !update.ready) {
          update.ready = true;
          update.readyIn = reader.scene;
          takeUpdate();
        }
      };
      worker.addEventListener('statechange', check);
      check();
    };
    if (registration.active && registration.waiting) ready(registration.waiting);
    registration.addEventListener('updatefound', () => ready(registration.installing));
    const look = () => { update.checks++; registration.update().catch(() => {}); };
    document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'visible') look(); });
    setInterval(look, 3600 * 1000);
    window.quorrel.checkForUpdate = look;
  }
  // Fingers on the screen and when the player last pressed anything (a tap, a key, the screen
  // reader's press): a reload then would drop a press on its way to the game (PLAY, say).
  const input = { down: new Set(), last: 0 };
  const pressed = (e) => {
    input.last = performance.now();
    if (e.type === 'pointerdown') input.down.add(e.pointerId);
    else if (/^(pointerup|pointercancel|lostpointercapture)$/.test(e.type)) input.down.delete(e.pointerId);
  };
  for (const type of ['pointerdown', 'pointerup', 'pointercancel', 'lostpointercapture', 'keydown', 'click']) window.addEventListener(type, pressed, true);
  window.addEventListener('blur', () => input.down.clear()); // a release the page never heard
  function takeUpdate() {
    if (update.taken) return;
    const quiet = input.down.size === 0 && performance.now() - input.last > 1000;
    if (!Module.calledRun || page.quitted || !quiet || !Module._quorrel_at_main_menu()) {
      setTimeout(takeUpdate, 500);
      return;
    }
    update.taken = true;
    Module._quorrel_visibility(1); // saved and stored, as when the page is hidden
    try { sessionStorage.setItem('quorrel-updated-from', SITE.version); } catch (e) { /* said or not, it updates */ }
    location.reload();
  }
  try {
    page.updatedFrom = sessionStorage.getItem('quorrel-updated-from');
    sessionStorage.removeItem('quorrel-updated-from');
    if (page.updatedFrom === SITE.version) page.updatedFrom = null;
  } catch (e) { page.updatedFrom = null; }
})();
