// The rule for a new strategy's name: one plain, visible file name that fits the file
// system and the editor's quoted command line, and that no listed strategy has.
#include <gtest/gtest.h>

#include <climits>

#include "window/commands/StrategyName.h"

namespace {

wxArrayString Taken() {
    wxArrayString taken;
    taken.Add("Alpha");
    taken.Add("Trend");
    return taken;
}

// The longest name whose script file name (with ".elua") still fits.
const size_t LONGEST_NAME = NAME_MAX - 5;

TEST(StrategyNameTest, RefusedNames) {
    const wxString refused[] = {
        "",            "Alpha",        "Trend",      ".",           "..",
        ".x",          "../Escape",    "a/b",        "a\\b",        "say \"hi\"",
        "it's",        "tab\there",    "two\nlines", "cr\rhere",    wxString("nul") + wxUniChar(1),
        wxString("del") + wxUniChar(0x7f), wxString('x', LONGEST_NAME + 1),
        // Letters that take two bytes each: the file system counts bytes.
        wxString(wxUniChar(0xe9), LONGEST_NAME / 2 + 1),
    };
    for (const wxString& name : refused)
        EXPECT_NE(StrategyNameProblem(name, Taken()), "") << name.utf8_string();
}

TEST(StrategyNameTest, AcceptedNames) {
    const wxString accepted[] = {
        "alpha", "Trend2", "My strategy", "a.b", "x.", L"caf\u00e9", wxString('x', LONGEST_NAME),
    };
    for (const wxString& name : accepted)
        EXPECT_EQ(StrategyNameProblem(name, Taken()), "") << name.utf8_string();
}

TEST(StrategyNameTest, ListedNamesGetTheLibrarysOwnMessage) {
    wxTextValidator library(wxFILTER_EXCLUDE_LIST);
    library.SetExcludes(Taken());
    EXPECT_EQ(StrategyNameProblem("Trend", Taken()), library.IsValid("Trend"));
}

}  // namespace
