// Fuzz target for the array functions' compiled parts
// (mex_gateway/sine_power_tail_array_kernel.cpp and
// cosine_power_tail_array_kernel.cpp, both power_tail_array_kernel.h),
// called through the stand-in host, whose sparse arrays hold their nonzeros
// alone, with an argument list made from the input:
//
//   byte   results asked for, 0..4 ((byte & 127) % 5); bit 7 the compiled
//          part: 0 sine_power_tail_array's, 1 cosine_power_tail_array's
//   byte   the form (byte % 4): 0 the short form, five arrays (S, EPS, A,
//          THREADS and the mode; with the option, six, by form 3); 1 and 2
//          the full form with 7 and 8 arguments: S, EPS, A, a size vector
//          for each, then THREADS and, with 8, the mode, each an array; 3 a
//          further byte % 12 arguments, each an array
//   an array:
//     byte     class (byte % 14, in the order of mex_host_class)
//     byte     bit 0 complex, bit 1 sparse (kept for a 2-D double or
//              logical array, the only sparse arrays of the hosts), bits
//              2-4 the number of dimensions less 2 (2..9), bit 5 large
//     byte     per dimension: its size, byte % 4 (large: the byte, 0..255)
//     byte     how many values, 1..16 (byte % 16 + 1)
//     8 bytes  per value, a double (little-endian); element i holds value
//              i % count, so that a misplaced element shows
//     8 bytes  per value if complex: the imaginary parts
//   a size vector of S, EPS or A (byte % 8), a 1-by-n double row unless
//   said otherwise, from that array's sizes (dims):
//     0  dims                       4  the dims of another of the three
//     1  dims padded with ones to      (then a byte: the next or the one
//        (byte % 72) entries           after)
//     2  dims with entry byte % n   5  an array, as above
//        replaced by a double       6  dims as a column
//        (8 bytes)                  7  dims in another array: a byte, its
//     3  the first entry alone         class (% 14); a byte, bit 0
//                                      complex, bit 1 sparse
//   Missing bytes are zero. Inputs with an argument of more than 65536
//   elements, or results of more than 256, are skipped.
//
// For every call, from the compiled part's header and the case table
// (tests/gateway_cases.txt, read for the identifiers and messages: those of
// cosine_power_tail_array under the table's cosine_ mnemonics), in the
// order of its checks, where the cosine's one mode is 1 (0 is a
// kernelCall, as is its full form without a mode) and its entry
// cosine_power_tail_integral(a, s, eps):
//   - the short form (5 or 6 arguments, 2 results):
//     sine_power_tail:array:kernelCall unless the mode (the fifth) is a
//     real double 0 or 1 (one element, sparse allowed) and the option (the
//     sixth, where given) a char array; with S, EPS and A one-element real
//     double arrays
//     (sparse ones too, read as the host's mxGetScalar reads them: the
//     first stored value, or 0), sine_power_tail:array:threads unless
//     THREADS (the fourth) is valid as for the full form, and otherwise
//     two real 1-by-1 doubles bit for bit the core's
//     sine_power_tail_integral(a, s, 1, eps) (mode 0) or
//     sine_power_tail_integral_accurate(a, s, eps) (mode 1); for any other
//     S, EPS and A two empty ones, whatever THREADS;
//   - the full form: sine_power_tail:array:kernelCall unless 7 or 8
//     arguments and 3 results (or 1), a mode (the eighth) real double 0 or
//     1 (one element, sparse allowed), S, EPS and A real full double
//     arrays, each size vector a real full double array of at least two
//     whole numbers whose product is its array's number of elements (the
//     six are read through their data: a sparse one is refused);
//     sine_power_tail:array:dimensions for a size of more than 64 entries;
//     sine_power_tail:array:threads unless THREADS is a double of no
//     elements, or a one-element real double (sparse allowed) Inf or whole
//     and positive; sine_power_tail:array:sizes unless in each dimension
//     the sizes are equal or 1; sine_power_tail:array:tooLarge for more
//     than 2147483647 rows or columns; otherwise I and ERR of
//     size(1)-by-prod(size(2:end)) elements, each bit for bit the core's
//     sine_power_tail_integral(a, s, 1, eps) (mode 0 or none) or
//     sine_power_tail_integral_accurate(a, s, eps) (mode 1) for the
//     corresponding elements of S, EPS and A expanded to the size, and the
//     expanded size as a row (the only result when one is asked for);
//   - an error leaves every result slot as it was and no array behind; a
//     call that returns sets exactly its results and leaves exactly them;
//     no call changes an argument.
// A broken property prints the call and aborts.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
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

