// The saved files (preferences, the games' history) in IndexedDB. The game writes them in an
// in-memory folder (/data); this reads them back before the game starts and writes back only
// what changed: each file is kept in pieces of 64 KB, and only the pieces the game wrote since
// the last time (or all of a file that is new or was renamed over) go into the transaction, so a
// long history costs a game's few pieces, not the whole database. The database and the entries
// of earlier versions (one entry per path, the whole file in it) are read as they are; a file
// is rewritten in pieces the first time it changes. Without IndexedDB the game plays with
// saving off.
'use strict';
const QuorrelSavedFiles = (function () {
  const DB_NAME = '/data'; // the name and form earlier versions used: their saves are read as they are
  const DB_VERSION = 21;
  const STORE = 'FILE_DATA';
  const PIECE = 65536;
  const pieceKey = (path, i) => path + '\u0000' + i;

  function open() {
    return new Promise((resolve, reject) => {
      let request;
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
        request = indexedDB.open(DB_NAME, DB_VERSION);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(STORE)) db.createObjectStore(STORE).createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error || new Error('IndexedDB could not be opened'));
      request.onblocked = () => reject(new Error('IndexedDB is held by another tab'));
    });
  }

  function readAll(db) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction([STORE], 'readonly');
      const store = transaction.objectStore(STORE);
      const keys = store.getAllKeys();
      const values = store.getAll();
      transaction.oncomplete = () => resolve(keys.result.map((k, i) => [k, values.result[i]]));
      transaction.onerror = () => reject(transaction.error);
    });
  }

  // state: { FS, folder, db, stored: Map(path -> {node, size, pieces, timestamp}), dirty: Map(node id -> Set) }
  function create(FS, folder) {
    const self = {
      FS: FS,
      folder: folder,
      db: null,
      error: null,
      stored: new Map(),
      dirty: new Map(),
      writes: 0, // transactions completed
      lastWrite: null, // what the last transaction wrote: { files, pieces, bytes }
    };

    // Every write of the game's files goes through FS.write: the pieces it touches are noted.
    const write = FS.write;
    FS.write = function (stream, buffer, offset, length, position, canOwn) {
      const at = typeof position === 'number' ? position : stream.position;
      const written = write.apply(this, arguments);
      if (stream.node && length > 0) {
        let set = self.dirty.get(stream.node.id);
        if (!set) self.dirty.set(stream.node.id, (set = new Set()));
        for (let i = Math.floor(at / PIECE); i <= Math.floor((at + length - 1) / PIECE); ++i) set.add(i);
      }
      return written;
    };

    // Reads the stored files into the folder; resolves with the error text, or null.
    self.load = function () {
      return open().then((db) => readAll(db).then((entries) => {
        self.db = db;
        const map = new Map(entries);
        const paths = entries.map(([k]) => k).filter((k) => typeof k === 'string' && k.indexOf('\u0000') < 0 && k.startsWith(folder + '/'));
        paths.sort();
        for (const path of paths) {
          const entry = map.get(path);
          if (!entry || typeof entry.mode !== 'number') continue;
          if (FS.isDir(entry.mode)) {
            try { FS.mkdir(path, entry.mode); } catch (e) { /* there already */ }
            continue;
          }
          let bytes;
          let pieces = 0;
          if (entry.contents) {
            bytes = entry.contents instanceof Uint8Array ? entry.contents : new Uint8Array(entry.contents);
          } else {
            pieces = entry.pieces || 0;
            bytes = new Uint8Array(entry.size || 0);
            let complete = true;
            for (let i = 0; i < pieces; ++i) {
              const piece = map.get(pieceKey(path, i));
              if (!piece) { complete = false; break; }
              bytes.set(piece.subarray(0, Math.min(piece.length, bytes.length - i * PIECE)), i * PIECE);
            }
            if (!complete) {
              console.warn('Quorrel: a saved file is incomplete and was left out:', path);
              continue;
            }
          }
          FS.writeFile(path, bytes, { canOwn: true });
          const time = entry.timestamp instanceof Date ? entry.timestamp.getTime() : Number(entry.timestamp) || Date.now();
          try { FS.utime(path, time, time); } catch (e) { /* times are a nicety */ }
          const node = FS.lookupPath(path).node;
          // An entry of an earlier version's form is rewritten in pieces when it first changes.
          self.stored.set(path, { node: entry.contents ? -1 : node.id, size: bytes.length, pieces: entry.contents ? -1 : pieces, timestamp: time });
        }
        self.dirty.clear();
        return null;
      })).catch((e) => {
        self.error = (e && e.message) || String(e);
        self.db = null;
        return self.error;
      });
    };

    // Writes what changed since the last time, in one transaction made now (inside the caller's
    // event: a save just before the tab closes is committed). Returns what it put, for tests.
    self.sync = function () {
      if (!self.db) return null;
      const now = new Map();
      const walk = (dir) => {
        for (const name of FS.readdir(dir)) {
          if (name === '.' || name === '..') continue;
          const path = dir + '/' + name;
          const stat = FS.stat(path);
          if (FS.isDir(stat.mode)) {
            now.set(path, { dir: true, mode: stat.mode, time: stat.mtime.getTime() });
            walk(path);
          } else if (FS.isFile(stat.mode)) {
            now.set(path, { dir: false, mode: stat.mode, time: stat.mtime.getTime(), size: stat.size, node: FS.lookupPath(path).node });
          }
        }
      };
      let transaction;
      const put = { files: 0, pieces: 0, bytes: 0 };
      try {
        walk(folder);
        transaction = self.db.transaction([STORE], 'readwrite');
        const store = transaction.objectStore(STORE);
        const next = new Map();
        for (const [path, f] of now) {
          const before = self.stored.get(path);
          if (f.dir) {
            if (!before) store.put({ timestamp: new Date(f.time), mode: f.mode }, path);
            next.set(path, { node: 0, size: 0, pieces: 0, timestamp: f.time });
            continue;
          }
          const pieces = Math.ceil(f.size / PIECE);
          const whole = !before || before.node !== f.node.id || before.pieces < 0;
          const marked = self.dirty.get(f.node.id) || new Set();
          if (!whole && !marked.size && before.size === f.size && before.timestamp === f.time) {
            next.set(path, before);
            continue;
          }
          const contents = f.node.contents || new Uint8Array(0);
          for (let i = 0; i < pieces; ++i) {
            // A file that changed size also rewrites its last piece.
            if (!whole && !marked.has(i) && !(before.size !== f.size && (i === pieces - 1 || i * PIECE >= before.size))) continue;
            const end = Math.min(f.size, (i + 1) * PIECE);
            store.put(contents.slice(i * PIECE, end), pieceKey(path, i));
            put.pieces++;
            put.bytes += end - i * PIECE;
          }
          if (before && before.pieces > pieces) for (let i = pieces; i < before.pieces; ++i) store.delete(pieceKey(path, i));
          store.put({ timestamp: new Date(f.time), mode: f.mode, size: f.size, pieces: pieces, pieceSize: PIECE }, path);
          put.files++;
          next.set(path, { node: f.node.id, size: f.size, pieces: pieces, timestamp: f.time });
        }
        for (const [path, before] of self.stored) {
          if (now.has(path)) continue;
          store.delete(path);
          for (let i = 0; i < before.pieces; ++i) store.delete(pieceKey(path, i));
          put.files++;
        }
        transaction.oncomplete = () => { self.writes++; };
        // Committed now rather than when this event's task ends: a page being closed has no later.
        if (transaction.commit) transaction.commit();
        transaction.onerror = (e) => {
          console.warn('Quorrel: could not store the saved files:', transaction.error);
          e.preventDefault();
        };
        self.stored = next;
        self.dirty.clear();
        self.lastWrite = put;
        return put;
      } catch (e) {
        console.warn('Quorrel: could not store the saved files:', e);
        return null;
      }
    };
    return self;
  }

  return { create: create, PIECE: PIECE };
})();
