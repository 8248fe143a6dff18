// Numbers in the lists follow the user's locale. These tests read them under US English
// (comma thousands separators, point decimal mark), whatever the machine's language is
// set to; scripts/setup.sh generates that locale. Without it they fail, saying so.
#pragma once

#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/numformatter.h>

#include <memory>

class EnglishNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        locale = std::make_unique<wxLocale>();
        const bool set = locale->Init(wxLANGUAGE_ENGLISH_US, wxLOCALE_DONT_LOAD_DEFAULT);
        wxChar separator = 0;
        const bool grouped = wxNumberFormatter::GetThousandsSeparatorIfUsed(&separator);
        ASSERT_TRUE(set && grouped && separator == ',' &&
                    wxNumberFormatter::GetDecimalSeparator() == '.')
            << "the en_US.UTF-8 locale is missing: run scripts/setup.sh";
    }
    void TearDown() override { locale.reset(); }

    std::unique_ptr<wxLocale> locale;
};
