// The game's own files (sum-siege.js, .wasm and .data) fetched with the
// start-up picture's progress bar: bytes received of the total, which the
// build writes into the page (#loading's data-bytes). The bar is a page
// element a screen reader announces as a progress bar, labelled in the
// language the game will speak: the one stored, else the browser's.
'use strict';

self.sumSiegePage = self.sumSiegePage || {};

// "Loading", in each of the game's languages (by the game's language keys).
self.sumSiegePage.LOADING = {
  local_en: 'Loading', local_ar: 'جارٍ التحميل', local_ch: '正在加载', local_cr: 'Učitavanje',
  local_da: 'Indlæser', local_de: 'Wird geladen', local_el: 'Φόρτωση', local_es: 'Cargando',
  local_fr: 'Chargement', local_in: 'Memuat', local_it: 'Caricamento', local_ko: '불러오는 중',
  local_ml: 'Memuatkan', local_pl: 'Wczytywanie', local_pt: 'Carregando', local_rs: 'Загрузка',
  local_sr: 'Učitavanje', local_sv: 'Laddar', local_tr: 'Yükleniyor', local_vm: 'Đang tải',
};
// The browser's language tags ("zh-CN" -> "zh") that a language key stands for.
const kKeyOfTag = {
  en: 'local_en', ar: 'local_ar', zh: 'local_ch', hr: 'local_cr', da: 'local_da', de: 'local_de',
  el: 'local_el', es: 'local_es', fr: 'local_fr', id: 'local_in', it: 'local_it', ko: 'local_ko',
  ms: 'local_ml', pl: 'local_pl', pt: 'local_pt', ru: 'local_rs', sr: 'local_sr', sv: 'local_sv',
  tr: 'local_tr', vi: 'local_vm',
};
const kTagOfKey = Object.fromEntries(Object.entries(kKeyOfTag).map(([tag, key]) => [key, tag]));

// The language key the game will start in, as far as the page can tell
// before the game runs: the stored choice ("s:local_de"), else the first
// of the browser's languages the game has, else English.
self.sumSiegePage.startLanguage = function (storage, languages) {
  try {
    const stored = storage && storage.getItem('sum-siege/jezik');
    if (stored && stored.startsWith('s:') && kTagOfKey[stored.slice(2)]) return stored.slice(2);
  } catch (e) {
    console.warn('Start: the stored language could not be read: ' + e);
  }
  for (const tag of languages || []) {
    const key = kKeyOfTag[String(tag).toLowerCase().split(/[-_]/)[0]];
    if (key) return key;
  }
  return 'local_en';
};
self.sumSiegePage.languageTag = (key) => kTagOfKey[key] || 'en';

// Shows the bar in #loading and fetches the game's files; resolves with
// what createSumSiege needs to start from them: { getPreloadedPackage,
// instantiateWasm }. `stats.loadedBytes` follows the bytes received;
// failed(error) hears of code that arrived but could not be compiled.
self.sumSiegePage.loadGame = function (bar, languageKey, stats, failed) {
  const label = self.sumSiegePage.LOADING[languageKey] || self.sumSiegePage.LOADING.local_en;
  let sizes = {};
  try {
    sizes = JSON.parse(bar.dataset.bytes || '{}');
  } catch (e) {
    console.warn('Start: the sizes of the game\'s files are unreadable (' + e + '); the bar counts as they come');
  }
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  const received = { 'sum-siege.js': 0, 'sum-siege.wasm': 0, 'sum-siege.data': 0 };
  bar.setAttribute('aria-label', label);
  bar.lang = self.sumSiegePage.languageTag(languageKey);
  bar.dir = languageKey === 'local_ar' ? 'rtl' : 'ltr';
  const fill = bar.firstElementChild;
  let shown = -1;
  function moved(file, bytes) {
    received[file] = bytes;
    const got = Object.values(received).reduce((a, b) => a + b, 0);
    stats.loadedBytes = got;
    // A file larger than the build said (another build's) keeps the bar below its end.
    const percent = total > 0 ? Math.min(99, Math.floor((100 * got) / total)) : 0;
    if (percent === shown) return;
    shown = percent;
    bar.setAttribute('aria-valuenow', String(percent));
    if (fill) fill.style.width = percent + '%';
  }

  // A response's body, counted as it arrives.
  function counted(file, response) {
    if (!response.ok) throw new Error('the game\'s file ' + file + ' did not load (' + response.status + ')');
    if (!response.body || typeof TransformStream !== 'function') return response;
    let bytes = 0;
    const counter = new TransformStream({
      transform(chunk, controller) {
        bytes += chunk.byteLength;
        moved(file, bytes);
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { headers: response.headers });
  }
  const fetched = (file) => fetch(file).then((r) => counted(file, r));

  // The code compiles while it arrives, where the browser can.
  const wasm = fetched('sum-siege.wasm').then((r) => {
    if (WebAssembly.compileStreaming && r.headers.get('Content-Type') === 'application/wasm')
      return WebAssembly.compileStreaming(r);
    return r.arrayBuffer().then((b) => WebAssembly.compile(b));
  });
  const data = fetched('sum-siege.data').then((r) => r.arrayBuffer());
  const script = new Promise((resolve, reject) => {
    const s = document.createElement('script');
    s.src = 'sum-siege.js';
    s.onload = () => { moved('sum-siege.js', sizes['sum-siege.js'] || 0); resolve(); };
    s.onerror = () => reject(new Error('the game\'s code (sum-siege.js) did not load'));
    document.head.appendChild(s);
  });
  // An unused promise's failure is told by the one that waits for it.
  wasm.catch(() => {});

  return Promise.all([data, script]).then(([package_]) => ({
    getPreloadedPackage: () => package_,
    instantiateWasm(imports, receive) {
      wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => {
          console.error('Start: the game\'s code could not be compiled: ' + e);
          failed(e);
        });
      return {};
    },
  }));
};
