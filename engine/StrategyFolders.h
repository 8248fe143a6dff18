// The two folders named "strategy" that hold the scripts: one beside the host's
// executable (its scripts are never deleted) and one in the host's user-data folder. The
// panel lists scripts from them and require looks for modules in them; both take them
// from here, so that a module never comes from a folder the panel does not list.
#pragma once

#include <wx/string.h>

class HostApi;

// The folder of the running executable, with its volume, without a trailing separator.
wxString ExecutableFolder();
// The executable's folder followed by "/strategy".
wxString ExecutableStrategyFolder();
// The host's user-data folder, as the host names it, followed by "/strategy"; empty
// when the host names no user-data folder (there is then no user-side folder at all).
wxString UserStrategyFolder(HostApi* host);
