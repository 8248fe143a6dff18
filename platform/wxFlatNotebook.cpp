/*
 * Builds a book control whose tab strip is a custom wxFlatNotebookTabs window held in m_bookctrl.
 * The lower 16 bits of the style are kept as flatStyle; the base receives the rest plus a top or
 * bottom alignment flag. Page texts and image ids are kept in two vectors that parallel the base's
 * page list: they change only after the base has accepted an insertion or removal. Every change
 * that alters the look of the tabs ends in TabsChanged, which makes the strip measure itself
 * again, lays the control out and repaints the strip.
 */
#include "platform/wxFlatNotebook.h"

#include "platform/wxFlatNotebookTabs.h"

namespace {

// The book control lays its tab strip out by the usual book alignment flags; the flat
// style bits live in the lower half of the style word and are kept apart.
constexpr long FLAT_STYLE_MASK = 0xFFFF;

// Swaps the flat bits for a book alignment: style wxFNB_BOTTOM | 0x10000 becomes 0x10000 |
// wxBK_BOTTOM, and any style without wxFNB_BOTTOM gets wxBK_TOP.
long BookStyle(long style) {
    return (style & ~FLAT_STYLE_MASK) | ((style & wxFNB_BOTTOM) ? wxBK_BOTTOM : wxBK_TOP);
}

}  // namespace

wxFlatNotebook::wxFlatNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : flatStyle(style & FLAT_STYLE_MASK) {
    // With no internal border the strip sits against the pages; the strip is created only after
    // Create, so the notebook window already exists as its parent.
    wxBookCtrlBase::Create(parent, id, pos, size, BookStyle(style), name);
    SetInternalBorder(0);
    m_bookctrl = new wxFlatNotebookTabs(this);
    // Asks for a layout once the strip exists.
    PostSizeEvent();
}

wxFlatNotebookTabs* wxFlatNotebook::GetTabs() const {
    // The constructor stores a wxFlatNotebookTabs in m_bookctrl, which is what makes this cast
    // valid.
    return static_cast<wxFlatNotebookTabs*>(m_bookctrl);
}

void wxFlatNotebook::TabsChanged() {
    // Does nothing until the strip has been created.
    if (!m_bookctrl)
        return;
    // The cached best size is dropped first so that DoSize reads the strip's new height from
    // DoGetBestSize.
    m_bookctrl->InvalidateBestSize();
    DoSize();
    m_bookctrl->Refresh();
}

void wxFlatNotebook::SetPadding(const wxSize& newPadding) {
    padding = newPadding;
    TabsChanged();
}

void wxFlatNotebook::SetGradientColorBorder(const wxColour& colour) {
    borderColour = colour;
    TabsChanged();
}

void wxFlatNotebook::SetTabAreaColour(const wxColour& colour) {
    tabAreaColour = colour;
    TabsChanged();
}

void wxFlatNotebook::SetActiveTabColour(const wxColour& colour) {
    activeTabColour = colour;
    TabsChanged();
}

void wxFlatNotebook::SetActiveTabTextColour(const wxColour& colour) {
    activeTabTextColour = colour;
    TabsChanged();
}

void wxFlatNotebook::SetNonActiveTabTextColour(const wxColour& colour) {
    nonActiveTabTextColour = colour;
    TabsChanged();
}

bool wxFlatNotebook::SetFont(const wxFont& font) {
    const bool changed = wxBookCtrlBase::SetFont(font);
    // The strip measures and draws its labels in its own font, so the font is passed on to it.
    if (m_bookctrl)
        m_bookctrl->SetFont(font);
    TabsChanged();
    return changed;
}

bool wxFlatNotebook::InsertPage(size_t index, wxWindow* page, const wxString& text, bool select,
                                int imageId) {
    // The vectors grow only after the base has accepted the page, which keeps them the same length
    // as the page list.
    if (!wxBookCtrlBase::InsertPage(index, page, text, select, imageId))
        return false;
    texts.insert(texts.begin() + index, text);
    images.insert(images.begin() + index, imageId);
    // When the new page is not the one selected, it is hidden so it does not show over the current
    // page.
    if (!DoSetSelectionAfterInsertion(index, select))
        page->Hide();
    TabsChanged();
    return true;
}

int wxFlatNotebook::SetSelection(size_t index) {
    // Sends the page changing and changed events, unlike ChangeSelection below.
    return DoSetSelection(index, SetSelection_SendEvent);
}

int wxFlatNotebook::ChangeSelection(size_t index) {
    return DoSetSelection(index);
}

bool wxFlatNotebook::SetPageText(size_t index, const wxString& text) {
    // An out-of-range index changes nothing and returns false.
    if (index >= texts.size())
        return false;
    texts[index] = text;
    TabsChanged();
    return true;
}

wxString wxFlatNotebook::GetPageText(size_t index) const {
    return index < texts.size() ? texts[index] : wxString();
}

bool wxFlatNotebook::SetPageImage(size_t index, int imageId) {
    if (index >= images.size())
        return false;
    images[index] = imageId;
    TabsChanged();
    return true;
}

int wxFlatNotebook::GetPageImage(size_t index) const {
    return index < images.size() ? images[index] : NO_IMAGE;
}

int wxFlatNotebook::HitTest(const wxPoint& point, long* flags) const {
    if (flags)
        *flags = wxBK_HITTEST_NOWHERE;
    // The point is in the notebook's coordinates; shifting it by the strip's position puts it in
    // the strip's own, e.g. (50, 310) with the strip at (0, 300) becomes (50, 10).
    const wxPoint inTabs = point - m_bookctrl->GetPosition();
    const int tab = GetTabs()->TabAt(inTabs);
    if (tab != wxNOT_FOUND) {
        if (flags)
            *flags = wxBK_HITTEST_ONLABEL;
        return tab;
    }
    // A point on a tab is reported as a label hit; a page hit is checked only when the caller
    // asked for flags.
    if (flags && GetPageRect().Contains(point))
        *flags = wxBK_HITTEST_ONPAGE;
    return wxNOT_FOUND;
}

bool wxFlatNotebook::DeleteAllPages() {
    // The base's result is ignored; both vectors are cleared and true is returned in every case.
    wxBookCtrlBase::DeleteAllPages();
    texts.clear();
    images.clear();
    TabsChanged();
    return true;
}

void wxFlatNotebook::UpdateSelectedPage(size_t) {
    // Only the strip's highlight needs repainting here.
    if (m_bookctrl)
        m_bookctrl->Refresh();
}

wxBookCtrlEvent* wxFlatNotebook::CreatePageChangingEvent() const {
    // The event is new and belongs to the caller.
    return new wxBookCtrlEvent(wxEVT_BOOKCTRL_PAGE_CHANGING, GetId());
}

void wxFlatNotebook::MakeChangedEvent(wxBookCtrlEvent& event) {
    event.SetEventType(wxEVT_BOOKCTRL_PAGE_CHANGED);
}

wxWindow* wxFlatNotebook::DoRemovePage(size_t index) {
    // A null result (no page removed) leaves the vectors and the selection as they were.
    wxWindow* page = wxBookCtrlBase::DoRemovePage(index);
    if (page) {
        texts.erase(texts.begin() + index);
        images.erase(images.begin() + index);
        // The selection is fixed up after the vectors shrink, so the tabs repaint with matching
        // texts.
        DoSetSelectionAfterRemoval(index);
        TabsChanged();
    }
    return page;
}
