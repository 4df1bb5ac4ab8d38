// The compiled part of an array function NAME_array (sine_power_tail_array,
// cosine_power_tail_array), once for both: each one's gateway
// mex_gateway/NAME_array_kernel.cpp names the function and its entries by
// mode (ArrayFunction below) and passes the host's call to
// power_tail_array_kernel. Its forms:
//
// [I, err, size] = NAME_array_kernel(s, eps, a, size_s, size_eps, size_a, threads)
// [I, err, size] = NAME_array_kernel(..., threads, mode)
// size = NAME_array_kernel(s, eps, a, size_s, size_eps, size_a, threads[, mode])
// [I, err] = NAME_array_kernel(s, eps, a, threads, mode[, option])   (the short form)
//
// The module is kept in the folder private/ beside NAME_array.m, where only
// the functions of that folder see it. The function (with the full checks of
// private/power_tail_array_checked.m, which both functions share) checks the
// argument and result counts, the classes of S, EPS and A and the option,
// passes sparse arguments as full ones and the option as the mode (for
// sine_power_tail_array 0 the plain rule, 1 the accurate entry; for
// cosine_power_tail_array 1, its one entry), and reshapes the results (on
// its common path, the short form below and this module's own class checks
// of the full form stand in for its checks); this module does the rest, with
// each identifier under NAME:array: (NAME:array:kernelCall, ...) and each
// message naming NAME_array:
//
//   - checks its own call: 5 or 6 arguments and 2 results (the short form,
//     below), or 7 or 8 arguments and 3 results (or 1); s, eps and a real
//     full double arrays; each size vector a real full double array of at
//     least two whole numbers whose product is the number of elements of
//     its array (read in order whatever its shape; size() gives a row);
//     the mode (the short form's fifth argument, the full form's eighth
//     where given, 0 where not), the real double 0 or 1 and one of the
//     function's modes; the short form's option (its sixth, where given), a
//     char array (NAME:array:kernelCall otherwise); and at most 64
//     dimensions (NAME:array:dimensions). The six arrays it
//     reads through mxGetPr must be full: a sparse array's data holds its
//     nonzero elements alone (NAME_array passes full ones);
//   - checks threads: [], Inf or a positive whole number of class double
//     (NAME:array:threads); threads and the mode are read with
//     mxGetScalar, so one-element sparse arrays serve there too;
//   - expands the three sizes by the host's rule (in each dimension the sizes
//     are equal or one of them is 1; NAME:array:sizes otherwise)
//     and returns the expanded size as a row of doubles; with one result
//     asked for, only that (the function asks for it when the host fails to
//     create the results, to say which size did not fit);
//   - computes I and err elementwise into two arrays of
//     size(1)-by-prod(size(2:end)) elements in the host's (column-major)
//     order, each element by the mode's entry. Each argument is read where
//     it is, through its own size: a scalar or an already full-size
//     argument is never copied.
//
// Every check and the creation of both results happen on the caller's
// thread before any worker starts; workers only read the arguments and write
// the results, and all of them are joined before the entry returns. Nothing
// here calls the host after that point, throws, or keeps anything (threads,
// memory) between calls: the host may unload the module between any two
// calls. The module's frames that can meet a host error hold no objects with
// destructors (the host may abandon the call by a long jump).
//
// Work split: min(THREADS, usable cores, floor(sqrt(elements / K))) threads
// (K = 32 for the plain rule, 300 for the accurate entries, whose elements
// cost less: kElementsPerThreadCost), at least 1, the caller's own thread
// among them. The usable cores are the CPUs the process may run on (its
// affinity mask on Linux, as nproc counts them;
// std::thread::hardware_concurrency() elsewhere), asked only when a second
// thread could be used. The elements are handed out in claims
// of max(1, min(kClaim, elements / (8 * threads))) consecutive elements from
// one atomic counter, so that a small table still gives each thread several
// claims and the last one does not decide the time. Each element is a
// function of its three inputs alone, so the results do not depend on the
// split or on timing.
//
// The sizes come from the .m (size_s, size_eps, size_a) because no host
// operation the modules import (packaging/windows/libmx.def) reads an
// array's dimensions, and size() gives them the same way in every host.
// For the same reason the function reads the option (a char array) and
// passes the mode as a number.
//
// The short form is there for the cost of a one-element call, which the
// function's checks and the size() calls decided (in Octave each call of a
// built-in costs about as much as a fifth of the scalar entry's whole call).
// The function passes S, EPS, A, THREADS ([] without one), the mode of its
// option and the option itself where there is one, and asks for 2 results,
// before any check of its own but the option's spelling: this form checks
// the mode as the full form does, and that the option is a char array
// (NAME:array:kernelCall otherwise: the function compares the
// option's text with a switch statement, which in Octave also takes an
// array of numbers equal to the text's character codes for the text), and
// when S, EPS and A are one-element real double arrays, whose size needs no
// reading (1x1), checks threads as the full form does (NAME:array:threads;
// no other check of the
// full form can fail for one element) and computes the element by the
// mode's entry, reading each value with mxGetScalar (which gives a sparse
// array's one element, 0 where it is not stored, as well as a full one's);
// for any other S, EPS and A it returns two empty results, and the function
// goes on to the full form (directly where it has no argument after A, or
// through its checks). No argument count or result count is shared
// between the two forms, so a call of the function with 7 or 8 arguments
// never reaches the full form unchecked.
#ifndef MEX_GATEWAY_POWER_TAIL_ARRAY_KERNEL_H
#define MEX_GATEWAY_POWER_TAIL_ARRAY_KERNEL_H

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

