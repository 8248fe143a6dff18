// A list control with the colour roles of a themed terminal list: margin, scroll bar,
// tool tip, alternate rows and rules. Every colour is kept and can be read back; the
// toolkit shows those it can (background, text, item font).
#pragma once

#include <map>

#include <wx/dataview.h>

class wxDataViewCtrlEx : public wxDataViewCtrl {
public:
    wxDataViewCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = 0,
                     const wxValidator& validator = wxDefaultValidator,
                     const wxString& name = wxASCII_STR(wxDataViewCtrlNameStr));

    // The margin colour is also the face of the column headers.
    void SetMarginColour(const wxColour& colour);
    void SetScrollbarColour(const wxColour& colour) { scrollbarColour = colour; }
    void SetTipColour(const wxColour& colour) { tipColour = colour; }
    void SetRuleColour(const wxColour& colour);
    bool SetForegroundColour(const wxColour& colour) override;
    bool SetAlternateRowColour(const wxColour& colour) override;
    void SetHeaderFont(const wxFont& font) { headerFont = font; }

    wxColour GetMarginColour() const { return marginColour; }
    wxColour GetScrollbarColour() const { return scrollbarColour; }
    wxColour GetTipColour() const { return tipColour; }
    wxColour GetRuleColour() const { return ruleColour; }
    wxColour GetAlternateRowColour() const { return alternateRowColour; }
    wxFont GetHeaderFont() const { return headerFont; }

    // The window that shows the rows (the item area): it takes the item font.
    wxWindow* GetItemArea() { return GetMainWindow(); }

    // Widths. Some toolkits report 0 as the width of a column that was never laid out
    // (a hidden column, a list on a page not yet shown) and cannot say what width it was
    // given, so the control remembers the width given through these two calls. A
    // centred column appended here has its title in the middle over its cells.
    using wxDataViewCtrl::AppendColumn;
    bool AppendColumn(wxDataViewColumn* column, int width);
    void SetColumnWidth(wxDataViewColumn* column, int width);
    // The width to keep for a column: the one the toolkit shows once it is laid out (the
    // user may have dragged it), else the one it was given, else what the toolkit says.
    int GetColumnWidth(const wxDataViewColumn* column) const;
    // The width last given through the two calls above, at once (the toolkit may lay the
    // column out later); wxCOL_WIDTH_DEFAULT when none was given.
    int GetGivenWidth(const wxDataViewColumn* column) const;

    // The left edge of the column's header, in the control's client coordinates: moved
    // with the list's horizontal scrolling (so zero or negative once scrolled past).
    int GetHeaderLeft(const wxDataViewColumn* column) const;

    // The width the column's header needs to show its title, sort arrow and picture
    // whole, as the toolkit lays it out; 0 when the toolkit does not say.
    int GetHeaderNeededWidth(const wxDataViewColumn* column) const;

    // The vertical scrolling of the rows. True when the view shows the first row from
    // its top edge (also when it cannot scroll at all).
    bool IsScrolledToTop() const;
    // Scrolls the view so that the row of the item is its first row, whole at the top
    // edge. The model must be a list model, whose items are its rows. Takes effect when
    // the view is next laid out.
    void ScrollToRow(const wxDataViewItem& item);

    bool DeleteColumn(wxDataViewColumn* column) override;
    bool ClearColumns() override;

private:
    void ShowHeaderColours();


    wxColour marginColour;
    wxColour scrollbarColour;
    wxColour tipColour;
    wxColour ruleColour;
    wxColour alternateRowColour;
    wxFont headerFont;
    std::map<const wxDataViewColumn*, int> specifiedWidths;
};
