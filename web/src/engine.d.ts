// The engine is served beside the page (site/engine.js) rather than bundled into it; its
// types are the engine's own.
export * from "../../engine/engine.js";
