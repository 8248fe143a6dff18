// A colour scheme with a distinct colour per role, so tests can tell which role a
// control was painted with.
#pragma once

#include "shell/HostApi.h"

// Each getter returns its own public field, so a test can change one role's colour and see which
// controls follow it.
class StandInTheme : public HostTheme {
public:
    // The fields are read at each call, so a colour changed after construction shows in the next
    // Get call.
    wxColour background{0x20, 0x24, 0x2a};
    wxColour page{0x2a, 0x2f, 0x36};
    wxColour margin{0x18, 0x1b, 0x20};
    wxColour border{0x44, 0x4b, 0x55};
    wxColour rule{0x33, 0x39, 0x41};
    wxColour listBackground{0x1c, 0x20, 0x25};
    wxColour alternateRow{0x23, 0x28, 0x2e};
    wxColour focused{0x3d, 0x7e, 0xc9};
    wxColour orderMode{0xe0, 0xa0, 0x30};
    wxColour negative{0xe0, 0x50, 0x50};
    wxColour buy{0x40, 0xa0, 0xff};
    wxColour sell{0xff, 0x60, 0x60};
    wxColour disabledText{0x80, 0x80, 0x80};
    wxColour text{0xe8, 0xe8, 0xe8};
    wxColour button{0x30, 0x36, 0x3e};
    // Both fonts are 9 points in the Swiss family; headerFont adds bold, so they differ by weight
    // alone.
    wxFont font{wxFontInfo(9).Family(wxFONTFAMILY_SWISS)};
    wxFont headerFont{wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Bold()};

    wxColour GetBackgroundColour() override { return background; }
    wxColour GetPageColour() override { return page; }
    wxColour GetMarginColour() override { return margin; }
    wxColour GetBorderColour() override { return border; }
    wxColour GetRuleColour() override { return rule; }
    wxColour GetListBackgroundColour() override { return listBackground; }
    wxColour GetAlternateRowColour() override { return alternateRow; }
    wxColour GetFocusedColour() override { return focused; }
    wxColour GetOrderModeColour() override { return orderMode; }
    wxColour GetNegativeColour() override { return negative; }
    wxColour GetBuyColour() override { return buy; }
    wxColour GetSellColour() override { return sell; }
    wxColour GetDisabledTextColour() override { return disabledText; }
    wxColour GetTextColour() override { return text; }
    wxColour GetButtonColour() override { return button; }
    wxFont GetFont() override { return font; }
    wxFont GetHeaderFont() override { return headerFont; }
    // Built from font, not headerFont, and the weight, style and underline passed always replace
    // the base's.
    wxFont GetFontVariant(int size, int weight, int style, bool underlined) override;
};
