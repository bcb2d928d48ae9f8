// A .zip of a few files, stored as they are (no compression): what the page offers when SAVE
// cannot write into the save folder itself.
"use strict";

const zipCrcTable = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function zipCrcOf(bytes, c) {
  for (let i = 0; i < bytes.length; i++) c = zipCrcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return c;
}

// The CRC and length of a file made of parts (Uint8Array or Blob); a Blob is read a piece at a
// time, so that a large one is never held in memory whole.
async function zipCrc32(parts) {
  let c = 0xffffffff;
  let length = 0;
  for (const part of parts) {
    if (part instanceof Uint8Array) {
      c = zipCrcOf(part, c);
      length += part.length;
      continue;
    }
    const reader = part.stream().getReader();
    for (let piece = await reader.read(); !piece.done; piece = await reader.read()) {
      c = zipCrcOf(piece.value, c);
      length += piece.value.length;
    }
  }
  return { crc: (c ^ 0xffffffff) >>> 0, length };
}

// files: [{name, parts: [Uint8Array | Blob]}], names in ASCII. Every entry carries the time
// `when`. The Blob made holds the parts themselves, not copies of them.
async function makeZip(files, when = new Date()) {
  const encoder = new TextEncoder();
  // The DOS date and time that zip keeps, in local time, to two seconds.
  const dosTime = (when.getHours() << 11) | (when.getMinutes() << 5) | (when.getSeconds() >> 1);
  const dosDate = ((Math.max(when.getFullYear(), 1980) - 1980) << 9) | ((when.getMonth() + 1) << 5) | when.getDate();
  const parts = [];
  const central = [];
  let offset = 0;
  for (const file of files) {
    const name = encoder.encode(file.name);
    const { crc, length } = await zipCrc32(file.parts);
    const local = new DataView(new ArrayBuffer(30));
    local.setUint32(0, 0x04034b50, true);  // local file header
    local.setUint16(4, 10, true);          // version needed: 1.0
    local.setUint16(6, 0, true);           // flags
    local.setUint16(8, 0, true);           // stored
    local.setUint16(10, dosTime, true);
    local.setUint16(12, dosDate, true);
    local.setUint32(14, crc, true);
    local.setUint32(18, length, true);
    local.setUint32(22, length, true);
    local.setUint16(26, name.length, true);
    local.setUint16(28, 0, true);
    parts.push(new Uint8Array(local.buffer), name, ...file.parts);

    const entry = new DataView(new ArrayBuffer(46));
    entry.setUint32(0, 0x02014b50, true);  // central directory header
    entry.setUint16(4, 20, true);          // made by: version 2.0
    entry.setUint16(6, 10, true);
    entry.setUint16(8, 0, true);
    entry.setUint16(10, 0, true);
    entry.setUint16(12, dosTime, true);
    entry.setUint16(14, dosDate, true);
    entry.setUint32(16, crc, true);
    entry.setUint32(20, length, true);
    entry.setUint32(24, length, true);
    entry.setUint16(28, name.length, true);
    entry.setUint32(42, offset, true);     // where its local header is
    central.push(new Uint8Array(entry.buffer), name);
    offset += 30 + name.length + length;
  }
  const centralSize = central.reduce((sum, part) => sum + part.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);      // end of central directory
  end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  return new Blob([...parts, ...central, new Uint8Array(end.buffer)], { type: "application/zip" });
}
