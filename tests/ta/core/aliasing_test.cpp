// The system may pass one array as both an input and an output of a call:
// every function must then give the same results as with separate arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "registry.h"
#include "test_series.h"

namespace {

using ta::test::Bars;
using ta::test::RegistryCall;
using namespace ta::tool;

// Checks every registered function with each input slot it reads used as the array for each of its
// real outputs. Writing an output into the very array it reads must give the same return code,
// range and values as a reference call with separate arrays. The registry is built once on first
// use and shared by the test. inputSlots lists real inputs first and price inputs after them, so a
// slot number names the same input in both the reference call and the aliased call.
const Registry& registry() {
    static const Registry instance = buildRegistry();
    return instance;
}

// Values match when they are equal or when both are NaN, since NaN never compares equal to itself.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Pointers to the input slots a function reads.
std::vector<const double**> inputSlots(const Function& function, Call& call) {
    std::vector<const double**> slots;
    for (int i = 0; i < function.realInputs; ++i) slots.push_back(&call.real[i]);
    for (PriceInput price : function.prices) slots.push_back(&call.price[price]);
    return slots;
}

TEST(Aliasing, OutputMayBeAnInput) {
    const Bars bars(400);
    const int n = bars.size();
    for (const Function& function : registry().functions()) {
        RegistryCall reference(function, bars, 0, n - 1);
        const int referenceCode = function.call(reference.call);
        const size_t slotCount = inputSlots(function, reference.call).size();
        for (size_t slot = 0; slot < slotCount; ++slot) {
            for (size_t k = 0; k < function.outputs.size(); ++k) {
                if (function.outputs[k] != OutputKind::Real) continue;
                RegistryCall aliased(function, bars, 0, n - 1);
                const double** input = inputSlots(function, aliased.call)[slot];
                // The copy holds the n input values, so the aliased call reads the same data as
                // the reference while it overwrites that copy.
                std::vector<double> shared(*input, *input + n);
                shared.push_back(0.0);
                *input = shared.data();
                aliased.call.realOut[k] = shared.data();
                const std::string label = function.name + " input " + std::to_string(slot) +
                                          " as output " + std::to_string(k + 1);

                ASSERT_EQ(function.call(aliased.call), referenceCode) << label;
                ASSERT_EQ(aliased.begIdx, reference.begIdx) << label;
                ASSERT_EQ(aliased.nbElement, reference.nbElement) << label;
                for (size_t j = 0; j < function.outputs.size(); ++j) {
                    for (int i = 0; i < reference.nbElement; ++i) {
                        if (function.outputs[j] == OutputKind::Integer) {
                            ASSERT_EQ(aliased.ints[j][i], reference.ints[j][i])
                                << label << ", output " << j + 1 << " value " << i;
                        } else {
                            // Output k went into the shared array, so its values are read from
                            // there; the other outputs stay in the call's own buffers.
                            const double got = j == k ? shared[i] : aliased.reals[j][i];
                            ASSERT_TRUE(same(got, reference.reals[j][i]))
                                << label << ", output " << j + 1 << " value " << i << ": "
                                << got << " vs " << reference.reals[j][i];
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
