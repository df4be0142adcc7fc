// The page's choice of a voice for read aloud (page_speech.js) in Node.js,
// over voice lists as browsers really give them: how each spells a language
// (Android's "en_US" and "en_us", Firefox on Android's "eng-US-f000", Apple's
// "ar-001", scripts as in "cmn-Hans-CN"), which voices it marks as the
// device's own or as the default, Apple's effect voices, and voices that
// arrive a while after the page has loaded.
//   node --test tests/web/unit/speech_voices_test.mjs
import test from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const p = createRequire(import.meta.url)(path.resolve(here, '../../../backends/web/page/page_speech.js'));

// The language tags the game asks for (game/speech/sentence.hpp).
const GAME_TAGS = ['en', 'ar', 'zh-CN', 'hr', 'da', 'de', 'el', 'es', 'fr', 'id', 'it', 'ko', 'ms', 'pl', 'pt-BR',
                   'ru', 'sr', 'sv', 'tr', 'vi'];

const voice = (name, lang, localService, isDefault, voiceURI = name) =>
  ({ name, lang, localService, default: isDefault, voiceURI });

// Our own lists, typed after what is publicly documented of each browser.
const LISTS = {
  // Chrome on an Android phone: one entry per language the system knows
  // (installed or not), "_" between language and region, every one the
  // device's own, none marked as the default.
  chromeAndroid: [
    voice('English United States', 'en_US', true, false),
    voice('English United Kingdom', 'en_GB', true, false),
    voice('Deutsch Deutschland', 'de_DE', true, false),
    voice('العربية', 'ar_XA', true, false),
    voice('中文 中国', 'zh_CN', true, false),
    voice('粵語 香港', 'yue_HK', true, false),
    voice('中文 台灣', 'zh_TW', true, false),
    voice('Português Brasil', 'pt_BR', true, false),
    voice('Português Portugal', 'pt_PT', true, false),
    voice('Bahasa Indonesia Indonesia', 'id_ID', true, false),
    voice('Bahasa Melayu Malaysia', 'ms_MY', true, false),
    voice('Српски Србија', 'sr_RS', true, false),
    voice('Ελληνικά Ελλάδα', 'el_GR', true, false),
    voice('Türkçe Türkiye', 'tr_TR', true, false),
  ],
  // The same phone on another build: lower-case regions.
  chromeAndroidLower: [
    voice('English', 'en_us', true, false),
    voice('Deutsch', 'de_de', true, false),
    voice('中文', 'zh_cn', true, false),
  ],
  // Safari on an iPad: Apple's effect voices first in the list (American
  // English, the device's own, like all of them), the Eloquence voices, the
  // ordinary ones; Safari marks every voice as the default.
  safariIpad: [
    voice('Albert', 'en-US', true, true, 'com.apple.speech.synthesis.voice.Albert'),
    voice('Bad News', 'en-US', true, true, 'com.apple.speech.synthesis.voice.BadNews'),
    voice('Bahh', 'en-US', true, true, 'com.apple.speech.synthesis.voice.Bahh'),
    voice('Bells', 'en-US', true, true, 'com.apple.speech.synthesis.voice.Bells'),
    voice('Boing', 'en-US', true, true, 'com.apple.speech.synthesis.voice.Boing'),
    voice('Bubbles', 'en-US', true, true, 'com.apple.speech.synthesis.voice.Bubbles'),
    voice('Eddy (English (US))', 'en-US', true, true, 'com.apple.eloquence.en-US.Eddy'),
    voice('Eddy (German (Germany))', 'de-DE', true, true, 'com.apple.eloquence.de-DE.Eddy'),
    voice('Flo (English (UK))', 'en-GB', true, true, 'com.apple.eloquence.en-GB.Flo'),
    voice('Whisper', 'en-US', true, true, 'com.apple.speech.synthesis.voice.Whisper'),
    voice('Zarvox', 'en-US', true, true, 'com.apple.speech.synthesis.voice.Zarvox'),
    voice('Anna', 'de-DE', true, true, 'com.apple.voice.compact.de-DE.Anna'),
    voice('Majed', 'ar-001', true, true, 'com.apple.voice.compact.ar-001.Maged'),
    voice('Daniel', 'en-GB', true, true, 'com.apple.voice.compact.en-GB.Daniel'),
    voice('Samantha', 'en-US', true, true, 'com.apple.voice.compact.en-US.Samantha'),
    voice('Lana', 'hr-HR', true, true, 'com.apple.voice.compact.hr-HR.Lana'),
    voice('Melina', 'el-GR', true, true, 'com.apple.voice.compact.el-GR.Melina'),
    voice('Sinji', 'zh-HK', true, true, 'com.apple.voice.compact.zh-HK.Sinji'),
    voice('Meijia', 'zh-TW', true, true, 'com.apple.voice.compact.zh-TW.Meijia'),
    voice('Tingting', 'zh-CN', true, true, 'com.apple.voice.compact.zh-CN.Tingting'),
    voice('Joana', 'pt-PT', true, true, 'com.apple.voice.compact.pt-PT.Joana'),
    voice('Luciana', 'pt-BR', true, true, 'com.apple.voice.compact.pt-BR.Luciana'),
    voice('Damayanti', 'id-ID', true, true, 'com.apple.voice.compact.id-ID.Damayanti'),
    voice('Amira', 'ms-MY', true, true, 'com.apple.voice.compact.ms-MY.Amira'),
    voice('Yuna', 'ko-KR', true, true, 'com.apple.voice.compact.ko-KR.Yuna'),
    voice('Linh', 'vi-VN', true, true, 'com.apple.voice.compact.vi-VN.Linh'),
  ],
  // Chrome on Windows: the system's voices (its own, one of them the
  // default) and Chrome's Google voices, which need the network.
  chromeWindows: [
    voice('Microsoft David - English (United States)', 'en-US', true, true),
    voice('Microsoft Mark - English (United States)', 'en-US', true, false),
    voice('Microsoft Zira - English (United States)', 'en-US', true, false),
    voice('Microsoft Hedda - German (Germany)', 'de-DE', true, false),
    voice('Google Deutsch', 'de-DE', false, false),
    voice('Google US English', 'en-US', false, false),
    voice('Google UK English Female', 'en-GB', false, false),
    voice('Google español', 'es-ES', false, false),
    voice('Google français', 'fr-FR', false, false),
    voice('Google Bahasa Indonesia', 'id-ID', false, false),
    voice('Google italiano', 'it-IT', false, false),
    voice('Google 한국의', 'ko-KR', false, false),
    voice('Google polski', 'pl-PL', false, false),
    voice('Google português do Brasil', 'pt-BR', false, false),
    voice('Google русский', 'ru-RU', false, false),
    voice('Google 粤語（香港）', 'zh-HK', false, false),
    voice('Google 普通话（中国大陆）', 'zh-CN', false, false),
    voice('Google 國語（臺灣）', 'zh-TW', false, false),
  ],
  // Firefox on Android: three-letter languages and a voice number after the region.
  firefoxAndroid: [
    voice('eng-USA-f000', 'eng-US-f000', true, false),
    voice('deu-DEU-f000', 'deu-DE-f000', true, false),
    voice('ara-XA-f000', 'ara-XA-f000', true, false),
    voice('spa-ESP-f000', 'spa-ES-f000', true, false),
  ],
  // Tags as other systems spell them: a script, Mandarin as "cmn", the world
  // region, a region-less Serbian in Latin letters.
  otherSpellings: [
    voice('Cantonese', 'yue-Hant-HK', true, false),
    voice('Mandarin (Taiwan)', 'cmn-Hant-TW', true, false),
    voice('Mandarin', 'cmn-Hans-CN', true, false),
    voice('Serbian', 'sr-Latn', true, false),
    voice('Arabic', 'ar-001', true, false),
    voice('Portuguese', 'pt', true, false),
  ],
};