#include "mex.h"
#include "quadrature/fourier_tail_node_table.h"

// Everything here is internal to the gateway that includes it (one per
// module): only the module's mexFunction is exported.
namespace {

// An array function's compiled part: the function's name, NAME in NAME_array
// (which its identifiers, NAME:array:MNEMONIC, and messages take), and its
// entries by mode, for a single element and with a worker's node table; a
// mode without entries (null) is not one of the function's.
struct ArrayFunction {
    using SingleEntry = void (*)(double a, double s, double eps, double *integral, double *error);
    using TableEntry = void (*)(double a, double s, double eps, FourierTailNodeTable &nodes,
                                double *integral, double *error);
    const char *name;
    SingleEntry single[2];
    TableEntry table[2];
};

// Dimensions beyond this many are refused (NAME:array:dimensions):
// the index map keeps its counters in fixed arrays, on the stack.
constexpr std::size_t kMaxDims = 64;

// The threads for a table of n elements: floor(sqrt(n / K)), K the
// elements whose work costs as much as a thread. Starting and joining a
// thread costs about 50 microseconds on the development machine; the
// caller's thread starts them one after another, so t threads finish the
// table of work W in about W / t + t times that cost, least at
// t = sqrt(W / cost). An element of the plain rule costs 1 to 5
// microseconds at ordinary arguments (K = 32: tables under 128 elements
// stay on the caller's thread), one of an accurate entry about 0.2 (K =
// 300: tables under 1200 elements stay there, where threads would cost
// more than they save). Mode 0 is the plain rule, mode 1 an accurate entry.
constexpr double kElementsPerThreadCost[2] = {32.0, 300.0};

// The most elements a thread takes from the counter at a time: small enough
// to even out elements of very different cost, large enough that the
// counter is not contended.
constexpr std::size_t kClaim = 64;

// The function's error MNEMONIC: the identifier NAME:array:MNEMONIC with
// the text of format (a printf format). A host error: it does not return.
template <class... Values>
void raise(const ArrayFunction &f, const char *mnemonic, const char *format, Values... values) {
    char identifier[128];
    std::snprintf(identifier, sizeof identifier, "%s:array:%s", f.name, mnemonic);
    mexErrMsgIdAndTxt(identifier, format, values...);
}

// The error of a call that NAME_array.m does not make:
// NAME:array:kernelCall.
void raise_kernel_call(const ArrayFunction &f) {
    raise(f, "kernelCall", "%s_array_kernel is the compiled part of %s_array; call %s_array instead.",
          f.name, f.name, f.name);
}

// Where one input element sits for an element of the expanded result: the
// expanded size, and each input's step per dimension (0 where that input's
// size is 1).
struct Layout {
    std::size_t ndims;
    std::size_t dims[kMaxDims];
    std::size_t step[3][kMaxDims];
};

struct Work {
    const double *input[3];  // s, eps, a
    double *integral;
    double *error;
    std::size_t count;
    std::size_t claim;
    Layout layout;
    ArrayFunction::TableEntry entry;  // the mode's entry, with a node table
    std::atomic<std::size_t> next{0};
};

// Elements [begin, end) of the result, with the thread's node table.
void compute_range(const Work &work, FourierTailNodeTable &nodes, std::size_t begin,
                   std::size_t end) {
    const Layout &layout = work.layout;
    std::size_t index[kMaxDims];
    std::size_t offset[3] = {0, 0, 0};
    std::size_t rest = begin;
    for (std::size_t d = 0; d < layout.ndims; ++d) {
        index[d] = rest % layout.dims[d];
        rest /= layout.dims[d];
        for (int k = 0; k < 3; ++k) offset[k] += index[d] * layout.step[k][d];
    }
    for (std::size_t i = begin; i < end; ++i) {
        const double s = work.input[0][offset[0]];
        const double eps = work.input[1][offset[1]];
        const double a = work.input[2][offset[2]];
        work.entry(a, s, eps, nodes, &work.integral[i], &work.error[i]);
        // The next element: the first index counts up, carrying into the next.
        for (std::size_t d = 0; d < layout.ndims; ++d) {
            ++index[d];
            for (int k = 0; k < 3; ++k) offset[k] += layout.step[k][d];
            if (index[d] < layout.dims[d]) break;
            for (int k = 0; k < 3; ++k) offset[k] -= index[d] * layout.step[k][d];
            index[d] = 0;
        }
    }
}

// Each thread keeps one node table (fourier_tail_node_table.h) for all its
// elements: the rule's nodes depend on eps alone here (omega is 1), so the
// elements with the eps of the one before reuse them. The table allocates
// its storage without exceptions when an eps needs more than it holds (at
// most 3.66 MB), and where that fails the elements compute their nodes.
void drain(Work &work) {
    FourierTailNodeTable nodes;
    for (;;) {
        const std::size_t begin = work.next.fetch_add(work.claim, std::memory_order_relaxed);
        if (begin >= work.count) return;
        compute_range(work, nodes, begin, std::min(begin + work.claim, work.count));
    }
}

// Computes every element with up to `threads` threads, the caller's among
// them. A thread that cannot be started leaves its share to the others.
void compute_all(Work &work, std::size_t threads) noexcept {
    std::vector<std::thread> workers;
    try {
        workers.reserve(threads - 1);
        for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(drain, std::ref(work));
    } catch (...) {
        // Fewer workers than asked for; the caller's thread drains the rest.
    }
    drain(work);
    for (std::thread &worker : workers) worker.join();
}

// The CPUs this process may run on (at least 1).
std::size_t usable_cores() {
#ifdef __linux__
    cpu_set_t mask;
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        const int count = CPU_COUNT(&mask);
        if (count > 0) return static_cast<std::size_t>(count);
    }
#endif
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

bool is_real_double(const mxArray *array) { return mxIsDouble(array) && !mxIsComplex(array); }

// A real double array whose data (mxGetPr) holds every element: not sparse,
// as a sparse array's holds its nonzeros alone.
bool is_real_full_double(const mxArray *array) { return is_real_double(array) && !mxIsSparse(array); }

// 2^53: products of sizes above it are refused.
constexpr double kMaxWhole = 9007199254740992.0;

// A finite whole number >= low (every double from 2^52 on is whole).
bool is_whole(double x, double low) { return x >= low && std::isfinite(x) && std::floor(x) == x; }

// A size vector of `array`: a real full double array of 2..kMaxDims whole
// numbers whose product is the array's number of elements. More than
// kMaxDims of them: *ndims is their count, and the vector is not read.
bool read_size(const mxArray *size, const mxArray *array, std::size_t *ndims, double *dims) {
    if (!is_real_full_double(size)) return false;
    const std::size_t n = mxGetNumberOfElements(size);
    *ndims = n;
    if (n < 2) return false;
    if (n > kMaxDims) return true;
    const double *values = mxGetPr(size);
    bool zero = false;
    for (std::size_t d = 0; d < n; ++d) {
        if (!is_whole(values[d], 0.0)) return false;
        dims[d] = values[d];
        zero = zero || values[d] == 0.0;
    }
    double product = 1.0;
    for (std::size_t d = 0; d < n && !zero; ++d) {
        product *= dims[d];
        if (product > kMaxWhole) return false;
    }
    return (zero ? 0.0 : product) == static_cast<double>(mxGetNumberOfElements(array));
}

// "2x3x4" into text[0..capacity).
void format_size(char *text, std::size_t capacity, std::size_t ndims, const double *dims) {
    std::size_t used = 0;
    text[0] = '\0';
    for (std::size_t d = 0; d < ndims && used < capacity; ++d) {
        const int n = std::snprintf(text + used, capacity - used, d == 0 ? "%.0f" : "x%.0f", dims[d]);
        if (n < 0) return;
        used += static_cast<std::size_t>(n);
    }
}

// The mode, a real double 0 or 1 of one element that is one of the
// function's modes (it has an entry for it): the mode; NAME:array:kernelCall
// otherwise. Without the argument (null), the mode 0.
int read_mode(const ArrayFunction &f, const mxArray *mode) {
    int value = 0;
    if (mode != nullptr) {
        if (!is_real_double(mode) || mxGetNumberOfElements(mode) != 1 ||
            (mxGetScalar(mode) != 0.0 && mxGetScalar(mode) != 1.0)) {
            raise_kernel_call(f);
        }
        value = mxGetScalar(mode) == 1.0 ? 1 : 0;
    }
    if (f.single[value] == nullptr) raise_kernel_call(f);
    return value;
}

// THREADS: [] (all usable cores), Inf (the same) or a positive whole
// number; 0 here stands for "no limit but the cores".
double read_threads(const ArrayFunction &f, const mxArray *threads) {
    if (mxIsDouble(threads) && mxGetNumberOfElements(threads) == 0) return 0.0;
    const double value = is_real_double(threads) && mxGetNumberOfElements(threads) == 1
                             ? mxGetScalar(threads)
                             : 0.0;
    if (!is_whole(value, 1.0) && value != HUGE_VAL) {
        raise(f, "threads", "THREADS must be [], Inf or a positive whole number of class double.");
    }
    return value == HUGE_VAL ? 0.0 : value;
}

// The short form, (s, eps, a, threads, mode[, option]) with 2 results: the
// element of three one-element real double arrays, by the mode's entry,
// once threads is checked; two empty results for any other s, eps and a.
// The option, where given, must be a char array. Each value is read with
// mxGetScalar, which gives a sparse array's one element (0 where it is not
// stored) as well as a full one's.
void short_form(const ArrayFunction &f, int nrhs, mxArray *plhs[], const mxArray *prhs[]) {
    const int mode = read_mode(f, prhs[4]);
    if (nrhs == 6 && !mxIsChar(prhs[5])) raise_kernel_call(f);
    bool one = true;
    for (int k = 0; k < 3; ++k) {
        one = one && is_real_double(prhs[k]) && mxGetNumberOfElements(prhs[k]) == 1;
    }
    if (one) read_threads(f, prhs[3]);
    const mwSize side = one ? 1 : 0;
    plhs[0] = mxCreateDoubleMatrix(side, side, mxREAL);
    plhs[1] = mxCreateDoubleMatrix(side, side, mxREAL);
    if (!one) return;
    const double s = mxGetScalar(prhs[0]), eps = mxGetScalar(prhs[1]), a = mxGetScalar(prhs[2]);
    f.single[mode](a, s, eps, mxGetPr(plhs[0]), mxGetPr(plhs[1]));
}

// The full form's arguments, read and checked: the mode, the three sizes
// (ndims[k] of them, dims[k]) and the THREADS limit (0: none but the cores).
struct Arguments {
    int mode;
    std::size_t ndims[3];
    double dims[3][kMaxDims];
    double thread_request;
};

// S, EPS and A real full double arrays, each with its size vector
// (read_size), of at most kMaxDims dimensions.
void read_sizes(const ArrayFunction &f, const mxArray *prhs[], Arguments *args) {
    for (int k = 0; k < 3; ++k) {
        if (!is_real_full_double(prhs[k]) ||
            !read_size(prhs[3 + k], prhs[k], &args->ndims[k], args->dims[k])) {
            raise_kernel_call(f);
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (args->ndims[k] > kMaxDims) {
            raise(f, "dimensions", "%s has %zu dimensions; %s_array takes at most 64.",
                  k == 0 ? "S" : k == 1 ? "EPS" : "A", args->ndims[k], f.name);
        }
    }
}

// The expanded size, by the host's rule: in each dimension the one size
// other than 1 (or 1); its number of dimensions is the largest of the
// three.
std::size_t expand_sizes(const ArrayFunction &f, const Arguments &args, double *expanded) {
    const std::size_t ndims = std::max({args.ndims[0], args.ndims[1], args.ndims[2]});
    bool compatible = true;
    for (std::size_t d = 0; d < ndims; ++d) {
        double size = 1.0;
        for (int k = 0; k < 3; ++k) {
            const double own = d < args.ndims[k] ? args.dims[k][d] : 1.0;
            if (own == 1.0) continue;
            if (size != 1.0 && size != own) compatible = false;
            size = own;
        }
        expanded[d] = size;
    }
    if (!compatible) {
        char sizes[3][512];
        for (int k = 0; k < 3; ++k) format_size(sizes[k], sizeof sizes[k], args.ndims[k], args.dims[k]);
        raise(f, "sizes",
              "The sizes of S (%s), EPS (%s) and A (%s) are not compatible: in each "
              "dimension they must be equal or 1.",
              sizes[0], sizes[1], sizes[2]);
    }
    return ndims;
}

// The columns of the results, the product of the expanded sizes after the
// first (the rows); NAME:array:tooLarge where either exceeds
// what the host's arrays take.
double result_columns(const ArrayFunction &f, const double *expanded, std::size_t ndims) {
    double columns = 1.0;
    for (std::size_t d = 1; d < ndims; ++d) {
        if (expanded[d] == 0.0) columns = 0.0;
    }
    for (std::size_t d = 1; d < ndims && columns != 0.0 && columns <= INT_MAX; ++d) {
        columns *= expanded[d];
    }
    if (expanded[0] > static_cast<double>(INT_MAX) || columns > static_cast<double>(INT_MAX)) {
        raise(f, "tooLarge", "The result would have more than 2147483647 rows or columns.");
    }
    return columns;
}

// Each input's step per dimension of the expanded result: its stride in
// its own array, 0 where it is expanded (its size is 1 there, or it has
// fewer dimensions).
void set_layout(const Arguments &args, const double *expanded, std::size_t ndims,
                Layout &layout) {
    layout.ndims = ndims;
    for (std::size_t d = 0; d < ndims; ++d) {
        layout.dims[d] = static_cast<std::size_t>(expanded[d]);
        for (int k = 0; k < 3; ++k) {
            std::size_t stride = 1;
            for (std::size_t e = 0; e < d && e < args.ndims[k]; ++e) {
                stride *= static_cast<std::size_t>(args.dims[k][e]);
            }
            const bool expands = d >= args.ndims[k] || args.dims[k][d] == 1.0;
            layout.step[k][d] = expands ? 0 : stride;
        }
    }
}

// The results: I and err, rows-by-columns (with 3 results), and the
// expanded size as a row of doubles, the only result of a call with one,
// the third otherwise.
void create_results(int nlhs, mxArray *plhs[], const double *expanded, std::size_t ndims,
                    double columns) {
    if (nlhs == 3) {
        const mwSize rows = static_cast<mwSize>(expanded[0]);
        const mwSize cols = static_cast<mwSize>(columns);
        plhs[0] = mxCreateDoubleMatrix(rows, cols, mxREAL);
        plhs[1] = mxCreateDoubleMatrix(rows, cols, mxREAL);
    }
    mxArray *&size_result = plhs[nlhs - 1];
    size_result = mxCreateDoubleMatrix(1, static_cast<mwSize>(ndims), mxREAL);
    double *size_out = mxGetPr(size_result);
    for (std::size_t d = 0; d < ndims; ++d) size_out[d] = expanded[d];
}

// The work split of the header: the number of threads, the caller's among
// them, and (in work) the size of a claim.
std::size_t split_work(Work &work, int mode, double thread_request) {
    const double best =
        std::floor(std::sqrt(static_cast<double>(work.count) / kElementsPerThreadCost[mode]));
    std::size_t threads = best > 1.0 ? static_cast<std::size_t>(best) : 1;
    if (thread_request != 0.0 && thread_request < static_cast<double>(threads)) {
        threads = static_cast<std::size_t>(thread_request);
    }
    if (threads > 1) threads = std::min(threads, usable_cores());
    work.claim = std::max<std::size_t>(1, std::min(kClaim, work.count / (8 * threads)));
    return threads;
}

// The compiled part of the function f: its forms, checks and results (the
// head of this file), for the host's call of its mexFunction.
void power_tail_array_kernel(const ArrayFunction &f, int nlhs, mxArray *plhs[], int nrhs,
                             const mxArray *prhs[]) {
    if ((nrhs == 5 || nrhs == 6) && nlhs == 2) {
        short_form(f, nrhs, plhs, prhs);
        return;
    }
    if ((nrhs != 7 && nrhs != 8) || (nlhs != 3 && nlhs != 1)) raise_kernel_call(f);
    Arguments args;
    args.mode = read_mode(f, nrhs == 8 ? prhs[7] : nullptr);
    read_sizes(f, prhs, &args);
    args.thread_request = read_threads(f, prhs[6]);

    double expanded[kMaxDims] = {};
    const std::size_t ndims = expand_sizes(f, args, expanded);
    const double columns = result_columns(f, expanded, ndims);
    Work work;
    work.entry = f.table[args.mode];

    create_results(nlhs, plhs, expanded, ndims, columns);
    if (nlhs == 1) return;

    work.count = static_cast<std::size_t>(expanded[0]) * static_cast<std::size_t>(columns);
    if (work.count == 0) return;
    // Every size is now at least 1 and at most 2147483647 (an empty result
    // may have any whole number, up to about 1.8e308, beside its 0).
    set_layout(args, expanded, ndims, work.layout);
    for (int k = 0; k < 3; ++k) work.input[k] = mxGetPr(prhs[k]);
    work.integral = mxGetPr(plhs[0]);
    work.error = mxGetPr(plhs[1]);
    compute_all(work, split_work(work, args.mode, args.thread_request));
}

}  // namespace

#endif  // MEX_GATEWAY_POWER_TAIL_ARRAY_KERNEL_H
