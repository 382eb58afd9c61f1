// Decodes the PNG files Chromium's screenshots are (8 bits a channel, RGB or RGBA, not interlaced)
// into RGBA pixels, with node's own zlib.

import { inflateSync } from 'node:zlib';

export function decodePng(file) {
    if (file.readUInt32BE(0) !== 0x89504e47) {
        throw new Error('not a PNG file');
    }
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    for (let at = 8; at < file.length;) {
        const length = file.readUInt32BE(at);
        const type = file.toString('latin1', at + 4, at + 8);
        const body = file.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8];
            const colour = body[9];
            if (depth !== 8 || (colour !== 2 && colour !== 6) || body[12] !== 0) {
                throw new Error(`PNG of depth ${depth}, colour type ${colour}: not read here`);
            }
            channels = colour === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; x++) {
            const left = x >= channels ? rows[y * stride + x - channels] : 0;
            const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const upLeft = y > 0 && x >= channels ? rows[(y - 1) * stride + x - channels] : 0;
            let value = line[x];
            if (filter === 1) {
                value += left;
            } else if (filter === 2) {
                value += up;
            } else if (filter === 3) {
                value += (left + up) >> 1;
            } else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left);
                const pb = Math.abs(p - up);
                const pc = Math.abs(p - upLeft);
                value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            rows[y * stride + x] = value & 0xff;
        }
    }
    const pixels = Buffer.alloc(width * height * 4);
    for (let i = 0, j = 0; i < width * height; i++, j += channels) {
        pixels[i * 4] = rows[j];
        pixels[i * 4 + 1] = rows[j + 1];
        pixels[i * 4 + 2] = rows[j + 2];
        pixels[i * 4 + 3] = channels === 4 ? rows[j + 3] : 255;
    }
    return { width, height, pixels };
}
