// Renders the game's sounds off the page's thread, every one in turn from
// the start, and posts each as it is done: {name, samples, rate}. A request
// {name} moves that sound to the front of the queue.
'use strict';
importScripts('sum-siege-sounds.js');

const queue = [];
let rate = 44100;
let module = null;

function next() {
  if (!module || queue.length === 0) return;
  const name = queue.shift();
  const count = module.ccall('sumsiege_sound_render', 'number', ['string', 'number'], [name, rate]);
  const ptr = module._sumsiege_sound_samples() >> 2;
  const samples = module.HEAPF32.slice(ptr, ptr + count);
  postMessage({ name, samples, rate }, [samples.buffer]);
  setTimeout(next, 0);  // between two sounds, a request can come first
}

onmessage = (e) => {
  if (e.data.rate) rate = e.data.rate;
  if (e.data.name) {
    const i = queue.indexOf(e.data.name);
    if (i > 0) { queue.splice(i, 1); queue.unshift(e.data.name); }
  }
};

createSumSiegeSounds().then((m) => {
  module = m;
  for (const n of m.UTF8ToString(m._sumsiege_sound_names()).split('\n')) if (n) queue.push(n);
  next();
});
