/*
 * Reaches the host through the application to get its theme and to prepare dialogs; a null
 * application or host gives a null theme or skips the preparation, and every button colour goes
 * through DialogColour, so a missing theme never stops a button from being coloured.
 */
#include "window/dialogs/DialogTheme.h"

#include <wx/dialog.h>

#include "platform/wxButtonEx.h"
#include "shell/Application.h"

HostTheme* DialogTheme(Application* application) {
    HostApi* host = application ? application->host : nullptr;
    return host ? host->GetTheme() : nullptr;
}

wxColour DialogColour(HostTheme* theme, wxColour (HostTheme::*getter)()) {
    // One helper serves every colour: the getter is a pointer to a HostTheme member, called on the
    // theme only when there is one.
    return theme ? (theme->*getter)() : wxColour();
}

void PrepareHostDialog(Application* application, wxDialog* dialog) {
    if (HostApi* host = application ? application->host : nullptr)
        host->PrepareDialog(dialog);
}

void ColourDialogButton(wxButtonEx* button, HostTheme* theme) {
    button->SetBackgroundColour(DialogColour(theme, &HostTheme::GetBackgroundColour));
    button->SetNormalColour(DialogColour(theme, &HostTheme::GetButtonColour));
    button->SetBorderColour(DialogColour(theme, &HostTheme::GetBorderColour));
    button->SetFocusedColour(DialogColour(theme, &HostTheme::GetFocusedColour));
    button->SetNormalTextColour(DialogColour(theme, &HostTheme::GetTextColour));
    button->SetDisabledTextColour(DialogColour(theme, &HostTheme::GetDisabledTextColour));
}
