#include "window/dialogs/PopupFilterDialog.h"

#include <algorithm>

#include <wx/combobox.h>
#include <wx/sizer.h>

#include "platform/ButtonPressWatch.h"
#include "platform/LayoutNoSmallerThan.h"
#include "platform/wxBitmapButtonEx.h"
#include "shell/Application.h"
#include "shell/HostApi.h"
#include "window/lists/Pictures.h"
#include "window/panel/Strategies.h"

namespace {

constexpr int OPERATOR_COUNT = 13;
constexpr int OPERATOR_WIDTH = 120;
constexpr int OPERAND_WIDTH = 150;
constexpr int ROW_BORDER = 2;
constexpr int KEY_ENTER = 13;
constexpr int KEY_KEYPAD_ENTER = 370;
constexpr int KEY_ESCAPE = 27;

const char* const TICK_PICTURE = "./icon/tick.png";
const char* const MINUS_PICTURE = "./icon/minus.png";

HostApi* HostOf(Application* application) { return application ? application->host : nullptr; }

// The operator code of an operator text among the codes from firstCode to 12; -1 when
// it is none of them.
int OperatorCode(const wxString& text, int firstCode) {
    for (int code = firstCode; code < OPERATOR_COUNT; ++code)
        if (FilterOperatorNames[code] == text)
            return code;
    return -1;
}

}  // namespace

wxBEGIN_EVENT_TABLE(PopupFilterDialog, wxDialog)
    EVT_ACTIVATE_APP(PopupFilterDialog::OnActivateApp)
    EVT_COMBOBOX(wxID_ANY, PopupFilterDialog::OnComboBox)
    EVT_BUTTON(wxID_ANY, PopupFilterDialog::OnButton)
    EVT_ACTIVATE(PopupFilterDialog::OnActivate)
wxEND_EVENT_TABLE()

PopupFilterDialog::PopupFilterDialog(Application* application, int column, Strategies* panel,
                                     void*, const wxString& title, const wxPoint& position,
                                     const wxSize& size)
    : wxDialog(panel, wxID_ANY, title, wxDefaultPosition, size, 0, wxASCII_STR(wxDialogNameStr)),
      application(application),
      panel(panel),
      column(column),
      place(position) {
    HostApi* host = HostOf(application);
    if (host) {
        host->PrepareDialog(this);
        if (HostTheme* theme = host->GetTheme())
            SetBackgroundColour(theme->GetBackgroundColour());
    }
    SetSizer(new wxBoxSizer(wxVERTICAL));
    BuildRows(nullptr);
    Bind(wxEVT_CHAR_HOOK, &PopupFilterDialog::OnCharHook, this);
    Bind(wxEVT_COMBOBOX_DROPDOWN, &PopupFilterDialog::OnDropDown, this);
    Bind(wxEVT_COMBOBOX_CLOSEUP, &PopupFilterDialog::OnCloseUp, this);
}

PopupFilterDialog::~PopupFilterDialog() {
    rows.clear();  // the controls belong to the window tree
}

void PopupFilterDialog::BuildRows(const FilterCondition* condition) {
    if (condition) {
        if (condition->code >= 0 && condition->code < OPERATOR_COUNT)
            openRow.operatorChoice->SetSelection(condition->code);
        openRow.operand->SetValue(condition->operand);
        CommitOpenRow();
    }

    wxArrayString operators;
    for (const wxString& name : FilterOperatorNames)
        operators.Add(name);
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    auto* operatorChoice = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                          wxSize(OPERATOR_WIDTH, -1), operators, wxCB_READONLY);
    auto* operand = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxSize(OPERAND_WIDTH, -1), wxArrayString(), wxCB_DROPDOWN);
    auto* button = new wxBitmapButtonEx(this, wxID_ANY, LoadPicture(TICK_PICTURE),
                                        wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    if (HostApi* host = HostOf(application))
        if (HostTheme* theme = host->GetTheme())
            button->SetBackgroundColour(theme->GetPageColour());
    rowSizer->Add(operatorChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, ROW_BORDER);
    rowSizer->Add(operand, 1, wxALL | wxALIGN_CENTER_VERTICAL, ROW_BORDER);
    rowSizer->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, ROW_BORDER);
    // Rows stack vertically and take the popup's width; a vertical alignment would mean
    // nothing in the popup's column of rows.
    GetSizer()->Add(rowSizer, 1, wxEXPAND | wxALL, 0);
    openRow = Row{operatorChoice, operand, button, rowSizer};
    Fit();
}

void PopupFilterDialog::ShowWithoutModalLoop() {
    Show();
    // The toolkit places a new dialog by its own rule (centred on its parent) when it
    // first shows it, whatever position it was made with: the popup is moved under the
    // clicked header once it is shown.
    Move(place);
    Raise();
    openRow.operatorChoice->SetFocus();
    // The press that opened the popup is still on its way up the panel's windows: the
    // popup hears presses from the next one on.
    CallAfter([this] {
        clicks = std::make_unique<ButtonPressWatch>(
            [this](WXWidget topLevel) { OnButtonPressIn(topLevel); });
    });
}

