-- Daily bars, Bollinger bands and a timer, on an index future.
-- The chart subscription brings the terminal's daily history and then keeps the
-- running bar of today up to date from the prices. A signal is given when today's bar
-- closes outside the 20-day Bollinger bands (1.5 deviations wide), at most once a day.
-- A timer reports the 14-day average true range every ten seconds, and the session's
-- openings and closings are logged as they come.

local EXCHANGE, CODE, MARKET, ACCOUNT = "EUREX", "FDXM", "MAIN", "SIM01"
local DAYS = 3000           -- period code of daily bars
local PERIOD = 20
local REPORT = 1            -- timer id
local BUY, SELL, DAY = 49, 50, 48
local CLOSE, HIGH, LOW = 0x40000, 0x400, 0x800   -- field codes of ChartArray:get

local closes, highs, lows = DoubleArray(), DoubleArray(), DoubleArray()
local upper, middle, lower = DoubleArray(), DoubleArray(), DoubleArray()
local atr = DoubleArray()
local first, count = Integer(), Integer()
local bars = nil            -- this strategy's own bar series, once it has arrived
local signalled = ""        -- the date of the last signal

function Initialize(s)
  s:subscribeTradingSessionStatus(EXCHANGE, MARKET)
  s:startTimer(REPORT, 10000)
  -- An empty source asks for the whole history the terminal has.
  return s:subscribeChart(EXCHANGE, CODE, DAYS, "")
end

-- index is the bar that changed: the running bar of today, the last one.
function OnChart(s, chart, index, live)
  bars = chart
  if index < PERIOD then return end
  chart:get(closes, CLOSE, 0, index)
  if not s:BOLL(closes, PERIOD, 1.5, 1.5, 0, first, count, upper, middle, lower) then return end
  local last = count:get() - 1
  local bar = chart:get(index)
  if bar.date == signalled then return end
  if bar.close > upper:get(last) then
    s:logEvent(0, string.format("%s %s closes %.1f above the band %.1f", CODE, bar.date,
                                bar.close, upper:get(last)))
    s:limitOrder(ACCOUNT, EXCHANGE, CODE, SELL, 1, bar.close, nil, DAY, nil, nil)
    signalled = bar.date
  elseif bar.close < lower:get(last) then
    s:logEvent(0, string.format("%s %s closes %.1f below the band %.1f", CODE, bar.date,
                                bar.close, lower:get(last)))
    s:limitOrder(ACCOUNT, EXCHANGE, CODE, BUY, 1, bar.close, nil, DAY, nil, nil)
    signalled = bar.date
  end
end

function OnTimer(s, id)
  if id ~= REPORT or not bars or bars:size() <= 14 then return end
  local n = bars:size() - 1
  bars:get(highs, HIGH, 0, n)
  bars:get(lows, LOW, 0, n)
  bars:get(closes, CLOSE, 0, n)
  if s:ATR(highs, lows, closes, 14, first, count, atr) and count:get() > 0 then
    s:logEvent(0, string.format("%s %d daily bars, ATR(14) %.1f, last close %.1f", CODE,
                                bars:size(), atr:get(count:get() - 1), closes:get(n)))
  end
end

function OnTradingSessionStatus(s, session, replay)
  s:logEvent(0, string.format("%s session %s on %s", session.exchange, session.name,
                              session.trade_date))
end

function OnOrders(s, order, snapshot)
end

function OnPositions(s, position, snapshot)
end

function Destroy(s)
  -- Once Destroy returns, the stop cancels the strategy's subscriptions and its timer,
  -- and no callback runs until it is started again. The day limit orders stay: in
  -- Signal mode they were filled at once in simulation, while in Order mode those still
  -- working at the trading session keep working there until they fill or the day ends.
  -- Cancel them from the terminal's order list, or here, if they must not outlive the
  -- strategy.
end
