// Pictures load from their files; a missing or damaged file gives a blank picture and
// never a message box.
#include <gtest/gtest.h>
#include <wx/image.h>

#include "PanelFixture.h"
#include "window/lists/Pictures.h"

namespace {

// An image without an alpha channel returns false, so an opaque bitmap never counts as blank.
// Otherwise every pixel must be fully transparent.
bool FullyTransparent(const wxBitmap& bitmap) {
    const wxImage image = bitmap.ConvertToImage();
    if (!image.HasAlpha())
        return false;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetAlpha(x, y) != wxIMAGE_ALPHA_TRANSPARENT)
                return false;
    return true;
}

// ICON_FOLDER gives the icon folder's path. The picture must be a real 16x16 image with at least
// one visible pixel.
TEST(PicturesTest, LoadsThePictureFromItsFile) {
    const wxBitmap stop = LoadPicture(std::string(ICON_FOLDER) + "/stop.png");
    ASSERT_TRUE(stop.IsOk());
    EXPECT_EQ(stop.GetSize(), wxSize(16, 16));
    EXPECT_FALSE(FullyTransparent(stop));
}

// The damaged file exists but holds text rather than image data. Both it and the absent file must
// still give a valid 16x16 bitmap that is entirely transparent.
TEST(PicturesTest, MissingOrDamagedFileGivesABlankPicture) {
    TempFolder folder;
    TempFolder::Write(folder.path + "/damaged.png", "not a picture");
    for (const std::string& path : {folder.path + "/missing.png", folder.path + "/damaged.png"}) {
        SCOPED_TRACE(path);
        const wxBitmap blank = LoadPicture(path);
        ASSERT_TRUE(blank.IsOk());
        EXPECT_EQ(blank.GetSize(), wxSize(16, 16));
        EXPECT_TRUE(FullyTransparent(blank));
    }
    // LoadPictureIcon likewise gives a usable icon when the file is missing.
    EXPECT_TRUE(LoadPictureIcon(folder.path + "/missing.png").IsOk());
}

}  // namespace
