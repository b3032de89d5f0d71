// The examples gallery: a button for each design of examples/gallery, named by its title, with
// a thumbnail of its drawing as the engine reads it.

import designs from "gallery:designs";
import { Colours } from "./colors.js";
import { thumbnail } from "./thumbnail.js";
import { layeredThumbnail } from "./layers.js";

/**
 * @typedef {{ name: string, title: string, file: string, text: string, region?: string,
 *   regionText?: string, oneSided?: boolean, tray?: boolean, labels?: string, fitPrint?: boolean,
 *   solutions: number }} GalleryDesign
 */

/** @type {GalleryDesign[]} */
export const galleryDesigns = designs;

/**
 * Fills box with the gallery's buttons; pick is called with the design clicked.
 * @param {HTMLElement} box
 * @param {(text: string, layer?: number) => Promise<any>} read the engine's reading of a text (as
 *   readDrawing gives it), of its layer where it is a drawing of cubes
 * @param {(design: GalleryDesign) => void} pick
 */
export async function showGallery(box, read, pick) {
  box.replaceChildren();
  for (const design of galleryDesigns) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "gallery-design";
    const caption = document.createElement("span");
    caption.textContent = design.title;
    button.append(caption);
    button.addEventListener("click", () => pick(design));
    box.append(button);
  }
  // The thumbnails come after the buttons, one reading at a time.
  for (const [i, design] of galleryDesigns.entries()) {
    const reading = await read(design.text);
    if (!reading?.grid) continue;
    const colours = new Colours(reading.hues);
    // A drawing of cubes layer by layer, from the bottom.
    const picture = reading.layers
      ? await layeredThumbnail(reading, (k) => read(design.text, k), colours)
      : thumbnail(reading, colours, { fit: 96 });
    picture.setAttribute("aria-hidden", "true");
    box.children[i].prepend(picture);
  }
}
