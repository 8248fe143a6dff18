-- A new strategy. Initialize runs when the strategy starts and returns true when it is
-- ready; Destroy runs when it stops. Add the data callbacks the strategy needs, such as
-- OnPrice(strategy, price, argument, flag) or OnTimer(strategy, id).

function Initialize(strategy)
    strategy:logEvent(0, "initialized")
    return true
end

-- Destroy is the strategy's last word: orders it places here (to close its positions,
-- say) still go out. Once it returns, the stopped strategy's subscriptions and timers
-- are cancelled for it, no callback runs and no order leaves until it starts again.
function Destroy(strategy)
end

-- Every order the strategy places reaches these two, so they are here even when empty.

-- order: the Order as it now stands (filled in simulation in Signal mode, or updated by
-- the trading session in Order mode); flag: true for an update from the terminal.
function OnOrders(strategy, order, flag)
end

-- position: the Position in the order's instrument after a fill (the strategy's own
-- simulated one in Signal mode, the terminal's in Order mode); flag: true when it comes
-- from the terminal.
function OnPositions(strategy, position, flag)
end
