// The web backend's tests in Node.js run the page's own store
// (backends/web/page/page_store.js, its path in SUMSIEGE_PAGE_STORE, which
// ctest sets) over a Map standing in for localStorage.
// (Plain old JavaScript: emscripten's optimizer reads it.)
mergeInto(LibraryManager.library, {
  $nodeStore: {},
  $nodeStore__postset: 'nodeStore.items = new Map(); nodeStore.told = []; nodeStore.page = null;',
  // The page's store, made on first use.
  $nodeStorePage__deps: ['$nodeStore'],
  $nodeStorePage: function () {
    if (nodeStore.page) return nodeStore.page;
    var path = process.env.SUMSIEGE_PAGE_STORE;
    if (!path) throw new Error('SUMSIEGE_PAGE_STORE names no file: set it to backends/web/page/page_store.js');
    var items = nodeStore.items;
    var local = {
      getItem: function (k) { return items.has(k) ? items.get(k) : null; },
      setItem: function (k, v) { items.set(k, String(v)); },
      removeItem: function (k) { items.delete(k); },
      key: function (i) { var keys = Array.from(items.keys()); return i < keys.length ? keys[i] : null; },
      get length() { return items.size; },
    };
    nodeStore.page = require(path).makeStore(function () { return local; },
                                             function (text) { nodeStore.told.push(text); });
    return nodeStore.page;
  },
  $nodeStoreString__deps: ['malloc'],
  $nodeStoreString: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  sumsiege_store_commit__deps: ['$nodeStorePage'],
  sumsiege_store_commit: function (step) { return nodeStorePage().commit(UTF8ToString(step)) ? 0 : -1; },
  sumsiege_store_all__deps: ['$nodeStorePage', '$nodeStoreString'],
  sumsiege_store_all: function (prefix) { return nodeStoreString(nodeStorePage().all(UTF8ToString(prefix))); },
  sumsiege_store_changes__deps: ['$nodeStorePage', '$nodeStoreString'],
  sumsiege_store_changes: function () {
    var text = nodeStorePage().changes();
    return text ? nodeStoreString(text) : 0;
  },
  sumsiege_store_unfinished__deps: ['$nodeStorePage', '$nodeStoreString'],
  sumsiege_store_unfinished: function () {
    var text = nodeStorePage().unfinished();
    return text ? nodeStoreString(text) : 0;
  },
  sumsiege_store_finish__deps: ['$nodeStorePage'],
  sumsiege_store_finish: function (record, step) {
    return nodeStorePage().finish(UTF8ToString(record), UTF8ToString(step)) ? 0 : -1;
  },
  sumsiege_store_unwritable__deps: ['$nodeStorePage'],
  sumsiege_store_unwritable: function (reason) { nodeStorePage().unwritable(UTF8ToString(reason)); },
  // For the tests: one item's text ("" when missing), set an item as
  // another tab would (the page hears of it), count the items under a
  // prefix, forget every item.
  node_store_get__deps: ['$nodeStore', '$nodeStoreString'],
  node_store_get: function (key) { return nodeStoreString(nodeStore.items.get(UTF8ToString(key)) || ''); },
  node_store_put__deps: ['$nodeStore', '$nodeStorePage'],
  node_store_put: function (key, value) {
    var k = UTF8ToString(key);
    nodeStore.items.set(k, UTF8ToString(value));
    nodeStorePage().changedElsewhere(k);
  },
  node_store_count__deps: ['$nodeStore'],
  node_store_count: function (prefix) {
    var p = UTF8ToString(prefix);
    var n = 0;
    nodeStore.items.forEach(function (v, k) { if (k.indexOf(p) === 0) ++n; });
    return n;
  },
  node_store_clear__deps: ['$nodeStore'],
  node_store_clear: function () { nodeStore.items.clear(); },
});
