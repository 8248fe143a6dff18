// One strategy script known to a panel: its file, whether and how it runs, its trading
// statistics and the Lua state the script runs in. The same object is the Lua class
// "Strategy" that every script callback receives first.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "engine/arrays/ScriptMemory.h"

struct lua_State;
class wxCommandEvent;
namespace bind {
enum class CallStatus;
}
struct Account;
struct Currency;
struct Market;
struct Order;
struct Position;
struct Price;
struct ChartArray;
struct DepthArray;
struct OrderDepthArray;
struct TickArray;
struct QueueArray;
class StrategyOwner;
class StrategyServices;

enum StrategyStatus : int { STATUS_ERROR = -1, STATUS_STOPPED = 0, STATUS_RUNNING = 1 };
enum StrategyMode : int { MODE_SIGNAL = 0, MODE_ORDER = 2 };

class Strategy {
public:
    explicit Strategy(StrategyOwner* owner);
    ~Strategy();
    Strategy(const Strategy&) = delete;
    Strategy& operator=(const Strategy&) = delete;

    // Script loading: a fresh Lua state with the API registered, then the script's
    // top-level chunk run. False (with the state closed) on any failure, reported as
    // an event and a log line.
    bool Load();
    // Sets package.path, the field "path" of the Lua state's global table "package", to
    // `text`, and leaves the Lua stack as it found it. require looks along it after the
    // strategy folders. False, with nothing changed, when there is no state, no text, or
    // no table "package" (a script may have put something else there), or when memory
    // runs out. None of the script's metamethods run.
    bool SetPackagePath(const char* text);
    // Closes the Lua state, if any, running the finalizers of what the script holds.
    // Whatever those finalizers can reach (the services, the strategy's records) must
    // still stand: owners close the state before they free any of it. The run ends
    // with the state: the finalizers reach no service.
    void CloseLuaState();

    // A run lasts from a load until the strategy stops: its Destroy has returned, or its
    // start failed. Only within it are the script's callbacks called and do its requests
    // reach the services; what it filed with them is released when the run ends, so a
    // stopped strategy neither hears of the market nor trades, and a new start files
    // everything once. Its Lua state, records and statistics stay until the next load.
    bool InRun() const { return inRun; }
    // Which run this is, counted from the first load: a host callback of an earlier run
    // that arrives late files nothing into a later one.
    unsigned Run() const { return run; }
    // Ends the run, if one is open: the services forget the strategy's subscriptions and
    // timers. Destroy ends the run itself; a failed start has no Destroy and ends it here.
    void EndRun();
    // Whether the script's Destroy is running: the run is ending, and whatever the script
    // does there (an order on a lost session, say) cannot start its end again.
    bool Stopping() const { return stopping; }
    // Notes that the run's end met a lost trading session: true the first time in a
    // run, so that the session's loss is told once however often the script meets it.
    bool NoteLostSession();
    // The owner's services while the run lasts; outside it, services that take nothing.
    // Queries of what the route recorded go to the owner's services at any time.
    StrategyServices& Services();
    // The text of the value on top of the Lua stack ("" unless a string or number),
    // popped; read without running anything in the Lua state.
    std::string PopLuaError();

    // The script's callbacks. Initialize gives the script's boolean; the data callbacks
    // give true when the function ran without failure. A failure never leaves these
    // calls: it is logged and recorded (an event for data callbacks, the last error for
    // Initialize and Destroy). A strategy without a Lua state is never called, nor one
    // whose run has ended: its data callbacks then call nothing and give true. Destroy
    // calls the script once per run and then ends the run; called again while it runs, it
    // does nothing.
    bool Initialize();
    void Destroy();
    bool OnPrice(Price* price, int argument, bool flag);
    bool OnFullBook(Price* price, int argument);
    bool OnDepth(DepthArray* depth, int argument, signed char side, int level, bool flag);
    bool OnOrderDepth(OrderDepthArray* depth, int argument, signed char side, int level,
                      bool flag);
    // The strategy's own arrays and bar series are handed over shared: a script may
    // keep them past an unsubscription or a replacement of the series.
    bool OnTick(const std::shared_ptr<TickArray>& ticks, int index, bool flag);
    bool OnQueue(const std::shared_ptr<QueueArray>& queue, int index, bool flag);
    bool OnChart(const std::shared_ptr<ChartArray>& chart, int index, bool flag);
    bool OnOrders(Order* order, bool flag);
    bool OnPositions(Position* position, bool flag);
    bool OnAccounts(Account* account, bool flag);
    bool OnTradingSessionStatus(Market* market, bool flag);
    bool OnTimer(int id);