// A window manager takes a new window through a size of a few pixels while it places
// it, and the toolkit may leave the popup that small, its rows cut to a sliver: the rows
// are never laid out smaller than they need, and a popup left smaller than its rows is
// given their size again once the toolkit is done.
bool PopupFilterDialog::Layout() {
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return wxDialog::Layout();
    const wxSize least = sizer->GetMinSize();
    const wxSize room = GetClientSize();
    if (IsShown() && (room.x < least.x || room.y < least.y))
        CallAfter(&PopupFilterDialog::FitRows);
    return LayoutNoSmallerThan(this, least);
}

void PopupFilterDialog::FitRows() {
    const wxSize least = GetSizer()->GetMinSize();
    const wxSize room = GetClientSize();
    if (!closing && (room.x < least.x || room.y < least.y))
        SetClientSize(wxSize(std::max(room.x, least.x), std::max(room.y, least.y)));
}

void PopupFilterDialog::CommitOpenRow() {
    openRow.button->ChangeBitmap(LoadPicture(MINUS_PICTURE));
    rows.push_back(openRow);
}

void PopupFilterDialog::OnComboBox(wxCommandEvent& event) {
    if (closing)
        return;
    const wxObject* source = event.GetEventObject();
    if (source != openRow.operatorChoice && source != openRow.operand)
        return;  // committed rows are read when the filter is applied
    CommitOpenRow();
    BuildRows(nullptr);
}

void PopupFilterDialog::OnButton(wxCommandEvent& event) {
    if (closing)
        return;
    const wxObject* source = event.GetEventObject();
    if (source == openRow.button) {
        Apply(0);
        return;
    }
    for (size_t index = 0; index < rows.size(); ++index)
        if (source == rows[index].button) {
            RemoveRow(index);
            return;
        }
}

void PopupFilterDialog::RemoveRow(size_t index) {
    const Row row = rows[index];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index));
    GetSizer()->Detach(row.sizer);
    row.sizer->Clear(false);
    delete row.sizer;
    // The button is still dispatching its click: the controls go once it is done.
    for (wxWindow* control : {static_cast<wxWindow*>(row.operatorChoice),
                              static_cast<wxWindow*>(row.operand),
                              static_cast<wxWindow*>(row.button)})
        control->Hide();
    CallAfter([row] {
        row.operatorChoice->Destroy();
        row.operand->Destroy();
        row.button->Destroy();
    });
    Fit();
}

FilterConditions PopupFilterDialog::Conditions(int firstCode) const {
    FilterConditions conditions;
    for (const Row& row : rows) {
        const int code = OperatorCode(row.operatorChoice->GetValue(), firstCode);
        if (code >= 0)
            conditions.push_back(
                std::make_unique<FilterCondition>(FilterCondition{code, row.operand->GetValue()}));
    }
    return conditions;
}

void PopupFilterDialog::Apply(int firstCode) {
    FilterConditions conditions = Conditions(firstCode);
    if (panel)
        panel->ApplyFilter(column, std::move(conditions));
    Dismiss();
}

void PopupFilterDialog::OnCharHook(wxKeyEvent& event) {
    if (closing)
        return;
    switch (event.GetKeyCode()) {
    case KEY_ENTER:
    case KEY_KEYPAD_ENTER:
        Apply(1);  // a row left on the empty operator gives no condition
        return;
    case KEY_ESCAPE:
        Dismiss();
        return;
    default:
        event.Skip();
    }
}

void PopupFilterDialog::OnActivate(wxActivateEvent& event) {
    event.Skip();
    focused = event.GetActive();
    // An opening list of the popup's own may take the focus before it says it opened:
    // the popup looks again once the toolkit is done.
    if (!focused && !closing)
        CallAfter(&PopupFilterDialog::CloseIfLeft);
}

void PopupFilterDialog::CloseIfLeft() {
    if (!closing && !focused && openDropDowns == 0)
        Dismiss();
}

void PopupFilterDialog::OnDropDown(wxCommandEvent& event) {
    event.Skip();
    ++openDropDowns;
}

void PopupFilterDialog::OnCloseUp(wxCommandEvent& event) {
    event.Skip();
    if (openDropDowns > 0)
        --openDropDowns;
}

void PopupFilterDialog::OnButtonPressIn(WXWidget topLevel) {
    // A press in an open list of the popup's own belongs to that list; the list closes
    // and the popup stays.
    if (closing || openDropDowns > 0 || topLevel == GetHandle())
        return;
    // The press is still being delivered: the popup goes once it is done.
    CallAfter(&PopupFilterDialog::Dismiss);
}

void PopupFilterDialog::OnActivateApp(wxActivateEvent& event) {
    event.Skip();
    if (!closing)
        Dismiss();
}

void PopupFilterDialog::Dismiss() {
    if (closing)
        return;
    closing = true;
    Hide();
    Destroy();
}
