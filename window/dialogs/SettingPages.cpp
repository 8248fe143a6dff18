/*
 * Builds the three pages of the settings dialog. Each constructor paints the panel in the page
 * colour, creates its controls through Themed, binds every control that holds a value to
 * SettingDialog::OnChanged, and then sets and lays out its sizer. RiskSetting builds its four
 * limit rows from a table. Each limit check box goes through OnLimitCheck, which toggles the row's
 * field and then forwards the event to the dialog. The controls stay in public pointers for the
 * caller to fill and read.
 */
#include "window/dialogs/SettingPages.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window/dialogs/DialogTheme.h"
#include "window/dialogs/SettingDialog.h"

namespace {

constexpr int NOTE_WRAP_WIDTH = 500;
constexpr int NOTE_BORDER = 5;
// Used both as a sizer border and in the note's width sum in RiskSetting, so the two stay in step.
constexpr int PAGE_BORDER = 10;  // around the risk page's box

// Labels, check boxes and radio buttons sit on the page colour in the text colour.
template <class Control>
Control* Themed(Control* control, HostTheme* theme) {
    // The function returns its argument, so a control can be created, themed and stored in one
    // expression.
    control->SetBackgroundColour(DialogColour(theme, &HostTheme::GetPageColour));
    control->SetForegroundColour(DialogColour(theme, &HostTheme::GetTextColour));
    return control;
}

void StartPage(wxPanel* page, HostTheme* theme) {
    page->SetBackgroundColour(DialogColour(theme, &HostTheme::GetPageColour));
}

void FinishPage(wxPanel* page, wxSizer* sizer) {
    // The page's size is fixed when it is created, so Layout places the controls inside it right
    // away.
    page->SetSizer(sizer);
    page->Layout();
}

}  // namespace

