// The large drawing of the page's tests and benchmark: 40 by 40 cells in 323 pieces at form 7
// (every edge rounded), each piece a run of one character in a row, neighbours in other
// characters. Rows of eight five-cell runs, the first run of three rows cut in two.
export function largeDrawing() {
  const rows = [];
  for (let r = 0; r < 40; r++) {
    let row = "";
    for (let k = 0; k < 8; k++) row += "ABCD"[(k % 2) + 2 * (r % 2)].repeat(5);
    if (r < 3) row = (r % 2 ? "GGHHH" : "EEFFF") + row.slice(5);
    rows.push(row);
  }
  const settings = "PolyminoType=7\nPolyminoSquareSize=10\nPolyminoZTop=6\nPolyminoZBottom=0\n";
  return `${settings}start2d A=1 B=2 C=3 D=4 E=5 F=6 G=7 H=8 .=0\n${rows.join("\n")}\nend2d\n`;
}
