#include "platform/CentredOnParent.h"

#include <wx/toplevel.h>

void CentreOnParentBeforeShowing(wxTopLevelWindow* window) {
    const wxSize inside = window->GetClientSize();
    // The toolkit sizes the inside by what it measured when the window's size last
    // changed, and a size asked for that is the window's own changes nothing and
    // measures nothing: the inside, given its size again without a change first, would
    // be shown empty.
    window->SetClientSize(inside + wxSize(1, 1));
    window->SetClientSize(inside);
    window->Centre(wxBOTH);
}
