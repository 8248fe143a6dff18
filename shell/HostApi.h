// The host terminal's side of the boundary: the interface object that the host hands
// to loadWidget and the objects it returns. Every call runs on the host's GUI thread;
// whatever the host returns stays the host's and is never freed by the plug-in.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>
#include <wx/colour.h>
#include <wx/font.h>

class wxEvtHandler;
class wxMenu;
class wxWindow;

// Records that the host creates and the plug-in reads in place.
struct Instrument;
struct Price;
struct Currency;
struct Order;
struct Position;
class Widget;

using Ptree = boost::property_tree::ptree;

// Host maps of orders and positions, keyed by text.
using OrderMap = std::map<std::string, Order*>;
using PositionMap = std::map<std::string, Position*>;

// Handed over with every subscribe call; the host calls it on the GUI thread with its
// data object for the subscription (a Price, DepthArray, TickArray, ...).
using SubscriptionCallback = std::function<void(void* hostObject)>;

// Bits of SessionInfo::rights.
enum HostRights : int {
    // FireSignals sends nothing unless the user holds this bit.
    RIGHT_DIRECT_ORDER = 0x10,
    // Application::Accepts takes a user who holds either this bit or the next one.
    RIGHT_EDIT_STRATEGY = 0x20000,
    RIGHT_START_STRATEGY = 0x40000,
};

// The colours and fonts of the terminal's theme, reached through HostApi::GetTheme.
class HostTheme {
public:
    virtual ~HostTheme() = default;

    virtual wxColour GetBackgroundColour() = 0;
    virtual wxColour GetPageColour() = 0;
    virtual wxColour GetMarginColour() = 0;
    virtual wxColour GetBorderColour() = 0;
    virtual wxColour GetRuleColour() = 0;
    virtual wxColour GetListBackgroundColour() = 0;
    virtual wxColour GetAlternateRowColour() = 0;
    virtual wxColour GetFocusedColour() = 0;
    virtual wxColour GetOrderModeColour() = 0;
    virtual wxColour GetNegativeColour() = 0;
    virtual wxColour GetBuyColour() = 0;
    virtual wxColour GetSellColour() = 0;
    virtual wxColour GetDisabledTextColour() = 0;
    virtual wxColour GetTextColour() = 0;
    virtual wxColour GetButtonColour() = 0;

    virtual wxFont GetFont() = 0;
    virtual wxFont GetHeaderFont() = 0;
    virtual wxFont GetFontVariant(int size, int weight, int style, bool underlined) = 0;
};

// One map of FIX fields; the setters chain.
class FixFieldMap {
public:
    virtual ~FixFieldMap() = default;
    virtual FixFieldMap& SetChar(int tag, char value) = 0;
    virtual FixFieldMap& SetInt(int tag, int value) = 0;
    virtual FixFieldMap& SetDouble(int tag, double value) = 0;
    virtual FixFieldMap& SetString(int tag, const char* value) = 0;
};

class FixMessage {
public:
    virtual ~FixMessage() = default;
    // Header and Body are separate field maps of the one message, and each is filled through its
    // own chained setters.
    virtual FixFieldMap& Header() = 0;
    virtual FixFieldMap& Body() = 0;
};

class FixSession {
public:
    virtual ~FixSession() = default;
    virtual bool IsConnected() = 0;
    // This may give no message, in which case FireSignals sends nothing and returns false; a
    // message taken here goes back through ReleaseMessage.
    virtual FixMessage* NewMessage(const char* type) = 0;
    // FireSignals refills one message for every signal and releases it once, after the last
    // signal.
    virtual void ReleaseMessage(FixMessage* message) = 0;
};

struct SessionInfo {
    std::string subId;  // sent as OnBehalfOfSubID (tag 116)
    // Tested bitwise against the HostRights values, for example rights & RIGHT_DIRECT_ORDER.
    int rights = 0;     // HostRights bits
};

class HostApi {
public:
    virtual ~HostApi() = default;

    // Takes the session, a message obtained from that session, and the message type, along with
    // three flags passed to the host as given.
    virtual bool SendFixMessage(FixSession* session, FixMessage* message, const char* type,
                                bool queued, bool persist, bool resend) = 0;
    virtual HostTheme* GetTheme() = 0;
    virtual std::string GetScriptKey() = 0;

