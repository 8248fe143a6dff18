// The two folders named "strategy" that hold the scripts: one beside the host's
// executable (its scripts are never deleted) and one under the host's user-data folder.
#pragma once

#include <vector>

#include <wx/string.h>

class HostApi;

// The folder of the running executable, with its volume, without a trailing separator.
wxString ExecutableFolder();
// The executable's folder followed by "/strategy".
wxString ExecutableStrategyFolder();
// The plain Lua text that new strategies start from, beside the executable.
wxString StrategyTemplatePath();
// The host's user-data folder followed by "/strategy"; empty when the host names no
// user-data folder (there is then no user-side folder at all).
wxString UserStrategyFolder(HostApi* host);

// True for a file name that the panel lists as a script: extension "lua" or "elua" and
// a name that does not begin with "Header" (both exact, letter case included).
bool IsStrategyScript(const wxString& fileName);

// The file names of the scripts in the folder itself (no subfolders, no hidden files),
// in the order the directory gives them; none for a missing or unreadable folder.
std::vector<wxString> StrategyScriptsIn(const wxString& folder);
