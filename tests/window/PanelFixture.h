// A Strategies panel built the way the host builds it: an Application on a stand-in
// host, a frame, a parent window, and Widget::CreatePanel.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WxTestSupport.h"
#include "engine/Strategy.h"
#include "host/StandInHost.h"
#include "platform/wxDataViewCtrlEx.h"
#include "shell/Application.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"

// A folder of its own for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/strategies-test-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }

    static void Write(const std::string& file, const std::string& content = "") {
        wxFileName::Mkdir(wxFileName(file).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::ofstream(file, std::ios::binary) << content;
    }

    std::string path;
};

class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.userDataDir = userData.path;
        application = std::make_unique<Application>(&host, &Strategies::Create);
        frame = new wxFrame(nullptr, wxID_ANY, "host frame", wxDefaultPosition, wxSize(900, 500));
        parent = new wxPanel(frame);
    }

    void TearDown() override {
        if (panel && application)
            application->ClosePanel(parent, true);
        ProcessPendingEvents();
        frame->Destroy();
        ProcessPendingEvents();
        application.reset();
    }

    Strategies* Create(int flags = 0) {
        panel = static_cast<Strategies*>(
            application->CreatePanel(frame, parent, &layout, &settings, flags));
        frame->Show();
        ProcessPendingEvents();
        return panel;
    }

    // Destroys the panel as the host's close operation does.
    void Close() {
        application->ClosePanel(parent, true);
        panel = nullptr;
        ProcessPendingEvents();
    }

    std::string UserFolder() const { return userData.path + "/strategy"; }

    // The listed strategy of that name; a failure of the test when there is none.
    Strategy* Find(const std::string& name) const {
        for (Strategy* strategy : panel->GetStrategyModel()->rows)
            if (strategy->name == name)
                return strategy;
        ADD_FAILURE() << "no strategy " << name;
        return nullptr;
    }

    // Makes the strategies the strategies list's selection, as the user's clicks do.
    void Select(const std::vector<Strategy*>& chosen) {
        wxDataViewCtrlEx* list = panel->GetStrategyList();
        list->UnselectAll();
        const auto& rows = panel->GetStrategyModel()->rows;
        for (Strategy* strategy : chosen)
            for (unsigned int row = 0; row < rows.size(); ++row)
                if (rows[row] == strategy)
                    list->Select(panel->GetStrategyModel()->GetItem(row));
    }

    // Sends the panel a command as its menus and toolbar do, and lets it settle.
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        panel->GetEventHandler()->ProcessEvent(event);
        ProcessPendingEvents();
    }

    // Selects the one strategy and sends the command for it.
    void Command(int id, Strategy* strategy) {
        Select({strategy});
        Command(id);
    }

    // A global of the strategy's script as text ("<none>" when not a string or number).
    static std::string Global(Strategy* strategy, const char* name) {
        lua_getglobal(strategy->luaState, name);
        std::string value = lua_isstring(strategy->luaState, -1)
                                ? lua_tostring(strategy->luaState, -1) : "<none>";
        lua_pop(strategy->luaState, 1);
        return value;
    }

    TempFolder userData;
    StandInHost host;
    std::unique_ptr<Application> application;
    wxFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    Strategies* panel = nullptr;
    Ptree layout, settings;
};
