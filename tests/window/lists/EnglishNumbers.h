// Numbers in the lists follow the user's locale. These tests read them under US English
// (comma thousands separators, point decimal mark) and are skipped where the system has
// no such locale.
#pragma once

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <memory>

class EnglishNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        locale = std::make_unique<wxLocale>();
        if (!locale->Init(wxLANGUAGE_ENGLISH_US, wxLOCALE_DONT_LOAD_DEFAULT)) {
            locale.reset();
            GTEST_SKIP() << "no US English locale on this system";
        }
    }
    void TearDown() override { locale.reset(); }

    std::unique_ptr<wxLocale> locale;
};
