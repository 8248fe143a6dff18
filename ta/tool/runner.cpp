/*
 * Turns one case line into one call of a registered indicator. runCase finds the function by the
 * first token, checks the token count, points the Call at the series' fixed and named columns,
 * parses the parameters and gives each output a buffer inside the Outcome. It then calls the thunk
 * and trims the buffers to the count the thunk reported, and formatOutcome renders the result as
 * one line. The Call holds raw pointers into the Series and the Outcome, so neither may change
 * while the thunk runs.
 */
#include "runner.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "cases.h"

namespace ta::tool {
namespace {

// Indexed by PriceInput value, so this order must follow the enum's order. Each entry is the
// header name that a fixed price input is read from.
const char* const kPriceColumns[PriceInputCount] = {"open", "high", "low", "close", "volume"};

Outcome badCase(std::string message) {
    Outcome outcome;
    outcome.status = Outcome::Status::BadCase;
    outcome.message = std::move(message);
    return outcome;
}

// Both kinds are stored as double. An integer must be base-10 text, consumed whole and within int
// range, so '2.5' or '3x' fail; a real only needs the whole token consumed.
bool parseParam(const std::string& token, ParamKind kind, double& value) {
    const char* text = token.c_str();
    char* end = nullptr;
    // Cleared first because strtol only sets errno on failure, so a stale ERANGE would reject a
    // good value.
    errno = 0;
    if (kind == ParamKind::Integer) {
        const long parsed = std::strtol(text, &end, 10);
        if (end == text || *end != '\0' || errno == ERANGE || parsed < INT_MIN ||
            parsed > INT_MAX)
            return false;
        value = static_cast<double>(parsed);
        return true;
    }
    value = std::strtod(text, &end);
    return end != text && *end == '\0';
}

void appendDouble(std::string& text, double value) {
    char buffer[64];
    // %.17g prints enough digits for a double to read back exactly, and the leading space
    // separates values.
    std::snprintf(buffer, sizeof buffer, " %.17g", value);
    text += buffer;
}

}  // namespace

Outcome runCase(const Registry& registry, const Series& series, const std::string& caseLine) {
    const std::vector<std::string> tokens = splitSpaces(caseLine);
    if (tokens.empty()) return badCase("empty case line");
    const Function* function = registry.find(tokens[0]);
    // An unknown name is reported as NotImplemented rather than BadCase, so missing studies are
    // told apart from malformed lines.
    if (function == nullptr) {
        Outcome outcome;
        outcome.status = Outcome::Status::NotImplemented;
        outcome.message = "function " + tokens[0] + " is not implemented";
        return outcome;
    }
    // Fixed price columns take no tokens, so 'MA close 30 0' is 1 + 1 + 2 = 4.
    const size_t expectedTokens = 1 + function->realInputs + function->params.size();
    if (tokens.size() != expectedTokens)
        return badCase(tokens[0] + " takes " + std::to_string(function->realInputs) +
                       " column(s) and " + std::to_string(function->params.size()) +
                       " parameter(s)");

    Call call;
    const int n = series.size();
    call.startIdx = 0;
    // For an empty series this makes endIdx -1.
    call.endIdx = n - 1;
    for (PriceInput price : function->prices) {
        const std::vector<double>* column = series.column(kPriceColumns[price]);
        if (column == nullptr)
            return badCase(std::string("series lacks column ") + kPriceColumns[price]);
        call.price[price] = column->data();
    }
    for (int i = 0; i < function->realInputs; ++i) {
        const std::vector<double>* column = series.column(tokens[1 + i]);
        if (column == nullptr) return badCase("series lacks column " + tokens[1 + i]);
        call.real[i] = column->data();
    }
    for (size_t i = 0; i < function->params.size(); ++i) {
        const std::string& token = tokens[1 + function->realInputs + i];
        if (!parseParam(token, function->params[i].kind, call.param[i]))
            return badCase("bad parameter '" + token + "'");
    }

    Outcome outcome;
    outcome.status = Outcome::Status::Ran;
    outcome.outputs.resize(function->outputs.size());
    for (size_t k = 0; k < function->outputs.size(); ++k) {
        Output& output = outcome.outputs[k];
        output.kind = function->outputs[k];
        // One spare element so an empty series still hands out valid pointers.
        if (output.kind == OutputKind::Real) {
            output.reals.assign(static_cast<size_t>(n) + 1, 0.0);
            call.realOut[k] = output.reals.data();
        } else {
            output.ints.assign(static_cast<size_t>(n) + 1, 0);
            call.intOut[k] = output.ints.data();
        }
    }
    call.outBegIdx = &outcome.begIdx;
    call.outNBElement = &outcome.nbElement;
    // Status stays Ran whatever ret is, so failing return codes are printed rather than reported
    // as errors.
    outcome.ret = function->call(call);

    // Clamped to 0..n so the resizes below only shrink the n + 1 buffers; for example, n = 10 with
    // nbElement 12 keeps 10.
    const int count = outcome.nbElement < 0 ? 0 : (outcome.nbElement > n ? n : outcome.nbElement);
    for (Output& output : outcome.outputs) {
        output.reals.resize(output.kind == OutputKind::Real ? count : 0);
        output.ints.resize(output.kind == OutputKind::Integer ? count : 0);
    }
    return outcome;
}

std::string formatOutcome(const std::string& caseLine, const Outcome& outcome) {
    if (outcome.status != Outcome::Status::Ran) return caseLine + " | error: " + outcome.message;
    std::string text = caseLine + " | ret=" + std::to_string(outcome.ret) +
                       " beg=" + std::to_string(outcome.begIdx) +
                       " nb=" + std::to_string(outcome.nbElement);
    for (size_t k = 0; k < outcome.outputs.size(); ++k) {
        const Output& output = outcome.outputs[k];
        text += " | out" + std::to_string(k + 1) + ":";
        if (output.kind == OutputKind::Real) {
            for (double value : output.reals) appendDouble(text, value);
        } else {
            for (int value : output.ints) text += " " + std::to_string(value);
        }
    }
    return text;
}

}  // namespace ta::tool
