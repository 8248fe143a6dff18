// The terminal's "Order Entry" window: shows the order that a panel loaded into it
// (account, exchange, code, side, quantity, price, type, validity); Send hands it to the
// trading session as a new order and the line below the order follows what the session
// does with it; Cancel (Close once the order is sent) or Escape closes the window.
#pragma once

#include <map>
#include <string>

#include <wx/frame.h>

#include "host/terminal/LoadedOrder.h"

class HostApi;
class wxButton;
class wxStaticText;
struct Order;

class OrderEntryWindow : public wxFrame {
public:
    enum Field { ACCOUNT, EXCHANGE, CODE, SIDE, QUANTITY, PRICE, TYPE, VALIDITY, FIELD_COUNT };

    OrderEntryWindow(wxWindow* parent, HostApi& host);

    // Shows the order, ready to be sent.
    void Load(const LoadedOrder& order);
    // A change of an order at the trading session; only the one sent from here is shown.
    void OrderChanged(const Order& order);

    wxString Shown(Field field) const;
    wxString Status() const;
    wxButton* SendButton() const { return sendButton; }
    // The button that only closes the window: "Cancel" while an order waits to be sent,
    // "Close" once it was, when closing leaves the sent order working.
    wxButton* CloseButton() const { return closeButton; }

private:
    void OnSend(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void SetStatus(const std::string& text);
    void SetCloseLabel(const char* label);
    void FitToContent();

    HostApi& host;
    LoadedOrder order;
    bool loaded = false;
    std::string sentId;     // the id the last Send gave its order
    bool answered = false;  // the session has told about that order
    std::map<Field, wxStaticText*> values;
    int fieldsWidth = 0;  // the fields' width, to which the line below them wraps
    wxStaticText* status = nullptr;
    wxString statusText;
    wxButton* sendButton = nullptr;
    wxButton* closeButton = nullptr;
};
