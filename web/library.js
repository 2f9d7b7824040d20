// The browser's side of the web backend (engine/backends/web): the functions the C++ calls, linked
// in with emcc's --js-library. The page (index.html, quorrel.js) sets up Module.quorrelPage with
// the canvas and the note; everything here is thread-free and never waits.
mergeInto(LibraryManager.library, {
  // Whether to draw with WebGL (the page may turn it off: ?renderer=software).
  quorrel_js_webgl_wanted__sig: 'i',
  quorrel_js_webgl_wanted: function () {
    const page = Module.quorrelPage;
    return page && page.webgl ? 1 : 0;
  },
  // A frame was shown on the WebGL canvas of the virtual screen's size.
  quorrel_js_presented__sig: 'vii',
  quorrel_js_presented: function (screenW, screenH) {
    const page = Module.quorrelPage;
    if (!page) return;
    if (page.shownSize !== screenW + 'x' + screenH) {
      page.shownSize = screenW + 'x' + screenH;
      page.layout();
    }
    if (!page.firstFrameAt) {
      page.firstFrameAt = performance.now();
      page.onFirstFrame();
    }
  },

  // Drawing: copies a part of the virtual screen (RGBA rows in wasm memory) onto the canvas.
  quorrel_js_blit__sig: 'viiiiiii',
  quorrel_js_blit: function (pixels, pitch, screenW, screenH, x, y, w, h) {
    const page = Module.quorrelPage;
    if (!page) return;
    if (!page.context) page.context = page.canvas.getContext('2d', { alpha: false });
    if (!page.context) return;
    const canvas = page.canvas;
    if (canvas.width !== screenW || canvas.height !== screenH) {
      canvas.width = screenW;
      canvas.height = screenH;
      page.layout();
    }
    // One ImageData over the whole picture in the wasm's memory, made again only when that
    // memory or the picture moves: each frame puts only its part (no objects made a frame).
    let image = page.blitImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || page.blitAt !== pixels || image.width !== pitch / 4 || image.height !== screenH) {
      image = page.blitImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, screenH * pitch), pitch / 4, screenH);
      page.blitAt = pixels;
    }
    page.context.putImageData(image, 0, 0, x, y, w, h);
    if (!page.firstFrameAt) {
      page.firstFrameAt = performance.now();
      page.onFirstFrame();
    }
  },

  // Sound through Web Audio. Cues arrive as 16-bit samples once synthesised; playing waits for
  // the first tap to unlock the audio context (browsers start it suspended).
  quorrel_js_audio_cue__sig: 'viiii',
  quorrel_js_audio_cue: function (cue, samples, count, rate) {
    const page = Module.quorrelPage;
    if (!page) return;
    const pcm = new Float32Array(count);
    const src = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) pcm[i] = src[i] / 32768;
    page.cues[cue] = { pcm: pcm, rate: rate, buffer: null };
  },
  quorrel_js_audio_play__sig: 'iif',
  quorrel_js_audio_play: function (cue, volume) {
    const page = Module.quorrelPage;
    const entry = page && page.cues[cue];
    const ctx = page && page.audio();
    if (!entry || !ctx) return 0;
    if (!entry.buffer) {
      entry.buffer = ctx.createBuffer(1, entry.pcm.length, entry.rate);
      entry.buffer.copyToChannel(entry.pcm, 0);
    }
    const source = ctx.createBufferSource();
    source.buffer = entry.buffer;
    const gain = ctx.createGain();
    gain.gain.value = Math.max(0, Math.min(1, volume));
    source.connect(gain).connect(ctx.destination);
    source.start();
    return ctx.state === 'running' ? 1 : 0;
  },

  // Vibration: the phone's pattern is [wait, on, off, on, ...], the browser's [on, off, ...].
  quorrel_js_vibrate_available__sig: 'i',
  quorrel_js_vibrate_available: function () {
    return typeof navigator.vibrate === 'function' ? 1 : 0;
  },
  quorrel_js_vibrate__sig: 'vii',
  quorrel_js_vibrate: function (pattern, count) {
    const page = Module.quorrelPage;
    if (!page || typeof navigator.vibrate !== 'function') return;
    page.stopVibration();
    const steps = Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count));
    page.vibrate(steps);
  },
  quorrel_js_vibrate_repeat__sig: 'viii',
  quorrel_js_vibrate_repeat: function (pattern, count, repeat) {
    const page = Module.quorrelPage;
    if (!page || typeof navigator.vibrate !== 'function') return;
    page.stopVibration();
    const steps = Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count));
    page.vibrate(steps, repeat);
  },
  quorrel_js_vibrate_cancel__sig: 'v',
  quorrel_js_vibrate_cancel: function () {
    const page = Module.quorrelPage;
    if (page) page.stopVibration();
  },

  // Links: only web addresses are opened, in a new tab without a way back to this page.
  quorrel_js_open_url__sig: 'ii',
  quorrel_js_open_url: function (url) {
    const text = UTF8ToString(url);
    let parsed;
    try {
      parsed = new URL(text);
    } catch (e) {
      return 0;
    }
    if (parsed.protocol !== 'http:' && parsed.protocol !== 'https:') return 0;
    return Module.quorrelPage.openWindow(parsed.href) ? 1 : 0;
  },

  // Share: the Web Share API with the picture where the browser takes files, else the picture
  // is downloaded and the text copied, with a note on screen.
  quorrel_js_share__sig: 'viiiiii',
  quorrel_js_share: function (path, mime, subject, text, name, url) {
    const page = Module.quorrelPage;
    if (!page) return;
    let bytes = null;
    const file = UTF8ToString(path);
    try {
      if (file) bytes = FS.readFile(file);
    } catch (e) {
      bytes = null;
    }
    page.share(bytes, UTF8ToString(mime) || 'image/png', UTF8ToString(subject), UTF8ToString(text), UTF8ToString(name), UTF8ToString(url));
  },

  // HTTP GET with fetch, polled once a frame from the C++ side (never waited for).
  quorrel_js_http_start__sig: 'viii',
  quorrel_js_http_start: function (id, url, timeoutMs) {
    const page = Module.quorrelPage;
    page.http.start(id, UTF8ToString(url), timeoutMs);
  },
  // 0 while pending, 1 on success, 2 on failure; `status` gets the HTTP status.
  quorrel_js_http_state__sig: 'iii',
  quorrel_js_http_state: function (id, status) {
    const r = Module.quorrelPage.http.requests.get(id);
    if (!r) return 2;
    HEAP32[status >> 2] = r.status;
    return r.state;
  },
  // Copies the body (at most `max` bytes) and the error text; ends the request's record.
  quorrel_js_http_take__sig: 'iiiiii',
  quorrel_js_http_take: function (id, body, max, error, errorMax) {
    const http = Module.quorrelPage.http;
    const r = http.requests.get(id);
    http.requests.delete(id);
    if (!r) {
      stringToUTF8('request lost', error, errorMax);
      return 0;
    }
    const n = Math.min(max, r.body ? r.body.length : 0);
    if (n > 0) HEAPU8.set(r.body.subarray(0, n), body);
    stringToUTF8(r.error || '', error, errorMax);
    return n;
  },
  quorrel_js_http_cancel__sig: 'vi',
  quorrel_js_http_cancel: function (id) {
    Module.quorrelPage.http.cancel(id);
  },

  // The saved files (preferences, history) live in IndexedDB: written back after each save.
  quorrel_js_sync_files__sig: 'v',
  quorrel_js_sync_files: function () {
    const page = Module.quorrelPage;
    if (page) page.syncFiles();
  },

  // The page's safe area (env(safe-area-inset-*)) in CSS pixels, the viewport's size and the
  // device pixel ratio.
  quorrel_js_viewport__sig: 'vi',
  quorrel_js_viewport: function (out) {
    const v = Module.quorrelPage.viewport();
    HEAPF64[(out >> 3) + 6] = window.devicePixelRatio || 1;
    HEAPF64[(out >> 3) + 0] = v.width;
    HEAPF64[(out >> 3) + 1] = v.height;
    HEAPF64[(out >> 3) + 2] = v.top;
    HEAPF64[(out >> 3) + 3] = v.right;
    HEAPF64[(out >> 3) + 4] = v.bottom;
    HEAPF64[(out >> 3) + 5] = v.left;
  },

  // The game asked to quit: there is no window to close, so the page says so and offers a restart.
  quorrel_js_quit__sig: 'v',
  quorrel_js_quit: function () {
    const page = Module.quorrelPage;
    if (page) page.quit();
  },

  quorrel_js_is_android__sig: 'i',
  quorrel_js_is_android: function () {
    const page = Module.quorrelPage;
    return page && page.android ? 1 : 0;
  },
});

mergeInto(LibraryManager.library, {
  // Where the connectivity probe asks: a small file of the page's own origin, never cached.
  quorrel_js_probe_url__sig: 'vii',
  quorrel_js_probe_url: function (out, max) {
    stringToUTF8(Module.quorrelPage.probeUrl, out, max);
  },
  // The page's own address (no query, no fragment): where a shared challenge leads.
  quorrel_js_page_address__sig: 'vii',
  quorrel_js_page_address: function (out, max) {
    stringToUTF8(Module.quorrelPage.pageAddress, out, max);
  },
  // The challenge code the page was opened with (its "c" parameter), or nothing.
  quorrel_js_challenge__sig: 'vii',
  quorrel_js_challenge: function (out, max) {
    stringToUTF8(Module.quorrelPage.challenge, out, max);
  },
});
