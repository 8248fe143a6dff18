-- RSI mean reversion on a stock's trades.
-- Works on every trade (tick) rather than on price snapshots: buys a lot when the
-- 14-trade RSI falls below 30 and sells it again once the RSI rises above 70.
-- Meant for Signal mode.

local EXCHANGE, CODE, ACCOUNT = "HKEX", "8801", "SIM01"
local PERIOD, KEEP = 14, 60
local LOW, HIGH = 30, 70
local LOT = 100
local BUY, SELL, DAY = 49, 50, 48

local prices = {}
local series, rsi = DoubleArray(), DoubleArray()
local first, count = Integer(), Integer()
local long = false
local ticks = 0

function Initialize(s)
  -- The source text names a data source of the terminal; empty takes the default.
  return s:subscribeTick(EXCHANGE, CODE, "")
end

-- index is the position of the new trade in this strategy's own tick array.
function OnTick(s, trades, index, live)
  local trade = trades:get(index)
  if not trade then return end
  ticks = ticks + 1
  table.insert(prices, trade.price)
  if #prices > KEEP then table.remove(prices, 1) end
  if #prices <= PERIOD then return end

  series:resize(#prices)
  for i, p in ipairs(prices) do series:set(i - 1, p) end
  if not s:RSI(series, PERIOD, first, count, rsi) or count:get() == 0 then return end
  local value = rsi:get(count:get() - 1)

  if ticks % 15 == 0 then
    s:logEvent(0, string.format("%s trade %.2f x %g, RSI(%d) %.1f", CODE, trade.price,
                                trade.qty, PERIOD, value))
  end
  if not long and value < LOW then
    s:limitOrder(ACCOUNT, EXCHANGE, CODE, BUY, LOT, trade.price, nil, DAY, nil, nil)
    long = true
  elseif long and value > HIGH then
    s:limitOrder(ACCOUNT, EXCHANGE, CODE, SELL, LOT, trade.price, nil, DAY, nil, nil)
    long = false
  end
end

function OnOrders(s, order, snapshot)
end

-- In Signal mode the position is this strategy's own simulated one.
function OnPositions(s, position, snapshot)
  local open = position.buyexec - position.sellexec
  s:logEvent(0, string.format("%s position now %g", position.code, open))
end

function Destroy(s)
  -- Nothing to cancel here: once Destroy returns, the stop cancels the strategy's
  -- subscriptions, and no callback runs until it is started again.
end
