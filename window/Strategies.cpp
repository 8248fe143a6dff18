/*
 * A panel that shows only a translated "Strategy" label, stacked in a vertical sizer with a
 * 4-pixel border all round. The layout and settings trees are ignored both when it is built and by
 * save, and Create returns a new panel built from the same arguments.
 */
#include "window/Strategies.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "shell/Application.h"

Strategies::Strategies(Application* application, wxWindow* frame, wxWindow* parent,
                       Ptree* layout, Ptree* settings, int flags)
    : WidgetPanel(application, frame, parent), flags(flags) {
    (void)layout;
    (void)settings;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, wxGetTranslation("Strategy")), 0, wxALL, 4);
    SetSizer(sizer);
}

Strategies::~Strategies() = default;

WidgetPanel* Strategies::Create(Application* application, wxWindow* frame, wxWindow* parent,
                                Ptree* layout, Ptree* settings, int flags) {
    return new Strategies(application, frame, parent, layout, settings, flags);
}

void Strategies::save(Ptree* layout, Ptree* settings) {
    (void)layout;
    (void)settings;
}
