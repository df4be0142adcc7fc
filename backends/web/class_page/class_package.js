// "A package for your class": the teacher ticks the class's program and the
// page writes the learning-platform package itself, in the browser, with no
// server: the game's files fetched from this site, the manifest made from the
// template the build wrote (package.json, the same one the build's own
// packages come from) with the program as its launch data, all put in a zip.
// Also runs in Node.js for tests of the zip and the launch data.
'use strict';

(function (out) {
  const CRC_TABLE = (() => {
    const t = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      t[n] = c >>> 0;
    }
    return t;
  })();
  function crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  // Raw deflate where the browser has it, else the bytes stored as they are.
  async function deflated(bytes) {
    if (typeof CompressionStream !== 'function') return null;
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // A zip of [name, bytes] entries in their order; every entry dated 1 January
  // 1980 (the zip format's first day), as the build's own packages are.
  out.zip = async function (entries) {
    const parts = [], central = [];
    let offset = 0;
    const encoder = new TextEncoder();
    for (const [name, bytes] of entries) {
      const nameBytes = encoder.encode(name);
      const packed = await deflated(bytes);
      const method = packed && packed.length < bytes.length ? 8 : 0;
      const data = method === 8 ? packed : bytes;
      const crc = crc32(bytes);
      const head = new DataView(new ArrayBuffer(30));
      head.setUint32(0, 0x04034b50, true);
      head.setUint16(4, 20, true);
      head.setUint16(8, method, true);
      head.setUint16(12, 0x21, true);  // the date: 1980-01-01; the time 00:00
      head.setUint32(14, crc, true);
      head.setUint32(18, data.length, true);
      head.setUint32(22, bytes.length, true);
      head.setUint16(26, nameBytes.length, true);
      const entry = new DataView(new ArrayBuffer(46));
      entry.setUint32(0, 0x02014b50, true);
      entry.setUint16(4, (3 << 8) | 20, true);  // made on Unix, so the permissions read as such
      entry.setUint16(6, 20, true);
      entry.setUint16(10, method, true);
      entry.setUint16(14, 0x21, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, data.length, true);
      entry.setUint32(24, bytes.length, true);
      entry.setUint16(28, nameBytes.length, true);
      entry.setUint32(38, (0o644 << 16) >>> 0, true);
      entry.setUint32(42, offset, true);
      parts.push(new Uint8Array(head.buffer), nameBytes, data);
      central.push(new Uint8Array(entry.buffer), nameBytes);
      offset += 30 + nameBytes.length + data.length;
    }
    const size = central.reduce((n, p) => n + p.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, entries.length, true);
    end.setUint16(10, entries.length, true);
    end.setUint32(12, size, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, new Uint8Array(end.buffer)], { type: 'application/zip' });
  };

  // The launch data of a program: {operations: [3, 4], facts, thresholdMs,
  // parentsShown}; null when it is not one this build knows.
  out.launchData = function (p) {
    const ops = p.operations || [];
    if (ops.length < 1 || ops.length > 4 || new Set(ops).size !== ops.length || !ops.every((o) => [1, 2, 3, 4].includes(o)))
      return null;
    if (!['within10', 'to9', 'to12'].includes(p.facts) || ![3000, 6000].includes(p.thresholdMs)) return null;
    return 'v=1;ops=' + ops.join(',') + ';facts=' + p.facts + ';ms=' + p.thresholdMs + (p.parentsShown ? ';parents=shown' : '');
  };

  const xmlText = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

  // The manifest of a version for this launch data, from the build's template.
  out.manifest = function (described, version, launch) {
    const v = described.versions[version];
    const element = launch ? '\n        <' + v.launchData + '>' + xmlText(launch) + '</' + v.launchData + '>' : '';
    return v.manifest.split(described.mark).join(element);
  };

  // The whole package: the manifest, then the site's files (fetched from
  // `base`), in the build's order; `progress(done, total)` as files arrive.
  out.makePackage = async function (described, version, launch, base, progress = () => {}) {
    const entries = [['imsmanifest.xml', new TextEncoder().encode(out.manifest(described, version, launch))]];
    let done = 0;
    for (const f of described.files) {
      const r = await fetch(new URL(f, base), { cache: 'no-store' });
      if (!r.ok) throw new Error('the file ' + f + ' did not come (' + r.status + ')');
      entries.push([f, new Uint8Array(await r.arrayBuffer())]);
      progress(++done, described.files.length);
    }
    return out.zip(entries);
  };
})(typeof module === 'object' && module.exports ? module.exports : (self.classPackage = {}));
