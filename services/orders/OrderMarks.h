// The FIX codes that the order route writes into the orders it records.
#pragma once

// exec_type and order_status of a recorded order.
constexpr char EXEC_NEW = '0';     // recorded only (or refused by a limit or the session)
constexpr char EXEC_FILLED = '2';  // filled in simulation
constexpr char EXEC_SENT = 'L';    // handed to the host's session, or fired by the user

// side: '1' buys; every other side sells.
constexpr char SIDE_BUY = '1';

// Quantities and amounts closer than this count as equal.
constexpr double QUANTITY_EPSILON = 1e-8;
