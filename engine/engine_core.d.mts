// The emscripten module that the engine's build makes (engine_core.mjs): its factory, and the
// instance's file system, heap views and exported entries, used by engine.js alone.
declare const createEngineCore: (options: object) => Promise<any>;
export default createEngineCore;
