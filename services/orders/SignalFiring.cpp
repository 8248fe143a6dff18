/*
 * Fires the chosen signals as new order singles through one reused message. After the session,
 * rights and message checks, it stamps one UTC TransactTime and one sub id for the whole batch. It
 * then marks each signal sent, rewrites the message's fields and sends it, and releases the
 * message once at the end.
 */
#include "services/orders/SignalFiring.h"

#include "engine/records/Order.h"
#include "services/orders/FixOrderMessages.h"
#include "services/orders/OrderMarks.h"
#include "shell/HostApi.h"
#include "shell/Timestamp.h"

bool FireSignals(HostApi& host, const std::vector<Order*>& signals, const RouteClock& clock) {
    // An empty list returns false before the session is asked for anything.
    if (signals.empty())
        return false;
    FixSession* session = ConnectedSession(host);
    if (!session || !MaySendDirectOrders(host))
        return false;
    FixMessage* message = session->NewMessage("D");
    if (!message)
        return false;
    char transactTime[TIMESTAMP_BUFFER_SIZE];
    FormatTimestampAt(transactTime, clock(), true);
    const std::string subId = SessionSubId(host);
    // The setters replace the fields of the previous signal, so every send carries its own.
    for (Order* signal : signals) {
        signal->exec_type = EXEC_SENT;
        SetFiredOrderFields(*message, *signal, subId, transactTime);
        host.SendFixMessage(session, message, "D", true, false, false);
    }
    session->ReleaseMessage(message);
    return true;
}
