// A notebook with flat tabs drawn in the colours it is given: the tab area, the active
// tab and its text, the text of the other tabs and the border. Tabs go at the top or,
// with wxFNB_BOTTOM, at the bottom; the strip has neither navigation nor close buttons.
#pragma once

#include <vector>

#include <wx/bookctrl.h>

class wxFlatNotebookTabs;

// Style bits of the flat notebook (the lower 16 bits of its window style).
enum : long {
    wxFNB_NO_X_BUTTON = 0x08,     // no close button on the tab strip
    wxFNB_NO_NAV_BUTTONS = 0x10,  // no scroll arrows on the tab strip
    wxFNB_BOTTOM = 0x40,          // tabs below the pages
};

class wxFlatNotebook : public wxBookCtrlBase {
public:
    wxFlatNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0,
                   const wxString& name = "Flat Notebook");

    // Space between a tab's label and its edges.
    void SetPadding(const wxSize& padding);
    void SetGradientColorBorder(const wxColour& colour);
    void SetTabAreaColour(const wxColour& colour);
    void SetActiveTabColour(const wxColour& colour);
    void SetActiveTabTextColour(const wxColour& colour);
    void SetNonActiveTabTextColour(const wxColour& colour);

    wxSize GetPadding() const { return padding; }
    wxColour GetGradientColorBorder() const { return borderColour; }
    wxColour GetTabAreaColour() const { return tabAreaColour; }
    wxColour GetActiveTabColour() const { return activeTabColour; }
    wxColour GetActiveTabTextColour() const { return activeTabTextColour; }
    wxColour GetNonActiveTabTextColour() const { return nonActiveTabTextColour; }
    // The flat-notebook style bits given at construction.
    long GetFlatStyle() const { return flatStyle; }
    bool TabsAtBottom() const { return (flatStyle & wxFNB_BOTTOM) != 0; }
    wxFlatNotebookTabs* GetTabs() const;

    // The tab labels take this font.
    bool SetFont(const wxFont& font) override;

    bool InsertPage(size_t index, wxWindow* page, const wxString& text, bool select = false,
                    int imageId = NO_IMAGE) override;
    int SetSelection(size_t index) override;
    int ChangeSelection(size_t index) override;
    bool SetPageText(size_t index, const wxString& text) override;
    wxString GetPageText(size_t index) const override;
    bool SetPageImage(size_t index, int imageId) override;
    int GetPageImage(size_t index) const override;
    int HitTest(const wxPoint& point, long* flags = nullptr) const override;
    bool DeleteAllPages() override;

protected:
    void UpdateSelectedPage(size_t selection) override;
    wxBookCtrlEvent* CreatePageChangingEvent() const override;
    void MakeChangedEvent(wxBookCtrlEvent& event) override;
    wxWindow* DoRemovePage(size_t index) override;

private:
    void TabsChanged();

    long flatStyle;
    wxSize padding{6, 2};
    wxColour borderColour;
    wxColour tabAreaColour;
    wxColour activeTabColour;
    wxColour activeTabTextColour;
    wxColour nonActiveTabTextColour;
    std::vector<wxString> texts;
    std::vector<int> images;
};
