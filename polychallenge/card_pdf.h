// The cards' SVG made into a PDF with librsvg and cairo: one PDF page for each page group of the
// document, at the paper's size, with the text kept as text.
#pragma once

#include <cstdint>
#include <string>

#include "polychallenge/challenge_cards.h"

namespace polychallenge {

// Writes the PDF of the document to fd; returns "", or what failed.
std::string WriteCardPdf(const CardDocument& document, const Paper& paper, int fd);

}  // namespace polychallenge
