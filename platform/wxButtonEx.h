// A push button with the colour roles of a themed dialog: its face when idle, its border,
// its face when focused, and its text when enabled and when disabled. The colours are
// kept and the toolkit shows the face and the text that fit the button's state.
#pragma once

#include <wx/button.h>

class wxButtonEx : public wxButton {
public:
    wxButtonEx(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxASCII_STR(wxButtonNameStr));

    void SetNormalColour(const wxColour& colour);
    void SetBorderColour(const wxColour& colour) { borderColour = colour; }
    void SetFocusedColour(const wxColour& colour);
    void SetNormalTextColour(const wxColour& colour);
    void SetDisabledTextColour(const wxColour& colour);

    wxColour GetNormalColour() const { return normalColour; }
    wxColour GetBorderColour() const { return borderColour; }
    wxColour GetFocusedColour() const { return focusedColour; }
    wxColour GetNormalTextColour() const { return normalTextColour; }
    wxColour GetDisabledTextColour() const { return disabledTextColour; }

    bool Enable(bool enable = true) override;

private:
    void ShowColours();

    wxColour normalColour;
    wxColour borderColour;
    wxColour focusedColour;
    wxColour normalTextColour;
    wxColour disabledTextColour;
    bool focused = false;
};
