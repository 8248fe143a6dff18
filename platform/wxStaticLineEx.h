// A separating line whose colour is its background colour, as themed dialogs set it.
#pragma once

#include <wx/statline.h>

class wxStaticLineEx : public wxStaticLine {
public:
    wxStaticLineEx(wxWindow* parent, wxWindowID id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxLI_HORIZONTAL,
                   const wxString& name = wxASCII_STR(wxStaticLineNameStr));

    bool SetBackgroundColour(const wxColour& colour) override;
    wxColour GetLineColour() const { return lineColour; }

private:
    wxColour lineColour;
};
