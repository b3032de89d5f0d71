// A setting that the programs read other than it is written: "1e30" in PolyminoSquareSize=1e30
// is read as 1, since the reader stops at the "e". The note says so, for the designer page's
// settings form; a value the reader refuses is the programs' own message, not a note.
#pragma once

#include <string>
#include <string_view>

#include "textscan/input_text.h"

namespace pieces {

// The note for the setting name (one of a piece file's or a tray's settings) as text holds
// it: "1e30 is read as 1: write a plain decimal", or empty when it is read as written, not
// there, or refused.
std::string SettingNote(const InputText& text, std::string_view name);

}  // namespace pieces
