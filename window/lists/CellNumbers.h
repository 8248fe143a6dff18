// Numbers as the lists show them: the GUI library's number formatter, so separators and
// the decimal mark follow the user's locale.
#pragma once

#include <wx/string.h>

// Below this, amounts, prices and quantities count as zero.
constexpr double AMOUNT_TOLERANCE = 1e-8;

// With the given number of decimals and thousands separators.
wxString AmountText(double value, int decimals);
// A whole number as it is, without separators.
wxString CountText(long value);
// A displayed number read back: separators removed, then read as a decimal number. A
// text that does not start with a number reads as 0; one with trailing text reads as
// its leading number.
double ReadDisplayedNumber(const wxString& text);

// Ascending order of figures for sorting, a strict weak order even with figures that are
// not numbers: those come first, as equals among themselves.
inline bool FigureLess(double a, double b) {
    if (a != a)
        return b == b;
    return b == b && a < b;
}