GeneralSetting::GeneralSetting(SettingDialog* dialog, wxWindow* notebook, HostTheme* theme,
                               const wxSize& size)
    : wxPanel(notebook, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, wxEmptyString) {
    StartPage(this, theme);
    auto* page = new wxBoxSizer(wxVERTICAL);

    auto* titleBox = new wxStaticBoxSizer(wxVERTICAL, this,
                                          wxGetTranslation("Change Window Title:"));
    Themed(titleBox->GetStaticBox(), theme);
    // The field is a child of the static box, as wxWidgets expects for controls inside a
    // wxStaticBoxSizer.
    titleField = new wxTextCtrl(titleBox->GetStaticBox(), wxID_ANY, wxEmptyString);
    titleBox->Add(titleField, 0, wxALL | wxEXPAND, 5);
    page->Add(titleBox, 0, wxALL | wxEXPAND, 10);

    orderMode = Themed(new wxCheckBox(this, wxID_ANY, wxGetTranslation(
                           "Allow \"Order\" mode(direct order firing, risk high)")),
                       theme);
    // There is no top border here because the title box above already leaves 10 pixels below it.
    page->Add(orderMode, 0, wxLEFT, 20);
    doubleConfirm = Themed(new wxCheckBox(this, wxID_ANY, wxGetTranslation(
                               "Enable double confirmation when firing order from signal")),
                           theme);
    page->Add(doubleConfirm, 0, wxLEFT | wxTOP, 20);
    restoreTrades = Themed(new wxCheckBox(this, wxID_ANY, wxGetTranslation(
                               "Restore trades details (trade-by-trade) into order")),
                           theme);
    page->Add(restoreTrades, 0, wxLEFT | wxTOP, 20);

    auto* side = new wxBoxSizer(wxHORIZONTAL);
    side->Add(Themed(new wxStaticText(this, wxID_ANY,
                                      wxGetTranslation("Display the strategy list on ")),
                     theme),
              0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // wxRB_GROUP starts a group, and the next radio button, right, joins it, so exactly one side
    // is chosen; left is the default.
    left = Themed(new wxRadioButton(this, wxID_ANY, wxGetTranslation("left"),
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
                  theme);
    left->SetValue(true);
    right = Themed(new wxRadioButton(this, wxID_ANY, wxGetTranslation("right")), theme);
    side->Add(left, 0, wxALL, 0);
    side->Add(right, 0, wxALL, 0);
    page->Add(side, 0, wxLEFT | wxTOP, 20);

    // These bindings are the page's only link to the dialog. The handler is the dialog, not the
    // page.
    titleField->Bind(wxEVT_TEXT, &SettingDialog::OnChanged, dialog);
    for (wxCheckBox* check : {orderMode, doubleConfirm, restoreTrades})
        check->Bind(wxEVT_CHECKBOX, &SettingDialog::OnChanged, dialog);
    // The dialog's event table has no radio button entry, so without this binding a change of side
    // would not enable OK.
    for (wxRadioButton* radio : {left, right})
        radio->Bind(wxEVT_RADIOBUTTON, &SettingDialog::OnChanged, dialog);
    FinishPage(this, page);
}

wxString GeneralSetting::GetTitle() const {
    return titleField->GetValue();
}

ControlSetting::ControlSetting(SettingDialog* dialog, wxWindow* notebook, HostTheme* theme,
                               const wxSize& size)
    : wxPanel(notebook, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, wxEmptyString) {
    StartPage(this, theme);
    auto* page = new wxBoxSizer(wxVERTICAL);
    controlInstrument = Themed(
        new wxCheckBox(this, wxID_ANY, wxGetTranslation("Allowed to control other windows")),
        theme);
    page->Add(controlInstrument, 0, wxALL | wxEXPAND, 20);
    controlInstrument->Bind(wxEVT_CHECKBOX, &SettingDialog::OnChanged, dialog);
    FinishPage(this, page);
}

// The dialog is kept because OnLimitCheck posts events to it long after the constructor has
// returned.
RiskSetting::RiskSetting(SettingDialog* dialog, wxWindow* notebook, HostTheme* theme,
                         const wxSize& size)
    : wxPanel(notebook, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, wxEmptyString),
      dialog(dialog) {
    StartPage(this, theme);
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* limitsBox = new wxStaticBoxSizer(
        wxVERTICAL, this, "Stop strategy when any of the following condition triggered:");
    wxStaticBox* box = Themed(limitsBox->GetStaticBox(), theme);

    // The members are references to the member pointers, so assigning limit.check or limit.field
    // fills the class fields directly.
    struct Limit {
        wxCheckBox*& check;
        wxTextCtrl*& field;
        const char* label;
        const char* unit;
    };
    // A null unit means the row gets no unit label after its field.
    const Limit limits[] = {
        {maxorder, maxorderNumber, "Max allowed number of new order :", nullptr},
        {maxrate, maxrateNumber, "Max allowed new order rate :", "orders / second"},
        {maxordervolume, maxordervolumeNumber, "Max allowed single order volume :", nullptr},
        {maxordervalue, maxordervalueNumber, "Max allowed single order value :", nullptr},
    };
    for (const Limit& limit : limits) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The rows' controls are children of the static box, like the title field on the General
        // page.
        limit.check = Themed(new wxCheckBox(box, wxID_ANY, limit.label), theme);
        row->Add(limit.check, 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        limit.field = new wxTextCtrl(box, wxID_ANY, wxEmptyString);
        // The field stays disabled until its check box is ticked; OnLimitCheck switches it.
        limit.field->Disable();
        row->Add(limit.field, 0, wxALL, 2);
        if (limit.unit)
            row->Add(Themed(new wxStaticText(box, wxID_ANY, limit.unit), theme), 0,
                     wxALL | wxALIGN_CENTER_VERTICAL, 2);
        limitsBox->Add(row, 0, wxALL | wxEXPAND, 5);

        // Plain pointer copies are captured, because limit refers to an element of a local array
        // that ends with the constructor.
        wxCheckBox* check = limit.check;
        wxTextCtrl* field = limit.field;
        check->Bind(wxEVT_CHECKBOX, [this, check, field](wxCommandEvent& event) {
            OnLimitCheck(check, field, event);
        });
        // Typing a number counts as a change, but enabling the field does not produce a text
        // event.
        field->Bind(wxEVT_TEXT, &SettingDialog::OnChanged, dialog);
    }

    auto* note = Themed(new wxStaticText(box, wxID_ANY, wxGetTranslation(
                            "Note: this risk is to prevent coding errors, it only checks "
                            "for each execution.")),
                        theme);
    // The note is italic at the normal font's size.
    note->SetFont(wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT,
                         wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL));
    // At most 500 pixels wide, and never wider than the page leaves it inside the box:
    // a longer line would be cut at the box's edge.
    int boxTop = 0, boxSide = 0;
    // This gives the box's top border and its border on the other sides.
    box->GetBordersForSizer(&boxTop, &boxSide);
    // The box's sides, the note's border and the page border each count twice, once per side. With
    // a page 500 wide and a box side of 5: 500 - 2 * (10 + 5 + 5) = 460.
    const int roomInPage = size.x - 2 * (PAGE_BORDER + boxSide + NOTE_BORDER);
    // With a default size of -1 the room is negative, so the cap of 500 is used instead.
    note->Wrap(roomInPage > 0 ? std::min(NOTE_WRAP_WIDTH, roomInPage) : NOTE_WRAP_WIDTH);
    limitsBox->Add(note, 0, wxALL | wxEXPAND, NOTE_BORDER);
    page->Add(limitsBox, 0, wxALL | wxEXPAND, PAGE_BORDER);
    FinishPage(this, page);
}

void RiskSetting::OnLimitCheck(wxCheckBox* check, wxTextCtrl* field, wxCommandEvent& event) {
    // Changing the field's enabled state raises no text event, so the check box event itself is
    // what marks the change.
    field->Enable(check->GetValue());
    // The event is handled here and does not propagate on its own, so a copy is queued to the
    // dialog. The dialog's EVT_CHECKBOX entry then runs OnChanged after this handler returns.
    wxPostEvent(dialog, event);
}
