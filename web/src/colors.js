// One colour for every drawing character, the same in the grid, the solutions, the gallery and
// the 3D view. The hue of each byte is the engine's (readDrawing's hues, by the pieces' colour
// rule in C++, which the challenge cards use too); here it only becomes a colour.

const grey = "hsl(0, 0%, 80%)";

export class Colours {
  /** @param {ArrayLike<number> | null} hues the hue in degrees of each byte, or none known yet */
  constructor(hues) {
    this.hues = hues;
  }
  /** @param {number} byte */
  hue(byte) {
    return this.hues?.[byte] ?? null;
  }
  /** @param {number} byte */
  css(byte) {
    const hue = this.hue(byte);
    return hue === null ? grey : `hsl(${hue.toFixed(1)}, 65%, 55%)`;
  }
  // Red, green and blue from 0 to 1.
  /** @param {number} byte */
  rgb(byte) {
    const hue = this.hue(byte);
    if (hue === null) return [0.8, 0.8, 0.8];
    const h = hue / 360;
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
