// Setting values echoed into a model in their shortest natural form.
#pragma once

// Writes value in fixed notation rounded to ten decimals, with trailing zeros and a bare
// point removed (10, 0.5, 0.123456789, -0); no line end.
void PrintTrimmedDecimal(double value);
