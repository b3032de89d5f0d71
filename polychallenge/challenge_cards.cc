/*
 * Turns challenges or subset lines into one SVG document of printed cards. CardMaker draws each
 * card at 0, 0 and computes its size; Pages then places it with a translation, breaking rows and
 * pages as the paper requires, and Document joins the page bodies into one tall SVG. Lengths are
 * in mm from start to end. A grid and a board mask of the same size travel together: the grid says
 * which piece covers a square, the mask which uncovered squares are still drawn.
 */
#include "polychallenge/challenge_cards.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "pieces/piece_hues.h"
#include "polychallenge/challenge_text.h"

namespace polychallenge {

namespace {

constexpr double Margin = 10, Gap = 5, Padding = 4, TitleHeight = 8;

// Two decimals with the idle zeros taken off: 12.50 gives "12.5", and 10.00 gives "10". The point
// stops the loop, so the zero of the 10 itself is kept.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string shown = text;
  while (shown.back() == '0') shown.pop_back();
  if (shown.back() == '.') shown.pop_back();
  return shown;
}

// A piece's character may be one that has a meaning in XML. Text inserts its string as it is, so
// characters from the drawing pass through here first.
std::string Escaped(char c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    case '"':
      return "&quot;";
    case '\'':
      return "&apos;";
    default:
      return std::string(1, c);
  }
}

// A card: its size and its drawing, with its top left corner at 0, 0.
struct Card {
  double width = 0, height = 0;
  std::string body;
};

class CardMaker {
 public:
  CardMaker(const polysolve::PuzzleInput& input, const CardSettings& settings)
      : input_(input), cell_(settings.cell), hues_(PieceHues(input.style)) {}

  // The pieces of a grid (-1: an empty square of the board, and outside it when board is
  // false) at x, y, each piece's character on its first square.
  std::string Grid(const std::vector<int32_t>& pieces, int32_t height, int32_t width,
                   const std::vector<bool>& board, double x, double y) const {
    std::string svg;
    // One flag a piece of the puzzle, so a piece of several squares is lettered once, at its
    // topmost row and the leftmost square there.
    std::vector<bool> lettered(input_.pieces.size(), false);
    for (int32_t r = 0; r < height; ++r) {
      for (int32_t c = 0; c < width; ++c) {
        size_t at = static_cast<size_t>(r) * width + c;
        int32_t piece = pieces[at];
        // The mask is looked at only for squares without a piece, so a mask of all false still
        // shows the pieces and leaves the rest blank.
        if (piece < 0 && !board[at]) continue;
        std::string fill = piece < 0 ? "#ffffff" : "hsl(" + Number(hues_[piece]) + ",70%,70%)";
        svg += "<rect x=\"" + Number(x + c * cell_) + "\" y=\"" + Number(y + r * cell_) +
               "\" width=\"" + Number(cell_) + "\" height=\"" + Number(cell_) + "\" fill=\"" +
               fill + "\" stroke=\"#555555\" stroke-width=\"0.2\"/>\n";
      }
    }
    // The letters come in a second pass because SVG paints later elements over earlier ones: no
    // square can then cover a letter.
    for (int32_t r = 0; r < height; ++r) {
      for (int32_t c = 0; c < width; ++c) {
        int32_t piece = pieces[static_cast<size_t>(r) * width + c];
        if (piece < 0 || lettered[piece]) continue;
        lettered[piece] = true;
        // SVG's y is the text's baseline, so it goes below the square's middle by 0.35 of the font
        // size. With 5 mm squares the font is 3 mm, and the baseline lies 2.5 + 1.05 = 3.55 mm
        // under the square's top.
        svg += Text(x + (c + 0.5) * cell_, y + (r + 0.5) * cell_ + 0.35 * cell_ * 0.6, 0.6 * cell_,
                    Escaped(static_cast<char>(input_.style.pieceCharacter[piece])));
      }
    }
    return svg;
  }