test('each list gives each language of the game its best voice, or none', () => {
  // [list, tag, the voice's name or null]
  const cases = [
    ['chromeAndroid', 'en', 'English United States'],
    ['chromeAndroid', 'de', 'Deutsch Deutschland'],
    ['chromeAndroid', 'ar', 'العربية'],
    ['chromeAndroid', 'zh-CN', '中文 中国'],
    ['chromeAndroid', 'pt-BR', 'Português Brasil'],
    ['chromeAndroid', 'id', 'Bahasa Indonesia Indonesia'],
    ['chromeAndroid', 'ms', 'Bahasa Melayu Malaysia'],
    ['chromeAndroid', 'sr', 'Српски Србија'],
    ['chromeAndroid', 'ko', null],
    ['chromeAndroidLower', 'en', 'English'],
    ['chromeAndroidLower', 'zh-CN', '中文'],
    // Not one of the effects, nor an Eloquence voice while an ordinary one is there.
    ['safariIpad', 'en', 'Daniel'],
    ['safariIpad', 'de', 'Anna'],
    ['safariIpad', 'ar', 'Majed'],
    // Mandarin of Taiwan before Cantonese, Mandarin of China before both.
    ['safariIpad', 'zh-CN', 'Tingting'],
    ['safariIpad', 'pt-BR', 'Luciana'],
    ['safariIpad', 'hr', 'Lana'],
    ['safariIpad', 'el', 'Melina'],
    ['safariIpad', 'sr', null],
    ['safariIpad', 'ru', null],
    // The device's own over the network's; the default among the device's own.
    ['chromeWindows', 'en', 'Microsoft David - English (United States)'],
    ['chromeWindows', 'de', 'Microsoft Hedda - German (Germany)'],
    ['chromeWindows', 'zh-CN', 'Google 普通话（中国大陆）'],
    ['chromeWindows', 'pt-BR', 'Google português do Brasil'],
    ['chromeWindows', 'ar', null],
    ['chromeWindows', 'el', null],
    ['firefoxAndroid', 'en', 'eng-USA-f000'],
    ['firefoxAndroid', 'de', 'deu-DEU-f000'],
    ['firefoxAndroid', 'ar', 'ara-XA-f000'],
    ['firefoxAndroid', 'fr', null],
    ['otherSpellings', 'zh-CN', 'Mandarin'],
    ['otherSpellings', 'sr', 'Serbian'],
    ['otherSpellings', 'ar', 'Arabic'],
    ['otherSpellings', 'pt-BR', 'Portuguese'],
  ];
  for (const [list, tag, expected] of cases) {
    const chosen = p.bestVoice(LISTS[list], tag);
    assert.equal(chosen ? chosen.name : null, expected, `${list}, ${tag}`);
  }
});

