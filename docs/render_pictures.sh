#!/bin/sh
# Renders the pictures of the README from the example models:
#
#   cmake --workflow --preset examples && docs/render_pictures.sh
#
# Needs openscad and, where there is no display, xvfb-run (Debian packages openscad, xvfb and
# xauth). Each picture is OpenSCAD's preview of a model, or of a small scene that includes
# the models, written to docs/NAME.png.
set -eu
cd "$(dirname "$0")/.."
models=$(pwd)/build/models
if [ ! -d "$models" ]; then
  echo "no $models: run cmake --workflow --preset examples first"
  exit 1
fi
run=""
if [ -z "${DISPLAY:-}" ]; then run="xvfb-run -a"; fi
scenes=$(mktemp -d)
trap 'rm -rf "$scenes"' EXIT

# picture NAME FILE [OPENSCAD OPTION...]
picture() {
  name=$1 file=$2
  shift 2
  echo "docs/$name.png"
  $run openscad -o "docs/$name.png" --imgsize=900,520 --viewall --autocenter \
    --colorscheme=Tomorrow "$@" "$file" >"$scenes/$name.log" 2>&1 || {
    cat "$scenes/$name.log"
    exit 1
  }
}

# picture_at NAME FILE CAMERA: the same from a camera of its own (translation, rotation and
# distance), for a scene that --viewall would show too small to read.
picture_at() {
  name=$1 file=$2
  echo "docs/$name.png"
  $run openscad -o "docs/$name.png" --imgsize=900,520 --colorscheme=Tomorrow --camera="$3" \
    "$file" >"$scenes/$name.log" 2>&1 || {
    cat "$scenes/$name.log"
    exit 1
  }
}

picture pentominoes "$models/pentominoes.scad" --camera=0,0,0,55,0,25,0
picture tetrominoes "$models/tetrominoes.scad" --camera=0,0,0,55,0,25,0

# The pentominoes standing in their tray, both made from examples/piecegen/pentominoes.txt.
cat >"$scenes/pentomino_tray.scad" <<SCAD
module tray() { include <$models/pentomino_tray.scad> }
module pieces() { include <$models/pentominoes.scad> }
color("BurlyWood") tray();
color("SteelBlue") pieces();
SCAD
picture pentomino_tray "$scenes/pentomino_tray.scad" --camera=0,0,0,55,0,25,0

# The diamond pieces stand on a grid of pitch 10 (SIZE in examples/diamond/sizes.txt). Each
# model is included into a module of its own, so that a scene can place and colour it: the P
# with faceted and with smooth cells, then the whole set in its places on the solved board.
pitch=10
cat >"$scenes/diamond_cells.scad" <<SCAD
module faceted() { include <$models/pentomino_p_faceted.scad> }
module smooth() { include <$models/pentomino_p_smooth.scad> }
s = $pitch;
color("SteelBlue") faceted();
color("Goldenrod") translate([3*s,0,0]) smooth();
SCAD
picture diamond_cells "$scenes/diamond_cells.scad" --camera=0,0,0,55,0,30,0

cat >"$scenes/diamond_board.scad" <<SCAD
module board() { include <$models/diamond_board.scad> }
module F() { include <$models/pentomino_f_smooth.scad> }
module I() { include <$models/pentomino_i_smooth.scad> }
module L() { include <$models/pentomino_l_smooth.scad> }
module P() { include <$models/pentomino_p_smooth.scad> }
module U() { include <$models/pentomino_u_smooth.scad> }
s = $pitch;
color("LightGray") board();
// the solved board: L along the top row, F at the right, P and U in the middle, I below
color("Crimson") translate([0,5*s,0]) rotate([0,0,-90]) L();
color("Goldenrod") translate([2*s,2*s,0]) F();
color("SeaGreen") translate([0,s,0]) P();
color("SteelBlue") translate([2*s,s,0]) U();
color("MediumPurple") I();
SCAD
picture diamond_board "$scenes/diamond_board.scad" --camera=0,0,0,50,0,25,0

# The print plate that polymesh lays out for the pentomino set, on its 200 by 200 bed.
cat >"$scenes/plate.scad" <<SCAD
color("LightGray") translate([0,0,-1]) cube([200,200,1]);
color("SteelBlue") import("$models/pentominoes.stl");
SCAD
picture plate "$scenes/plate.scad" --camera=100,100,0,50,0,20,330

# The diamond set and its board as polymesh lays them out, each on a plate of its own.
polymesh=$(pwd)/build/polymesh/polymesh
"$polymesh" diamond examples/diamond/sizes.txt examples/diamond/pentominoes.txt --smooth \
  --bed 120,60 -o "$scenes/set.stl"
"$polymesh" board examples/diamond/sizes.txt --bed 60,60 -o "$scenes/board.stl"
cat >"$scenes/diamond_plate.scad" <<SCAD
color("LightGray") translate([0,0,-1]) cube([120,60,1]);
color("SeaGreen") import("$scenes/set.stl");
color("LightGray") translate([130,0,-1]) cube([60,60,1]);
color("SteelBlue") translate([130,0,0]) import("$scenes/board.stl");
SCAD
picture diamond_plate "$scenes/diamond_plate.scad" --camera=0,0,0,50,0,20,0

# The pentominoes with their letters engraved, as drawn (the solved rectangle).
"$polymesh" pieces examples/piecegen/pentominoes.txt --labels top --assembled \
  -o "$scenes/labelled.stl"
cat >"$scenes/labelled.scad" <<SCAD
color("SteelBlue") import("$scenes/labelled.stl");
SCAD
picture labelled_pieces "$scenes/labelled.scad" --camera=50,30,0,35,0,15,120

# The clearance test print for pieces of the pentominoes' form as polymesh lays it out: a tray
# for each gap with the gap engraved in front of its cavity, and the test pieces.
"$polymesh" fit examples/piecegen/pentominoes.txt -o "$scenes/fit.stl"
cat >"$scenes/fit_print.scad" <<SCAD
color("Goldenrod") import("$scenes/fit.stl");
SCAD
picture_at fit_print "$scenes/fit_print.scad" 100,100,0,35,0,5,300

# The Soma cube's pieces as polymesh lays them out, each on the side with the most cubes.
"$polymesh" cubes examples/polycube/soma.txt --bed 150,90 -o "$scenes/soma.stl"
cat >"$scenes/soma_plate.scad" <<SCAD
color("LightGray") translate([0,0,-1]) cube([150,90,1]);
color("IndianRed") import("$scenes/soma.stl");
SCAD
picture_at soma_plate "$scenes/soma_plate.scad" 75,45,0,50,0,20,300
