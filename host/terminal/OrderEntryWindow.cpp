#include "host/terminal/OrderEntryWindow.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "engine/records/Order.h"
#include "host/terminal/NewOrderMessage.h"

namespace {

// Room for the longest values (a validity with its date) at the default font.
constexpr int VALUE_WIDTH = 220;

const char* const FIELD_TITLES[] = {"Account", "Exchange", "Code",  "Side",
                                    "Quantity", "Price",   "Type",  "Validity"};

// Ids of the orders sent from the order entry, unique in the run.
std::string NextClientId() {
    static int sent = 0;
    return "OE" + std::to_string(++sent);
}

std::string SessionAnswer(const Order& order, const std::string& clientId) {
    const std::string who = clientId + " (" + order.orderid + ")";
    switch (order.order_status) {
    case '0': return who + " is working at the trading session";
    case '1': return who + " partly filled, " + NumberText(order.cum_qty) + " done";
    case '2':
        return who + " filled " + NumberText(order.cum_qty) + " at " +
               NumberText(order.avg_price);
    case '4': return who + " cancelled";
    case '8': return who + " rejected: " + order.text;
    default: return who + " changed";
    }
}

}  // namespace

OrderEntryWindow::OrderEntryWindow(wxWindow* parent, HostApi& host)
    : wxFrame(parent, wxID_ANY, "Order Entry", wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW),
      host(host) {
    auto* page = new wxPanel(this);
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
    grid->AddGrowableCol(1, 1);
    for (int field = 0; field < FIELD_COUNT; ++field) {
        grid->Add(new wxStaticText(page, wxID_ANY, FIELD_TITLES[field]), 0,
                  wxALIGN_CENTER_VERTICAL);
        // Values to read, not to edit: plain text, with no caret to suggest typing.
        auto* value = new wxStaticText(page, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                       wxSize(VALUE_WIDTH, -1), wxST_ELLIPSIZE_END);
        values[static_cast<Field>(field)] = value;
        grid->Add(value, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    }
    status = new wxStaticText(page, wxID_ANY, wxEmptyString);
    sendButton = new wxButton(page, wxID_OK, "Send");
    closeButton = new wxButton(page, wxID_CANCEL, "Cancel");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(sendButton, 0, wxRIGHT, 8);
    buttons->Add(closeButton);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxEXPAND | wxALL, 12);
    column->Add(status, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    column->Add(buttons, 0, wxEXPAND | wxALL, 12);
    page->SetSizer(column);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(page, 1, wxEXPAND);
    SetSizerAndFit(outer);
    fieldsWidth = grid->GetMinSize().x;

    sendButton->Bind(wxEVT_BUTTON, &OrderEntryWindow::OnSend, this);
    closeButton->Bind(wxEVT_BUTTON, &OrderEntryWindow::OnClose, this);
    // Escape closes the window like Cancel, wherever the keyboard is in it.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            Close();
        else
            event.Skip();
    });
    sendButton->Disable();
    SetStatus("No order loaded: fire a signal from a Signals list to load one.");
}

void OrderEntryWindow::Load(const LoadedOrder& loadedOrder) {
    order = loadedOrder;
    loaded = true;
    sentId.clear();
    const std::string shown[FIELD_COUNT] = {
        order.account,
        order.exchange,
        order.code,
        SideText(order.side),
        NumberText(order.quantity),
        order.orderType == '2' ? NumberText(order.price) : "at the market",
        OrderTypeText(order.orderType),
        ValidityText(order.timeInForce, order.expiryDate),
    };
    for (int field = 0; field < FIELD_COUNT; ++field) {
        wxStaticText* value = values[static_cast<Field>(field)];
        value->SetLabelText(wxString::FromUTF8(shown[field]));
        value->SetToolTip(wxString::FromUTF8(shown[field]));  // all of it, if cut short
    }
    sendButton->Enable();
    SetCloseLabel("Cancel");
    SetStatus("Check the order, then Send it to the trading session.");
}

void OrderEntryWindow::OnSend(wxCommandEvent&) {
    if (!loaded)
        return;
    // The session may answer while the message is being sent: the id is known first.
    sentId = NextClientId();
    answered = false;
    const std::string failure = SendNewOrder(host, order, sentId);
    if (!failure.empty()) {
        sentId.clear();
        SetStatus("Not sent: " + failure + ".");
        return;
    }
    // One order, one send: sending again needs the order loaded again. Closing the
    // window now leaves the order working, and the button says only what it does. The
    // keyboard moves to that button first: a disabled Send that kept the focus would
    // leave the window deaf to keys, Escape among them.
    closeButton->SetFocus();
    sendButton->Disable();
    SetCloseLabel("Close");
    if (!answered)
        SetStatus(sentId + " sent, waiting for the trading session");
}

void OrderEntryWindow::OrderChanged(const Order& changed) {
    if (sentId.empty() || changed.clordid != sentId)
        return;
    answered = true;
    SetStatus(SessionAnswer(changed, sentId));
}

void OrderEntryWindow::OnClose(wxCommandEvent&) {
    Close();
}

wxString OrderEntryWindow::Shown(Field field) const {
    return values.at(field)->GetLabelText();
}

wxString OrderEntryWindow::Status() const {
    return statusText;  // as said, without the breaks that wrapping put in
}

void OrderEntryWindow::SetStatus(const std::string& text) {
    // Wrapped to the width of the fields above it, the window growing to take every
    // line: the line is the only place that tells what happened to the order.
    statusText = wxString::FromUTF8(text);
    status->SetLabelText(statusText);
    status->Wrap(std::max(fieldsWidth, VALUE_WIDTH));
    status->SetToolTip(statusText);
    FitToContent();
}

void OrderEntryWindow::SetCloseLabel(const char* label) {
    closeButton->SetLabel(label);
    FitToContent();
}

// The window grows to take what it shows, and is never made smaller than that. Its
// size is set as the size of its inside, never as its outer size: until the window
// manager has framed a window of this kind once in the run, the toolkit cannot know how
// large the frame is, and an outer size set before the first showing is kept when the
// frame turns out larger, squeezing the inside (the buttons at the bottom first) by the
// height of the title bar.
void OrderEntryWindow::FitToContent() {
    if (!GetSizer())
        return;
    GetSizer()->Layout();
    const wxSize fitting = GetSizer()->ComputeFittingClientSize(this);
    const wxSize inside = GetClientSize();
    SetMinClientSize(fitting);
    if (fitting.x > inside.x || fitting.y > inside.y)
        SetClientSize(std::max(fitting.x, inside.x), std::max(fitting.y, inside.y));
}
