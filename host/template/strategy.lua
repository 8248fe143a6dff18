-- A new strategy. Initialize runs when the strategy starts and returns true when it is
-- ready; Destroy runs when it stops. Add the data callbacks the strategy needs, such as
-- OnPrice(strategy, price, argument, flag) or OnTimer(strategy, id).

function Initialize(strategy)
    strategy:logEvent(0, "initialized")
    return true
end

function Destroy(strategy)
end
