// The screen-reader layer: the page's own elements over the canvas that follow the scene's
// buttons and texts (web/main.cpp's quorrel_reader), in the screen's reading order, so a screen
// reader finds every button by its text and presses it, and a keyboard reaches them with Tab and
// presses them with Enter. Pressing one taps its centre. They are transparent (the canvas is the
// picture) except for the keyboard's focus ring, and let the pointer through to the canvas. A
// game's result, and each note the game shows over the screen, are read out through a live region.
'use strict';
const QuorrelReader = (function () {
  // Reading the screen's items walks the whole scene and makes a text, and a change moves the
  // page's elements: done in a frame, it cost a slow phone a missed frame each time. So the screen
  // is read again only when the game drew something new since the last read (a still screen is
  // not read at all, but for one look every few seconds), at most once a second, and in the idle
  // time after a frame that leaves room for it; and at once just before a press (so the press
  // lands where the button is now), soon after it (what the press opened), and before the
  // keyboard moves the focus.
  const EVERY_MS = 1000;
  const STILL_MS = 5000; // a look at a still screen (a button turned off without a new picture)
  const ROOM_MS = 4;     // the idle time a read waits for (a read in play: under 1 ms at 4x)
  const WAIT_MS = 3000;  // and at most this long (a screen that never leaves such room)

  function create(o) {
    const self = { items: [], scene: '', timer: 0, elements: new Map(), said: '', reads: 0 };
    let lastText = '';
    let resultSeen = '';
    let readVersion = -1, readAt = 0, asked = false;

    // The rectangles are turned into the page's pixels with the canvas's place, found once a read.
    function toPage(rect, screen, r) {
      const [x, y, w, h] = rect;
      const sx = r.width / screen[0], sy = r.height / screen[1];
      return { left: r.left + x * sx, top: r.top + (screen[1] - y - h) * sy, width: w * sx, height: h * sy };
    }

    // Called every second: a read is asked for the next idle time with room enough when the
    // picture changed since the last one.
    function due() {
      if (asked) return;
      const version = o.version ? o.version() : 0;
      if (version === readVersion && performance.now() - readAt < STILL_MS) return;
      asked = true;
      const since = performance.now();
      const read = () => {
        asked = false;
        readVersion = o.version ? o.version() : 0;
        readAt = performance.now();
        refresh();
      };
      if (!window.requestIdleCallback) {
        setTimeout(read, 0);
        return;
      }
      const idle = (deadline) => {
        if (deadline.timeRemaining() >= ROOM_MS || deadline.didTimeout || performance.now() - since > WAIT_MS) read();
        else window.requestIdleCallback(idle, { timeout: Math.max(1, WAIT_MS - (performance.now() - since)) });
      };
      window.requestIdleCallback(idle, { timeout: WAIT_MS });
    }

    function refresh(force) {
      let text;
      try {
        text = o.items();
      } catch (e) {
        return;
      }
      if (!text || (text === lastText && !force)) return;
      let state;
      try {
        state = JSON.parse(text);
      } catch (e) {
        return;
      }
      if (!state || !state.items) return;
      lastText = text;
      self.reads++;
      self.scene = state.scene;
      self.items = state.items;
      self.screen = state.screen;
      const canvasRect = o.canvas.getBoundingClientRect();
      // Buttons are kept by what they say (and which of the same they are), so focus stays on a
      // button while it moves; texts by their place among the texts, their words changed in place
      // (a running clock is one element).
      const seen = new Map();
      const keep = new Map();
      let order = [];
      let texts = 0;
      const keys = state.items.map((item) => {
        if (!item.button) return 't#' + ++texts;
        const base = 'b:' + item.text;
        const n = (seen.get(base) || 0) + 1;
        seen.set(base, n);
        return base + '#' + n;
      });
      // Buttons that went (a tile that took a new number) serve the new ones, but the one the
      // keyboard's focus is on: an element made and wired costs more than new words in an old one.
      const wanted = new Set(keys);
      const spare = [];
      for (const [key, el] of self.elements)
        if (!wanted.has(key) && el.tagName === 'BUTTON' && el !== document.activeElement) spare.push(el);
      state.items.forEach((item, i) => {
        const key = keys[i];
        let el = self.elements.get(key);
        if (!el && item.button && spare.length) {
          el = spare.pop();
          el.textContent = item.text;
        }
        if (!el) {
          el = document.createElement(item.button ? 'button' : 'p');
          el.textContent = item.text;
          if (item.button) {
            el.type = 'button';
            el.addEventListener('click', (e) => {
              e.preventDefault();
              refresh();
              const at = el.quorrelItem;
              o.press(at.rect[0] + at.rect[2] / 2, at.rect[1] + at.rect[3] / 2);
              setTimeout(refresh, 400);
            });
          }
        } else if (!item.button && el.textContent !== item.text) {
          el.textContent = item.text;
        }
        el.quorrelItem = item;
        const p = toPage(item.rect, state.screen, canvasRect);
        const place = 'translate(' + p.left.toFixed(1) + 'px, ' + p.top.toFixed(1) + 'px)';
        const width = p.width.toFixed(1) + 'px', height = p.height.toFixed(1) + 'px';
        // Only what moved is set: each change is the page's style worked out again.
        if (el.quorrelPlace !== place) { el.style.transform = place; el.quorrelPlace = place; }
        if (el.quorrelWidth !== width) { el.style.width = width; el.quorrelWidth = width; }
        if (el.quorrelHeight !== height) { el.style.height = height; el.quorrelHeight = height; }
        keep.set(key, el);
        order.push(el);
      });
      const kept = new Set(keep.values());
      for (const el of self.elements.values()) if (!kept.has(el)) el.remove();
      self.elements = keep;
      // The layer's order is the screen's: elements moved only where the order changed.
      let at = o.layer.firstChild;
      for (const el of order) {
        if (el === at) { at = at.nextSibling; continue; }
        o.layer.insertBefore(el, at);
      }
      if (state.note && state.note !== self.note) say(state.note);
      self.note = state.note;
      // The result of a game, said once as its screen settles.
      if (/^Result/.test(state.scene)) {
        const words = state.items.filter((i) => !i.button).map((i) => i.text.replace(/\s+/g, ' ').trim()).join('. ');
        if (words && words !== resultSeen) {
          resultSeen = words;
          clearTimeout(self.sayTimer);
          self.sayTimer = setTimeout(() => { if (resultSeen === words) say(words); }, 1200);
        }
      } else {
        resultSeen = '';
      }
      if (o.moved) o.moved();
    }

    function say(text) {
      self.said = text;
      o.live.textContent = '';
      setTimeout(() => { o.live.textContent = text; }, 50);
    }

    self.start = function () {
      if (self.timer) return;
      refresh();
      readVersion = o.version ? o.version() : 0;
      readAt = performance.now();
      self.timer = setInterval(due, EVERY_MS);
      window.addEventListener('resize', () => refresh(true));
      // The keyboard moves the focus over what the screen shows now.
      window.addEventListener('keydown', (e) => { if (e.key === 'Tab') refresh(); }, true);
    };
    self.refresh = refresh;
    // Where the screen's buttons are on the page (the notes keep clear of them).
    self.buttonRects = function () {
      if (!self.items.length) refresh();
      if (!self.screen) return [];
      const r = o.canvas.getBoundingClientRect();
      return self.items.filter((i) => i.button).map((i) => {
        const p = toPage(i.rect, self.screen, r);
        return { top: p.top, bottom: p.top + p.height, left: p.left, right: p.left + p.width };
      });
    };
    return self;
  }

  return { create: create };
})();
