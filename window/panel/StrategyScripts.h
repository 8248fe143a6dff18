// The scripts of the strategy folders (engine/StrategyFolders.h), as the panel lists them,
// and the template that new scripts start from.
#pragma once

#include <vector>

#include <wx/string.h>

// The plain Lua text that new strategies start from, beside the executable.
wxString StrategyTemplatePath();
// True for a file name that the panel lists as a script: extension "lua" or "elua" and
// a name that does not begin with "Header" (both exact, letter case included).
bool IsStrategyScript(const wxString& fileName);

// The file names of the scripts in the folder itself (no subfolders, no hidden files),
// in the order the directory gives them; none for a missing or unreadable folder.
std::vector<wxString> StrategyScriptsIn(const wxString& folder);
