// The small popup in which the user edits the filter conditions of one column of the
// Signals or Events list: one row per condition (operator, operand, a minus button that
// removes the row) and an open row at the bottom whose tick button applies the filter.
// Choosing an operator in the open row commits it and opens a new row below.
//
// It is modeless: the lists and the rest of the panel stay usable while it is open. It
// closes on a click outside it, when another window takes the focus, on Escape and with
// its own buttons; not when one of its own drop-down lists opens, which takes the
// keyboard for a while (a transient popup window of the toolkit would close then, so it
// is a borderless dialog that watches the clicks itself).
#pragma once

#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "window/lists/ColumnFilter.h"

class Application;
class Strategies;
class wxBitmapButtonEx;
class wxBoxSizer;
class wxComboBox;

class ButtonPressWatch;

class PopupFilterDialog : public wxDialog {
public:
    // The reserved pointer plays no part.
    PopupFilterDialog(Application* application, int column, Strategies* panel, void* reserved,
                      const wxString& title, const wxPoint& position, const wxSize& size);
    ~PopupFilterDialog() override;

    // With a condition: fills the open row with it and commits it. Then adds a new open
    // row and fits the popup.
    void BuildRows(const FilterCondition* condition = nullptr);

    // Shows the popup without blocking and without disabling any other window.
    void ShowWithoutModalLoop();
    // Closes the popup without applying and destroys it, once.
    void Dismiss();
    // Lays the rows out in the popup, never smaller than they need.
    bool Layout() override;

    // For the panel and tests: the committed rows' controls and the open row's.
    struct Row {
        wxComboBox* operatorChoice;
        wxComboBox* operand;
        wxBitmapButtonEx* button;
        wxBoxSizer* sizer;
    };
    const std::vector<Row>& CommittedRows() const { return rows; }
    const Row& OpenRow() const { return openRow; }
    int Column() const { return column; }
    bool IsClosing() const { return closing; }

    // The conditions of the committed rows. Rows whose operator is not among the codes
    // from firstCode to 12 give none.
    FilterConditions Conditions(int firstCode) const;

private:
    void OnComboBox(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnActivateApp(wxActivateEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnCloseUp(wxCommandEvent& event);
    // A mouse button pressed in another window of the application closes the popup.
    void OnButtonPressIn(WXWidget topLevel);
    // The focus left the popup: it closes unless one of its own lists took the focus.
    void CloseIfLeft();
    // Gives a popup left smaller than its rows their size.
    void FitRows();

    void CommitOpenRow();
    void RemoveRow(size_t index);
    void Apply(int firstCode);

    Row openRow{};
    std::vector<Row> rows;  // committed rows, in display order
    Application* application;
    Strategies* panel;
    int column;
    wxPoint place;         // where the panel asked the popup to stand, on the screen
    int openDropDowns = 0;  // lists of the popup's own controls that are open
    bool focused = false;   // as the last activation event said
    std::unique_ptr<ButtonPressWatch> clicks;
    bool closing = false;

    wxDECLARE_EVENT_TABLE();
};
