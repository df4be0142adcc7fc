// The game's store in the browser (the page's side of sumsiege_store_*):
// items in localStorage, a step of several written whole or not at all, and
// what other tabs of the game stored since this one last looked.
// It also runs in Node.js for the web backend's tests, over a stand-in for
// localStorage, so it is a plain script that needs nothing of a page.
'use strict';

(function (modules) {
  // storage() gives the localStorage to use (asking for it may throw when the
  // browser keeps none); tellPlayer(text) shows a short notice on the page.
  modules.makeStore = function (storage, tellPlayer) {
    let said = false;
    // A step of several items is first kept whole in one item of this tab's
    // own (STEP + '/' + a number drawn at start), each item with the value it
    // replaces, then applied; a page closed half-way has its step finished
    // by the next page that starts, before anything is read (the game keeps
    // what it keeps of it: unfinished(), finish()). A step the
    // browser refuses is undone. Each tab has its own record, so one tab's
    // saves never drop another's unfinished one; STEP alone is the record of
    // earlier builds, finished the same way.
    const STEP = 'sum-siege~step';
    const ownStep = STEP + '/' + Math.floor(Math.random() * 2 ** 32).toString(36) + Date.now().toString(36);
    // Lines "op\tkey\tvalue[\tbefore]": op s (set), g (set a value that only
    // grows), r (remove); before is "n" for no item or "v" and the item.
    const parseStep = (text) => text.split('\n').filter((l) => l).map((l) => {
      const [op, k, v, b] = l.split('\t');
      return {
        op, remove: op === 'r', key: decodeURIComponent(k), value: decodeURIComponent(v || ''),
        before: b === undefined ? undefined : b === 'n' ? null : decodeURIComponent(b.slice(1)),
      };
    });
    const record = (items) => items.map((it) =>
      [it.op, encodeURIComponent(it.key), encodeURIComponent(it.value),
       it.before === null ? 'n' : 'v' + encodeURIComponent(it.before)].join('\t')).join('\n') + '\n';
    const apply = (items) => {
      const before = [];
      try {
        for (const it of items) {
          before.push({ key: it.key, value: storage().getItem(it.key) });
          if (it.remove) storage().removeItem(it.key);
          else storage().setItem(it.key, it.value);
        }
        return true;
      } catch (e) {
        console.error('Store: cannot save "' + items[before.length - 1].key + '": ' + e);
        try {
          for (const b of before.reverse()) {
            if (b.value === null) storage().removeItem(b.key);
            else storage().setItem(b.key, b.value);
          }
        } catch (e2) { /* the step item, when there is one, still finishes it */ }
        return false;
      }
    };
    // The unfinished steps as the game decides on them: for each "#\t" and
    // its record's key, then a line per item with the item the step found
    // ("-" when the record, an earlier build's, did not keep it) and the
    // item now ("n" none, else "v" and the item). The game keeps what it
    // keeps of them (the rule of which values only grow is the game's) and
    // hands the rest back to finish().
    const field = (v) => (v === undefined ? '-' : v === null ? 'n' : 'v' + encodeURIComponent(v));
    const unfinished = () => {
      let out = '';
      try {
        const left = [];
        for (let i = 0; i < storage().length; ++i) {
          const k = storage().key(i);
          if (k === STEP || (k !== null && k.startsWith(STEP + '/'))) left.push(k);
        }
        for (const k of left) {
          console.warn('Store: finishing the last save, which the page was closed in the middle of');
          out += '#\t' + encodeURIComponent(k) + '\n';
          for (const it of parseStep(storage().getItem(k) || ''))
            out += [it.op, encodeURIComponent(it.key), encodeURIComponent(it.value), field(it.before),
                    field(storage().getItem(it.key))].join('\t') + '\n';
        }
      } catch (e) {
        console.error('Store: cannot read the saved progress: ' + e);
      }
      return out;
    };
    // The keys another tab changed since changes() was last asked (null: any
    // may have).
    let changed = new Set();
    let everything = false;
    // Every item of the game's (the values, each child's answers), not the
    // page's own records ("sum-siege~": the steps, a learner's part).
    const ours = (k) => k.startsWith('sum-siege') && !k.startsWith('sum-siege~');
    return {
      unfinished,
      // Stores what the game kept of an unfinished step and drops its record.
      finish(recordKey, text) {
        if (text !== '' && !apply(parseStep(text))) return false;
        try { storage().removeItem(recordKey); } catch (e) { /* finished again on the next start */ }
        return true;
      },
      commit(text) {
        const items = parseStep(text);
        if (items.length === 1) return apply(items);
        try {
          for (const it of items) it.before = storage().getItem(it.key);
          storage().setItem(ownStep, record(items));
        } catch (e) {
          console.error('Store: cannot save: ' + e);
          return false;
        }
        const ok = apply(items);
        try { storage().removeItem(ownStep); } catch (e) { /* finished on the next start */ }
        return ok;
      },
      // Another tab stored `key` (null: it may have changed anything, as
      // when the store was cleared or this page was asleep).
      changedElsewhere(key) {
        if (key === null) everything = true;
        else if (ours(key)) changed.add(key);
      },
      // What changed elsewhere since the last call: "*" for anything, else a
      // line "s\tkey\tvalue" or "r\tkey" per item as it is now; "" for none.
      changes() {
        if (everything) {
          everything = false;
          changed = new Set();
          return '*\n';
        }
        if (changed.size === 0) return '';
        let out = '';
        try {
          for (const k of changed) {
            const v = storage().getItem(k);
            out += v === null ? 'r\t' + encodeURIComponent(k) + '\n'
                              : 's\t' + encodeURIComponent(k) + '\t' + encodeURIComponent(v) + '\n';
          }
        } catch (e) {
          console.error('Store: cannot read the saved progress: ' + e);
        }
        changed = new Set();
        return out;
      },
      all(prefix) {
        let out = '';
        try {
          for (let i = 0; i < storage().length; ++i) {
            const k = storage().key(i);
            if (k === null || !k.startsWith(prefix)) continue;
            out += encodeURIComponent(k.slice(prefix.length)) + '\t' + encodeURIComponent(storage().getItem(k)) + '\n';
          }
        } catch (e) {
          console.error('Store: cannot read the saved progress: ' + e);
        }
        return out;
      },
      unwritable(reason) {
        if (said) return;
        said = true;
        console.error('Store: ' + reason + '; progress is kept only while this page is open');
        tellPlayer('This browser does not let the game save. You can play, but progress is lost when the page closes.');
      },
    };
  };
})(typeof module === 'object' && module.exports ? module.exports : (self.sumSiegePage = self.sumSiegePage || {}));
