// The settings command: the settings dialog filled from the panel's settings, and on OK
// the dialog's values copied back and the visible ones applied at once. The host's trees
// get them at the next save.
#include <climits>

#include <boost/property_tree/ptree.hpp>
#include <wx/checkbox.h>
#include <wx/numformatter.h>
#include <wx/radiobut.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include "window/dialogs/SettingDialog.h"
#include "window/dialogs/SettingPages.h"
#include "window/panel/Strategies.h"

namespace {

const char* const ALLOW_ORDER_MODE = "application.strategy.allow_direct_order_fire_to_market";

void ShowLimit(wxCheckBox* check, wxTextCtrl* field, bool enabled, int number) {
    check->SetValue(enabled);
    field->Enable(enabled);
    // A text event, so the dialog counts it as a change.
    field->SetValue(wxNumberFormatter::ToString(static_cast<long>(number),
                                                wxNumberFormatter::Style_None));
}

// The field's whole number (the locale's thousands separators allowed); a text that is
// not one, or does not fit, keeps the limit as it was.
int ReadLimit(const wxTextCtrl* field, int previous) {
    long number = 0;
    if (!wxNumberFormatter::FromString(field->GetValue(), &number))
        return previous;
    if (number < INT_MIN || number > INT_MAX)
        return previous;
    return static_cast<int>(number);
}

}  // namespace

void Strategies::OnSetting(wxCommandEvent&) {
    auto* dialog = new SettingDialog(application, HoldingWindow(),
                                     wxGetTranslation("Strategy Settings"), wxDefaultPosition,
                                     wxSize(480, 380));
    settingDialog = dialog;
    EnableHoldingWindow(false);

    GeneralSetting* general = dialog->GetGeneral();
    general->titleField->ChangeValue(title);
    general->orderMode->SetValue(direct_order_to_market);
    general->doubleConfirm->SetValue(double_confirm_when_fire_order);
    dialog->GetControls()->controlInstrument->SetValue(control_instrument);
    general->restoreTrades->SetValue(restore_order);
    general->right->SetValue(list_on_right);
    if (!list_on_right)
        general->left->SetValue(true);

    HostApi* host = Host();
    const Ptree* config = host ? host->GetConfig() : nullptr;
    general->orderMode->Enable(config && config->get<bool>(ALLOW_ORDER_MODE, false));

    RiskSetting* risk = dialog->GetRisk();
    ShowLimit(risk->maxorder, risk->maxorderNumber, maxorder, maxorder_number);
    ShowLimit(risk->maxrate, risk->maxrateNumber, maxrate, maxrate_number);
    ShowLimit(risk->maxordervolume, risk->maxordervolumeNumber, maxordervolume,
              maxordervolume_number);
    ShowLimit(risk->maxordervalue, risk->maxordervalueNumber, maxordervalue,
              maxordervalue_number);

    // The dialog may outlive the panel (the host can close the panel while it is open):
    // then OK has nothing left to apply to.
    std::shared_ptr<const bool> panelAlive = AliveToken();
    SettingDialog::ShowWithCallback(dialog, [this, panelAlive, dialog](wxCommandEvent&) {
        if (*panelAlive)
            ApplySettings(*dialog);
    });
}

void Strategies::ShowTranslatedTitle() {
    // An empty text has no translation of its own (the catalogue would answer its header).
    SetTitle(title.empty() ? title : wxGetTranslation(title));
}

void Strategies::ApplySettings(SettingDialog& dialog) {
    GeneralSetting* general = dialog.GetGeneral();
    direct_order_to_market = general->orderMode->GetValue();
    double_confirm_when_fire_order = general->doubleConfirm->GetValue();
    control_instrument = dialog.GetControls()->controlInstrument->GetValue();
    restore_order = general->restoreTrades->GetValue();

    title = dialog.GetTitleText();
    ShowTranslatedTitle();

    RiskSetting* risk = dialog.GetRisk();
    maxorder = risk->maxorder->GetValue();
    maxorder_number = ReadLimit(risk->maxorderNumber, maxorder_number);
    maxrate = risk->maxrate->GetValue();
    maxrate_number = ReadLimit(risk->maxrateNumber, maxrate_number);
    maxordervolume = risk->maxordervolume->GetValue();
    maxordervolume_number = ReadLimit(risk->maxordervolumeNumber, maxordervolume_number);
    maxordervalue = risk->maxordervalue->GetValue();
    maxordervalue_number = ReadLimit(risk->maxordervalueNumber, maxordervalue_number);

    const bool onRight = general->right->GetValue();
    if (onRight != list_on_right) {
        list_on_right = onRight;
        splitter->SetSashPosition(splitter->GetSize().GetWidth() - splitter->GetSashPosition(),
                                  true);
        SwapPanes();
    }
}
