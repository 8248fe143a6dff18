// Real strategies over real script files, owned by a test.
#pragma once

#include <lua.hpp>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakePanel.h"
#include "TempFolder.h"
#include "engine/Strategy.h"

class ScriptedStrategies {
public:
    explicit ScriptedStrategies(FakePanel& panel) : panel(panel) {}

    // A strategy named after the script, loaded, with the given mode and status.
    Strategy* Make(const std::string& name, const std::string& source, int mode = MODE_SIGNAL,
                   int status = STATUS_RUNNING) {
        auto strategy = std::make_unique<Strategy>(&panel);
        strategy->name = name;
        strategy->scriptPath = folder.Write(name + ".lua", source);
        strategy->mode = mode;
        EXPECT_TRUE(strategy->Load()) << name;
        strategy->status = status;
        strategies.push_back(std::move(strategy));
        return strategies.back().get();
    }

    // A global of the strategy's script as text ("<none>" when not a string or number).
    static std::string Global(Strategy* strategy, const char* name) {
        lua_State* L = strategy->luaState;
        lua_getglobal(L, name);
        std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<none>";
        lua_pop(L, 1);
        return value;
    }

private:
    FakePanel& panel;
    TempFolder folder;
    std::vector<std::unique_ptr<Strategy>> strategies;
};
