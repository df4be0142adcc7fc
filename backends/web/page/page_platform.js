// The game in a school's learning platform (a SCORM 1.2 or 2004 package):
// the page finds the platform's API object in a parent window, keeps each
// pupil's progress under a namespace of their own in the browser, carries the
// progress in the platform's saved state (suspend data) to other devices,
// reports every answer as an interaction, a score and completion, and
// commits at each level's end and when the page goes away.
// Without a platform the page plays as it does on its own: findPlatform()
// returns null and nothing here is used.
// It also runs in Node.js for the web backend's tests, so it needs nothing
// of a page but what it is given.
'use strict';

(function (modules) {
  // How far up the parents a platform's frame may be, as the run-times
  // advise searching.
  const MAX_PARENTS = 7;

  // The two run-times: the API object's name, its calls and the names of the
  // values the game uses.
  const RUNTIMES = {
    '1.2': {
      api: 'API', init: 'LMSInitialize', get: 'LMSGetValue', set: 'LMSSetValue', commit: 'LMSCommit',
      finish: 'LMSFinish', lastError: 'LMSGetLastError', errorString: 'LMSGetErrorString',
      learnerId: 'cmi.core.student_id', learnerName: 'cmi.core.student_name', entry: 'cmi.core.entry',
      language: 'cmi.student_preference.language', launchData: 'cmi.launch_data',
      status: 'cmi.core.lesson_status', raw: 'cmi.core.score.raw', min: 'cmi.core.score.min',
      max: 'cmi.core.score.max', scaled: null, sessionTime: 'cmi.core.session_time', exit: 'cmi.core.exit',
      response: 'student_response', wrong: 'wrong', timestamp: 'time', suspendLimit: 4096,
      // A number as the right answer of a numeric interaction.
      pattern: (n) => String(n),
      objectiveStatus: (done) => [['status', done ? 'completed' : 'incomplete']],
      success: null,
    },
    '2004': {
      api: 'API_1484_11', init: 'Initialize', get: 'GetValue', set: 'SetValue', commit: 'Commit',
      finish: 'Terminate', lastError: 'GetLastError', errorString: 'GetErrorString',
      learnerId: 'cmi.learner_id', learnerName: 'cmi.learner_name', entry: 'cmi.entry',
      language: 'cmi.learner_preference.language', launchData: 'cmi.launch_data',
      status: 'cmi.completion_status', raw: 'cmi.score.raw', min: 'cmi.score.min', max: 'cmi.score.max',
      scaled: 'cmi.score.scaled', sessionTime: 'cmi.session_time', exit: 'cmi.exit',
      response: 'learner_response', wrong: 'incorrect', timestamp: 'timestamp', suspendLimit: 64000,
      // The range of right answers, from the number to itself.
      pattern: (n) => n + '[:]' + n,
      objectiveStatus: (done) => [['completion_status', done ? 'completed' : 'incomplete'],
                                  ['success_status', done ? 'passed' : 'unknown']],
      success: 'cmi.success_status',
    },
  };

  // The API object of a window or one of its parents, with the run-time it
  // belongs to; the newer run-time first when a platform offers both.
  function searchUp(win) {
    for (let level = 0; win && level <= MAX_PARENTS; ++level) {
      try {
        for (const version of ['2004', '1.2']) {
          const api = win[RUNTIMES[version].api];
          if (api && typeof api[RUNTIMES[version].init] === 'function') return { api, version };
        }
      } catch (e) {
        return null;  // a window of another site: no platform of ours up there
      }
      let parent = null;
      try { parent = win.parent; } catch (e) { return null; }
      if (!parent || parent === win) return null;
      win = parent;
    }
    return null;
  }
  modules.findApi = function (win) {
    let found = searchUp(win);
    if (!found) {
      let opener = null;
      try { opener = win.opener; } catch (e) { opener = null; }
      if (opener) found = searchUp(opener);
    }
    return found;
  };

  // ---- Each learner's own part of the browser's storage -------------------

  // A short name for a learner id (the id itself stays out of the store's
  // keys): two 32-bit FNV-1a hashes of its UTF-16 units, one seeded anew.
  modules.learnerHash = function (id) {
    let a = 0x811c9dc5, b = 0x01000193 ^ 0x5bd1e995;
    for (let i = 0; i < id.length; ++i) {
      a = Math.imul(a ^ id.charCodeAt(i), 0x01000193);
      b = Math.imul(b ^ id.charCodeAt(i), 0x01000193) ^ (b >>> 15);
    }
    return (a >>> 0).toString(36) + (b >>> 0).toString(36);
  };

  // The storage the store uses, seen through a prefix: every key it writes
  // lives under `space`, and only those keys are seen. The list of keys is
  // read once and kept until this page writes or `forget()` is called (each
  // frame, and when another tab stored something).
  modules.namespacedStorage = function (base, space) {
    let keys = null;
    const list = () => {
      if (keys === null) {
        keys = [];
        for (let i = 0; i < base.length; ++i) {
          const k = base.key(i);
          if (k !== null && k.startsWith(space)) keys.push(k.slice(space.length));
        }
      }
      return keys;
    };
    return {
      get length() { return list().length; },
      key(i) { const l = list(); return i >= 0 && i < l.length ? l[i] : null; },
      getItem(k) { return base.getItem(space + k); },
      setItem(k, v) { keys = null; base.setItem(space + k, v); },
      removeItem(k) { keys = null; base.removeItem(space + k); },
      forget() { keys = null; },
      // A key of the whole storage as this learner's store knows it, or null
      // for another learner's or the page's own.
      inside(k) { return k !== null && k.startsWith(space) ? k.slice(space.length) : null; },
    };
  };

  // ---- The progress in the platform's saved state -------------------------
  //
  // "SS1" and sections ";" + a letter + its value, most valuable first, so
  // that when the limit is short whole sections are left off from the end:
  //   u  the Unlocked counts of the three difficulties, "u30.12.1"
  //   z  the best stars of the 90 levels, one character each ("-" none)
  //   c  the Current levels, "c4.12.1"
  //   h  the winning scores of levels 1 to 30, "h120.95..." (empty: none)
  //   p  difficulty, subtraction, multiplication, division, vibration,
  //      sound, music, "p1.1.1.1.1.1.1" (empty: not stored)
  //   l  the language key, "llocal_de"
  //   f  the first-run markers present: "f" plus "p" ("prvi"), "u" ("prviUlaz")
  const VERSION = 1;
  const LEVELS = 30;
  const SETTINGS = ['tezina', 'oduzimanje', 'mnozenje', 'deljenje', 'vibr', 'zvuk', 'music'];
  const LANGUAGES = ['local_en', 'local_ar', 'local_ch', 'local_cr', 'local_da', 'local_de', 'local_el',
                     'local_es', 'local_fr', 'local_in', 'local_it', 'local_ko', 'local_ml', 'local_pl',
                     'local_pt', 'local_rs', 'local_sr', 'local_sv', 'local_tr', 'local_vm'];
  const PREFS = 'sum-siege/';
  const INT = /^i:(-?\d{1,10})$/;
  const MAX_INT = 2147483647;

  // The game's stored values of a storage, {key: number or string}.
  function storedValues(storage) {
    const out = {};
    for (let i = 0; i < storage.length; ++i) {
      const k = storage.key(i);
      if (k === null || !k.startsWith(PREFS)) continue;
      const v = storage.getItem(k);
      if (v === null) continue;
      const m = INT.exec(v);
      if (m) out[k.slice(PREFS.length)] = Number(m[1]);
      else if (v.startsWith('s:')) out[k.slice(PREFS.length)] = v.slice(2);
    }
    return out;
  }
  const num = (v, lo, hi) => (Number.isInteger(v) && v >= lo && v <= hi ? String(v) : '');

  // The saved state for these values, at most `limit` characters.
  modules.packProgress = function (values, limit) {
    const d3 = [1, 2, 3];
    let stars = '';
    for (const d of d3) for (let l = 1; l <= LEVELS; ++l) {
      const s = values['zvezdica' + d + l];
      stars += Number.isInteger(s) && s >= 0 && s <= 3 ? String(s) : '-';
    }
    const highs = [];
    for (let l = 1; l <= LEVELS; ++l) highs.push(num(values['high' + l], 0, MAX_INT));
    const sections = [
      'u' + d3.map((d) => num(values['omogucen' + d], 0, LEVELS)).join('.'),
      'z' + stars,
      'c' + d3.map((d) => num(values['nivo' + d], 0, LEVELS)).join('.'),
      'h' + highs.join('.'),
      'p' + SETTINGS.map((k) => num(values[k], 0, 9)).join('.'),
    ];
    if (LANGUAGES.includes(values.jezik)) sections.push('l' + values.jezik);
    sections.push('f' + ('prvi' in values ? 'p' : '') + ('prviUlaz' in values ? 'u' : ''));
    let out = 'SS' + VERSION;
    for (const s of sections) {
      if (out.length + 1 + s.length > limit) break;
      out += ';' + s;
    }
    return out;
  };

  // The values of a saved state, or an error: {values} or {error}. Every
  // section must be whole and within its ranges, else nothing of it is taken.
  modules.unpackProgress = function (text) {
    if (typeof text !== 'string' || text === '') return { values: null };
    const head = /^SS(\d{1,6})(;|$)/.exec(text);
    if (!head) return { error: 'not a saved state of this game' };
    if (Number(head[1]) > VERSION) return { error: 'saved by a newer build (version ' + head[1] + ')', newer: true };
    if (Number(head[1]) !== VERSION) return { error: 'unknown version ' + head[1] };
    const values = {};
    const seen = new Set();
    const list = (body, n, lo, hi, what) => {
      const parts = body.split('.');
      if (parts.length !== n) throw new Error(what + ': ' + parts.length + ' values, not ' + n);
      return parts.map((p) => {
        if (p === '') return null;
        if (!/^\d{1,10}$/.test(p) || Number(p) < lo || Number(p) > hi) throw new Error(what + ': "' + p + '"');
        return Number(p);
      });
    };
    const rest = text.slice(head[0].length - (head[2] === ';' ? 1 : 0));
    try {
      for (const section of rest === '' ? [] : rest.slice(1).split(';')) {
        const tag = section.charAt(0), body = section.slice(1);
        if (seen.has(tag)) throw new Error('section "' + tag + '" twice');
        seen.add(tag);
        if (tag === 'u') list(body, 3, 1, LEVELS, 'unlocked').forEach((v, i) => { if (v !== null) values['omogucen' + (i + 1)] = v; });
        else if (tag === 'c') list(body, 3, 1, LEVELS, 'current levels').forEach((v, i) => { if (v !== null) values['nivo' + (i + 1)] = v; });
        else if (tag === 'z') {
          if (!/^[0-3-]{90}$/.test(body)) throw new Error('stars: "' + body.slice(0, 100) + '"');
          for (let i = 0; i < 90; ++i)
            if (body[i] !== '-') values['zvezdica' + (Math.floor(i / LEVELS) + 1) + ((i % LEVELS) + 1)] = Number(body[i]);
        } else if (tag === 'h') list(body, LEVELS, 0, MAX_INT, 'scores').forEach((v, i) => { if (v !== null) values['high' + (i + 1)] = v; });
        else if (tag === 'p') list(body, SETTINGS.length, 0, 9, 'settings').forEach((v, i) => { if (v !== null) values[SETTINGS[i]] = v; });
        else if (tag === 'l') {
          if (!LANGUAGES.includes(body)) throw new Error('language "' + body.slice(0, 20) + '"');
          values.jezik = body;
        } else if (tag === 'f') {
          if (!/^p?u?$/.test(body)) throw new Error('markers "' + body.slice(0, 20) + '"');
          if (body.includes('p')) values.prvi = 1;
          if (body.includes('u')) values.prviUlaz = 'aaa';
        } else throw new Error('unknown section "' + section.slice(0, 20) + '"');
      }
    } catch (e) {
      return { error: e.message };
    }
    return { values };
  };

  // A saved state's values as the game takes them in at its start, a line
  // "key\tstored item" each, percent-encoded: all of them where the learner
  // has no progress here yet, else only the higher of the values that only
  // grow (the game's rule).
  modules.savedText = function (values) {
    let out = '';
    for (const [k, v] of Object.entries(values || {}))
      out += encodeURIComponent(k) + '\t' + encodeURIComponent(typeof v === 'number' ? 'i:' + v : 's:' + v) + '\n';
    return out;
  };

  // ---- The platform -----------------------------------------------------

  const pad = (n, w) => String(n).padStart(w, '0');
  // Seconds as the run-time writes a time span: "0000:01:05.25" (1.2),
  // "PT1M5.25S" (2004).
  function span(version, seconds) {
    const cs = Math.max(0, Math.round(seconds * 100));
    const h = Math.floor(cs / 360000), m = Math.floor(cs / 6000) % 60, s = (cs % 6000) / 100;
    if (version === '1.2') return pad(Math.min(h, 9999), 4) + ':' + pad(m, 2) + ':' + s.toFixed(2).padStart(5, '0');
    return 'PT' + (h ? h + 'H' : '') + (m ? m + 'M' : '') + s.toFixed(2).replace(/\.?0+$/, '') + 'S';
  }
  modules.span = span;
  // A moment as the run-time writes it: the time of day "15:04:05" (1.2),
  // the local date and time "2026-12-25T15:04:05" (2004).
  function moment(version, date) {
    const t = pad(date.getHours(), 2) + ':' + pad(date.getMinutes(), 2) + ':' + pad(date.getSeconds(), 2);
    if (version === '1.2') return t;
    return date.getFullYear() + '-' + pad(date.getMonth() + 1, 2) + '-' + pad(date.getDate(), 2) + 'T' + t;
  }
  const OPS = { 1: 'plus', 2: 'minus', 3: 'times', 4: 'divided-by' };
  // Each operation's objective in the gradebook.
  const OBJECTIVES = { 1: 'addition', 2: 'subtraction', 3: 'multiplication', 4: 'division' };
  // The answers reported in one attempt: 2004 platforms must take at least
  // 250 interactions and 1.2 platforms commonly stop near there, so the game
  // stops adding at 250 (the first 250 stay; the score and objectives go on).
  const MAX_INTERACTIONS = 250;

  // The first name of a name as platforms give it, "Lastname, Firstname"; a
  // name without a comma as it is.
  modules.firstName = function (name) {
    const comma = name.indexOf(',');
    const first = comma < 0 ? name.trim() : name.slice(comma + 1).trim();
    return first || name.trim();
  };

  // What a teacher's package tells the game at launch: parts "name=value"
  // separated by ";": "v=1" the form's version, "parents=shown" the parents'
  // corner shown, and the class program's parts ("ops=3,4", "facts=to9",
  // "ms=3000"), which the game checks. {parentsShown, program, error}; on an
  // error nothing of it is taken.
  const LAUNCH_VERSION = 1;
  const MAX_LAUNCH = 200;
  modules.readLaunchData = function (text) {
    const none = { parentsShown: false, program: '' };
    const t = String(text || '').trim();
    if (t === '') return none;
    if (t.length > MAX_LAUNCH) return { ...none, error: 'it is ' + t.length + ' characters long, more than ' + MAX_LAUNCH };
    const program = [];
    let parentsShown = false;
    for (const raw of t.split(/[;&]/)) {
      const part = raw.trim();
      if (part === '') continue;
      const m = /^([a-z]{1,12})=([a-z0-9,]{1,24})$/.exec(part);
      if (!m) return { ...none, error: 'a part is not "name=value": "' + part.slice(0, 40) + '"' };
      if (m[1] === 'v') {
        if (!/^\d{1,4}$/.test(m[2])) return { ...none, error: 'its version "' + m[2] + '" is not a number' };
        if (Number(m[2]) > LAUNCH_VERSION) return { ...none, error: 'it is from a newer build (version ' + m[2] + ')' };
      } else if (m[1] === 'parents') parentsShown = m[2] === 'shown';
      else program.push(part);
    }
    return { parentsShown, program: program.join(';') };
  };

  // The page's platform, or null when it plays on its own. `win` is the page's
  // window, `base` its localStorage, `log` the console.
  modules.findPlatform = function (win, base, log = console) {
    const found = modules.findApi(win);
    if (!found) return null;
    const { api, version } = found;
    const rt = RUNTIMES[version];
    const started = Date.now();

    // One call of the run-time; a failure is logged with the call and the
    // platform's own words, and the game plays on.
    const call = (name, ...args) => {
      let result;
      try {
        result = api[name](...args);
      } catch (e) {
        log.error('Platform: ' + name + '(' + args.map((a) => JSON.stringify(a)).join(', ') + ') threw: ' + e);
        return { ok: false, value: '' };
      }
      let code = '0';
      try { code = String(api[rt.lastError]()); } catch (e) { code = '0'; }
      // A value never written reads as "" with error 403 in 2004: no fault.
      if (name === rt.get && version === '2004' && code === '403') return { ok: true, value: '' };
      const ok = code === '0' && !(name !== rt.get && String(result) === 'false');
      if (!ok) {
        let words = '';
        try { words = String(api[rt.errorString](code)); } catch (e) { words = ''; }
        log.error('Platform: ' + name + '(' + args.map((a) => JSON.stringify(a)).join(', ') + ') failed: error ' +
                  code + (words ? ' (' + words + ')' : ''));
      }
      return { ok, value: result === undefined || result === null ? '' : String(result) };
    };
    const get = (key) => call(rt.get, key).value;
    const set = (key, value) => call(rt.set, key, String(value)).ok;

    if (!call(rt.init, '').ok) {
      log.error('Platform: the ' + version + ' run-time did not start; the game plays on its own');
      return null;
    }
    log.log('Platform: SCORM ' + version + ' run-time found');
    const learnerId = get(rt.learnerId);
    const learnerName = modules.firstName(get(rt.learnerName));
    const storage = modules.namespacedStorage(base, 'sum-siege~learner-' + modules.learnerHash(learnerId) + '/');

    // The saved state: handed to the game as it starts when whole and of
    // this build (savedText), else logged and left alone (the progress in the
    // browser stays as it is).
    // A first attempt ("ab-initio") has nothing saved, and 2004 has saved
    // state only on a resumed one: anything else is not read, as a strict
    // platform counts reading an element never written as an error.
    const entry = get(rt.entry);
    const resumed = version === '1.2' ? entry !== 'ab-initio' : entry === 'resume';
    const saved = resumed ? modules.unpackProgress(get('cmi.suspend_data')) : { values: null };
    if (saved.error) log.warn('Platform: the saved state is ignored, ' + saved.error);
    // The learner's language, as a browser's language is written ("de", "fr-CA").
    const language = get(rt.language).trim();
    const launch = modules.readLaunchData(get(rt.launchData));
    if (launch.error) log.warn('Platform: the launch data is ignored, ' + launch.error);

    let answered = 0, right = 0, completed = false;
    const status = get(rt.status);
    if (version === '1.2' ? status === 'not attempted' || status === '' : status === 'unknown' || status === 'not attempted')
      set(rt.status, 'incomplete');
    else if (status === 'completed' || status === 'passed') completed = true;
    let interaction = Number(get('cmi.interactions._count')) || 0;
    let capped = false;
    // The objectives already in this attempt, by id: an objective keeps its
    // place once written.
    const objectives = new Map();
    const objectiveCount = Number(get('cmi.objectives._count')) || 0;
    for (let i = 0; i < objectiveCount; ++i) objectives.set(get('cmi.objectives.' + i + '.id'), i);
    let nextObjective = objectiveCount;
    set(rt.exit, 'suspend');

    // Each operation of the pupil's program as an objective: its fluency as
    // the score, completed (and in 2004 passed) once the whole operation is
    // fluent; in 2004 the attempt is passed once the program's first
    // operation is.
    const report = (fluency) => {
      for (const f of fluency) {
        const id = OBJECTIVES[f.op];
        if (!id || !Number.isInteger(f.score) || f.score < 0 || f.score > 100) continue;
        if (!objectives.has(id)) {
          if (!set('cmi.objectives.' + nextObjective + '.id', id)) continue;
          objectives.set(id, nextObjective++);
        }
        const o = 'cmi.objectives.' + objectives.get(id) + '.';
        set(o + 'score.raw', f.score);
        set(o + 'score.min', 0);
        set(o + 'score.max', 100);
        if (rt.scaled) set(o + 'score.scaled', f.score / 100);
        for (const [k, v] of rt.objectiveStatus(f.done)) set(o + k, v);
      }
      if (rt.success && fluency.length) set(rt.success, fluency[0].done ? 'passed' : 'unknown');
    };

    const save = () => {
      try {
        // The platform's limit, with a tenth kept back for its own counting.
        set('cmi.suspend_data', modules.packProgress(storedValues(storage), Math.floor(rt.suspendLimit * 0.9)));
      } catch (e) {
        log.error('Platform: cannot read the progress to save: ' + e);
      }
      if (platform.fluency) {
        let fluency = [];
        try { fluency = platform.fluency() || []; } catch (e) { log.error('Platform: cannot read the fluency: ' + e); }
        report(fluency);
      }
      if (answered) {
        set(rt.raw, Math.round((100 * right) / answered));
        set(rt.min, 0);
        set(rt.max, 100);
        if (rt.scaled) set(rt.scaled, Math.round((1000 * right) / answered) / 1000);
      }
      set(rt.sessionTime, span(version, (Date.now() - started) / 1000));
      return call(rt.commit, '').ok;
    };

    let finished = false;
    const platform = {
      version,
      learnerName,
      language,
      // The parents' corner shows in a platform only when the launch data asks.
      parentsShown: launch.parentsShown,
      // The class program for the game to check and take ("" none).
      classProgram: launch.program,
      // Set by the page once the game runs: the pupil's fluency per operation
      // of their program, [{op, score, done}].
      fluency: null,
      storage,
      // The saved state's values for the game to take in (null: none).
      saved: saved.error ? null : saved.values,
      answer(op, x, y, response, correct, isRight, timeMs) {
        if (finished) return;
        ++answered;
        if (isRight) ++right;
        if (capped) return;
        if (interaction >= MAX_INTERACTIONS) {
          capped = true;
          log.log('Platform: ' + MAX_INTERACTIONS + ' answers reported in this attempt; the next ones count in the score only');
          return;
        }
        const n = 'cmi.interactions.' + interaction + '.';
        // A platform that takes no more: the answers after count in the score only.
        if (!set(n + 'id', 'fact-' + x + '-' + (OPS[op] || 'op' + op) + '-' + y)) { capped = true; return; }
        ++interaction;
        set(n + 'type', 'numeric');
        set(n + rt.timestamp, moment(version, new Date()));
        set(n + 'correct_responses.0.pattern', rt.pattern(Number(correct)));
        set(n + rt.response, String(Number(response)));
        set(n + 'result', isRight ? 'correct' : rt.wrong);
        set(n + 'latency', span(version, timeMs / 1000));
      },
      levelEnded(won) {
        if (finished) return false;
        if (won && !completed) {
          completed = true;
          set(rt.status, 'completed');
        }
        return save();
      },
      save() { return finished ? false : save(); },
      finish() {
        if (finished) return;
        save();
        finished = true;
        call(rt.finish, '');
      },
    };
    return platform;
  };
})(typeof module === 'object' && module.exports ? module.exports : (self.sumSiegePage = self.sumSiegePage || {}));
