// What the panel's dialogs share: the host's preparation of a new dialog and the host
// theme's colours for their buttons.
#pragma once

#include <wx/colour.h>

#include "shell/HostApi.h"

class Application;
class wxButtonEx;
class wxDialog;

// The host's theme, or null when the dialog has no way to the host.
HostTheme* DialogTheme(Application* application);
// One colour of the theme; an invalid colour (the toolkit's default) without a theme.
wxColour DialogColour(HostTheme* theme, wxColour (HostTheme::*getter)());
// Lets the host prepare the dialog, once, right after it is built.
void PrepareHostDialog(Application* application, wxDialog* dialog);
// Background, face, border, focus and text colours of an OK or Cancel button.
void ColourDialogButton(wxButtonEx* button, HostTheme* theme);