    // Each Subscribe call takes the handler and the instrument, and every kind except the full
    // book also takes a source; the matching Unsubscribe names the same keys to end it. For charts
    // only, Subscribe takes a period class while Unsubscribe takes a period, so the caller must
    // keep both values.
    virtual bool SubscribeChart(wxEvtHandler* handler, Instrument* instrument,
                                const std::string& source, int periodClass,
                                SubscriptionCallback callback) = 0;
    virtual void UnsubscribeChart(wxEvtHandler* handler, Instrument* instrument,
                                  const std::string& source, int period) = 0;
    virtual bool SubscribePrice(wxEvtHandler* handler, Instrument* instrument,
                                const std::string& source, SubscriptionCallback callback) = 0;
    virtual void UnsubscribePrice(wxEvtHandler* handler, Instrument* instrument,
                                  const std::string& source) = 0;
    virtual bool SubscribeFullBook(wxEvtHandler* handler, Instrument* instrument,
                                   SubscriptionCallback callback) = 0;
    virtual void UnsubscribeFullBook(wxEvtHandler* handler, Instrument* instrument) = 0;
    virtual bool SubscribeDepth(wxEvtHandler* handler, Instrument* instrument,
                                const std::string& source, SubscriptionCallback callback) = 0;
    virtual void UnsubscribeDepth(wxEvtHandler* handler, Instrument* instrument,
                                  const std::string& source) = 0;
    virtual bool SubscribeOrderDepth(wxEvtHandler* handler, Instrument* instrument,
                                     const std::string& source,
                                     SubscriptionCallback callback) = 0;
    virtual void UnsubscribeOrderDepth(wxEvtHandler* handler, Instrument* instrument,
                                       const std::string& source) = 0;
    virtual bool SubscribeQueue(wxEvtHandler* handler, Instrument* instrument,
                                const std::string& source, SubscriptionCallback callback) = 0;
    virtual void UnsubscribeQueue(wxEvtHandler* handler, Instrument* instrument,
                                  const std::string& source) = 0;
    virtual bool SubscribeTick(wxEvtHandler* handler, Instrument* instrument,
                               const std::string& source, SubscriptionCallback callback) = 0;
    virtual void UnsubscribeTick(wxEvtHandler* handler, Instrument* instrument,
                                 const std::string& source) = 0;
    // The cookie comes back as the target of the order and position events.
    virtual bool SubscribeOrders(wxEvtHandler* handler, const std::string& filter, bool snapshot,
                                 void* cookie) = 0;
    // Ends the subscription made with the same handler and filter.
    virtual void UnsubscribeOrders(wxEvtHandler* handler, const std::string& filter) = 0;
    virtual bool SubscribePositions(wxEvtHandler* handler, const std::string& filter,
                                    bool snapshot, void* cookie) = 0;
    virtual void UnsubscribePositions(wxEvtHandler* handler, const std::string& filter) = 0;
    virtual bool SubscribeCurrency(wxEvtHandler* handler, bool snapshot, void* cookie) = 0;
    virtual void UnsubscribeCurrency(wxEvtHandler* handler) = 0;
    // The only subscription here with neither a callback nor a cookie; it is keyed by exchange and
    // market, and this interface has no matching unsubscribe.
    virtual bool SubscribeTradingSessionStatus(wxEvtHandler* handler, const std::string& exchange,
                                               const std::string& market) = 0;

    virtual std::string GetDefaultLayoutPath() = 0;
    virtual std::string GetUserDataDir() = 0;
    // The host's configuration tree, of the same Ptree type used for panel layouts and settings.
    virtual Ptree* GetConfig() = 0;

    virtual Instrument* FindInstrument(const std::string& code, const std::string& exchange) = 0;
    // The host's live map of the orders that pass the filter, keyed by text; GetPositions does the
    // same for positions.
    virtual OrderMap* GetOrders(const std::string& filter) = 0;
    virtual PositionMap* GetPositions(const std::string& filter) = 0;
    virtual Currency* GetCurrency(const std::string& pair) = 0;

    // This may be null when there is no session; FireSignals treats that like a disconnected
    // session.
    virtual FixSession* GetSession() = 0;
    // Its rights decide, among other things, whether signals may be sent straight to market.
    virtual SessionInfo* GetSessionInfo() = 0;
    virtual std::string GetSessionStatus(Instrument* instrument) = 0;

    // A widget found here, or one taken from GetWidgets, can be opened through OpenWidget.
    virtual Widget* FindWidget(const std::string& name) = 0;
    // Null entries stand for menu separators.
    virtual const std::vector<Widget*>& GetWidgets() = 0;
    virtual wxWindow* OpenWidget(Widget* widget, wxWindow* frame, wxWindow* owner, int flags) = 0;

    virtual void PrepareMenu(wxMenu* menu) = 0;
    virtual void PrepareDialog(wxWindow* dialog) = 0;
};
