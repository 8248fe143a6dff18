// A stand-in for the host terminal: answers every HostApi call from fields that a test
// (or the stand-in host program) sets, and records every call that changes something
// at the host, so tests can look at what the plug-in asked for.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/property_tree/ptree.hpp>

#include "host/StandInFix.h"
#include "host/StandInTheme.h"
#include "host/StandInWidget.h"
#include "shell/HostApi.h"

class StandInHost : public HostApi {
public:
    // One subscribe or unsubscribe call as the host received it.
    struct SubscriptionCall {
        std::string kind;  // "chart", "price", "fullbook", "depth", "orderdepth", "queue",
                           // "tick", "orders", "positions", "currency", "status"
        bool subscribe;
        wxEvtHandler* handler;
        Instrument* instrument;
        std::string source;  // source text, filter, or exchange for "status"
        int period;          // period class or code for charts; 0 otherwise
        std::string market;  // for "status"
        bool snapshot;
        void* cookie;
        SubscriptionCallback callback;  // kept so a test can deliver data later
    };

    struct SentMessage {
        FixSession* session;
        FixMessage* message;
        std::string type;
        bool queued, persist, resend;
        // What this send carried: the fields set on the message since its previous send
        // (empty for a message that the stand-in session did not make).
        std::vector<FixField> header, body;
    };

    StandInTheme theme;
    std::string scriptKey = "0123456789abcdef0123";
    std::string userDataDir;
    std::string defaultLayoutPath;
    Ptree config;
    std::map<std::pair<std::string, std::string>, Instrument*> instruments;  // (code, exchange)
    OrderMap orders;
    PositionMap positions;
    bool hasOrders = true;     // GetOrders answers null when false
    bool hasPositions = true;  // GetPositions answers null when false
    std::map<std::string, Currency*> currencies;
    StandInFixSession session;
    bool hasSession = true;  // GetSession answers null when false
    SessionInfo sessionInfo;
    std::map<Instrument*, std::string> sessionStatus;
    std::vector<Widget*> widgets;
    std::vector<std::unique_ptr<StandInWidget>> ownedWidgets;

    std::vector<SubscriptionCall> subscriptions;
    std::vector<SentMessage> sent;
    // Told about each message right after it is recorded (the trading session listens).
    std::function<void(const SentMessage&)> onSend;
    std::vector<wxMenu*> preparedMenus;
    std::vector<wxWindow*> preparedDialogs;
    struct OpenedWidget { Widget* widget; wxWindow* frame; wxWindow* owner; int flags; };
    std::vector<OpenedWidget> opened;
    wxWindow* openWidgetAnswer = nullptr;

    StandInHost();
    ~StandInHost() override;

    // Records that the host owns and hands out, filed where the plug-in looks them up.
    Instrument* AddInstrument(const std::string& code, const std::string& exchange);
    Order* AddOrder(const std::string& orderid);
    Position* AddPosition(const std::string& account, const std::string& code,
                          const std::string& exchange);
    Currency* AddCurrency(const std::string& pair);

    // Any other record or series the host keeps (prices, arrays, sessions), owned here.
    template <class T, class... Args>
    T* Own(Args&&... arguments) {
        auto record = std::make_shared<T>(std::forward<Args>(arguments)...);
        ownedRecords.push_back(record);
        return record.get();
    }

    // Adds a widget that the host owns, listed by GetWidgets and found by FindWidget.
    StandInWidget* AddWidget(const std::string& name, int rightsMask, int commandId);
    // The host's "Order Entry" widget, into which the panel loads a signal to be checked
    // and sent by hand; offered to users who may send orders directly.
    StandInWidget* AddOrderEntry();

    // The subscribe calls of one kind, in call order.
    std::vector<const SubscriptionCall*> Subscriptions(const std::string& kind) const;

    bool SendFixMessage(FixSession* session, FixMessage* message, const char* type, bool queued,
                        bool persist, bool resend) override;
    HostTheme* GetTheme() override { return &theme; }
    std::string GetScriptKey() override { return scriptKey; }

