// A strategy owner without a window: hands out the stand-in host, keeps the events and
// records every service request, answering with what the test sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/event.h>

#include "engine/StrategyEvent.h"
#include "engine/StrategyOwner.h"
#include "engine/StrategyServices.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "host/StandInHost.h"

// Stands as both the strategy's owner and its services, so Services() hands back this same object;
// the subscription, timer and order requests all go through Call, which records them in calls and
// answers with answer, so a test can set answer to false to see how a strategy meets a refused
// request.
class TestOwner : public StrategyOwner, public StrategyServices {
public:
    StrategyServices& Services() override { return *this; }
    HostApi* Host() override { return &host; }
    wxEvtHandler* EventHandler() override { return &handler; }
    // Takes ownership of the event; when journal is set the same text is also appended there with
    // an "event|" prefix, so a test can read events in one ordered list with its own entries.
    void AddEvent(StrategyEvent* event) override {
        events.emplace_back(event);
        if (journal)
            journal->push_back("event|" + std::to_string(event->level) + " " +
                               event->message.ToStdString());
    }

    // Each event becomes its level and message joined by a space, e.g. level 2 with "stopped"
    // gives "2 stopped"; the order is the order AddEvent received them.
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> texts;
        for (const auto& event : events)
            texts.push_back(std::to_string(event->level) + " " + event->message.ToStdString());
        return texts;
    }

    bool SubscribePrice(Strategy*, const char* e, const char* c) override { return Call("SubscribePrice", e, c); }
    void UnsubscribePrice(Strategy*, const char* e, const char* c) override { Call("UnsubscribePrice", e, c); }
    bool SubscribeFullBook(Strategy*, const char* e, const char* c) override { return Call("SubscribeFullBook", e, c); }
    void UnsubscribeFullBook(Strategy*, const char* e, const char* c) override { Call("UnsubscribeFullBook", e, c); }
    bool SubscribeDepth(Strategy*, const char* e, const char* c) override { return Call("SubscribeDepth", e, c); }
    void UnsubscribeDepth(Strategy*, const char* e, const char* c) override { Call("UnsubscribeDepth", e, c); }
    bool SubscribeOrderDepth(Strategy*, const char* e, const char* c) override { return Call("SubscribeOrderDepth", e, c); }
    void UnsubscribeOrderDepth(Strategy*, const char* e, const char* c) override { Call("UnsubscribeOrderDepth", e, c); }
    bool SubscribeTick(Strategy*, const char* e, const char* c, const char* s) override { return Call("SubscribeTick", e, c, s); }
    void UnsubscribeTick(Strategy*, const char* e, const char* c, const char* s) override { Call("UnsubscribeTick", e, c, s); }
    bool SubscribeQueue(Strategy*, const char* e, const char* c, const char* s) override { return Call("SubscribeQueue", e, c, s); }
    void UnsubscribeQueue(Strategy*, const char* e, const char* c, const char* s) override { Call("UnsubscribeQueue", e, c, s); }
    // The period goes through Call as text; the temporary string from std::to_string lives until
    // the end of the full expression, so its pointer is still valid while Call reads it. With p =
    // 60 the record reads "SubscribeChart(e,c,60,s)" with the exchange, code and text in place of
    // e, c and s.
    bool SubscribeChart(Strategy*, const char* e, const char* c, int p, const char* s) override {
        return Call("SubscribeChart", e, c, std::to_string(p).c_str(), s);
    }
    void UnsubscribeChart(Strategy*, const char* e, const char* c, int p, const char* s) override {
        Call("UnsubscribeChart", e, c, std::to_string(p).c_str(), s);
    }
    bool SubscribeOrders(Strategy*) override { return Call("SubscribeOrders"); }
    void UnsubscribeOrders(Strategy*) override { Call("UnsubscribeOrders"); }
    bool SubscribePositions(Strategy*) override { return Call("SubscribePositions"); }
    void UnsubscribePositions(Strategy*) override { Call("UnsubscribePositions"); }
    bool SubscribeTradingSessionStatus(Strategy*, const char* e, const char* m) override {
        return Call("SubscribeTradingSessionStatus", e, m);
    }
    void UnsubscribeTradingSessionStatus(Strategy*, const char* e, const char* m) override {
        Call("UnsubscribeTradingSessionStatus", e, m);
    }
    bool SubscribeCurrency(Strategy*) override { return Call("SubscribeCurrency"); }
    void UnsubscribeCurrency(Strategy*) override { Call("UnsubscribeCurrency"); }
    // Both numbers are recorded as text, so StartTimer with id 3 and interval 1000 records
    // "StartTimer(3,1000)".
    bool StartTimer(Strategy*, int id, int interval) override {
        return Call("StartTimer", std::to_string(id).c_str(), std::to_string(interval).c_str());
    }
    void StopTimer(Strategy*, int id) override { Call("StopTimer", std::to_string(id).c_str()); }

    // The order is kept in submitted before Call answers, so it stays there even when answer is
    // false.
    bool SubmitOrder(Strategy*, Order* order) override {
        submitted.emplace_back(order);
        return Call("SubmitOrder");
    }
    bool CancelOrder(Strategy*, Order* order) override {
        return Call("CancelOrder", order->orderid.c_str());
    }
    // std::to_string prints doubles with six decimals, so a quantity of 200 is recorded as
    // "200.000000".
    bool ReplaceOrder(Strategy*, Order* order, double quantity, double price) override {
        return Call("ReplaceOrder", order->orderid.c_str(), std::to_string(quantity).c_str(),
                    std::to_string(price).c_str());
    }
    // Returns the first position whose account, exchange and code all match, or nullptr; the
    // position stays owned by simulatedPositions.
    Position* FindSimulatedPosition(Strategy*, const std::string& account,
                                    const std::string& exchange, const std::string& code) override {
        for (auto& position : simulatedPositions)
            if (position->account == account && position->exchange == exchange &&
                position->code == code)
                return position.get();
        return nullptr;
    }
    // Returns the first recorded order with that orderid, sharing its ownership with
    // recordedOrders, or nullptr when none matches.
    std::shared_ptr<Order> FindRecordedOrder(const std::string& orderid) override {
        for (auto& order : recordedOrders)
            if (order->orderid == orderid)
                return order;
        return nullptr;
    }
    void ReleaseRun(Strategy*) override { Call("ReleaseRun"); }

    StandInHost host;
    wxEvtHandler handler;  // receives the end requests
    std::vector<std::unique_ptr<StrategyEvent>> events;
    std::vector<std::string>* journal = nullptr;  // events also go here when set

    // Every service request as "Name(arg,arg)", a null text shown as "nil".
    std::vector<std::string> calls;
    bool answer = true;  // what the services answer
    // Orders handed over by SubmitOrder, owned here, in the order they were submitted.
    std::vector<std::unique_ptr<Order>> submitted;
    std::vector<std::unique_ptr<Position>> simulatedPositions;
    std::vector<std::shared_ptr<Order>> recordedOrders;

private:
    template <class... Texts>
    bool Call(const char* name, Texts... texts) {
        std::string call = std::string(name) + "(";
        // The trailing nullptr keeps the array from having zero length when no texts are passed;
        // the loop stops at the count of texts, so it is never printed.
        const char* parts[] = {texts..., nullptr};
        // A comma goes before every part but the first, so Call("SubscribePrice", "HKEX", nullptr)
        // records "SubscribePrice(HKEX,nil)" and a call with no texts records "SubscribeOrders()".
        for (std::size_t i = 0; i < sizeof...(texts); ++i)
            call += std::string(i ? "," : "") + (parts[i] ? parts[i] : "nil");
        calls.push_back(call + ")");
        return answer;
    }
};
