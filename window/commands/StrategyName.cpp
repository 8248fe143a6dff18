#include "window/commands/StrategyName.h"

#include <climits>

#include "shell/TextConversion.h"

namespace {

// The longest extension a strategy script gets: its file name must fit with it.
const char* const LONGEST_EXTENSION = ".elua";

bool IsControl(wxUniChar c) {
    const wxUint32 code = c.GetValue();
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

}  // namespace

wxString StrategyNameProblem(const wxString& name, const wxArrayString& takenNames) {
    // Empty and listed names get the library's own words.
    wxTextValidator listed(wxFILTER_EMPTY | wxFILTER_EXCLUDE_LIST);
    listed.SetExcludes(takenNames);
    const wxString libraryProblem = listed.IsValid(name);
    if (!libraryProblem.empty())
        return libraryProblem;

    if (name.empty())
        return "A strategy needs a name.";
    // "." and ".." name folders, and a leading dot hides the file from the folder scan.
    if (name[0] == '.')
        return "A strategy name cannot begin with a dot.";
    for (const wxUniChar c : name) {
        if (c == '/' || c == '\\')
            return "A strategy name cannot hold a path separator (/ or \\).";
        // The editor gets the script's path in double quotes, unescaped.
        if (c == '"' || c == '\'')
            return "A strategy name cannot hold quotes.";
        if (IsControl(c))
            return "A strategy name cannot hold tabs, line ends or other control characters.";
    }
    if (ToBytes(name + LONGEST_EXTENSION).size() > NAME_MAX)
        return "The strategy name is too long for a file name.";
    return wxString();
}

StrategyNameValidator::StrategyNameValidator(const wxArrayString& takenNames)
    : wxTextValidator(wxFILTER_NONE), takenNames(takenNames) {}

wxString StrategyNameValidator::IsValid(const wxString& name) const {
    return StrategyNameProblem(name, takenNames);
}
