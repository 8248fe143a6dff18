// Umbrella header: every indicator function of the library.
#pragma once

#include "ta/common.h"
#include "ta/math.h"
#include "ta/minmax.h"
#include "ta/overlap.h"
#include "ta/price.h"
#include "ta/statistics.h"

// Families that arrive separately are included once their headers exist.
#if __has_include("ta/momentum.h")
#include "ta/momentum.h"
#endif
#if __has_include("ta/volatility.h")
#include "ta/volatility.h"
#endif
#if __has_include("ta/volume.h")
#include "ta/volume.h"
#endif
#if __has_include("ta/cycle.h")
#include "ta/cycle.h"
#endif
#if __has_include("ta/candles.h")
#include "ta/candles.h"
#endif
