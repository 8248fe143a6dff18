// The tab strip of a wxFlatNotebook: draws one flat tab per page and selects the page
// whose tab is clicked.
#pragma once

#include <wx/window.h>

class wxFlatNotebook;

class wxFlatNotebookTabs : public wxWindow {
public:
    explicit wxFlatNotebookTabs(wxFlatNotebook* book);

    // The tab under a point of this window, or wxNOT_FOUND.
    int TabAt(const wxPoint& point) const;
    wxRect TabRect(size_t index) const;

protected:
    wxSize DoGetBestSize() const override;

private:
    int TabWidth(size_t index) const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void DrawTab(wxDC& dc, size_t index, bool active) const;

    wxFlatNotebook* book;
};
