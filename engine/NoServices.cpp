/*
 * Frees every order handed to SubmitOrder and reports it refused.
 */
#include "engine/NoServices.h"

#include "engine/records/Order.h"

bool NoServices::SubmitOrder(Strategy*, Order* order) {
    delete order;
    return false;
}