    bool SubscribeChart(wxEvtHandler* handler, Instrument* instrument, const std::string& source,
                        int periodClass, SubscriptionCallback callback) override;
    void UnsubscribeChart(wxEvtHandler* handler, Instrument* instrument, const std::string& source,
                          int period) override;
    bool SubscribePrice(wxEvtHandler* handler, Instrument* instrument, const std::string& source,
                        SubscriptionCallback callback) override;
    void UnsubscribePrice(wxEvtHandler* handler, Instrument* instrument,
                          const std::string& source) override;
    bool SubscribeFullBook(wxEvtHandler* handler, Instrument* instrument,
                           SubscriptionCallback callback) override;
    void UnsubscribeFullBook(wxEvtHandler* handler, Instrument* instrument) override;
    bool SubscribeDepth(wxEvtHandler* handler, Instrument* instrument, const std::string& source,
                        SubscriptionCallback callback) override;
    void UnsubscribeDepth(wxEvtHandler* handler, Instrument* instrument,
                          const std::string& source) override;
    bool SubscribeOrderDepth(wxEvtHandler* handler, Instrument* instrument,
                             const std::string& source, SubscriptionCallback callback) override;
    void UnsubscribeOrderDepth(wxEvtHandler* handler, Instrument* instrument,
                               const std::string& source) override;
    bool SubscribeQueue(wxEvtHandler* handler, Instrument* instrument, const std::string& source,
                        SubscriptionCallback callback) override;
    void UnsubscribeQueue(wxEvtHandler* handler, Instrument* instrument,
                          const std::string& source) override;
    bool SubscribeTick(wxEvtHandler* handler, Instrument* instrument, const std::string& source,
                       SubscriptionCallback callback) override;
    void UnsubscribeTick(wxEvtHandler* handler, Instrument* instrument,
                         const std::string& source) override;
    bool SubscribeOrders(wxEvtHandler* handler, const std::string& filter, bool snapshot,
                         void* cookie) override;
    void UnsubscribeOrders(wxEvtHandler* handler, const std::string& filter) override;
    bool SubscribePositions(wxEvtHandler* handler, const std::string& filter, bool snapshot,
                            void* cookie) override;
    void UnsubscribePositions(wxEvtHandler* handler, const std::string& filter) override;
    bool SubscribeCurrency(wxEvtHandler* handler, bool snapshot, void* cookie) override;
    void UnsubscribeCurrency(wxEvtHandler* handler) override;
    bool SubscribeTradingSessionStatus(wxEvtHandler* handler, const std::string& exchange,
                                       const std::string& market) override;

    std::string GetDefaultLayoutPath() override { return defaultLayoutPath; }
    std::string GetUserDataDir() override { return userDataDir; }
    Ptree* GetConfig() override { return &config; }

    Instrument* FindInstrument(const std::string& code, const std::string& exchange) override;
    OrderMap* GetOrders(const std::string&) override { return hasOrders ? &orders : nullptr; }
    PositionMap* GetPositions(const std::string&) override {
        return hasPositions ? &positions : nullptr;
    }
    Currency* GetCurrency(const std::string& pair) override;

    FixSession* GetSession() override { return hasSession ? &session : nullptr; }
    SessionInfo* GetSessionInfo() override { return &sessionInfo; }
    std::string GetSessionStatus(Instrument* instrument) override;

    Widget* FindWidget(const std::string& name) override;
    const std::vector<Widget*>& GetWidgets() override { return widgets; }
    wxWindow* OpenWidget(Widget* widget, wxWindow* frame, wxWindow* owner, int flags) override;

    void PrepareMenu(wxMenu* menu) override { preparedMenus.push_back(menu); }
    void PrepareDialog(wxWindow* dialog) override { preparedDialogs.push_back(dialog); }

private:
    std::vector<std::shared_ptr<void>> ownedRecords;

    void Record(SubscriptionCall call) { subscriptions.push_back(std::move(call)); }
};
