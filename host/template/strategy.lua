-- A new strategy. Initialize runs when the strategy starts and returns true when it is
-- ready; Destroy runs when it stops. Add the data callbacks the strategy needs, such as
-- OnPrice(strategy, price, argument, flag) or OnTimer(strategy, id).
--
-- Every start begins afresh: the script runs in a new Lua state, so its globals start
-- from what the script itself sets, and the Events and Signals rows of the earlier run
-- are cleared. A data callback is called only for what the strategy has subscribed to,
-- usually in Initialize: OnPrice needs strategy:subscribePrice(exchange, code), OnTimer
-- needs strategy:startTimer(id, milliseconds), and so on.

function Initialize(strategy)
    strategy:logEvent(0, "initialized")
    return true
end

-- Destroy is the strategy's last word, called once for each start: orders it places
-- here (to close its positions, say) still go out, but one that finds the trading
-- session lost is refused (false). Once it returns, the stopped strategy's subscriptions
-- and timers are cancelled for it, no callback runs and no order leaves until it starts
-- again. Orders already working at the trading session (Order mode) stay there.
function Destroy(strategy)
end

-- In Signal mode every order the strategy places reaches these two, so they are here
-- even when empty. In Order mode the trading session's updates reach them only once
-- Initialize has called strategy:subscribeOrders() and strategy:subscribePositions().

-- order: the Order as it now stands (filled in simulation in Signal mode, or updated by
-- the trading session in Order mode); flag: true for an update from the terminal.
function OnOrders(strategy, order, flag)
end

-- position: the Position in the order's instrument after a fill (the strategy's own
-- simulated one in Signal mode, the terminal's in Order mode); flag: true when it comes
-- from the terminal.
function OnPositions(strategy, position, flag)
end
