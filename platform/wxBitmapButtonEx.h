// A picture button that draws on the background it is given (the rows of themed popups).
#pragma once

#include <wx/bmpbuttn.h>

class wxBitmapButtonEx : public wxBitmapButton {
public:
    wxBitmapButtonEx(wxWindow* parent, wxWindowID id, const wxBitmapBundle& bitmap,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxBU_AUTODRAW, const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = wxASCII_STR(wxButtonNameStr));

    // Shows another picture in place of the current one (a tick becomes a minus).
    void ChangeBitmap(const wxBitmapBundle& bitmap);
};
