/*
 * Derives a font from the base font, changing its size only when size is positive.
 */
#include "host/StandInTheme.h"

wxFont StandInTheme::GetFontVariant(int size, int weight, int style, bool underlined) {
    wxFont variant = font;
    if (size > 0)
        variant.SetPointSize(size);
    variant.SetNumericWeight(weight);
    variant.SetStyle(static_cast<wxFontStyle>(style));
    variant.SetUnderlined(underlined);
    return variant;
}
