// Modules that esbuild makes in the build: the example drawings as their text (the text loader).
declare module "*.txt" {
  const text: string;
  export default text;
}

// The gallery's designs, each with its text, made by build.mjs's gallery plugin.
declare module "gallery:designs" {
  const designs: any[];
  export default designs;
}
