// The gallery of examples/gallery/gallery.json, bundled by build.mjs with each design's text.
declare module "gallery:designs" {
  const designs: import("./gallery.js").GalleryDesign[];
  export default designs;
}
