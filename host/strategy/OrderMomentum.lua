-- Momentum traded through the terminal's trading session: start it in Order mode.
-- Sends a market order whenever the 10-price momentum of a stock changes sign, and
-- follows its orders through the session's order and position updates. The panel's
-- risk limits (largest order volume and value, orders a second, orders a run) are
-- checked before every order; a breach ends the strategy with the reason in Events.

local EXCHANGE, CODE, ACCOUNT = "NASDAQ", "NVLX", "SIM01"
local PERIOD, QTY = 10, 10
local BUY, SELL, DAY = 49, 50, 48
local FILLED, REJECTED = 50, 56      -- order status '2' and '8'

local prices = {}
local series, momentum = DoubleArray(), DoubleArray()
local first, count = Integer(), Integer()
local direction = 0      -- the side of the position: 1 long, -1 short, 0 none yet
local waiting = false    -- an order of ours has not been filled yet

function Initialize(s)
  s:subscribeOrders()
  s:subscribePositions()
  return s:subscribePrice(EXCHANGE, CODE)
end

function OnPrice(s, price, n, live)
  if price.last <= 0 then return end
  table.insert(prices, price.last)
  if #prices > PERIOD * 3 then table.remove(prices, 1) end
  if #prices <= PERIOD or waiting then return end

  series:resize(#prices)
  for i, p in ipairs(prices) do series:set(i - 1, p) end
  if not s:MOM(series, PERIOD, first, count, momentum) or count:get() == 0 then return end
  local value = momentum:get(count:get() - 1)
  local turn = value > 0 and 1 or (value < 0 and -1 or 0)
  if turn == 0 or turn == direction then return end

  -- Going from long to short (or back) takes twice the quantity.
  local qty = direction == 0 and QTY or 2 * QTY
  s:logEvent(0, string.format("%s momentum(%d) %+.2f at %.2f: %s %d", CODE, PERIOD, value,
                              price.last, turn == 1 and "buy" or "sell", qty))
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