// cosine_power_tail_array's compiled part, built into this target with its
// mexFunction under this name (tests/fuzz/CMakeLists.txt).
extern "C" void cosine_mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

namespace {

constexpr std::size_t kMostArgumentElements = 65536;
constexpr std::size_t kMostResultElements = 256;

using fuzz::Reader;

// An argument with every element's value, however the host stores it.
struct Argument {
    mex_host_class array_class = MEX_HOST_DOUBLE;
    bool complex = false, sparse = false;
    std::vector<std::size_t> dims;
    std::vector<double> real, imag;  // every element, in column-major order

    std::size_t count() const { return real.size(); }
};

// The number of elements of dims, or kMostArgumentElements + 1 if more.
std::size_t element_count(const std::vector<std::size_t> &dims) {
    std::size_t count = 1;
    for (std::size_t d : dims) {
        if (d == 0) return 0;
    }
    for (std::size_t d : dims) {
        count *= d;
        if (count > kMostArgumentElements) return kMostArgumentElements + 1;
    }
    return count;
}

bool may_be_sparse(const Argument &arg) {
    return arg.dims.size() == 2 && (arg.array_class == MEX_HOST_DOUBLE ||
                                    (arg.array_class == MEX_HOST_LOGICAL && !arg.complex));
}

// An array of the input; false if it has too many elements.
bool read_array(Reader &in, Argument *arg) {
    arg->array_class = static_cast<mex_host_class>(in.byte() % 14);
    const std::uint8_t shape = in.byte();
    arg->complex = (shape & 1) != 0;
    const bool large = (shape & 32) != 0;
    arg->dims.resize(2 + ((shape >> 2) & 7));
    for (std::size_t &d : arg->dims) d = large ? in.byte() : in.byte() % 4;
    arg->sparse = (shape & 2) != 0 && may_be_sparse(*arg);
    const std::size_t count = element_count(arg->dims);
    if (count > kMostArgumentElements) return false;
    const int values = in.byte() % 16 + 1;
    double real[16], imag[16];
    for (int v = 0; v < values; ++v) real[v] = in.number();
    for (int v = 0; v < values; ++v) imag[v] = arg->complex ? in.number() : 0.0;
    arg->real.resize(count);
    arg->imag.resize(arg->complex ? count : 0);
    for (std::size_t i = 0; i < count; ++i) {
        arg->real[i] = real[i % values];
        if (arg->complex) arg->imag[i] = imag[i % values];
    }
    return true;
}

Argument double_array(std::size_t rows, std::size_t columns, const std::vector<double> &values) {
    Argument arg;
    arg.dims = {rows, columns};
    arg.real = values;
    return arg;
}

// A size vector of own[k] (S, EPS or A).
bool read_size(Reader &in, const Argument own[3], int k, Argument *size) {
    std::vector<double> dims(own[k].dims.begin(), own[k].dims.end());
    switch (in.byte() % 8) {
        case 1: {
            const std::size_t n = in.byte() % 72;
            if (dims.size() < n) dims.resize(n, 1.0);
            break;
        }
        case 2: {
            const std::size_t i = in.byte() % dims.size();
            dims[i] = in.number();
            break;
        }
        case 3:
            dims.resize(1);
            break;
        case 4: {
            const Argument &other = own[(k + 1 + in.byte() % 2) % 3];
            dims.assign(other.dims.begin(), other.dims.end());
            break;
        }
        case 5:
            return read_array(in, size);
        case 6:
            *size = double_array(dims.size(), 1, dims);
            return true;
        case 7: {
            *size = double_array(1, dims.size(), dims);
            size->array_class = static_cast<mex_host_class>(in.byte() % 14);
            const std::uint8_t flags = in.byte();
            size->complex = (flags & 1) != 0;
            if (size->complex) size->imag.assign(dims.size(), 0.0);
            size->sparse = (flags & 2) != 0 && may_be_sparse(*size);
            return true;
        }
        default:
            break;
    }
    *size = double_array(1, dims.size(), dims);
    return true;
}

mxArray *make_array(const Argument &arg) {
    if (arg.sparse) {
        return mex_host_create_sparse(arg.array_class, arg.dims[0], arg.dims[1], arg.real.data(),
                                      arg.complex ? arg.imag.data() : nullptr);
    }
    mxArray *array = mex_host_create_array(arg.array_class, arg.dims.size(), arg.dims.data(), arg.complex);
    if (array == nullptr) return nullptr;
    std::copy(arg.real.begin(), arg.real.end(), mex_host_real(array));
    if (arg.complex) std::copy(arg.imag.begin(), arg.imag.end(), mex_host_imag(array));
    return array;
}

std::string describe(int nlhs, const std::vector<Argument> &arguments) {
    std::string text = std::to_string(nlhs) + " results, " + std::to_string(arguments.size()) +
                       " arguments:";
    for (const Argument &arg : arguments) {
        char word[200];
        std::snprintf(word, sizeof word, "\n    [class %d%s%s dims", static_cast<int>(arg.array_class),
                      arg.complex ? " complex" : "", arg.sparse ? " sparse" : "");
        text += word;
        for (std::size_t d : arg.dims) text += " " + std::to_string(d);
        text += " values";
        for (std::size_t i = 0; i < arg.count() && i < 8; ++i) {
            std::snprintf(word, sizeof word, " %.17g", arg.real[i]);
            text += word;
        }
        text += arg.count() > 8 ? " ...]" : "]";
    }
    return text;
}

// The compiled part the input calls, for the report of a broken property.
const char *called = "sine_power_tail_array_kernel";

[[noreturn]] void fail(const std::string &what, int nlhs, const std::vector<Argument> &arguments) {
    std::fprintf(stderr, "array kernel property broken: %s\n  call of %s: %s\n", what.c_str(), called,
                 describe(nlhs, arguments).c_str());
    std::abort();
}

using fuzz::same_bits;

std::uint64_t bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The errors by mnemonic, {identifier, message}, from the case table's
// "error" lines (GATEWAY_CASES, set by the build): sine_power_tail_array's
// under theirs, cosine_power_tail_array's under cosine_ and theirs.
std::map<std::string, std::array<std::string, 2>> read_errors() {
    std::initializer_list<std::string> required = {"kernelCall", "dimensions", "threads", "sizes", "tooLarge",
                                                   "cosine_kernelCall", "cosine_dimensions", "cosine_threads",
                                                   "cosine_sizes", "cosine_tooLarge"};
    return fuzz::read_case_table_errors(GATEWAY_CASES, required);
}

// The error's text with its %s filled by the words in turn.
std::string fill(const std::string &format, const std::vector<std::string> &words) {
    std::string message;
    std::size_t used = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%s") == 0 && used < words.size()) {
            message += words[used++];
            ++i;
        } else {
            message += format[i];
        }
    }
    return message;
}

