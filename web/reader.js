// The screen-reader layer: the page's own elements over the canvas that follow the scene's
// buttons and texts (web/main.cpp's quorrel_reader), in the screen's reading order, so a screen
// reader finds every button by its text and presses it, and a keyboard reaches them with Tab and
// presses them with Enter. Pressing one taps its centre. They are transparent (the canvas is the
// picture) except for the keyboard's focus ring, and let the pointer through to the canvas. A
// game's result, and each note the game shows over the screen, are read out through a live region.
'use strict';
const QuorrelReader = (function () {
  // Reading the screen's items walks the whole scene and makes a JSON text: four times a second it
  // cost a slow phone a missed frame each time. Once a second, again just before a press (so the
  // press lands where the button is now) and soon after it (what the press opened), and before
  // the keyboard moves the focus.
  const EVERY_MS = 1000;

  function create(o) {
    const self = { items: [], scene: '', timer: 0, elements: new Map(), said: '' };
    let lastJson = '';
    let resultSeen = '';

    function toPage(rect, screen) {
      const r = o.canvas.getBoundingClientRect();
      const [x, y, w, h] = rect;
      const sx = r.width / screen[0], sy = r.height / screen[1];
      return { left: r.left + x * sx, top: r.top + (screen[1] - y - h) * sy, width: w * sx, height: h * sy };
    }

    function refresh() {
      let state;
      try {
        state = o.items();
      } catch (e) {
        return;
      }
      if (!state || !state.items) return;
      const json = JSON.stringify(state);
      if (json === lastJson) return;
      lastJson = json;
      self.scene = state.scene;
      self.items = state.items;
      self.screen = state.screen;
      // Elements are kept by what they are and say (and which of the same they are), so focus
      // stays on a button while it moves.
      const seen = new Map();
      const keep = new Map();
      let order = [];
      for (const item of state.items) {
        const base = (item.button ? 'b:' : 't:') + item.text;
        const n = (seen.get(base) || 0) + 1;
        seen.set(base, n);
        const key = base + '#' + n;
        let el = self.elements.get(key);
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
        }
        el.quorrelItem = item;
        const p = toPage(item.rect, state.screen);
        el.style.transform = 'translate(' + p.left.toFixed(1) + 'px, ' + p.top.toFixed(1) + 'px)';
        el.style.width = p.width.toFixed(1) + 'px';
        el.style.height = p.height.toFixed(1) + 'px';
        keep.set(key, el);
        order.push(el);
      }
      for (const [key, el] of self.elements) if (!keep.has(key)) el.remove();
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
      self.timer = setInterval(refresh, EVERY_MS);
      window.addEventListener('resize', () => { lastJson = ''; refresh(); });
      // The keyboard moves the focus over what the screen shows now.
      window.addEventListener('keydown', (e) => { if (e.key === 'Tab') refresh(); }, true);
    };
    self.refresh = refresh;
    // Where the screen's buttons are on the page (the notes keep clear of them).
    self.buttonRects = function () {
      if (!self.items.length) refresh();
      if (!self.screen) return [];
      return self.items.filter((i) => i.button).map((i) => {
        const p = toPage(i.rect, self.screen);
        return { top: p.top, bottom: p.top + p.height, left: p.left, right: p.left + p.width };
      });
    };
    return self;
  }

  return { create: create };
})();
