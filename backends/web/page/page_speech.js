// The board read aloud in the page (the page's side of sumsiege_speech_*):
// the browser's speechSynthesis with a voice of the child's language. The
// game asks for one sentence at a time; a new one cuts off the one before
// (the game asks only once that one is over, or to cut it off), and the game
// hears when each is done, so the next follows it.
'use strict';

(function (parts) {

// The two-letter code of a language that browsers also name otherwise:
// Firefox on Android gives three letters ("eng-US-f000"), some voices name
// Mandarin "cmn", and older systems say "in" for Indonesian.
const SAME_LANGUAGE = {
  eng: 'en', ara: 'ar', arb: 'ar', cmn: 'zh', zho: 'zh', chi: 'zh', hrv: 'hr', dan: 'da', deu: 'de', ger: 'de',
  ell: 'el', gre: 'el', spa: 'es', fra: 'fr', fre: 'fr', ind: 'id', in: 'id', ita: 'it', kor: 'ko', msa: 'ms',
  may: 'ms', zsm: 'ms', pol: 'pl', por: 'pt', rus: 'ru', srp: 'sr', swe: 'sv', tur: 'tr', vie: 'vi', yue: 'yue',
};

// A language tag in parts: its language, and its region where it names one
// ("" for none, and for "001", the whole world, as Apple names its Arabic).
// Case and "_" or "-" do not matter (Android says "en_us"); a script
// ("Hans", "Latn") or anything after the region ("f000") is passed over: the
// voices read the game's sentences in either script. Chinese of Hong Kong and
// Macau is spoken as Cantonese there ("yue").
parts.languageOf = function (tag) {
  const sub = String(tag || '').toLowerCase().replace(/_/g, '-').split('-').filter((x) => x);
  const first = sub[0] || '';
  let language = SAME_LANGUAGE[first] || first;
  let region = '';
  for (const x of sub.slice(1)) {
    if (/^[a-z]{2}$|^[0-9]{3}$/.test(x)) { region = x === '001' ? '' : x; break; }
    if (!/^[a-z]{4}$/.test(x)) break;
  }
  if (first === 'zh' && (region === 'hk' || region === 'mo')) language = 'yue';
  return { language, region };
};

// How well a voice's language fits a language tag the game asks for: 4 the
// same language and region ("pt-BR" for "pt-BR"), 3 the same language where
// one of the two names no region ("ar-SA" for "ar"), 2 the same language in
// another region ("pt-PT" for "pt-BR"), 1 a neighbour that reads its writing
// in its own way (Cantonese for Mandarin: the last choice), 0 another
// language.
parts.voiceFit = function (voiceLang, tag) {
  const v = parts.languageOf(voiceLang), t = parts.languageOf(tag);
  if (!v.language || !t.language) return 0;
  if (v.language !== t.language) return t.language === 'zh' && v.language === 'yue' ? 1 : 0;
  if (v.region === t.region) return 4;
  return !v.region || !t.region ? 3 : 2;
};

// Apple's voices that sing, whisper or bubble the words (the Effects set)
// and its older Eloquence voices: a child hears them only where no other
// voice of the language is there. Safari names them in the system's language,
// so their address is looked at as well as their name.
const NOVELTY = new Set(['albert', 'bad news', 'badnews', 'bahh', 'bells', 'boing', 'bubbles', 'cellos',
  'good news', 'goodnews', 'jester', 'hysterical', 'organ', 'superstar', 'princess', 'trinoids', 'whisper',
  'wobble', 'deranged', 'zarvox']);
const ELOQUENCE = new Set(['eddy', 'flo', 'grandma', 'grandpa', 'reed', 'rocko', 'sandy', 'shelley']);
// 2 an ordinary voice, 1 an Eloquence one, 0 an effect.
parts.voiceKind = function (voice) {
  const uri = String((voice && voice.voiceURI) || '');
  const name = String((voice && voice.name) || '').toLowerCase().replace(/\s*\(.*$/, '').trim();
  const last = uri.toLowerCase().split('.').pop();
  if (NOVELTY.has(name) || (uri.startsWith('com.apple.speech.synthesis.voice.') && NOVELTY.has(last))) return 0;
  if (uri.startsWith('com.apple.eloquence.') || (uri.startsWith('com.apple.') && ELOQUENCE.has(name))) return 1;
  return 2;
};

// The voice that says the tag's language best: first one of the language
// itself over a neighbour, then an ordinary voice over Apple's odd ones,
// then the closer region, then one of the device's own (it speaks offline
// too), then the browser's default; on a full tie the first listed. null
// when none fits.
parts.bestVoice = function (voices, tag) {
  let best = null, bestScore = 0;
  for (const v of voices || []) {
    const fit = parts.voiceFit(v && v.lang, tag);
    if (!fit) continue;
    const score = (fit >= 2 ? 1000 : 0) + parts.voiceKind(v) * 100 + fit * 10 + (v.localService ? 2 : 0) +
                  (v.default ? 1 : 0);
    if (score > bestScore) { best = v; bestScore = score; }
  }
  return best;
};

// `game()` gives the running game (null before it starts).
parts.makeSpeech = function (game) {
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
      return !!parts.bestVoice(this.voices, tag);
    },
    say(id, text, tag, volume) {
      this.stop();
      if (!synth || !Utterance) { this.ended(id); return; }
      if (!this.voices.length) this.refresh();
      const voice = parts.bestVoice(this.voices, tag);
      if (!voice) { this.ended(id); return; }
      // The text is the game's own sentence, given to the voice as plain text,
      // in the voice's own language tag: Chrome on Android speaks with its
      // default voice when the two differ.
      const u = new Utterance(text);
      u.lang = voice.lang || tag;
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
})(typeof module === 'object' && module.exports ? module.exports : (self.sumSiegePage = self.sumSiegePage || {}));
