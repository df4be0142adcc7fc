// The board read aloud in the page (the page's side of sumsiege_speech_*):
// the browser's speechSynthesis with a voice of the child's language. The
// game asks for one sentence at a time; a new one cuts off the one before
// (the game asks only once that one is over, or to cut it off), and the game
// hears when each is done, so the next follows it.
'use strict';

self.sumSiegePage = self.sumSiegePage || {};

// How well a voice's language fits a language tag the game asks for: 3 the
// same language and region ("pt-BR" for "pt-BR"), 2 the same language where
// the tag names no region ("ar-SA" for "ar"), 1 the same language elsewhere
// ("pt-PT" for "pt-BR"), 0 another language. Android names them "en_US".
self.sumSiegePage.voiceFit = function (voiceLang, tag) {
  const parts = (s) => String(s || '').toLowerCase().replace(/_/g, '-').split('-');
  const v = parts(voiceLang), t = parts(tag);
  if (!v[0] || v[0] !== t[0]) return 0;
  if (t.length === 1) return v.length === 1 ? 3 : 2;
  return v.slice(1).join('-') === t.slice(1).join('-') ? 3 : 1;
};

// The voice that fits the tag best: on a tie, one of the device's own (it
// speaks offline too), then the browser's default; null when none fits.
self.sumSiegePage.bestVoice = function (voices, tag) {
  let best = null, bestScore = 0;
  for (const v of voices || []) {
    const fit = self.sumSiegePage.voiceFit(v.lang, tag);
    if (!fit) continue;
    const score = fit * 4 + (v.localService ? 2 : 0) + (v.default ? 1 : 0);
    if (score > bestScore) { best = v; bestScore = score; }
  }
  return best;
};

// `game()` gives the running game (null before it starts).
self.sumSiegePage.makeSpeech = function (game) {
  const synth = self.speechSynthesis || null;
  const Utterance = self.SpeechSynthesisUtterance || null;
  // A little slower than the voice's own pace, for children.
  const rate = 0.9;
  const speech = {
    voices: [],
    current: null,  // { id, utterance } being said
    refresh() {
      try { this.voices = synth ? synth.getVoices() || [] : []; } catch (e) { this.voices = []; }
    },
    hasVoice(tag) {
      if (!synth || !Utterance) return false;
      if (!this.voices.length) this.refresh();
      return !!self.sumSiegePage.bestVoice(this.voices, tag);
    },
    say(id, text, tag, volume) {
      this.stop();
      if (!synth || !Utterance) { this.ended(id); return; }
      if (!this.voices.length) this.refresh();
      const voice = self.sumSiegePage.bestVoice(this.voices, tag);
      if (!voice) { this.ended(id); return; }
      // The text is the game's own sentence, given to the voice as plain text.
      const u = new Utterance(text);
      u.lang = tag;
      u.voice = voice;
      u.volume = Math.max(0, Math.min(1, volume));
      u.rate = rate;
      const done = () => { if (this.current && this.current.utterance === u) { this.current = null; this.ended(id); } };
      u.addEventListener('end', done);
      u.addEventListener('error', (e) => {
        if (e && e.error && e.error !== 'interrupted' && e.error !== 'canceled')
          console.warn('Speech: the browser did not say a sentence in "' + tag + '": ' + e.error);
        done();
      });
      this.current = { id, utterance: u };
      try {
        synth.speak(u);
      } catch (e) {
        console.warn('Speech: the browser refused a sentence: ' + e);
        done();
      }
    },
    stop() {
      if (!this.current) return;
      this.current = null;
      try { synth.cancel(); } catch (e) { /* nothing was being said */ }
    },
    ended(id) {
      const g = game();
      if (g) g._sumsiege_speech_ended(id);
    },
  };
  if (synth) {
    speech.refresh();
    // Voices often arrive after the page has loaded.
    if (synth.addEventListener) synth.addEventListener('voiceschanged', () => speech.refresh());
  }
  return speech;
};
