#include "host/terminal/FrameNotice.h"

#include <wx/frame.h>
#include <wx/infobar.h>  // the base class, which the generic bar needs first
#include <wx/generic/infobar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// Room kept around each of the bar's parts, as the bar itself leaves it.
constexpr int NOTICE_GAP = 8;

}  // namespace

wxWindow* ShowFrameNotice(wxFrame* frame, wxWindow* content, const wxString& text) {
    // A frame fills its only child by itself; with the notice beside it, a sizer does.
    wxSizer* sizer = frame->GetSizer();
    if (!sizer) {
        sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(content, 1, wxEXPAND);
        frame->SetSizer(sizer);
    }
    // The generic bar rather than the toolkit's: its text is a window of its own, which
    // the tests read as a person would.
    auto* notice = new wxInfoBarGeneric(frame);
    notice->SetShowHideEffects(wxSHOW_EFFECT_NONE, wxSHOW_EFFECT_NONE);
    sizer->Insert(0, notice, 0, wxEXPAND);
    notice->ShowMessage(text, wxICON_WARNING);
    // The bar keeps its text on one line, which a long reason would carry, with the
    // bar's close button, past the frame's edge: the text is wrapped to the room left
    // beside the icon and the button.
    int besideText = 0;
    wxStaticText* label = nullptr;
    for (wxWindow* child : notice->GetChildren()) {
        if (auto* found = dynamic_cast<wxStaticText*>(child))
            label = found;
        else if (child->IsShown())
            besideText += child->GetBestSize().x + 2 * NOTICE_GAP;
    }
    if (label) {
        label->Wrap(std::max(frame->GetClientSize().x - besideText - 2 * NOTICE_GAP, 100));
        notice->InvalidateBestSize();
    }
    frame->Layout();
    return notice;
}