  // The text must already be escaped, and y is its baseline. The anchor says which point of the
  // text lies at x.
  static std::string Text(double x, double y, double size, const std::string& text,
                          const char* anchor = "middle") {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) +
           "\" font-family=\"sans-serif\" text-anchor=\"" + anchor + "\">" + text + "</text>\n";
  }

  // A card of a board grid, and below it the pieces given, each as drawn in the file.
  Card Make(const std::string& title, const std::string& note, const polysolve::SolutionGrid& grid,
            const std::vector<bool>& board, const std::vector<int32_t>& loose) const {
    Card card;
    double boardWidth = grid.width * cell_;
    // At least 50 mm between the paddings leaves room for title and note on small boards: 8
    // squares of 5 mm give a card 58 mm wide, 12 squares one of 68 mm.
    card.width = std::max(boardWidth, 50.0) + 2 * Padding;
    card.body = Text(Padding, Padding + 5, 5, title, "start");
    if (!note.empty()) card.body += Text(card.width - Padding, Padding + 5, 4, note, "end");
    double y = Padding + TitleHeight;
    card.body += Grid(grid.pieces, grid.height, grid.width, board, Padding, y);
    y += grid.height * cell_ + Gap;
    // The pieces to place in rows as wide as the card.
    double x = Padding, rowHeight = 0;
    for (int32_t piece : loose) {
      const std::vector<pieces::DrawingCell>& cells = input_.pieces[piece];
      // The smallest box around the piece, started from its first cell; a piece therefore needs at
      // least one cell.
      int32_t top = cells[0].row, left = cells[0].column, bottom = top, right = left;
      for (const pieces::DrawingCell& cell : cells) {
        top = std::min(top, cell.row), bottom = std::max(bottom, cell.row);
        left = std::min(left, cell.column), right = std::max(right, cell.column);
      }
      int32_t h = bottom - top + 1, w = right - left + 1;
      // A piece that would pass the right padding starts a new row. The first one in a row stays
      // even when it is too wide, as a new row would give it no more room.
      if (x > Padding && x + w * cell_ > card.width - Padding) {
        x = Padding;
        y += rowHeight + Gap / 2;
        rowHeight = 0;
      }
      // The piece moved to the corner of its box, with -1 elsewhere. Cells (2,3), (3,3) and (3,4)
      // make a 2 by 2 shape in which only the second entry stays -1, and the mask of all false
      // keeps that square undrawn.
      std::vector<int32_t> shape(static_cast<size_t>(h) * w, -1);
      for (const pieces::DrawingCell& cell : cells) {
        shape[static_cast<size_t>(cell.row - top) * w + cell.column - left] = piece;
      }
      card.body += Grid(shape, h, w, std::vector<bool>(shape.size(), false), x, y);
      x += w * cell_ + Gap / 2;
      rowHeight = std::max(rowHeight, h * cell_);
    }
    // y is the top of the last row of pieces. Without pieces to place, rowHeight is 0 and the gap
    // under the board remains: 8 rows of 5 mm give 4 + 8 + 40 + 5 + 4 = 61 mm.
    card.height = y + rowHeight + Padding;
    return card;
  }

 private:
  // Held by reference, so the input must outlive the maker.
  const polysolve::PuzzleInput& input_;
  double cell_;
  std::vector<double> hues_;
};

// Lays the cards out in rows on pages; a new page for the first card when fresh is set.
class Pages {
 public:
  explicit Pages(const Paper& paper) : paper_(paper) {}

  // Places the card at the running position, then moves that position past it. On A4, cards 58 mm
  // wide start at 10, 73 and 136; a fourth would start at 199 and pass the margin at 200, so it
  // opens a new row.
  void Add(const Card& card, bool fresh) {
    if (pages_.empty() || (fresh && x_ > Margin) || (fresh && y_ > Margin)) NewPage();
    if (x_ > Margin && x_ + card.width > paper_.width - Margin) {
      x_ = Margin;
      y_ += rowHeight_ + Gap;
      rowHeight_ = 0;
    }
    // Tested after the row break, which may have moved y_ down. A card too tall for the paper
    // still goes at the top of a page, since a further page would not help it.
    if (y_ > Margin && y_ + card.height > paper_.height - Margin) NewPage();
    pages_.back() += "<g transform=\"translate(" + Number(x_) + " " + Number(y_) + ")\">\n" +
                     "<rect width=\"" + Number(card.width) + "\" height=\"" + Number(card.height) +
                     "\" fill=\"none\" stroke=\"#999999\" stroke-width=\"0.3\" rx=\"2\"/>\n" +
                     card.body + "</g>\n";
    x_ += card.width + Gap;
    rowHeight_ = std::max(rowHeight_, card.height);
  }

