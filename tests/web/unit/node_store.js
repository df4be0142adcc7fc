// The page's store calls for the web backend's tests in Node.js: the items
// in a Map standing in for localStorage, applied a step at a time as the
// page applies them. (Plain old JavaScript: emscripten's optimizer reads it.)
mergeInto(LibraryManager.library, {
  $nodeStore: {},
  $nodeStore__postset: 'nodeStore.items = new Map(); nodeStore.unwritable = [];',
  $nodeStoreString__deps: ['malloc'],
  $nodeStoreString: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },
  sumsiege_store_commit__deps: ['$nodeStore'],
  sumsiege_store_commit: function (step) {
    var lines = UTF8ToString(step).split('\n');
    for (var i = 0; i < lines.length; ++i) {
      if (!lines[i]) continue;
      var f = lines[i].split('\t');
      if (f[0] === 'r') nodeStore.items.delete(decodeURIComponent(f[1]));
      else nodeStore.items.set(decodeURIComponent(f[1]), decodeURIComponent(f[2]));
    }
    return 0;
  },
  sumsiege_store_all__deps: ['$nodeStore', '$nodeStoreString'],
  sumsiege_store_all: function (prefix) {
    var p = UTF8ToString(prefix);
    var out = '';
    nodeStore.items.forEach(function (v, k) {
      if (k.indexOf(p) === 0) out += encodeURIComponent(k.slice(p.length)) + '\t' + encodeURIComponent(v) + '\n';
    });
    return nodeStoreString(out);
  },
  sumsiege_store_unwritable__deps: ['$nodeStore'],
  sumsiege_store_unwritable: function (reason) { nodeStore.unwritable.push(UTF8ToString(reason)); },
  // For the tests: one item's text ("" when missing), set an item, count
  // the items under a prefix, forget every item.
  node_store_get__deps: ['$nodeStore', '$nodeStoreString'],
  node_store_get: function (key) { return nodeStoreString(nodeStore.items.get(UTF8ToString(key)) || ''); },
  node_store_put__deps: ['$nodeStore'],
  node_store_put: function (key, value) { nodeStore.items.set(UTF8ToString(key), UTF8ToString(value)); },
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
