// Pictures of the panel: PNG files under "./icon/", relative to the working directory.
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

// The picture in the file, or a blank (fully transparent) 16x16 picture when the file is
// missing or unreadable: a missing picture never stops the panel or raises a message box.
wxBitmap LoadPicture(const wxString& path);
wxIcon LoadPictureIcon(const wxString& path);
