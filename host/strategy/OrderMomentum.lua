-- Momentum traded through the terminal's trading session: start it in Order mode.
-- Looks at a stock's daily bars: once a day, when a bar has closed, it takes the
-- 5-day momentum of the closes and sends a market order when its sign has turned (the
-- first time, to take a side), then follows its orders through the session's order and
-- position updates. Deciding on closed bars keeps it to one order a day at most, well
-- within the panel's risk limits (largest order volume and value, orders a second,
-- orders a run), which are checked before every order: a breach ends the strategy with
-- the reason in Events.

local EXCHANGE, CODE, ACCOUNT = "NASDAQ", "NVLX", "SIM01"
local DAYS = 3000           -- period code of daily bars
local CLOSE = 0x40000       -- field code of ChartArray:get
local PERIOD, QTY = 5, 10
local BUY, SELL, DAY = 49, 50, 48
local FILLED, REJECTED = 50, 56      -- order status '2' and '8'

local closes, momentum = DoubleArray(), DoubleArray()
local first, count = Integer(), Integer()
local direction = 0      -- the side of the position: 1 long, -1 short, 0 none yet
local waiting = false    -- an order of ours has not been filled yet
local decided = -1       -- the last closed bar that was looked at

function Initialize(s)
  s:subscribeOrders()
  s:subscribePositions()
  -- An empty source asks for the whole daily history the terminal has.
  return s:subscribeChart(EXCHANGE, CODE, DAYS, "")
end

-- index is the bar that changed. Live, that is today's running bar, so every bar
-- before it has closed; the history replayed at the start is only read.
function OnChart(s, chart, index, live)
  local closed = index - 1
  if not live or waiting or closed < PERIOD or closed == decided then return end
  decided = closed

  chart:get(closes, CLOSE, 0, closed)
  if not s:MOM(closes, PERIOD, first, count, momentum) or count:get() == 0 then return end
  local value = momentum:get(count:get() - 1)
  local turn = value > 0 and 1 or (value < 0 and -1 or 0)
  if turn == 0 or turn == direction then return end

  -- Going from long to short (or back) takes twice the quantity.
  local qty = direction == 0 and QTY or 2 * QTY
  s:logEvent(0, string.format("%s %s momentum(%d days) %+.2f at %.2f: %s %d", CODE,
                              chart:get(closed).date, PERIOD, value, closes:get(closed),
                              turn == 1 and "buy" or "sell", qty))
  if s:marketOrder(ACCOUNT, EXCHANGE, CODE, turn == 1 and BUY or SELL, qty, nil, DAY, nil,
                   nil) then
    waiting = true
    direction = turn
  end
end

-- Every order update of the session comes here; ours carry this strategy's name.
function OnOrders(s, order, snapshot)
  if order.reserved_s ~= s:name() then return end
  if order.order_status == FILLED then
    waiting = false
    s:logEvent(0, string.format("filled %s: %s %g at %.2f", order.orderid,
                                order.side == BUY and "bought" or "sold", order.exec_qty,
                                order.exec_price))
  elseif order.order_status == REJECTED then
    waiting = false
    s:logEvent(-1, "rejected " .. order.orderid .. ": " .. order.text)
  end
end

function OnPositions(s, position, snapshot)
  if position.code ~= CODE or snapshot then return end
  local held = position.buyexec - position.sellexec
  s:logEvent(0, string.format("%s position %+g", CODE, held))
end

function Destroy(s)
  -- Once Destroy returns, the stop cancels the strategy's subscriptions and no order
  -- leaves it any more. Orders already with the trading session stay there: a strategy
  -- that must leave none behind cancels them here (s:cancelAllOrder()).
end
