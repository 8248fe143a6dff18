#include "window/lists/CellNumbers.h"

#include <wx/numformatter.h>
#include <wx/wxcrt.h>

wxString AmountText(double value, int decimals) {
    return wxNumberFormatter::ToString(value, decimals, wxNumberFormatter::Style_WithThousandsSep);
}

wxString CountText(long value) {
    return wxNumberFormatter::ToString(value, wxNumberFormatter::Style_None);
}

double ReadDisplayedNumber(const wxString& text) {
    double value = 0.0;
    if (wxNumberFormatter::FromString(text, &value))
        return value;
    // Not a number as a whole: take its leading number, if any. Only the locale's
    // separators are dropped first, so "1,234abc" reads as 1234 where "," groups digits.
    wxString digits = text;
    wxChar separator = 0;
    if (wxNumberFormatter::GetThousandsSeparatorIfUsed(&separator))
        digits.Replace(wxString(separator), wxString());
    const wxChar decimalMark = wxNumberFormatter::GetDecimalSeparator();
    const size_t length = digits.length();
    size_t end = 0;
    const auto skipDigits = [&] {
        while (end < length && wxIsdigit(digits[end]))
            ++end;
    };
    const auto skipSign = [&] {
        if (end < length && (digits[end] == '-' || digits[end] == '+'))
            ++end;
    };
    while (end < length && wxIsspace(digits[end]))
        ++end;
    skipSign();
    skipDigits();
    if (end < length && digits[end] == decimalMark) {
        ++end;
        skipDigits();
    }
    // An exponent counts only when digits follow it ("2e" reads as 2).
    if (end < length && (digits[end] == 'e' || digits[end] == 'E')) {
        const size_t mantissaEnd = end;
        ++end;
        skipSign();
        const size_t exponentStart = end;
        skipDigits();
        if (end == exponentStart)
            end = mantissaEnd;
    }
    double leading = 0.0;
    return wxNumberFormatter::FromString(digits.Left(end), &leading) ? leading : 0.0;
}
