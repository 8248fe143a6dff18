#include "host/terminal/WindowPicture.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

bool SaveWindowPicture(wxWindow* window, const std::string& path) {
    if (!window)
        return false;
    window->Raise();
    window->Refresh();
    window->Update();
    wxYield();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);

    // The screen holds the window with its children as drawn, which is what a user
    // sees; the toolkit keeps no such picture of the window itself.
    const wxRect area = window->GetScreenRect();
    wxBitmap picture(area.width, area.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(picture);
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    return picture.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
}