test('where nothing better is there, a neighbour or an odd voice still speaks', () => {
  const cases = [
    // Cantonese reads Chinese writing, in its own way: the last choice for Mandarin.
    [[voice('Sinji', 'zh-HK', true, true), voice('Google 粤語（香港）', 'zh-HK', false, false)], 'zh-CN', 'Sinji'],
    [LISTS.otherSpellings.filter((v) => !v.lang.startsWith('cmn')), 'zh-CN', 'Cantonese'],
    // An Eloquence voice before an effect; an effect before nothing.
    [LISTS.safariIpad.filter((v) => !['Daniel', 'Samantha'].includes(v.name)), 'en', 'Eddy (English (US))'],
    [LISTS.safariIpad.filter((v) => v.voiceURI.startsWith('com.apple.speech.synthesis.')), 'en', 'Albert'],
    // Another region of the language before a neighbour.
    [[voice('Joana', 'pt-PT', true, true)], 'pt-BR', 'Joana'],
    // A German voice never reads English, nor Croatian Serbian.
    [[voice('Anna', 'de-DE', true, true), voice('Lana', 'hr-HR', true, true)], 'sr', null],
    [[], 'en', null],
    [undefined, 'en', null],
  ];
  for (const [voices, tag, expected] of cases) {
    const chosen = p.bestVoice(voices, tag);
    assert.equal(chosen ? chosen.name : null, expected, `${tag} from ${(voices || []).map((v) => v.lang).join(' ')}`);
  }
});

test('the languages the game asks for read the same in every spelling', () => {
  const cases = [
    ['en_US', { language: 'en', region: 'us' }],
    ['en_us', { language: 'en', region: 'us' }],
    ['eng-US-f000', { language: 'en', region: 'us' }],
    ['cmn-Hans-CN', { language: 'zh', region: 'cn' }],
    ['zh-Hant-TW', { language: 'zh', region: 'tw' }],
    ['zh-HK', { language: 'yue', region: 'hk' }],
    ['yue-Hant-HK', { language: 'yue', region: 'hk' }],
    ['sr-Latn', { language: 'sr', region: '' }],
    ['sr-Latn-RS', { language: 'sr', region: 'rs' }],
    ['ar-001', { language: 'ar', region: '' }],
    ['in-ID', { language: 'id', region: 'id' }],
    ['pt-BR', { language: 'pt', region: 'br' }],
    ['', { language: '', region: '' }],
    [undefined, { language: '', region: '' }],
  ];
  for (const [tag, expected] of cases) assert.deepEqual(p.languageOf(tag), expected, String(tag));
  // Every tag the game asks for finds its language's voice as Android spells it.
  for (const tag of GAME_TAGS) {
    const android = tag.includes('-') ? tag.replace('-', '_') : tag + '_XX';
    assert.ok(p.voiceFit(android, tag) >= 3, `${android} for ${tag}`);
  }
});

// A browser that finds its voices a moment after the page has loaded (Chrome
// does, and tells with "voiceschanged"), and what the page hands it to say.
test('voices that arrive after the page has loaded are found, and a sentence goes in its voice\'s language', () => {
  const synth = new EventTarget();
  let voices = [];
  const said = [];
  synth.getVoices = () => voices;
  synth.speak = (u) => said.push(u);
  synth.cancel = () => {};
  class Utterance extends EventTarget {
    constructor(text) { super(); this.text = text; }
  }
  const ended = [];
  globalThis.self = { speechSynthesis: synth, SpeechSynthesisUtterance: Utterance };
  try {
    const speech = p.makeSpeech(() => ({ _sumsiege_speech_ended: (id) => ended.push(id) }));
    assert.equal(speech.hasVoice('ar'), false, 'no voices yet');
    speech.say(1, 'مرحبا', 'ar', 1);
    assert.deepEqual(ended, [1], 'a sentence with no voice ends at once');
    assert.equal(said.length, 0);

    voices = LISTS.chromeAndroid;
    synth.dispatchEvent(new Event('voiceschanged'));
    assert.equal(speech.hasVoice('ar'), true);
    speech.say(2, '7 + 8', 'ar', 0.5);
    assert.equal(said.length, 1);
    assert.equal(said[0].voice.name, 'العربية');
    assert.equal(said[0].lang, 'ar_XA', 'the voice\'s own tag, which Chrome on Android needs');
    assert.equal(said[0].volume, 0.5);
    said[0].dispatchEvent(new Event('end'));
    assert.deepEqual(ended, [1, 2]);
  } finally {
    delete globalThis.self;
  }
});
