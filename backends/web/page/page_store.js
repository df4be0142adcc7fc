// The game's store in the browser (the page's side of sumsiege_store_*):
// items in localStorage, a step of several written whole or not at all.
// It also runs in Node.js for the web backend's tests, over a stand-in for
// localStorage, so it is a plain script that needs nothing of a page.
'use strict';

(function (modules) {
  // storage() gives the localStorage to use (asking for it may throw when the
  // browser keeps none); tellPlayer(text) shows a short notice on the page.
  modules.makeStore = function (storage, tellPlayer) {
    let said = false;
    // A step of several items is first kept whole in one item (STEP), then
    // applied; a page closed half-way finishes the step on its next start,
    // before anything is read. A step the browser refuses is undone.
    const STEP = 'sum-siege~step';
    const parseStep = (text) => text.split('\n').filter((l) => l).map((l) => {
      const [op, k, v] = l.split('\t');
      return { remove: op === 'r', key: decodeURIComponent(k), value: decodeURIComponent(v || '') };
    });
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
    let recovered = false;
    const recover = () => {
      if (recovered) return;
      recovered = true;
      try {
        const left = storage().getItem(STEP);
        if (left === null) return;
        console.warn('Store: finishing the last save, which the page was closed in the middle of');
        if (apply(parseStep(left))) storage().removeItem(STEP);
      } catch (e) {
        console.error('Store: cannot read the saved progress: ' + e);
      }
    };
    return {
      commit(text) {
        recover();
        const items = parseStep(text);
        if (items.length === 1) return apply(items);
        try {
          storage().setItem(STEP, text);
        } catch (e) {
          console.error('Store: cannot save: ' + e);
          return false;
        }
        const ok = apply(items);
        try { storage().removeItem(STEP); } catch (e) { /* finished on the next start */ }
        return ok;
      },
      all(prefix) {
        recover();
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
