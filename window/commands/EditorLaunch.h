// Starting the script editor, a program of its own beside the host's executable. It is
// started from an argument vector, never through a shell or one joined command line, so
// no quote, space or other character in a path, a name or the key can change what the
// editor receives. The key travels only on the editor's command line: it is never
// logged or shown.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// The editor program in the given executable folder.
wxString EditorProgram(const wxString& executableFolder);

// The editor's arguments, program first, for opening `scriptPath`: its name word, the
// executable-side and user-side strategy folders, the template, the whole key text and
// last the script. The executable-side folder is joined with a backslash, as the editor
// has always been handed it.
std::vector<std::string> EditorArguments(const wxString& executableFolder,
                                         const wxString& userDataFolder,
                                         const std::string& keyText,
                                         const wxString& scriptPath);

// Starts the program named by the first argument without waiting for it. False, with
// nothing started, unless that program is an executable regular file and the start
// succeeded.
bool StartEditor(const std::vector<std::string>& arguments);
