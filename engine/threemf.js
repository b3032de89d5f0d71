// A 3MF print file built from the engine's meshes (Engine.meshes), in the browser, where
// lib3mf is not: one named mesh object a solid, in millimetres, each with one build item, as
// polymesh writes it natively.
import { FileForRelThumbnail, fileForContentTypes, to3dmodel } from "@jscadui/3mf-export";
import { strToU8, zipSync } from "fflate";

const xmlEscapes = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&apos;" };

function escapeXml(text) {
  return text.replace(/[&<>"']/g, (c) => xmlEscapes[c]);
}

// A coordinate as lib3mf writes it natively: its millionths, counted in single precision and
// cut to a whole number, shown with six decimals; zero as "0".
function nativeText(value) {
  if (value === 0) return "0";
  const millionths = Math.trunc(Math.fround(Math.abs(value) * 1e6));
  const digits = String(millionths).padStart(7, "0");
  return `${value < 0 ? "-" : ""}${digits.slice(0, -6)}.${digits.slice(-6)}`;
}

// A coordinate that the 3MF writer puts into the file as lib3mf's text of it: the writer asks
// each coordinate for toPrecision(), and gets that text. Readers then find the same values in
// both files (lib3mf writes fewer digits than a single-precision value has, and its reading of
// a longer text can be off by the last bit).
class WrittenCoordinate {
  constructor(value) {
    this.text = nativeText(value);
  }
  toPrecision() {
    return this.text;
  }
}

// The 3MF file of solids ([{ name, positions, triangles }]) as bytes, its coordinates
// written as polymesh's lib3mf writes them natively. The date in the file's metadata is `date`, today when not given.
export function threeMf(solids, { title = "polymesh", date = new Date() } = {}) {
  const meshes = solids.map((solid, i) => ({
    id: i + 1,
    name: escapeXml(solid.name),
    vertices: Array.from(solid.positions, (value) => new WrittenCoordinate(value)),
    indices: solid.triangles,
  }));
  const model = to3dmodel({
    meshes,
    items: meshes.map(({ id }) => ({ objectID: id })),
    header: { unit: "millimeter", title: escapeXml(title), application: "polymesh",
              creationDate: date },
  });
  const relations = new FileForRelThumbnail();
  relations.add3dModel("/3D/3dmodel.model");
  return zipSync({
    [fileForContentTypes.name]: strToU8(fileForContentTypes.content),
    [relations.name]: strToU8(relations.content),
    "3D/3dmodel.model": strToU8(model),
  });
}
