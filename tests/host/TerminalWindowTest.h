// The terminal's window with the plug-in's Strategy panel in it, over the terminal's
// trading parts, for tests of what a person does there: a test writes its scripts and
// settings first, then opens the window.
#pragma once

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <string>

#include "TempDir.h"
#include "TradingTerminal.h"
#include "WxTestSupport.h"
#include "shell/Application.h"
#include "window/panel/Strategies.h"

class TerminalWindowTest : public ::testing::Test, protected TradingTerminal {
protected:
    // Writes the script into the user's strategy folder, where the panel finds it.
    void Script(const std::string& name, const char* source) {
        if (!wxFileName::DirExists(userData.File("strategy")))
            ASSERT_TRUE(wxFileName::Mkdir(userData.File("strategy")));
        TempDir::Write(userData.File("strategy/" + name + ".lua"), source);
    }

    // The terminal's frame with the panel, shown on the screen.
    void OpenWindow() {
        host.userDataDir = userData.path;
        application = std::make_unique<Application>(&host, &Strategies::Create);
        frame = new wxFrame(nullptr, wxID_ANY, "terminal", wxPoint(0, 0), wxSize(1000, 600));
        parent = new wxPanel(frame);
        panel = static_cast<Strategies*>(
            application->CreatePanel(frame, parent, &layout, &settings, 0));
        frame->Show();
        ASSERT_TRUE(WaitUntil([this] { return frame->IsShownOnScreen(); }));
    }

    void TearDown() override {
        if (!application)
            return;
        application->ClosePanel(parent, true);
        ProcessPendingEvents();
        frame->Destroy();
        ProcessPendingEvents();
        application.reset();
    }

    TempDir userData;
    std::unique_ptr<Application> application;
    wxFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    Strategies* panel = nullptr;
    Ptree layout, settings;
};
