// One colour for every drawing character, the same in the grid, the solutions and the 3D
// view: hues spread by the golden angle over the character's byte.

export function hue(byte) {
  return (byte * 137.508) % 360;
}

export function cssColour(byte) {
  return `hsl(${hue(byte).toFixed(1)}, 65%, 55%)`;
}

// The same colour as red, green and blue from 0 to 1.
export function rgbColour(byte) {
  const h = hue(byte) / 360;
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
