/*
 * Loads PNG pictures, falling back to a 16x16 fully transparent bitmap when the file is missing or
 * fails to load; LoadPictureIcon turns either result into an icon.
 */
#include "window/lists/Pictures.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

wxBitmap BlankPicture() {
    // The pixels are cleared to black; the alpha set below makes them fully transparent.
    wxImage image(16, 16, true);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), 16 * 16, wxIMAGE_ALPHA_TRANSPARENT);
    return wxBitmap(image);
}

}  // namespace

wxBitmap LoadPicture(const wxString& path) {
    if (!wxFileExists(path))
        return BlankPicture();
    // The handler is added on the first load that finds it missing, since LoadFile cannot read PNG
    // without it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxLogNull quiet;  // a damaged file is reported by the blank picture, not a dialog
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return BlankPicture();
    return wxBitmap(image);
}

wxIcon LoadPictureIcon(const wxString& path) {
    wxIcon icon;
    icon.CopyFromBitmap(LoadPicture(path));
    return icon;
}
