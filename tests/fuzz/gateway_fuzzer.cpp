// Fuzz target for the module's entry, called through the stand-in host with
// an argument list made from the input:
//
//   byte   results asked for, 0..31 (byte % 32)
//   byte   argument count, 0..31 (byte % 32)
//   per argument:
//     byte     class (byte % 14, in the order of mex_host_class)
//     byte     bit 0 complex, bit 1 sparse (kept for a 2-D double or
//              logical array, as the hosts have sparse arrays of these
//              alone: stored sparse, its nonzeros alone), bits 2-3 number
//              of dimensions less 2 (0..2; 3 counts as 0)
//     byte     per dimension: its size, 0..3 (byte % 4)
//     8 bytes  the value of every element (a double, little-endian)
//     8 bytes  if complex: the imaginary part of every element
//   Missing bytes are zero.
//
// The call must raise exactly the error the entry's checks prescribe, in
// their order (argument count, result count, then each argument a real
// double scalar), with its identifier and message as the module's case
// table states them (tests/gateway_cases.txt), leave every result slot
// as it was and leave no array behind; or, when every check passes, return
// two real 1-by-1 doubles holding bit for bit what the core computes for
// (a, s, 1, eps), write no other result slot, and leave exactly those two
// arrays alive. A broken property prints the call and aborts.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "mex_host.h"
#include "quadrature/sine_power_tail_integral.h"

