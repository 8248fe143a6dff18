// A notice along the top of a frame, for what a person should know but need not answer:
// it stays until the person dismisses it and holds nothing up meanwhile, so that a run
// without a person goes on to its end as if it were not there.
#pragma once

class wxFrame;
class wxString;
class wxWindow;

// Shows `text` as a warning above `content`, the frame's one child, which keeps the
// rest of the frame. The notice is the window returned.
wxWindow* ShowFrameNotice(wxFrame* frame, wxWindow* content, const wxString& text);