bool real_double(const Argument &arg) { return arg.array_class == MEX_HOST_DOUBLE && !arg.complex; }

// What the host's mxGetScalar gives: the first stored value (a sparse
// array's first nonzero), or 0 where none is stored.
double scalar_of(const Argument &arg) {
    for (std::size_t i = 0; i < arg.count(); ++i) {
        if (!arg.sparse || arg.real[i] != 0.0 || (arg.complex && arg.imag[i] != 0.0)) return arg.real[i];
    }
    return 0.0;
}

bool is_whole(double x, double low) { return x >= low && std::isfinite(x) && std::floor(x) == x; }

// Whether size is a valid size vector of array: a real full double array
// of at least two whole numbers whose product is the array's number of
// elements; more than 64 entries pass here (their values are not read).
bool valid_size(const Argument &size, const Argument &array) {
    if (!real_double(size) || size.sparse || size.count() < 2) return false;
    if (size.count() > 64) return true;
    bool zero = false;
    for (double d : size.real) {
        if (!is_whole(d, 0.0)) return false;
        zero = zero || d == 0.0;
    }
    if (zero) return array.count() == 0;
    double product = 1.0;  // exact: each factor and product at most 65536^2
    for (double d : size.real) {
        if (d > kMostArgumentElements) return false;
        product *= d;
        if (product > kMostArgumentElements) return false;
    }
    return product == static_cast<double>(array.count());
}

// "2x3x4".
std::string size_text(const std::vector<double> &dims) {
    std::string text;
    for (std::size_t d = 0; d < dims.size(); ++d) {
        char number[400];
        std::snprintf(number, sizeof number, d == 0 ? "%.0f" : "x%.0f", dims[d]);
        text += number;
    }
    return text;
}

