// A list column keeps the width it was given even where the toolkit reports 0 for a
// column that was never laid out, so the width can be saved and restored.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "WxTestSupport.h"
#include "platform/wxDataViewCtrlEx.h"

namespace {

wxDataViewColumn* MakeColumn(const char* title, unsigned int modelColumn) {
    return new wxDataViewColumn(title, new wxDataViewTextRenderer(), modelColumn,
                                wxCOL_WIDTH_DEFAULT, wxALIGN_LEFT, wxCOL_RESIZABLE);
}

TEST(ListWidthTest, GivenWidthIsKeptForColumnsNeverShown) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(600, 300));
    auto* list = new wxDataViewCtrlEx(frame, wxID_ANY);
    wxDataViewColumn* name = MakeColumn("Strategy", 0);
    wxDataViewColumn* hidden = MakeColumn("Codes", 3);
    ASSERT_TRUE(list->AppendColumn(name, 120));
    ASSERT_TRUE(list->AppendColumn(hidden, 75));
    hidden->SetHidden(true);

    // Before the window is shown nothing is laid out.
    EXPECT_EQ(list->GetColumnWidth(name), 120);
    EXPECT_EQ(list->GetColumnWidth(hidden), 75);

    frame->Show();
    ProcessPendingEvents();
    EXPECT_GT(list->GetColumnWidth(name), 0);
    EXPECT_EQ(list->GetColumnWidth(hidden), 75) << "a hidden column keeps its width";

    list->SetColumnWidth(hidden, 90);
    EXPECT_EQ(list->GetColumnWidth(hidden), 90);

    // A deleted column is forgotten; the width of a column not given one is the toolkit's.
    ASSERT_TRUE(list->DeleteColumn(hidden));
    wxDataViewColumn* plain = MakeColumn("Mode", 1);
    ASSERT_TRUE(list->AppendColumn(plain));
    EXPECT_EQ(list->GetColumnWidth(plain), plain->GetWidth());
    EXPECT_EQ(list->GetColumnWidth(nullptr), 0);

    frame->Destroy();
    ProcessPendingEvents();
}

}  // namespace
