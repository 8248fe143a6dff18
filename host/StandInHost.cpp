/*
 * Plays the host for tests. Records the host would own are made through Own, kept alive for the
 * object's lifetime and filed in the maps the lookups read. Each subscribe or unsubscribe call is
 * appended to subscriptions with its callback, so a test can deliver data later. Each send is
 * appended to sent with the fields it carried. Lookups answer from public fields, giving null or
 * an empty text when nothing was filed.
 */
#include "host/StandInHost.h"

#include "engine/records/Currency.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"

StandInHost::StandInHost() {
    // The default user holds the direct-order, edit and start rights, so rights checks pass unless
    // a test clears them.
    sessionInfo.subId = "TRADER1";
    sessionInfo.rights = RIGHT_DIRECT_ORDER | RIGHT_EDIT_STRATEGY | RIGHT_START_STRATEGY;
}

StandInHost::~StandInHost() = default;

Instrument* StandInHost::AddInstrument(const std::string& code, const std::string& exchange) {
    // Own keeps the record in ownedRecords, so the returned pointer stays valid until the host is
    // destroyed.
    auto* instrument = Own<Instrument>();
    instrument->code = code;
    instrument->exchange = exchange;
    // Adding the same code and exchange again refiles the key to the new record; the older one
    // stays owned but is no longer found.
    instruments[{code, exchange}] = instrument;
    return instrument;
}

Order* StandInHost::AddOrder(const std::string& orderid) {
    auto* order = Own<Order>();
    order->orderid = orderid;
    orders[orderid] = order;
    return order;
}

Position* StandInHost::AddPosition(const std::string& account, const std::string& code,
                                   const std::string& exchange) {
    auto* position = Own<Position>();
    position->account = account;
    position->code = code;
    position->exchange = exchange;
    // The key joins the three texts with no separator, e.g. "ACC1", "700", "HK" gives "ACC1700HK".
    positions[account + code + exchange] = position;
    return position;
}

Currency* StandInHost::AddCurrency(const std::string& pair) {
    auto* currency = Own<Currency>();
    currency->pair = pair;
    currencies[pair] = currency;
    return currency;
}

StandInWidget* StandInHost::AddWidget(const std::string& name, int rightsMask, int commandId) {
    // ownedWidgets owns the widget while widgets holds the plain pointer that GetWidgets and
    // FindWidget read, so a test may also list widgets it owns itself.
    ownedWidgets.push_back(std::make_unique<StandInWidget>(name, rightsMask, commandId));
    widgets.push_back(ownedWidgets.back().get());
    return ownedWidgets.back().get();
}

StandInWidget* StandInHost::AddOrderEntry() {
    return AddWidget(ORDER_ENTRY_NAME, RIGHT_DIRECT_ORDER, ORDER_ENTRY_COMMAND_ID);
}

std::vector<const StandInHost::SubscriptionCall*> StandInHost::Subscriptions(
    const std::string& kind) const {
    std::vector<const SubscriptionCall*> found;
    // Only subscribe calls are returned; unsubscribes of the same kind are skipped. The pointers
    // stay valid until subscriptions grows.
    for (const auto& call : subscriptions)
        if (call.kind == kind && call.subscribe)
            found.push_back(&call);
    return found;
}

bool StandInHost::SendFixMessage(FixSession* fixSession, FixMessage* message, const char* type,
                                 bool queued, bool persist, bool resend) {
    // A null type is kept as "". Header and body stay empty unless the message came from a
    // RecordingFixMessage.
    SentMessage recorded{fixSession, message, type ? type : "", queued, persist, resend, {}, {}};
    if (auto* ours = dynamic_cast<RecordingFixMessage*>(message)) {
        // Taking the fields moves the message's sent marks, so a message refilled and sent again
        // reports only its new fields.
        RecordingFixMessage::Fields carried = ours->TakeFieldsSinceLastSend();
        recorded.header = std::move(carried.header);
        recorded.body = std::move(carried.body);
    }
    sent.push_back(std::move(recorded));
    // The listener runs after the entry is stored and sees the stored copy; the send always
    // reports success.
    if (onSend)
        onSend(sent.back());
    return true;
}

bool StandInHost::SubscribeChart(wxEvtHandler* handler, Instrument* instrument,
                                 const std::string& source, int periodClass,
                                 SubscriptionCallback callback) {
    // Fields go in SubscriptionCall order: kind, subscribe, handler, instrument, source, period,
    // market, snapshot, cookie, callback. Here the period carries the period class.
    Record({"chart", true, handler, instrument, source, periodClass, "", false, nullptr,
            std::move(callback)});
    return true;
}

void StandInHost::UnsubscribeChart(wxEvtHandler* handler, Instrument* instrument,
                                   const std::string& source, int period) {
    // An unsubscribe keeps no callback, and its period is the one passed to unsubscribe.
    Record({"chart", false, handler, instrument, source, period, "", false, nullptr, {}});
}

bool StandInHost::SubscribePrice(wxEvtHandler* handler, Instrument* instrument,
                                 const std::string& source, SubscriptionCallback callback) {
    Record({"price", true, handler, instrument, source, 0, "", false, nullptr,
            std::move(callback)});
    return true;
}