  // Page ids count from 1, the names WriteCardPdf looks up, and page p starts p paper heights
  // down. Three A4 pages make a document 891 mm high; without cards it has 0 pages and no height.
  CardDocument Document() const {
    CardDocument document;
    document.pages = static_cast<int32_t>(pages_.size());
    double height = paper_.height * document.pages;
    std::string& svg = document.svg;
    svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "width=\"" +
        Number(paper_.width) + "mm\" height=\"" + Number(height) + "mm\" viewBox=\"0 0 " +
        Number(paper_.width) + " " + Number(height) + "\">\n";
    for (size_t p = 0; p < pages_.size(); ++p) {
      svg += "<g id=\"page-" + std::to_string(p + 1) + "\" transform=\"translate(0 " +
             Number(paper_.height * static_cast<double>(p)) + ")\">\n" + pages_[p] + "</g>\n";
    }
    svg += "</svg>\n";
    return document;
  }

 private:
  void NewPage() {
    pages_.emplace_back();
    x_ = y_ = Margin;
    rowHeight_ = 0;
  }

  Paper paper_;
  std::vector<std::string> pages_;
  double x_ = Margin, y_ = Margin, rowHeight_ = 0;
};

}  // namespace

// The hues come out in piece order, so Grid can index them by piece; pieces with the same
// character get the same hue.
std::vector<double> PieceHues(const polysolve::DrawingStyle& style) {
  const std::array<double, 256> hueOf = pieces::CharacterHues(style.definitions);
  std::vector<double> hues;
  for (uint8_t character : style.pieceCharacter) hues.push_back(hueOf[character]);
  return hues;
}

CardDocument ChallengeCards(const polysolve::PuzzleInput& input, const Completions& completions,
                            const std::vector<Challenge>& challenges,
                            const CardSettings& settings) {
  CardMaker maker(input, settings);
  Pages pages(settings.paper);
  std::vector<ChallengePieces> all;
  // Worked out once and kept, as both the challenge cards and the solution cards below need them.
  for (const Challenge& challenge : challenges) all.push_back(PiecesOf(completions, challenge));
  for (size_t k = 0; k < all.size(); ++k) {
    const polysolve::SolutionGrid& start = all[k].start;
    std::vector<bool> board(start.pieces.size());
    // The start grid has -1 both outside the board and where a piece was taken off. The solution
    // tells them apart: a square it covers belongs to the board and is drawn white while empty.
    for (size_t i = 0; i < board.size(); ++i) board[i] = all[k].solution.pieces[i] >= 0;
    pages.Add(
        maker.Make("Challenge " + std::to_string(k + 1),
                   "level " + std::to_string(challenges[k].level), start, board, all[k].toPlace),
        false);
  }
  for (size_t k = 0; k < all.size(); ++k) {
    // The solution covers the board's squares with pieces, so what remains uncovered is outside
    // and stays undrawn.
    std::vector<bool> board(all[k].solution.pieces.size(), false);
    pages.Add(maker.Make("Solution " + std::to_string(k + 1), "", all[k].solution, board, {}),
              k == 0);
  }
  return pages.Document();
}

CardDocument SubsetCards(const polysolve::PuzzleInput& input, const std::vector<SubsetLine>& lines,
                         int32_t height, const CardSettings& settings) {
  CardMaker maker(input, settings);
  Pages pages(settings.paper);
  for (const SubsetLine& line : lines) {
    polysolve::SolutionGrid rectangle{height, line.width, {}};
    // No piece is placed in the rectangle; with the mask of all true below, it shows as a full
    // grid of white squares.
    rectangle.pieces.assign(static_cast<size_t>(height) * line.width, -1);
    std::string title = std::to_string(height) + " by " + std::to_string(line.width) + ":";
    for (int32_t piece : line.pieces) {
      title += ' ';
      title += Escaped(static_cast<char>(input.style.pieceCharacter[piece]));
    }
    pages.Add(maker.Make(title, Counted(line.solutions, "solution"), rectangle,
                         std::vector<bool>(rectangle.pieces.size(), true), line.pieces),
              false);
  }
  return pages.Document();
}

}  // namespace polychallenge
