-- Moving-average crossover on a currency pair.
-- Buys when the average of the last 5 prices crosses above the average of the last 20,
-- sells when it crosses back below. Meant for Signal mode: each order is filled at once
-- in simulation at its own price and listed under Signals.

local EXCHANGE, CODE, ACCOUNT = "FX", "EURUSD", "SIM01"
local FAST, SLOW = 5, 20
local LOT = 1000            -- the pair trades in lots of 1000
local BUY, SELL = 49, 50    -- side codes are character codes: '1' and '2'
local DAY = 48              -- time in force '0'

local prices = {}                            -- the most recent SLOW prices
local series = DoubleArray()                 -- the indicator input
local average = DoubleArray()                -- the indicator output
local first, count = Integer(), Integer()    -- where the output starts, how long it is
local side = 0                               -- 1 fast above slow, -1 below, 0 not known
local held = 0                               -- lots held: 1 long, -1 short, 0 flat
local seen = 0

-- The newest value of a simple moving average over the kept prices.
local function sma(s, period)
  if not s:SMA(series, period, first, count, average) or count:get() == 0 then
    return nil
  end
  return average:get(count:get() - 1)
end

function Initialize(s)
  s:logEvent(0, "watching " .. CODE .. " on " .. EXCHANGE)
  return s:subscribePrice(EXCHANGE, CODE)
end

function OnPrice(s, price, n, live)
  if price.last <= 0 then return end
  table.insert(prices, price.last)
  if #prices > SLOW then table.remove(prices, 1) end
  if #prices < SLOW then return end

  series:resize(#prices)
  for i, p in ipairs(prices) do series:set(i - 1, p) end
  local fast, slow = sma(s, FAST), sma(s, SLOW)
  if not fast or not slow then return end

  seen = seen + 1
  if seen % 20 == 1 then
    s:logEvent(0, string.format("%s %.5f SMA(%d) %.5f SMA(%d) %.5f", CODE, price.last,
                                FAST, fast, SLOW, slow))
  end

  local now = fast > slow and 1 or -1
  if side ~= 0 and now ~= side and held ~= now then
    -- A cross: turn the position (two lots when it has to go through flat).
    local lots = held == 0 and 1 or 2
    s:limitOrder(ACCOUNT, EXCHANGE, CODE, now == 1 and BUY or SELL, lots * LOT, price.last,
                 nil, DAY, nil, nil)
    held = now
  end
  side = now
end

function OnOrders(s, order, snapshot)
  s:logEvent(0, string.format("signal %s %g at %.5f", order.side == BUY and "buy" or "sell",
                              order.exec_qty, order.exec_price))
end

function OnPositions(s, position, snapshot)
end

function Destroy(s)
  -- Nothing to cancel here: once Destroy returns, the stop cancels the strategy's
  -- subscriptions, and no callback runs until it is started again.
end
