// The host's theme or language changed: every part of the panel that took the host's
// colours, fonts or texts takes them anew.
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include "platform/wxDataViewCtrlEx.h"
#include "platform/wxFlatNotebook.h"
#include "window/lists/EventColumns.h"
#include "window/lists/SignalColumns.h"
#include "window/lists/StrategyColumns.h"
#include "window/panel/Strategies.h"

void Strategies::OnThemeChanged(wxCommandEvent&) {
    // Once the panel has released its records, a theme change is ignored.
    if (released)
        return;
    ColourToolBar();
    if (titleLabel)
        ColourTitleLabel();
    ShowTranslatedTitle();
    splitter->SetBackgroundColour(ThemeColour(&HostTheme::GetBackgroundColour));

    ColourNotebook();
    // Theme may be null. In that case the notebook keeps its font, and the same holds for the
    // lists' header fonts below.
    if (HostTheme* theme = Theme())
        notebook->SetFont(theme->GetHeaderFont());

    // Each model takes its colours before its list is themed, so the renderers that read those
    // colours draw in the new ones on the Refresh at the end.
    ColourStrategyModel();
    ThemeList(strategyList, &StrategyColumnTitle);
    ColourOrderModel();
    ThemeList(signalList, &OrderColumnTitle);
    ThemeList(eventList, &EventColumnTitle);

    Refresh();
}

void Strategies::ThemeList(wxDataViewCtrlEx* list, wxString (*title)(unsigned int)) {
    ColourList(list);
    if (HostTheme* theme = Theme())
        list->SetHeaderFont(theme->GetHeaderFont());
    for (unsigned int index = 0; index < list->GetColumnCount(); ++index) {
        wxDataViewColumn* column = list->GetColumn(index);
        // Titles follow the model column, not the display index, so columns in any order get the
        // titles of their own model columns.
        column->SetTitle(title(column->GetModelColumn()));
    }
}
