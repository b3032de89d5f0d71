#!/usr/bin/env bash
# The JavaScript's checks: ESLint's recommended rules, TypeScript's checker over the JSDoc types
# of the page and the engine, Prettier's formatting of every JavaScript file, and the unit tests
# of the page's pure modules under Node's own test runner. Needs web/node_modules (setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=web/node_modules/.bin
mapfile -t files < <(git ls-files '*.js' '*.mjs')
"$bin/eslint" -c web/eslint.config.js "${files[@]}"
"$bin/tsc" -p web/tsconfig.json
"$bin/prettier" --check --log-level warn "${files[@]}"
node --test web/test/unit/
