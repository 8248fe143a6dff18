// A label that keeps its text colour as a role of its own and draws on its parent's
// background (it sits on themed toolbars).
#pragma once

#include <wx/stattext.h>

class wxStaticTextEx : public wxStaticText {
public:
    wxStaticTextEx(wxWindow* parent, wxWindowID id, const wxString& label,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxString& name = wxASCII_STR(wxStaticTextNameStr));

    void SetTextColour(const wxColour& colour);
    wxColour GetTextColour() const { return textColour; }

    bool SetForegroundColour(const wxColour& colour) override;

private:
    wxColour textColour;
};
