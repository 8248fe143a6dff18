// The three pages of the settings dialog. Every change on them (a typed character, a
// ticked box, a chosen side) reaches the dialog, which then lets the user press OK.
#pragma once

#include <wx/panel.h>

class HostTheme;
class SettingDialog;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

// Title, direct order firing, double confirmation, restoring trades, list side.
class GeneralSetting : public wxPanel {
public:
    GeneralSetting(SettingDialog* dialog, wxWindow* notebook, HostTheme* theme,
                   const wxSize& size);

    wxString GetTitle() const;

    wxTextCtrl* titleField = nullptr;
    wxCheckBox* orderMode = nullptr;
    wxCheckBox* doubleConfirm = nullptr;
    wxCheckBox* restoreTrades = nullptr;
    wxRadioButton* right = nullptr;
    wxRadioButton* left = nullptr;
};

// Control of other windows.
class ControlSetting : public wxPanel {
public:
    ControlSetting(SettingDialog* dialog, wxWindow* notebook, HostTheme* theme,
                   const wxSize& size);

    wxCheckBox* controlInstrument = nullptr;
};

// The four risk limits, each a switch with a whole number: number of orders, orders per
// second, single order volume, single order value.
class RiskSetting : public wxPanel {
public:
    RiskSetting(SettingDialog* dialog, wxWindow* notebook, HostTheme* theme,
                const wxSize& size);

    wxCheckBox* maxorder = nullptr;
    wxTextCtrl* maxorderNumber = nullptr;
    wxCheckBox* maxrate = nullptr;
    wxTextCtrl* maxrateNumber = nullptr;
    wxCheckBox* maxordervolume = nullptr;
    wxTextCtrl* maxordervolumeNumber = nullptr;
    wxCheckBox* maxordervalue = nullptr;
    wxTextCtrl* maxordervalueNumber = nullptr;

private:
    // A ticked limit gets its number field; the tick also counts as a change.
    void OnLimitCheck(wxCheckBox* check, wxTextCtrl* field, wxCommandEvent& event);

    SettingDialog* dialog;
};
