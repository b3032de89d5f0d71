// One colour for every piece character of a drawing, the same in the grid, the solutions and
// the 3D view. The n characters (in the order of their values) take n hues evenly spread
// around the circle, stepped so that characters of neighbouring values are far apart in hue.

function gcd(a, b) {
  return b ? gcd(b, a % b) : a;
}

// The step through n places that is coprime to n and closest to n times 0.382.
function step(n) {
  let best = 1;
  for (let s = 1; s < n; s++) {
    if (gcd(s, n) === 1 && Math.abs(s - n * 0.382) < Math.abs(best - n * 0.382)) best = s;
  }
  return best;
}

// The hue in degrees of every piece character: definitions maps bytes to cell values; those
// of value 0 are empty squares and get none.
export function pieceHues(definitions) {
  const pieces = [...definitions].filter(([, v]) => v !== 0).sort((a, b) => a[1] - b[1] || a[0] - b[0]);
  const n = pieces.length;
  const s = step(n);
  return new Map(pieces.map(([byte], k) => [byte, (360 * ((k * s) % n)) / n]));
}

export class Colours {
  constructor(definitions) {
    this.hues = pieceHues(definitions);
  }
  hue(byte) {
    // A character without a definition (the name of a solid given by value) still gets one.
    return this.hues.get(byte) ?? (byte * 137.508) % 360;
  }
  css(byte) {
    return `hsl(${this.hue(byte).toFixed(1)}, 65%, 55%)`;
  }
  // Red, green and blue from 0 to 1.
  rgb(byte) {
    const h = this.hue(byte) / 360;
    const s = 0.65;
    const l = 0.55;
    const q = l + s - l * s;
    const p = 2 * l - q;
    const channel = (t) => {
      t = (t + 1) % 1;
      if (t < 1 / 6) return p + (q - p) * 6 * t;
      if (t < 1 / 2) return q;
      if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
      return p;
    };
    return [channel(h + 1 / 3), channel(h), channel(h - 1 / 3)];
  }
}

/** The relative luminance of a colour (red, green and blue from 0 to 1), as contrast ratios use it. @param {number[]} rgb */
export function luminance(rgb) {
  const [r, g, b] = rgb.map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/** The contrast ratio of two colours. @param {number[]} a @param {number[]} b */
export function contrast(a, b) {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

/** Black or white, whichever stands out more on background: at least 4.5:1 on any colour. @param {number[]} background */
export function textColour(background) {
  return contrast(background, [0, 0, 0]) >= contrast(background, [1, 1, 1]) ? "#000" : "#fff";
}