struct Expected {
    const char *error = nullptr;  // the error's mnemonic, or none
    std::vector<std::string> words;  // its message's %s
    bool exact_message = true;  // false where the host's buffers cut the text
    bool short_form = false;
    bool one = false;            // the short form: one element
    bool accurate = false;
    std::vector<double> expanded;  // the full form: the expanded size
    double rows = 0, columns = 0;
};

// A valid mode, a real double 0 or 1 of one element (1 alone for the
// cosine's): whether it is 1.
bool valid_mode(const Argument &mode, bool cosine, bool *accurate) {
    const double value = scalar_of(mode);
    *accurate = value == 1.0;
    return real_double(mode) && mode.count() == 1 && (value == 1.0 || (value == 0.0 && !cosine));
}

// A valid THREADS: a double of no elements, or a one-element real double
// (sparse allowed) Inf or whole and positive.
bool valid_threads(const Argument &threads) {
    if (threads.array_class == MEX_HOST_DOUBLE && threads.count() == 0) return true;
    const double value = scalar_of(threads);
    return real_double(threads) && threads.count() == 1 && (value == HUGE_VAL || is_whole(value, 1.0));
}

// What the compiled part must do with this call, in the order of its checks.
Expected expect(int nlhs, const std::vector<Argument> &args, bool cosine) {
    Expected e;
    const int nrhs = static_cast<int>(args.size());
    e.error = "kernelCall";
    if ((nrhs == 5 || nrhs == 6) && nlhs == 2) {
        if (!valid_mode(args[4], cosine, &e.accurate)) return e;
        if (nrhs == 6 && args[5].array_class != MEX_HOST_CHAR) return e;
        e.error = nullptr;
        e.short_form = true;
        e.one = true;
        for (int k = 0; k < 3; ++k) e.one = e.one && real_double(args[k]) && args[k].count() == 1;
        if (e.one && !valid_threads(args[3])) e.error = "threads";
        return e;
    }
    if ((nrhs != 7 && nrhs != 8) || (nlhs != 3 && nlhs != 1)) return e;
    if (nrhs == 8 && !valid_mode(args[7], cosine, &e.accurate)) return e;
    if (nrhs == 7 && cosine) return e;  // the mode 0, not one of the cosine's
    for (int k = 0; k < 3; ++k) {
        if (!real_double(args[k]) || args[k].sparse || !valid_size(args[3 + k], args[k])) return e;
    }
    static const char *const names[3] = {"S", "EPS", "A"};
    for (int k = 0; k < 3; ++k) {
        if (args[3 + k].count() > 64) {
            e.error = "dimensions";
            e.words = {names[k], std::to_string(args[3 + k].count())};
            return e;
        }
    }
    if (!valid_threads(args[6])) {
        e.error = "threads";
        return e;
    }
    std::size_t ndims = 0;
    for (int k = 0; k < 3; ++k) ndims = std::max(ndims, args[3 + k].count());
    e.expanded.assign(ndims, 1.0);
    bool compatible = true;
    for (std::size_t d = 0; d < ndims; ++d) {
        for (int k = 0; k < 3; ++k) {
            const double own = d < args[3 + k].count() ? args[3 + k].real[d] : 1.0;
            if (own == 1.0) continue;
            if (e.expanded[d] != 1.0 && e.expanded[d] != own) compatible = false;
            e.expanded[d] = own;
        }
    }
    if (!compatible) {
        e.error = "sizes";
        for (int k = 0; k < 3; ++k) {
            e.words.push_back(size_text(args[3 + k].real));
            // The compiled part writes each size into 512 bytes, the host
            // the message into 1024.
            e.exact_message = e.exact_message && e.words.back().size() < 500;
        }
        return e;
    }
    e.rows = e.expanded[0];
    e.columns = 1.0;
    for (std::size_t d = 1; d < ndims; ++d) e.columns *= e.expanded[d];
    for (std::size_t d = 1; d < ndims; ++d) {
        if (e.expanded[d] == 0.0) e.columns = 0.0;
    }
    if (e.rows > INT_MAX || e.columns > INT_MAX) {
        e.error = "tooLarge";
        return e;
    }
    e.error = nullptr;
    return e;
}

