// Math transforms and operators for the tool.
#include "registry.h"
#include "ta/math.h"

namespace ta::tool {

// A one-input transform reads real[0], takes no parameters and writes realOut[0]. The capture-free
// lambda converts to a Thunk.
#define TA_TRANSFORM_ENTRY(NAME)                                                       \
    registry.add({#NAME, {}, 1, {}, {OutputKind::Real}, [](const Call& c) {            \
                      return NAME(c.startIdx, c.endIdx, c.real[0], c.outBegIdx,        \
                                  c.outNBElement, c.realOut[0]);                       \
                  }});

// A two-input operator: the first and second series named in a case go to real[0] and real[1], in
// that order.
#define TA_OPERATOR_ENTRY(NAME)                                                        \
    registry.add({#NAME, {}, 2, {}, {OutputKind::Real}, [](const Call& c) {            \
                      return NAME(c.startIdx, c.endIdx, c.real[0], c.real[1],          \
                                  c.outBegIdx, c.outNBElement, c.realOut[0]);          \
                  }});

// The stringized names become the case names, so each must match the function's identifier.
void registerMath(Registry& registry) {
    TA_TRANSFORM_ENTRY(ACOS)
    TA_TRANSFORM_ENTRY(ASIN)
    TA_TRANSFORM_ENTRY(ATAN)
    TA_TRANSFORM_ENTRY(CEIL)
    TA_TRANSFORM_ENTRY(COS)
    TA_TRANSFORM_ENTRY(COSH)
    TA_TRANSFORM_ENTRY(EXP)
    TA_TRANSFORM_ENTRY(FLOOR)
    TA_TRANSFORM_ENTRY(LN)
    TA_TRANSFORM_ENTRY(LOG10)
    TA_TRANSFORM_ENTRY(SIN)
    TA_TRANSFORM_ENTRY(SINH)
    TA_TRANSFORM_ENTRY(SQRT)
    TA_TRANSFORM_ENTRY(TAN)
    TA_TRANSFORM_ENTRY(TANH)
    TA_OPERATOR_ENTRY(ADD)
    TA_OPERATOR_ENTRY(SUB)
    TA_OPERATOR_ENTRY(MULT)
    TA_OPERATOR_ENTRY(DIV)
}

}  // namespace ta::tool
