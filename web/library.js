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

  // Drawing: a part of the virtual screen (RGBA rows in wasm memory) that changed this frame; the
  // frame's parts go on the canvas together when the frame is over (quorrel_js_blit_done).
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
    // memory or the picture moves: each frame puts only its parts (no objects made a frame).
    let image = page.blitImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || page.blitAt !== pixels || image.width !== pitch / 4 || image.height !== screenH) {
      image = page.blitImage = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, screenH * pitch), pitch / 4, screenH);
      page.blitAt = pixels;
    }
    (page.blitParts || (page.blitParts = [])).push(x, y, w, h);
  },

  // The frame's changed parts go on the canvas. The browser hands a changed canvas on whole to
  // its compositor every frame: a small part (the clock's digits) put on a canvas of the whole
  // screen costs it about as much as a whole picture (at 4x, 23 ms between frames for 0.3 ms of
  // work). So the picture is also kept in strips, canvases of about 120 rows laid exactly over
  // the canvas: a frame that changes little puts its parts in the strips they touch (a strip not
  // shown yet gets all its rows and is shown); a frame that changes a third of the screen or more
  // (a screen sliding in) puts the whole picture on the canvas, the browser's fastest way for
  // that, and hides the strips. Where the canvas is scaled (under 720 pixels across, a resized
  // window) the canvas alone takes every part.
  quorrel_js_blit_done__sig: 'v',
  quorrel_js_blit_done__deps: ['$quorrelStrips'],
  quorrel_js_blit_done: function () {
    const page = Module.quorrelPage;
    const parts = page && page.blitParts;
    if (!parts || !parts.length || !page.blitImage) return;
    const image = page.blitImage, canvas = page.canvas;
    const W = canvas.width, H = canvas.height;
    let area = 0;
    for (let i = 0; i < parts.length; i += 4) area += parts[i + 2] * parts[i + 3];
    // ?canvas=one: the canvas alone; ?canvas=strips: the strips for every frame (to compare).
    if (!page.stripsWanted) page.stripsWanted = new URLSearchParams(location.search).get('canvas') || 'yes';
    let strips = quorrelStrips(page);
    if (area * 3 >= W * H && page.stripsWanted !== 'strips') strips = null;
    if (!strips) {
      if (page.blitStrips && page.blitStrips.shown) {
        // Every strip is hidden: the canvas takes the whole picture.
        page.context.putImageData(image, 0, 0, 0, 0, W, H);
        for (const s of page.blitStrips.list) if (s.shown) { s.shown = false; s.el.style.visibility = 'hidden'; }
        page.blitStrips.shown = 0;
      } else if (area * 3 >= W * H) {
        page.context.putImageData(image, 0, 0, 0, 0, W, H);
      } else {
        for (let i = 0; i < parts.length; i += 4) page.context.putImageData(image, 0, 0, parts[i], parts[i + 1], parts[i + 2], parts[i + 3]);
      }
    } else {
      for (let i = 0; i < parts.length; i += 4) {
        const x = parts[i], y = parts[i + 1], w = parts[i + 2], h = parts[i + 3];
        for (let k = Math.floor(y / strips.rows), last = Math.floor((y + h - 1) / strips.rows); k <= last; ++k) {
          const s = strips.list[k];
          if (!s.shown) {
            s.context.putImageData(image, 0, -s.top, 0, s.top, W, s.height);
            s.shown = true;
            s.el.style.visibility = 'visible';
            ++strips.shown;
          } else {
            const top = Math.max(y, s.top), bottom = Math.min(y + h, s.top + s.height);
            s.context.putImageData(image, 0, -s.top, x, top, w, bottom - top);
          }
        }
      }
    }
    parts.length = 0;
    if (!page.firstFrameAt) {
      page.firstFrameAt = performance.now();
      page.onFirstFrame();
    }
  },
  // The first picture, a band of rows at a time, straight on the canvas while the loading screen
  // still covers it (a whole screen's put in one task was one of the start's longest); the last
  // band shows it. Meanwhile the canvas is hidden as well: the browser hands a changed canvas on
  // whole for every frame, and would for each band.
  quorrel_js_blit_hidden__sig: 'vi',
  quorrel_js_blit_hidden: function (last) {
    const page = Module.quorrelPage;
    const parts = page && page.blitParts;
    if (!parts || !page.blitImage) return;
    page.canvas.style.visibility = last ? '' : 'hidden';
    for (let i = 0; i < parts.length; i += 4) page.context.putImageData(page.blitImage, 0, 0, parts[i], parts[i + 1], parts[i + 2], parts[i + 3]);
    parts.length = 0;
    if (last && !page.firstFrameAt) {
      page.firstFrameAt = performance.now();
      page.onFirstFrame();
    }
  },
  // The strips over the canvas, made when first needed and again when the canvas's place or size
  // on the device changes; null where the canvas is not shown at about one device pixel to a
  // pixel. The page lays out in 1/64 of a CSS pixel, so a strip's edges fall on whole device
  // pixels only where its rows over the pixel ratio are a whole number of those: 126 rows at
  // 2.625 (48 CSS pixels) or 3.5, 120 at 2 or 3; a ratio with no such count under 256 rows gets
  // no strips. The canvas and the strips are drawn with the nearest pixel (pixelated), so a
  // canvas whose CSS size times the ratio is a fraction off its pixels (412 x 915 at 2.625 is
  // 1081.5 x 2401.875 for 1082 x 2402) shows each pixel as it is, where smoothing would blend
  // neighbours, and a strip shows its rows exactly where the canvas would.
  $quorrelStrips: function (page) {
    const canvas = page.canvas;
    const ratio = window.devicePixelRatio || 1;
    let strips = page.blitStrips;
    // Asked every frame: the canvas's CSS size changes only in the page's layout, after which the
    // key is made again; otherwise only the numbers are compared (reading the style back and
    // making a key of it every frame cost 0.3 ms a frame at 4x).
    if (strips && strips.key && !strips.laidOut && strips.ratio === ratio && strips.width === canvas.width && strips.height === canvas.height) return strips.ok ? strips : null;
    if (!strips) {
      window.addEventListener('resize', () => { page.blitStrips.key = ''; }); // placed again
      const layout = page.layout;
      page.layout = function () {
        layout.apply(this, arguments);
        if (page.blitStrips) page.blitStrips.laidOut = true;
      };
    }
    const key = canvas.width + 'x' + canvas.height + '@' + ratio + ':' + canvas.style.width + ',' + canvas.style.height;
    if (strips && strips.key === key) {
      strips.laidOut = false;
      return strips.ok ? strips : null;
    }
    if (strips) for (const s of strips.list) s.el.remove();
    if (strips && strips.shown) page.context.putImageData(page.blitImage, 0, 0); // the canvas shows again
    const r = canvas.getBoundingClientRect();
    const oneToOne = Math.abs(r.width * ratio - canvas.width) <= 1 && Math.abs(r.height * ratio - canvas.height) <= 1;
    canvas.style.imageRendering = oneToOne ? 'pixelated' : '';
    let step = 1;
    while (step <= 256 && Math.abs(step * 64 / ratio - Math.round(step * 64 / ratio)) > 1e-6) ++step;
    const rows = step * Math.ceil(120 / step);
    const ok = page.stripsWanted !== 'one' && oneToOne && rows <= 256 && canvas.height > rows;
    strips = page.blitStrips = { key: key, ratio: ratio, width: canvas.width, height: canvas.height, ok: ok, rows: rows, list: [], shown: 0 };
    if (!ok) return null;
    const box = page.stripBox || (page.stripBox = document.createElement('div'));
    box.style.cssText = 'position:absolute;pointer-events:none;left:' + r.left + 'px;top:' + r.top + 'px;width:' + r.width + 'px;height:' + r.height + 'px';
    if (!box.parentNode) canvas.parentNode.appendChild(box);
    for (let y = 0; y < canvas.height; y += rows) {
      const el = document.createElement('canvas');
      el.width = canvas.width;
      el.height = Math.min(rows, canvas.height - y);
      el.setAttribute('aria-hidden', 'true');
      // The last strip ends where the canvas does.
      const height = y + rows < canvas.height ? rows / ratio + 'px' : r.height - y / ratio + 'px';
      el.style.cssText = 'position:absolute;left:0;visibility:hidden;image-rendering:pixelated;top:' + y / ratio + 'px;width:' + r.width + 'px;height:' + height;
      box.appendChild(el);
      strips.list.push({ el: el, context: el.getContext('2d', { alpha: false }), top: y, height: el.height, shown: false });
    }
    return strips;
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