// The core's results for one element, computed once per distinct input.
struct Reference {
    bool accurate, cosine;
    std::map<std::array<std::uint64_t, 3>, std::array<double, 2>> known;

    const std::array<double, 2> &of(double s, double eps, double a) {
        const std::array<std::uint64_t, 3> key = {bits_of(s), bits_of(eps), bits_of(a)};
        auto found = known.find(key);
        if (found != known.end()) return found->second;
        std::array<double, 2> results;
        if (cosine) {
            cosine_power_tail_integral(a, s, eps, &results[0], &results[1]);
        } else if (accurate) {
            sine_power_tail_integral_accurate(a, s, eps, &results[0], &results[1]);
        } else {
            sine_power_tail_integral(a, s, 1.0, eps, &results[0], &results[1]);
        }
        return known.emplace(key, results).first->second;
    }
};

bool is_real_full_matrix(const mxArray *array, double rows, double columns) {
    return mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array) &&
           static_cast<double>(mex_host_rows(array)) == rows &&
           static_cast<double>(mex_host_columns(array)) == columns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Reader in{data, size};
    const std::uint8_t first = in.byte();
    const int nlhs = (first & 127) % 5;
    const bool cosine = (first & 128) != 0;
    called = cosine ? "cosine_power_tail_array_kernel" : "sine_power_tail_array_kernel";
    const int form = in.byte() % 4;
    std::vector<Argument> arguments(form == 0 ? 5 : form == 1 ? 7 : form == 2 ? 8 : in.byte() % 12);
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const bool size_vector = (form == 1 || form == 2) && k >= 3 && k < 6;
        const bool read = size_vector ? read_size(in, arguments.data(), static_cast<int>(k) - 3, &arguments[k])
                                      : read_array(in, &arguments[k]);
        if (!read) return 0;
    }
    const Expected expected = expect(nlhs, arguments, cosine);
    if (expected.error == nullptr && !expected.short_form && nlhs == 3 &&
        expected.rows * expected.columns > kMostResultElements) {
        return 0;
    }

    const long alive_before = mex_host_live_arrays();
    std::vector<mxArray *> prhs;
    for (const Argument &arg : arguments) {
        mxArray *array = make_array(arg);
        if (array == nullptr) fail("the stand-in host could not make an argument", nlhs, arguments);
        prhs.push_back(array);
    }
    const long alive_with_arguments = mex_host_live_arrays();
    std::vector<std::vector<double>> stored;
    for (mxArray *array : prhs) {
        stored.emplace_back(mex_host_real(array), mex_host_real(array) + mex_host_stored(array));
    }

    // Room for the results asked for (at least one, as hosts give) and two
    // more; every slot starts with a marker so that any write shows.
    mxArray *const marker = reinterpret_cast<mxArray *>(&arguments);
    std::vector<mxArray *> plhs((nlhs > 0 ? nlhs : 1) + 2, marker);
    mex_host_error error = {};
    const int raised = mex_host_call(cosine ? cosine_mexFunction : mexFunction, nlhs, plhs.data(),
                                     static_cast<int>(prhs.size()), const_cast<const mxArray **>(prhs.data()),
                                     &error);

    for (std::size_t k = 0; k < prhs.size(); ++k) {
        if (!std::equal(stored[k].begin(), stored[k].end(), mex_host_real(prhs[k]),
                        [](double x, double y) { return same_bits(x, y); })) {
            fail("argument " + std::to_string(k + 1) + " was changed", nlhs, arguments);
        }
    }
    static const std::map<std::string, std::array<std::string, 2>> errors = read_errors();
    if (expected.error != nullptr) {
        const std::array<std::string, 2> &known = errors.at((cosine ? "cosine_" : "") + std::string(expected.error));
        if (!raised) fail("returned, expected " + known[0], nlhs, arguments);
        const std::string message = fill(known[1], expected.words);
        const bool exact = expected.exact_message && message.size() < sizeof error.message - 1;
        if (known[0] != error.identifier || (exact && message != error.message)) {
            fail(std::string("raised ") + error.identifier + " \"" + error.message + "\", expected " +
                     known[0] + " \"" + message + "\"",
                 nlhs, arguments);
        }
        for (mxArray *slot : plhs) {
            if (slot != marker) fail("a result slot was written before an error", nlhs, arguments);
        }
        if (mex_host_live_arrays() != alive_with_arguments) {
            fail("arrays left behind by a refused call", nlhs, arguments);
        }
    } else {
        if (raised) fail(std::string("raised ") + error.identifier + " \"" + error.message + "\"", nlhs, arguments);
        const int results = expected.short_form ? 2 : nlhs;
        for (std::size_t i = 0; i < plhs.size(); ++i) {
            if ((plhs[i] == marker) != (i >= static_cast<std::size_t>(results))) {
                fail("the results asked for, and only they, must be set", nlhs, arguments);
            }
        }
        if (mex_host_live_arrays() != alive_with_arguments + results) {
            fail("a call must leave exactly its results", nlhs, arguments);
        }
        if (expected.short_form) {
            const double side = expected.one ? 1.0 : 0.0;
            for (int r = 0; r < 2; ++r) {
                if (!is_real_full_matrix(plhs[r], side, side)) {
                    fail(expected.one ? "a result is not a real 1-by-1 double"
                                      : "a result is not a real 0-by-0 double",
                         nlhs, arguments);
                }
            }
            if (expected.one) {
                Reference reference{expected.accurate, cosine, {}};
                const std::array<double, 2> &theirs =
                    reference.of(scalar_of(arguments[0]), scalar_of(arguments[1]), scalar_of(arguments[2]));
                if (!same_bits(*mxGetPr(plhs[0]), theirs[0]) || !same_bits(*mxGetPr(plhs[1]), theirs[1])) {
                    fail(std::string("the short form's results differ from the core's ") +
                             (cosine ? "cosine entry" : expected.accurate ? "accurate entry" : "plain entry"),
                         nlhs, arguments);
                }
            }
        } else {
            const std::vector<double> &expanded = expected.expanded;
            const mxArray *size_result = plhs[nlhs - 1];
            if (!is_real_full_matrix(size_result, 1.0, static_cast<double>(expanded.size())) ||
                !std::equal(expanded.begin(), expanded.end(), mxGetPr(size_result),
                            [](double x, double y) { return same_bits(x, y); })) {
                fail("the size result is not the expanded size", nlhs, arguments);
            }
            if (nlhs == 3) {
                for (int r = 0; r < 2; ++r) {
                    if (!is_real_full_matrix(plhs[r], expected.rows, expected.columns)) {
                        fail("result " + std::to_string(r + 1) + " is not a real double of " +
                                 size_text({expected.rows, expected.columns}) + " elements",
                             nlhs, arguments);
                    }
                }
                // Each element from the elements of S, EPS and A at its
                // index, a size of 1 expanded.
                Reference reference{expected.accurate, cosine, {}};
                const std::size_t count = static_cast<std::size_t>(expected.rows * expected.columns);
                for (std::size_t i = 0; i < count; ++i) {
                    double input[3];
                    for (int k = 0; k < 3; ++k) {
                        const std::vector<double> &own = arguments[3 + k].real;
                        std::size_t rest = i, offset = 0, stride = 1;
                        for (std::size_t d = 0; d < expanded.size(); ++d) {
                            const std::size_t extent = static_cast<std::size_t>(expanded[d]);
                            const std::size_t index = rest % extent;
                            rest /= extent;
                            const std::size_t mine = d < own.size() ? static_cast<std::size_t>(own[d]) : 1;
                            if (mine != 1) offset += index * stride;
                            stride *= mine;
                        }
                        input[k] = arguments[k].real[offset];
                    }
                    const std::array<double, 2> &theirs = reference.of(input[0], input[1], input[2]);
                    for (int r = 0; r < 2; ++r) {
                        if (!same_bits(mxGetPr(plhs[r])[i], theirs[r])) {
                            char text[300];
                            std::snprintf(text, sizeof text,
                                          "element %zu of result %d is %.17g, the core's %s gives %.17g "
                                          "(s %.17g, eps %.17g, a %.17g)",
                                          i, r + 1, mxGetPr(plhs[r])[i],
                                          cosine ? "cosine entry" : expected.accurate ? "accurate entry" : "plain entry",
                                          theirs[r],
                                          input[0], input[1], input[2]);
                            fail(text, nlhs, arguments);
                        }
                    }
                }
            }
        }
        for (int r = 0; r < results; ++r) mex_host_destroy_array(plhs[r]);
    }
    for (mxArray *array : prhs) mex_host_destroy_array(array);
    if (mex_host_live_arrays() != alive_before) fail("arrays still alive", nlhs, arguments);
    return 0;
}