    // An event of the strategy's own that the script did not ask for (a failed call, a
    // note of the terminal's): recorded whatever the script's memory holds.
    void RecordEvent(int level, const char* text);
    // Counts `bytes` of what the panel keeps on behalf of this run of the script (its
    // events, its recorded orders) against the script's memory. Throws
    // ScriptMemoryExhausted, counting nothing, past the limit; counts nothing without a
    // loaded script. The count lasts until the next load.
    void ChargeKept(std::size_t bytes);
    // A share of the present load's script memory, for what the panel keeps on this
    // run's behalf and gives back as it goes; it counts nothing without a loaded script.
    MemoryCharge ShareOfMemory() const { return MemoryCharge(memory); }

    void SetChartIndex(ChartArray* array, int index) { chartIndexes[array] = index; }
    void SetTickIndex(TickArray* array, int index) { tickIndexes[array] = index; }
    void SetQueueIndex(QueueArray* array, int index) { queueIndexes[array] = index; }

    // The script-facing methods (Lua names). Text arguments may be null (a nil).
    // Reports.
    // A null text gives an empty message. What the panel keeps of it counts against the
    // script's memory: past the limit it throws ScriptMemoryExhausted, recording nothing.
    void logEvent(int level, const char* text);
    // Queues the strategy's end request to its panel, which stops it with the reason if
    // the same run is still going then. Outside a run it asks for nothing.
    void terminate(const char* reason);
    // Whether an end request that terminate queued was made in the run that still lasts.
    bool RequestOfThisRun(const wxCommandEvent& request) const;
    // Currency subscriptions, through the run like every other request; the argument is
    // ignored.
    bool subscribeCurrency(Strategy* ignored);
    void unsubscribeCurrency(Strategy* ignored);
    // Timers.
    bool startTimer(int id, int interval);
    void stopTimer(int id);
    // Placing orders: each builds a new order and hands it to the order route.
    bool limitOrder(const char* account, const char* exchange, const char* code, char side,
                    double quantity, double price, const char* settlementCurrency,
                    char timeInForce, const char* expiryDate, const char* time);
    bool marketOrder(const char* account, const char* exchange, const char* code, char side,
                     double quantity, const char* settlementCurrency, char timeInForce,
                     const char* expiryDate, const char* time);
    bool market2limitOrder(const char* account, const char* exchange, const char* code,
                           char side, double quantity, const char* settlementCurrency,
                           char timeInForce, const char* expiryDate, const char* time);
    bool submitOrder(Order* order);
    // Cancelling and replacing the host's orders.
    bool cancelOrder(const char* orderid);
    bool cancelAllOrder();
    bool cancelOrders(const char* exchange, const char* account);
    bool replaceOrder(const char* orderid, double quantity, double price);
    // Queries.
    Position* getPosition(const char* account, const char* exchange, const char* code);
    // Shared: the order stays readable after the order route has dropped it.
    std::shared_ptr<Order> getOrder(const char* orderid);
    std::vector<Order*>& getOrders(const char* account, const char* exchange, const char* code);
    std::string getSessionStatus(const char* exchange, const char* code);
    Currency* getCurrency(const char* pair);

    wxString name;
    wxString scriptPath;
    int status = STATUS_STOPPED;
    int mode = MODE_SIGNAL;
    int buy_nb = 0;
    double buy_qty = 0.0;
    int sell_nb = 0;
    double sell_qty = 0.0;
    double realizedProfit = 0.0;
    double unrealizedProfit = 0.0;
    int winCount = 0;
    int lossCount = 0;
    double profitPeak = 0.0;
    std::string peakTime;
    double profitLow = 0.0;
    std::string lowTime;
    double largestDrawdown = 0.0;
    double largestPositionValue = 0.0;
    std::string codes;
    bool readOnly = false;
    std::vector<Order*> orderQuery;
    bool backTest = false;
    std::map<ChartArray*, int> chartIndexes;
    std::map<TickArray*, int> tickIndexes;
    std::map<QueueArray*, int> queueIndexes;
    lua_State* luaState = nullptr;
    // The memory the script may take, its Lua heap and its arrays together; read by Load.
    std::size_t memoryLimit = SCRIPT_MEMORY_LIMIT;
    StrategyOwner* owner;
    wxString lastError;

private:
    bool inRun = false;
    bool stopping = false;
    bool lostSessionNoted = false;
    unsigned run = 0;
    std::shared_ptr<ScriptMemory> memory;  // outlives the state that allocates from it
    MemoryCharge kept{std::shared_ptr<ScriptMemory>()};  // what the panel keeps for this run, in `memory`

    // Reports a failed load (a log line and an event) and closes the state; false.
    bool FailLoad(const std::string& message);
    template <class... Args>
    bool CallDataCallback(const char* name, Args... arguments);
    void CollectAfterError();
    // The text of a failed call's error, popped when there is one.
    std::string FailureText(bind::CallStatus status);
};
