// ESLint's recommended rules over the page, its tests and the engine's JavaScript:
// web/node_modules/.bin/eslint -c web/eslint.config.js (from the top folder)
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["**/node_modules/", "build*/"] },
  js.configs.recommended,
  {
    files: ["**/*.js", "**/*.mjs"],
    languageOptions: {
      ecmaVersion: 2024,
      sourceType: "module",
      globals: { ...globals.browser, ...globals.worker, ...globals.node },
    },
    rules: { "no-unused-vars": ["error", { caughtErrors: "none" }] },
  },
];
