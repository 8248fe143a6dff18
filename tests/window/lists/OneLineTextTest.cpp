// Texts of several lines as the Events rows draw them: on one line, a mark for each line
// break.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "window/lists/OneLineText.h"

namespace {

// Each case pairs an input text with the one-line string expected back; the test turns every "|"
// in shown into LINE_BREAK_MARK before comparing, so shown must hold no "|" that is meant
// literally.
struct OneLineCase {
    const char* description;
    const char* text;
    const char* shown;  // "|" stands for the line break's mark
};

// gtest prints a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const OneLineCase& test, std::ostream* out) { *out << test.description; }

class OneLineTextTest : public ::testing::TestWithParam<OneLineCase> {};

TEST_P(OneLineTextTest, DrawsTheTextOnOneLine) {
    wxString expected = wxString::FromUTF8(GetParam().shown);
    expected.Replace("|", LINE_BREAK_MARK);
    // Both sides are compared as UTF-8 std::string, so the multi-byte case is checked byte for
    // byte.
    EXPECT_EQ(OneLine(wxString::FromUTF8(GetParam().text)).utf8_string(),
              expected.utf8_string());
}

// A break together with the blanks around it collapses into one mark, a run of empty or blank
// lines gives one mark, breaks at either end give none, and text with no break comes back
// unchanged, tabs and blanks included.
INSTANTIATE_TEST_SUITE_P(
    Texts, OneLineTextTest,
    ::testing::Values(
        OneLineCase{"one line, blanks and all", "  filled SIM000001:\tbought 10 ",
                    "  filled SIM000001:\tbought 10 "},
        OneLineCase{"empty", "", ""},
        OneLineCase{"a break and the next line's indent make one mark",
                    "module 'm' not found:\n\tno field package.preload['m']\n\tno file 'm.lua'",
                    "module 'm' not found:|no field package.preload['m']|no file 'm.lua'"},
        OneLineCase{"CR LF and CR", "a \r\n b\rc", "a|b|c"},
        OneLineCase{"empty lines between add nothing", "a\n\n \n b", "a|b"},
        OneLineCase{"breaks at either end are not drawn", "\n\tstack traceback:\n",
                    "stack traceback:"},
        OneLineCase{"breaks alone", "\n\n", ""},
        OneLineCase{"text of other scripts is kept",
                    "\xE4\xBB\xB7\xE6\xA0\xBC\n\xE6\x88\x90\xE4\xBA\xA4",
                    "\xE4\xBB\xB7\xE6\xA0\xBC|\xE6\x88\x90\xE4\xBA\xA4"}));

}  // namespace
