// Modal dialogs that the code under test shows are answered by the expectations of
// wxTEST_DIALOG, and a dialog nobody expected fails the test instead of waiting for a
// user. Include this instead of <wx/testing.h>.
#pragma once

#include <gtest/gtest.h>
#include <wx/modalhook.h>

class GtestModalHook;
#define wxTEST_DIALOG_HOOK_CLASS GtestModalHook
#include <wx/msgdlg.h>
#include <wx/testing.h>

class GtestModalHook : public wxTestingModalHook {
public:
    GtestModalHook(const char* file, int line, const char* func)
        : wxTestingModalHook(file, line, func) {}
    void ReportFailure(const wxString& message) override {
        ADD_FAILURE() << message.ToStdString();
    }
};
