// The built plug-in as the host sees it: one export, and a working widget behind it.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>
#include <sstream>

#include "WxTestSupport.h"
#include "host/StandInHost.h"
#include "shell/Widget.h"

namespace {

using LoadWidget = Widget* (*)(HostApi*, std::shared_ptr<spdlog::logger>);

// Each test loads the plug-in with RTLD_NOW, so unresolved symbols fail here, and with RTLD_LOCAL,
// so its symbols stay private to it. TearDown unloads it.
class LoadWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = dlopen(PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
        // A fatal failure in SetUp skips the test body. dlerror gives the loader's reason.
        ASSERT_NE(library, nullptr) << dlerror();
    }
    void TearDown() override {
        if (library)
            dlclose(library);
    }
    void* library = nullptr;
};

TEST_F(LoadWidgetTest, OnlyLoadWidgetIsExported) {
    EXPECT_NE(dlsym(library, "loadWidget"), nullptr);
    // dlsym finding none of these globals and functions, two of them given by their mangled C++
    // names, shows that they are not in the plug-in's dynamic symbol table.
    for (const char* internal : {"HostLogger", "IoService", "IoThread", "_ZN11ApplicationD0Ev",
                                 "_Z20FormatLocalTimestampPc"})
        EXPECT_EQ(dlsym(library, internal), nullptr) << internal;
}

TEST_F(LoadWidgetTest, WidgetCreatesAndClosesAPanel) {
    auto loadWidget = reinterpret_cast<LoadWidget>(dlsym(library, "loadWidget"));
    ASSERT_NE(loadWidget, nullptr);

    std::ostringstream out;
    auto logger = std::make_shared<spdlog::logger>(
        "host", std::make_shared<spdlog::sinks::ostream_sink_st>(out));
    StandInHost host;
    // The unique_ptr makes sure the widget is deleted before the frame and before TearDown unloads
    // the library.
    std::unique_ptr<Widget> widget(loadWidget(&host, logger));
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->GetName(), "Strategy");
    EXPECT_EQ(widget->host, &host);
    EXPECT_TRUE(widget->Accepts(0x40000));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
    auto* parent = new wxPanel(frame);
    Ptree layout, settings;
    wxWindow* panel = widget->CreatePanel(frame, parent, &layout, &settings, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetParent(), parent);
    widget->SavePanel(parent, &layout, &settings);
    widget->ClosePanel(parent, true);
    // ClosePanel with destroy removes the panel from its parent and leaves it with no children.
    EXPECT_TRUE(parent->GetChildren().empty());
    // The widget goes first, then the frame, with pending events processed, so nothing from the
    // plug-in is left when TearDown calls dlclose.
    widget.reset();
    frame->Destroy();
    ProcessPendingEvents();
}

}  // namespace