void StandInHost::UnsubscribePrice(wxEvtHandler* handler, Instrument* instrument,
                                   const std::string& source) {
    Record({"price", false, handler, instrument, source, 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribeFullBook(wxEvtHandler* handler, Instrument* instrument,
                                    SubscriptionCallback callback) {
    // The full book takes no source, so source is left "".
    Record({"fullbook", true, handler, instrument, "", 0, "", false, nullptr,
            std::move(callback)});
    return true;
}

void StandInHost::UnsubscribeFullBook(wxEvtHandler* handler, Instrument* instrument) {
    Record({"fullbook", false, handler, instrument, "", 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribeDepth(wxEvtHandler* handler, Instrument* instrument,
                                 const std::string& source, SubscriptionCallback callback) {
    Record({"depth", true, handler, instrument, source, 0, "", false, nullptr,
            std::move(callback)});
    return true;
}

void StandInHost::UnsubscribeDepth(wxEvtHandler* handler, Instrument* instrument,
                                   const std::string& source) {
    Record({"depth", false, handler, instrument, source, 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribeOrderDepth(wxEvtHandler* handler, Instrument* instrument,
                                      const std::string& source, SubscriptionCallback callback) {
    Record({"orderdepth", true, handler, instrument, source, 0, "", false, nullptr,
            std::move(callback)});
    return true;
}

void StandInHost::UnsubscribeOrderDepth(wxEvtHandler* handler, Instrument* instrument,
                                        const std::string& source) {
    Record({"orderdepth", false, handler, instrument, source, 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribeQueue(wxEvtHandler* handler, Instrument* instrument,
                                 const std::string& source, SubscriptionCallback callback) {
    Record({"queue", true, handler, instrument, source, 0, "", false, nullptr,
            std::move(callback)});
    return true;
}

void StandInHost::UnsubscribeQueue(wxEvtHandler* handler, Instrument* instrument,
                                   const std::string& source) {
    Record({"queue", false, handler, instrument, source, 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribeTick(wxEvtHandler* handler, Instrument* instrument,
                                const std::string& source, SubscriptionCallback callback) {
    Record({"tick", true, handler, instrument, source, 0, "", false, nullptr,
            std::move(callback)});
    return true;
}

void StandInHost::UnsubscribeTick(wxEvtHandler* handler, Instrument* instrument,
                                  const std::string& source) {
    Record({"tick", false, handler, instrument, source, 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribeOrders(wxEvtHandler* handler, const std::string& filter,
                                  bool snapshot, void* cookie) {
    // Order subscriptions have no instrument or callback; the filter goes into source, with
    // snapshot and cookie kept as given.
    Record({"orders", true, handler, nullptr, filter, 0, "", snapshot, cookie, {}});
    return true;
}

void StandInHost::UnsubscribeOrders(wxEvtHandler* handler, const std::string& filter) {
    Record({"orders", false, handler, nullptr, filter, 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribePositions(wxEvtHandler* handler, const std::string& filter,
                                     bool snapshot, void* cookie) {
    Record({"positions", true, handler, nullptr, filter, 0, "", snapshot, cookie, {}});
    return true;
}

void StandInHost::UnsubscribePositions(wxEvtHandler* handler, const std::string& filter) {
    Record({"positions", false, handler, nullptr, filter, 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribeCurrency(wxEvtHandler* handler, bool snapshot, void* cookie) {
    // Currency subscriptions carry neither instrument nor filter, only snapshot and cookie.
    Record({"currency", true, handler, nullptr, "", 0, "", snapshot, cookie, {}});
    return true;
}

void StandInHost::UnsubscribeCurrency(wxEvtHandler* handler) {
    Record({"currency", false, handler, nullptr, "", 0, "", false, nullptr, {}});
}

bool StandInHost::SubscribeTradingSessionStatus(wxEvtHandler* handler,
                                                const std::string& exchange,
                                                const std::string& market) {
    // The exchange goes into source and the market into its own field.
    Record({"status", true, handler, nullptr, exchange, 0, market, false, nullptr, {}});
    return true;
}

Instrument* StandInHost::FindInstrument(const std::string& code, const std::string& exchange) {
    // Only an exact (code, exchange) pair matches; AddInstrument is the way to file one.
    auto found = instruments.find({code, exchange});
    return found == instruments.end() ? nullptr : found->second;
}

Currency* StandInHost::GetCurrency(const std::string& pair) {
    auto found = currencies.find(pair);
    return found == currencies.end() ? nullptr : found->second;
}

std::string StandInHost::GetSessionStatus(Instrument* instrument) {
    auto found = sessionStatus.find(instrument);
    // Unknown instruments, null included, answer an empty status.
    return found == sessionStatus.end() ? std::string() : found->second;
}

Widget* StandInHost::FindWidget(const std::string& name) {
    // The first widget in list order with the exact name wins; null entries are skipped.
    for (Widget* widget : widgets)
        if (widget && name == widget->GetName())
            return widget;
    return nullptr;
}

wxWindow* StandInHost::OpenWidget(Widget* widget, wxWindow* frame, wxWindow* owner, int flags) {
    // Each call is recorded, and the answer is openWidgetAnswer, null unless a test sets it.
    opened.push_back({widget, frame, owner, flags});
    return openWidgetAnswer;
}
