#!/usr/bin/env bash
# Sets up a fresh Debian machine for this project: installs the packages that the build, the
# examples and the tests need (with sudo unless run as root), then builds the programs and
# generates the example models and print files (the `examples` workflow, into build/models/).
#
#   ./setup.sh                  install, then generate the examples
#   ./setup.sh --packages-only  install the packages and stop
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  # the build
  cmake g++ ninja-build zlib1g-dev pkg-config
  # the labels: glyph outlines, the default font's file, and the union of glyph contours
  libfreetype-dev libfontconfig-dev libpolyclipping-dev fonts-dejavu-core
  # the tests: GoogleTest, the renderer, the slicer and mesh checker of the print-file tests
  # (the slicer runs under a virtual display), the man pages, and the Debian package
  libgtest-dev openscad prusa-slicer admesh xvfb xauth man-db dpkg-dev file
  # the 3MF files read back (lib3mf, and libzip for their entries one by one), and lib3mf's
  # own writer, which polymesh's 3MF files are held against
  lib3mf-dev libzip-dev
  # the slicer's layer images read back (PNG inside a zip archive)
  libpng-dev
  # polychallenge's cards as PDF from their SVG, and the tests' look into the PDF
  librsvg2-dev libcairo2-dev poppler-utils
  # {fmt}, which writes the numbers of every build, and the browser build (emscripten)
  libfmt-dev emscripten
  # the browser that the designer page's tests drive, headless
  chromium
  # the checks of the sources (function length) and the benchmarks' scripts
  python3
)
# Node and npm for the web build and its tests, from Debian where no node is installed yet
# (a machine may have a newer one of its own).
if ! command -v node >/dev/null 2>&1; then packages+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then packages+=(npm); fi

export DEBIAN_FRONTEND=noninteractive
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${packages[@]}"
# The npm packages of the web build and the page, exactly as web/package-lock.json has them.
(cd web && npm ci --no-audit --no-fund)

if [ "${1:-}" = --packages-only ]; then exit 0; fi
cmake --workflow --preset examples
