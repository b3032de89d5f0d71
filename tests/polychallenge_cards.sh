#!/bin/sh
# polychallenge's cards (of challenges, and of the rectangles of --subsets): the SVG is well-formed XML with a page group for each page, a card
# titled for every challenge and every solution, the solutions from a new page, and the cards
# of one small case are those of tests/golden/cards/one_sided.svg byte for byte
# (GOLDEN_UPDATE=1 rewrites it); the PDF of the same cards opens with pdfinfo with as many
# pages, and pdftotext finds every title in it. Without pdfinfo, status 77 (skipped) unless CI
# is set.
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
pages=$(python3 -c 'import sys, xml.dom.minidom
svg = xml.dom.minidom.parse(sys.argv[1]).documentElement
print(sum(1 for g in svg.childNodes if g.nodeType == g.ELEMENT_NODE))' "$work/cards.svg")
"$polychallenge" "$inputs/polysolve/pentominoes.txt" --count 9 --cards "$work/cards.pdf" \
  --paper letter --scale 0.5 > "$work/out.pdf.txt" || fail "status $? for the PDF"
cmp -s "$work/out" "$work/out.pdf.txt" || fail "the PDF's run wrote other challenges"
"$polychallenge" "$inputs/polysolve/five_tetrominoes_one_sided.txt" \
  "$inputs/polysolve/rect_4x5.txt" --one-sided --count 2 --cards "$work/small.svg" >/dev/null ||
  fail "status $? for the small case"
if [ -n "${GOLDEN_UPDATE:-}" ]; then cp "$work/small.svg" "$golden"; fi
cmp -s "$work/small.svg" "$golden" || fail "the small case's cards differ from $golden"
# A card for every rectangle of the list, titled as its line.
"$polychallenge" "$inputs/polysolve/pentominoes.txt" --subsets 5 --count 6 \
  --cards "$work/subsets.svg" > "$work/subsets.txt" || fail "status $? for the subsets' cards"
python3 - "$work/subsets.svg" "$work/subsets.txt" <<'PY' || fail "the subsets' cards"
import sys, xml.dom.minidom
texts = [t.firstChild.data for t in
         xml.dom.minidom.parse(sys.argv[1]).getElementsByTagName("text")]
lines = open(sys.argv[2]).read().splitlines()[1:]
assert len(lines) == 6, lines
for line in lines:
    title, count = line.rsplit(": ", 1)
    assert title in texts and count in texts, (line, texts)
PY
if ! command -v pdfinfo >/dev/null || ! command -v pdftotext >/dev/null; then
  echo "pdfinfo or pdftotext is not installed (Debian: poppler-utils)"
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
info=$(pdfinfo "$work/cards.pdf") || fail "pdfinfo cannot open the PDF"
echo "$info" | grep -Eq "^Pages: +$pages\$" || fail "the PDF's pages, for $pages in the SVG: $info"
echo "$info" | grep -q "(letter)" || fail "the PDF's pages are not Letter: $info"
pdftotext "$work/cards.pdf" "$work/cards.txt" || fail "pdftotext cannot read the PDF"
for k in 1 2 3 4 5 6 7 8 9; do
  grep -Eq "Challenge $k([^0-9]|\$)" "$work/cards.txt" || fail "no title Challenge $k in the PDF's text"
  grep -Eq "Solution $k([^0-9]|\$)" "$work/cards.txt" || fail "no title Solution $k in the PDF's text"
done
echo "passed: $pages pages"