namespace {

using fuzz::Reader;

struct Argument {
    mex_host_class array_class;
    bool complex, sparse;
    std::vector<size_t> dims;
    double real, imag;
};

std::string describe(int nlhs, const std::vector<Argument> &arguments) {
    std::string text = std::to_string(nlhs) + " results, " +
                       std::to_string(arguments.size()) + " arguments:";
    for (const Argument &arg : arguments) {
        char word[160];
        std::snprintf(word, sizeof word, " [class %d%s%s dims", static_cast<int>(arg.array_class),
                      arg.complex ? " complex" : "", arg.sparse ? " sparse" : "");
        text += word;
        for (size_t d : arg.dims) text += " " + std::to_string(d);
        std::snprintf(word, sizeof word, " value %.17g]", arg.real);
        text += word;
    }
    return text;
}

[[noreturn]] void fail(const std::string &what, int nlhs, const std::vector<Argument> &arguments) {
    std::fprintf(stderr, "gateway property broken: %s\n  call: %s\n", what.c_str(),
                 describe(nlhs, arguments).c_str());
    std::abort();
}

using fuzz::same_bits;

// The module's errors by mnemonic, {identifier, message}, from the case
// table's "error" lines (GATEWAY_CASES, set by the build).
std::map<std::string, std::array<std::string, 2>> read_errors() {
    return fuzz::read_case_table_errors(GATEWAY_CASES, {"nrhs", "nlhs", "notScalar"});
}

// The mnemonic of the error the entry must raise for this call, in the
// order of its checks, or nullptr if none.
const char *expected_error(int nlhs, const std::vector<Argument> &arguments) {
    if (arguments.size() != 3) return "nrhs";
    if (nlhs != 2) return "nlhs";
    for (const Argument &arg : arguments) {
        size_t elements = 1;
        for (size_t d : arg.dims) elements *= d;
        if (arg.array_class != MEX_HOST_DOUBLE || arg.complex || elements != 1) return "notScalar";
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Reader in{data, size};
    const int nlhs = in.byte() % 32;
    const int nrhs = in.byte() % 32;
    std::vector<Argument> arguments(nrhs);
    for (Argument &arg : arguments) {
        arg.array_class = static_cast<mex_host_class>(in.byte() % 14);
        const std::uint8_t shape = in.byte();
        arg.complex = (shape & 1) != 0;
        arg.sparse = (shape & 2) != 0;
        arg.dims.resize(2 + ((shape >> 2) & 3) % 3);
        for (size_t &d : arg.dims) d = in.byte() % 4;
        arg.sparse = arg.sparse && arg.dims.size() == 2 &&
                     (arg.array_class == MEX_HOST_DOUBLE ||
                      (arg.array_class == MEX_HOST_LOGICAL && !arg.complex));
        arg.real = in.number();
        arg.imag = arg.complex ? in.number() : 0.0;
    }

    const long alive_before = mex_host_live_arrays();
    std::vector<mxArray *> prhs;
    for (const Argument &arg : arguments) {
        size_t elements = 1;
        for (size_t d : arg.dims) elements *= d;
        const std::vector<double> real(elements, arg.real), imag(elements, arg.imag);
        mxArray *array =
            arg.sparse ? mex_host_create_sparse(arg.array_class, arg.dims[0], arg.dims[1], real.data(),
                                                arg.complex ? imag.data() : nullptr)
                       : mex_host_create_array(arg.array_class, arg.dims.size(), arg.dims.data(),
                                               arg.complex);
        if (array == nullptr) std::abort();
        if (!arg.sparse) {
            std::copy(real.begin(), real.end(), mex_host_real(array));
            if (arg.complex) std::copy(imag.begin(), imag.end(), mex_host_imag(array));
        }
        prhs.push_back(array);
    }
    const long alive_with_arguments = mex_host_live_arrays();

    // Room for the results asked for (at least one, as hosts give) and two
    // more; every slot starts with a marker so that any write shows.
    mxArray *const marker = reinterpret_cast<mxArray *>(&arguments);
    std::vector<mxArray *> plhs((nlhs > 0 ? nlhs : 1) + 2, marker);
    mex_host_error error = {};
    const int raised = mex_host_call(mexFunction, nlhs, plhs.data(), nrhs,
                                     const_cast<const mxArray **>(prhs.data()), &error);

    static const std::map<std::string, std::array<std::string, 2>> errors = read_errors();
    const char *mnemonic = expected_error(nlhs, arguments);
    if (mnemonic != nullptr) {
        const std::array<std::string, 2> &expected = errors.at(mnemonic);
        if (!raised) fail("returned, expected " + expected[0], nlhs, arguments);
        if (expected[0] != error.identifier || expected[1] != error.message) {
            fail(std::string("raised ") + error.identifier + " \"" + error.message +
                     "\", expected " + expected[0] + " \"" + expected[1] + "\"",
                 nlhs, arguments);
        }
        for (mxArray *slot : plhs) {
            if (slot != marker) fail("a result slot was written before an error", nlhs, arguments);
        }
        if (mex_host_live_arrays() != alive_with_arguments) {
            fail("arrays left behind by a rejected call", nlhs, arguments);
        }
    } else {
        if (raised) fail(std::string("raised ") + error.identifier, nlhs, arguments);
        for (size_t i = 0; i < plhs.size(); ++i) {
            if ((plhs[i] == marker) != (i >= 2)) {
                fail("results 1 and 2, and only they, must be set", nlhs, arguments);
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (!mxIsDouble(plhs[i]) || mxIsComplex(plhs[i]) || mex_host_rows(plhs[i]) != 1 ||
                mex_host_columns(plhs[i]) != 1) {
                fail("a result is not a real 1-by-1 double", nlhs, arguments);
            }
        }
        if (mex_host_live_arrays() != alive_with_arguments + 2) {
            fail("a call must leave exactly its two results", nlhs, arguments);
        }
        // A sparse array holds no zero: its one element reads as +0 then.
        double scalar[3];
        for (int k = 0; k < 3; ++k) {
            scalar[k] = arguments[k].sparse && arguments[k].real == 0.0 ? 0.0 : arguments[k].real;
        }
        const double s = scalar[0], eps = scalar[1], a = scalar[2];
        double integral, estimate;
        sine_power_tail_integral(a, s, 1.0, eps, &integral, &estimate);
        if (!same_bits(*mxGetPr(plhs[0]), integral) || !same_bits(*mxGetPr(plhs[1]), estimate)) {
            fail("the results differ from the core's", nlhs, arguments);
        }
        mex_host_destroy_array(plhs[0]);
        mex_host_destroy_array(plhs[1]);
    }
    for (mxArray *array : prhs) mex_host_destroy_array(array);
    if (mex_host_live_arrays() != alive_before) fail("arrays still alive", nlhs, arguments);
    return 0;
}
