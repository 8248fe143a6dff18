// The rule for the name of a new strategy script (the New and Duplicate commands). The
// name becomes a file name in the user's strategy folder and a quoted argument of the
// editor's command line, so it must be one plain, visible file name that no listed
// strategy has.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/valtext.h>

// Why the typed name cannot name a new strategy, or an empty text when it can. Refused:
// an empty name; a name of a listed strategy (takenNames, letter case counts), with the
// GUI library's own message; ".", ".." and any name beginning with a dot; path
// separators; quotes; tabs, line ends and other control characters; a name whose script
// file name would be too long for the file system.
wxString StrategyNameProblem(const wxString& name, const wxArrayString& takenNames);

// An entry field's validator that refuses what StrategyNameProblem refuses: OK then
// shows the problem in the GUI library's validation message box and the dialog stays
// open.
class StrategyNameValidator : public wxTextValidator {
public:
    explicit StrategyNameValidator(const wxArrayString& takenNames);
    StrategyNameValidator(const StrategyNameValidator& other) = default;

    wxObject* Clone() const override { return new StrategyNameValidator(*this); }
    wxString IsValid(const wxString& name) const override;

private:
    wxArrayString takenNames;
};
