// The game's sounds in the page (the page's side of sumsiege_audio_*).
'use strict';

self.sumSiegePage = self.sumSiegePage || {};

self.sumSiegePage.makeAudio = function () {
  // The sound worker synthesizes every sound from its start. WebAudio may
  // only start from a tap or key, so the context is made on the first one; a
  // voice asked for before that, or before its sound arrived, starts then,
  // as far in as it would have played.
  const audio = {
    ctx: null, names: [], ready: new Map(), voices: new Map(), worker: null,
    defineClip(id, name) {
      this.names[id] = name;
      if (this.worker && !this.ready.has(name)) this.worker.postMessage({ name });
    },
    arrived(name, samples, rate) {
      this.ready.set(name, { samples, rate, buffer: null });
      if (!this.ctx) return;
      const now = performance.now();
      for (const [voice, v] of this.voices) if (!v.node && this.names[v.clip] === name) this.begin(voice, v, now);
    },
    buffer(id) {
      const c = this.ready.get(this.names[id]);
      if (!c) return null;
      if (!c.buffer) {
        c.buffer = this.ctx.createBuffer(1, Math.max(1, c.samples.length), c.rate);
        c.buffer.copyToChannel(c.samples, 0);
      }
      return c.buffer;
    },
    start() {
      if (this.ctx) return;
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      this.ctx = new AC();
      const now = performance.now();
      for (const [voice, v] of this.voices) if (!v.node) this.begin(voice, v, now);
    },
    begin(voice, v, now) {
      const buf = this.buffer(v.clip);
      if (!buf) return;
      let offset = v.offset + (now - v.askedAt) / 1000;
      if (v.loop) offset %= buf.duration;
      else if (offset >= buf.duration) { this.voices.delete(voice); return; }
      const node = this.ctx.createBufferSource();
      node.buffer = buf;
      node.loop = v.loop;
      const gain = this.ctx.createGain();
      gain.gain.value = v.gain;
      node.connect(gain).connect(this.ctx.destination);
      node.onended = () => { if (this.voices.get(voice) === v && !v.loop) this.voices.delete(voice); };
      node.start(0, Math.max(0, offset));
      v.node = node;
      v.gainNode = gain;
    },
    play(voice, clip, offset, gain, loop) {
      const v = { clip, gain, loop, offset, askedAt: performance.now(), node: null, gainNode: null };
      this.voices.set(voice, v);
      if (this.ctx) this.begin(voice, v, v.askedAt);
    },
    set(voice, gain, loop) {
      const v = this.voices.get(voice);
      if (!v) return;
      v.gain = gain;
      v.loop = loop;
      if (v.gainNode) v.gainNode.gain.value = gain;
      if (v.node) v.node.loop = loop;
    },
    // The worker and its code are fetched once the menu is drawn: the
    // sounds wait for the first tap anyway.
    startWorker() {
      if (this.worker) return;
      try {
        this.worker = new Worker('sound_worker.js');
        this.worker.postMessage({ rate: 44100 });
        this.worker.onmessage = (e) => this.arrived(e.data.name, e.data.samples, e.data.rate);
        for (const name of this.names) if (name && !this.ready.has(name)) this.worker.postMessage({ name });
      } catch (e) {
        console.warn('Sound: no sound worker, the game plays silent: ' + e);
      }
    },
    stop(voice) {
      const v = this.voices.get(voice);
      if (!v) return;
      this.voices.delete(voice);
      if (v.node) try { v.node.stop(); } catch (e) { /* already ended */ }
    },
  };
  return audio;
};
