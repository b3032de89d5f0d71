#!/bin/sh
# polychallenge's cards: the SVG is well-formed XML with a page group for each page, a card
# titled for every challenge and every solution, the solutions from a new page, and the cards
# of one small case are those of tests/golden/cards/one_sided.svg byte for byte
# (GOLDEN_UPDATE=1 rewrites it).
#
#   polychallenge_cards.sh POLYCHALLENGE INPUT_DIR GOLDEN_SVG
set -u
polychallenge=$1 inputs=$2 golden=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$polychallenge" "$inputs/polysolve/pentominoes.txt" --count 9 --cards "$work/cards.svg" \
  --paper letter --scale 0.5 > "$work/out" || fail "status $?"
python3 - "$work/cards.svg" <<'PY' || fail "the cards are not as they should be"
import sys, xml.dom.minidom
svg = xml.dom.minidom.parse(sys.argv[1]).documentElement
assert svg.tagName == "svg" and svg.getAttribute("width") == "215.9mm", svg.getAttribute("width")
pages = [g for g in svg.childNodes if g.nodeType == g.ELEMENT_NODE]
assert [g.getAttribute("id") for g in pages] == ["page-%d" % (i + 1) for i in range(len(pages))]
assert svg.getAttribute("height") == "%gmm" % (279.4 * len(pages)), svg.getAttribute("height")
titles = {}
for number, page in enumerate(pages, 1):
    for text in page.getElementsByTagName("text"):
        titles[text.firstChild.data] = number
for k in range(1, 10):
    assert "Challenge %d" % k in titles and "Solution %d" % k in titles, k
first_solution = titles["Solution 1"]
assert all(titles["Challenge %d" % k] < first_solution for k in range(1, 10)), titles
PY
"$polychallenge" "$inputs/polysolve/five_tetrominoes_one_sided.txt" \
  "$inputs/polysolve/rect_4x5.txt" --one-sided --count 2 --cards "$work/small.svg" >/dev/null ||
  fail "status $? for the small case"
if [ -n "${GOLDEN_UPDATE:-}" ]; then cp "$work/small.svg" "$golden"; fi
cmp -s "$work/small.svg" "$golden" || fail "the small case's cards differ from $golden"
echo "passed"
