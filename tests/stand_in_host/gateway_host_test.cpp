// Loads the built module the way a host does (by file name, then its
// mexFunction entry) and runs the calls of gateway_cases.txt through the
// stand-in host, checking each against its expected error or value.
//
// Usage: gateway_host_test MODULE CASES [--array KERNEL] [--cosine KERNEL] [--values]
// Prints a line per failure and "N passed, M failed"; exits non-zero on any
// failure. The same program runs on Linux and, cross-built, on Windows.
// --array KERNEL also runs the table's rows of sine_power_tail_array through
// its compiled part KERNEL (doing what its .m function does: the option
// taken off, each argument with its size, a sparse S, EPS or A as the full
// array it stands for, the fourth argument or [], the mode 0 for the option
// plain and 1 otherwise, three results; on the host's out-of-memory error,
// the size from a call with one result in the function's outOfMemory
// error), and the rows of the compiled part itself; the core's accurate
// entry gives the expected elements of "same" rows, MODULE's entry those
// of "plain" rows. --cosine KERNEL runs the rows of cosine_power_tail_array
// and of its compiled part ("cosine", "cosine_kernel") in the same way
// through its compiled part KERNEL (a last option accurate or ACCURATE taken
// off, the mode 1 passed), the core's cosine entry giving the expected
// elements, and each row's error mnemonic X as the table's cosine_X. On
// Linux (thread_count.c) it also
// checks the number of threads each array call starts against the rule of
// the function's help: min(THREADS, usable cores, floor(sqrt(elements / K)))
// threads, K = 32 for the plain rule and 300 for an accurate entry, at least
// 1, the calling thread among them.
// A row with a word this host does not know fails, unless it is marked for
// another host (only:HOST); this host is "stand_in".
// --values also prints "value NAME INTEGRAL ESTIMATE" for each value case,
// the two results as the hexadecimal bits of the doubles, "accurate NAME
// INTEGRAL ESTIMATE", the core's accurate entry on the same inputs, and
// "cosine NAME C ESTIMATE", the core's cosine entry, to compare the results
// of two builds.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif
#ifdef __linux__
#include <sched.h>
#endif

#include "mex_host.h"
#include "quadrature/sine_power_tail_integral.h"

#ifdef GATEWAY_HOST_COUNTS_THREADS
extern "C" long thread_count_started(void);  // thread_count.c
extern "C" long thread_count_affinity_queries(void);
#endif

namespace {

mex_host_function load_entry(const char *path) {
#ifdef _WIN32
    HMODULE module = LoadLibraryA(path);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s (error %lu)\n", path, GetLastError());
        return nullptr;
    }
    return reinterpret_cast<mex_host_function>(
        reinterpret_cast<void *>(GetProcAddress(module, "mexFunction")));
#else
    void *module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        return nullptr;
    }
    return reinterpret_cast<mex_host_function>(dlsym(module, "mexFunction"));
#endif
}

struct Case {
    std::string kind;      // "" (sine_power_tail), "array", "kernel", "cosine" or "cosine_kernel"
    std::string name;
    int results = 0;
    std::vector<std::string> arguments;
    std::string expected;  // error mnemonic, "value", "exactly", "result", "same" or "plain"
    std::vector<std::string> words;  // after the mnemonic: its message's %s, SIZE, or two doubles
    double reference = 0.0;
    std::string only;      // the one host that can run it, or empty
};

struct HostError {
    std::string identifier, message;
};

// A row of an array function (whose .m function this host plays the part
// of), of its compiled part, of cosine_power_tail_array or its compiled part.
bool function_row(const Case &c) { return c.kind == "array" || c.kind == "cosine"; }
bool kernel_row(const Case &c) { return c.kind == "kernel" || c.kind == "cosine_kernel"; }
bool cosine_row(const Case &c) { return c.kind == "cosine" || c.kind == "cosine_kernel"; }

// The table's name of a row's error or warning mnemonic: cosine_X for the
// rows of cosine_power_tail_array.
std::string mnemonic_of(const Case &c, const std::string &mnemonic) {
    return cosine_row(c) ? "cosine_" + mnemonic : mnemonic;
}

// An array of the table's "values" and "cycle" lines.
struct Values {
    std::vector<size_t> dims;
    std::vector<double> elements;
};

struct Table {
    std::map<std::string, HostError> errors;  // by mnemonic
    std::map<std::string, Values> arrays;     // by word
    std::vector<Case> cases;
};

// "2x3x4" as {2, 3, 4}.
std::vector<size_t> parse_size(const std::string &text) {
    std::vector<size_t> dims;
    std::istringstream parts(text);
    std::string part;
    while (std::getline(parts, part, 'x')) dims.push_back(std::stoull(part));
    return dims;
}

size_t element_count(const std::vector<size_t> &dims) {
    size_t count = 1;
    for (size_t d : dims) count *= d;
    return count;
}

Table read_table(const char *path) {
    Table table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first.empty()) continue;
        if (first == "error" || first == "warning") {  // warnings: Octave checks them
            std::string mnemonic;
            HostError error;
            words >> mnemonic >> error.identifier >> std::ws;
            std::getline(words, error.message);
            table.errors[mnemonic] = error;
            continue;
        }
        if (first == "values" || first == "cycle") {
            std::string word, size;
            words >> word >> size;
            Values &values = table.arrays[word];
            values.dims = parse_size(size);
            if (first == "values") {
                std::string element;
                while (words >> element) values.elements.push_back(std::strtod(element.c_str(), nullptr));
            } else {
                std::string other;
                words >> other;
                const std::vector<double> &cycled = table.arrays.at(other).elements;
                for (size_t i = 0; i < element_count(values.dims); ++i) {
                    values.elements.push_back(cycled[i % cycled.size()]);
                }
            }
            continue;
        }
        Case c;
        if (first == "array" || first == "kernel" || first == "cosine" || first == "cosine_kernel") {
            c.kind = first;
            words >> first;
        }
        c.name = first;
        words >> c.results;
        std::string word;
        while (words >> word && word != "->") c.arguments.push_back(word);
        words >> c.expected;
        if (c.expected == "value") words >> c.reference;
        while (words >> word) {
            if (word.rfind("only:", 0) == 0) {
                c.only = word.substr(5);
            } else {
                c.words.push_back(word);
            }
        }
        table.cases.push_back(c);
    }
    return table;
}

// The message of an error row: the error's text with its %s filled by the
// row's words in turn, the last %s taking all the words left.
std::string expected_message(const std::string &format, const std::vector<std::string> &words) {
    std::string message;
    size_t used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 2, "%s") != 0) {
            message += format[i];
            continue;
        }
        const bool last = format.find("%s", i + 2) == std::string::npos;
        for (bool first = true; used < words.size(); first = false) {
            if (!first) message += ' ';
            message += words[used++];
            if (!last) break;
        }
        ++i;
    }
    return message;
}

// The argument a word of the table stands for (see the table's header), or
// nullptr for a word this host cannot express; its size in *dims. A sparse
// word's array is stored sparse (its nonzeros alone), or with full as the
// full array of the same elements.
mxArray *make_argument(const Table &table, const std::string &word,
                       std::vector<size_t> *dims = nullptr, bool full = false) {
    // The options' texts, as char rows.
    for (const char *text : {"accurate", "ACCURATE", "plain", "PLAIN", "fast"}) {
        if (word != text) continue;
        const size_t size[2] = {1, word.size()};
        if (dims != nullptr) *dims = {size[0], size[1]};
        mxArray *array = mex_host_create_array(MEX_HOST_CHAR, 2, size, false);
        std::copy(word.begin(), word.end(), mex_host_real(array));
        return array;
    }
    const auto named = table.arrays.find(word);
    if (named != table.arrays.end()) {
        const Values &values = named->second;
        if (dims != nullptr) *dims = values.dims;
        mxArray *array = mex_host_create_array(MEX_HOST_DOUBLE, values.dims.size(),
                                               values.dims.data(), false);
        for (size_t i = 0; i < values.elements.size(); ++i) mex_host_real(array)[i] = values.elements[i];
        return array;
    }
    struct Shape {
        const char *word;
        mex_host_class array_class;
        std::vector<size_t> dims;
        bool complex, sparse;
        double real, imag;
    };
    static const Shape shapes[] = {
        {"pair", MEX_HOST_DOUBLE, {1, 2}, false, false, 1.0, 0.0},  // [1 2], below
        {"column", MEX_HOST_DOUBLE, {2, 1}, false, false, 1.0, 0.0},  // [1; 2], below
        {"empty", MEX_HOST_DOUBLE, {0, 0}, false, false, 0.0, 0.0},
        {"empty_row", MEX_HOST_DOUBLE, {1, 0}, false, false, 0.0, 0.0},
        {"nd", MEX_HOST_DOUBLE, {1, 1, 2}, false, false, 0.0, 0.0},
        {"nd_cube", MEX_HOST_DOUBLE, {2, 2, 2}, false, false, 1.0, 0.0},
        {"nd_empty", MEX_HOST_DOUBLE, {1, 1, 0}, false, false, 0.0, 0.0},
        {"nd_scalar", MEX_HOST_DOUBLE, {1, 1, 1}, false, false, 1.0, 0.0},
        {"tall_empty", MEX_HOST_DOUBLE, {2147483648u, 0}, false, false, 0.0, 0.0},
        {"complex", MEX_HOST_DOUBLE, {1, 1}, true, false, 1.0, 2.0},
        {"complex_0", MEX_HOST_DOUBLE, {1, 1}, true, false, 1.0, 0.0},
        {"sparse", MEX_HOST_DOUBLE, {1, 1}, false, true, 1.0, 0.0},
        {"sparse_0", MEX_HOST_DOUBLE, {1, 1}, false, true, 0.0, 0.0},
        {"sparse_pair", MEX_HOST_DOUBLE, {1, 2}, false, true, 1.0, 0.0},  // [1 2], below
        {"sparse_holes", MEX_HOST_DOUBLE, {1, 4}, false, true, 0.0, 0.0},  // [0 1 0 2], below
        {"sparse_complex", MEX_HOST_DOUBLE, {1, 1}, true, true, 0.0, 1.0},
        {"sparse_zero_pair", MEX_HOST_DOUBLE, {1, 2}, false, true, 0.0, 0.0},
        {"sparse_zeros_1000", MEX_HOST_DOUBLE, {1000, 1000}, false, true, 0.0, 0.0},
        {"single", MEX_HOST_SINGLE, {1, 1}, false, false, 1.0, 0.0},
        {"int8", MEX_HOST_INT8, {1, 1}, false, false, 1.0, 0.0},
        {"uint8", MEX_HOST_UINT8, {1, 1}, false, false, 1.0, 0.0},
        {"int16", MEX_HOST_INT16, {1, 1}, false, false, 1.0, 0.0},
        {"uint16", MEX_HOST_UINT16, {1, 1}, false, false, 1.0, 0.0},
        {"int32", MEX_HOST_INT32, {1, 1}, false, false, 1.0, 0.0},
        {"uint32", MEX_HOST_UINT32, {1, 1}, false, false, 1.0, 0.0},
        {"int64", MEX_HOST_INT64, {1, 1}, false, false, 1.0, 0.0},
        {"uint64", MEX_HOST_UINT64, {1, 1}, false, false, 1.0, 0.0},
        {"logical", MEX_HOST_LOGICAL, {1, 1}, false, false, 1.0, 0.0},
        {"char", MEX_HOST_CHAR, {1, 1}, false, false, 97.0, 0.0},
        {"char_empty", MEX_HOST_CHAR, {0, 0}, false, false, 0.0, 0.0},
        {"cell", MEX_HOST_CELL, {1, 1}, false, false, 0.0, 0.0},
        {"cell_empty", MEX_HOST_CELL, {0, 0}, false, false, 0.0, 0.0},
        {"struct", MEX_HOST_STRUCT, {1, 1}, false, false, 0.0, 0.0},
        {"struct_empty", MEX_HOST_STRUCT, {0, 0}, false, false, 0.0, 0.0},
    };
    const Shape *shape = nullptr;
    for (const Shape &s : shapes) {
        if (word == s.word) shape = &s;
    }
    char *end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    if (shape == nullptr && (end == word.c_str() || *end != '\0')) return nullptr;
    const Shape scalar{"", MEX_HOST_DOUBLE, {1, 1}, false, false, number, 0.0};
    if (shape == nullptr) shape = &scalar;
    if (dims != nullptr) *dims = shape->dims;
    size_t elements = 1;
    for (size_t d : shape->dims) elements *= d;
    std::vector<double> real(elements, shape->real), imag(shape->complex ? elements : 0, shape->imag);
    if (word == "pair" || word == "column" || word == "sparse_pair") real = {1.0, 2.0};
    if (word == "sparse_holes") real = {0.0, 1.0, 0.0, 2.0};
    if (shape->sparse && !full) {
        return mex_host_create_sparse(shape->array_class, shape->dims[0], shape->dims[1], real.data(),
                                      shape->complex ? imag.data() : nullptr);
    }
    mxArray *array = mex_host_create_array(shape->array_class, shape->dims.size(),
                                           shape->dims.data(), shape->complex);
    std::copy(real.begin(), real.end(), mex_host_real(array));
    if (shape->complex) std::copy(imag.begin(), imag.end(), mex_host_imag(array));
    return array;
}

std::uint64_t bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

struct Entries {
    mex_host_function scalar = nullptr;  // sine_power_tail
    mex_host_function kernel = nullptr;  // sine_power_tail_array_kernel, if given
    mex_host_function cosine_kernel = nullptr;  // cosine_power_tail_array_kernel, if given
    long (*threads_started)() = nullptr;  // thread_count.c's counters, where there are
    long (*affinity_queries)() = nullptr;
    size_t cores = 1;                    // the CPUs of the process's affinity mask
};

// The threads a call of `count` elements with the THREADS argument `limit`
// (a valid one: [], Inf or a positive whole number; the short form leaves
// others unread where it computes no element) may use before the cores are
// counted, by the rule of the help: floor(sqrt(count / K)), at least 1,
// K = 32 for the plain rule and 300 for the accurate entry.
size_t threads_before_cores(size_t count, const mxArray *limit, bool plain) {
    const double best = std::floor(std::sqrt(static_cast<double>(count) / (plain ? 32.0 : 300.0)));
    size_t threads = best > 1.0 ? static_cast<size_t>(best) : 1;
    const double most = mxGetNumberOfElements(limit) == 0 ? HUGE_VAL : mxGetScalar(limit);
    if (most >= 1.0 && most < static_cast<double>(threads)) threads = static_cast<size_t>(most);
    return threads;
}

// A 1-by-n double row holding these numbers.
mxArray *make_row(const std::vector<double> &numbers) {
    const size_t dims[2] = {1, numbers.size()};
    mxArray *array = mex_host_create_array(MEX_HOST_DOUBLE, 2, dims, false);
    for (size_t i = 0; i < numbers.size(); ++i) mex_host_real(array)[i] = numbers[i];
    return array;
}

// Without trailing sizes of 1 beyond the second, as the hosts' size() gives it.
std::vector<size_t> trimmed(std::vector<size_t> dims) {
    while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
    return dims;
}

// The problems of a "same SIZE" row's results: the size (the third
// result, or the first result's own with two), then each element of both
// results against the core's accurate entry (the cosine entry for the rows
// of cosine_power_tail_array) for the corresponding elements of the
// arguments (full arrays; each size-1 dimension of an argument expanded to
// SIZE); of a "plain SIZE" row's, the same against sine_power_tail's
// results.
std::string check_same(mex_host_function scalar, const Case &c, int nlhs, mxArray *const *results,
                       mxArray *const *arguments, const std::vector<std::vector<size_t>> &dims) {
    const bool accurate = c.expected == "same";
    std::ostringstream problem;
    const std::vector<size_t> size = parse_size(c.words.at(0));
    std::vector<size_t> returned;
    if (nlhs == 3) {
        for (size_t i = 0; i < mxGetNumberOfElements(results[2]); ++i) {
            returned.push_back(static_cast<size_t>(mxGetPr(results[2])[i]));
        }
    } else {
        returned = {mex_host_rows(results[0]), mex_host_columns(results[0])};
    }
    if (trimmed(returned) != trimmed(size)) {
        problem << "returned size";
        for (size_t d : returned) problem << " " << d;
        return problem.str();
    }
    const size_t count = element_count(size);
    for (int r = 0; r < 2; ++r) {
        if (!mxIsDouble(results[r]) || mxIsComplex(results[r]) || mex_host_rows(results[r]) != size[0] ||
            mex_host_rows(results[r]) * mex_host_columns(results[r]) != count) {
            return "result " + std::to_string(r + 1) + " is not a real double of " + c.words[0] + " elements";
        }
    }
    size_t differing = 0;
    for (size_t i = 0; i < count; ++i) {
        mxArray *scalars[3];
        for (int k = 0; k < 3; ++k) {
            size_t rest = i, offset = 0, stride = 1;
            for (size_t d = 0; d < size.size(); ++d) {
                const size_t index = rest % size[d];
                rest /= size[d];
                const size_t own = d < dims[k].size() ? dims[k][d] : 1;
                if (own != 1) offset += index * stride;
                stride *= own;
            }
            const size_t one[2] = {1, 1};
            scalars[k] = mex_host_create_array(MEX_HOST_DOUBLE, 2, one, false);
            *mex_host_real(scalars[k]) = mex_host_real(arguments[k])[offset];
        }
        mxArray *expected[2] = {nullptr, nullptr};
        mex_host_error error = {};
        int raised = 0;
        if (accurate) {
            const size_t one[2] = {1, 1};
            for (int r = 0; r < 2; ++r) expected[r] = mex_host_create_array(MEX_HOST_DOUBLE, 2, one, false);
            (cosine_row(c) ? cosine_power_tail_integral : sine_power_tail_integral_accurate)(
                *mxGetPr(scalars[2]), *mxGetPr(scalars[0]), *mxGetPr(scalars[1]), mxGetPr(expected[0]),
                mxGetPr(expected[1]));
        } else {
            raised = mex_host_call(scalar, 2, expected, 3, const_cast<const mxArray **>(scalars), &error);
        }
        for (mxArray *array : scalars) mex_host_destroy_array(array);
        if (raised) return std::string("sine_power_tail raised ") + error.identifier;
        for (int r = 0; r < 2; ++r) {
            const double mine = mxGetPr(results[r])[i], theirs = *mxGetPr(expected[r]);
            if (bits_of(mine) != bits_of(theirs) && differing++ < 3) {
                problem << "element " << i << " of result " << r + 1 << ": " << mine
                        << (!accurate ? ", sine_power_tail gives "
                                      : cosine_row(c) ? ", the cosine entry gives " : ", the accurate entry gives ")
                        << theirs
                        << "; ";
            }
            mex_host_destroy_array(expected[r]);
        }
    }
    if (differing > 0) problem << differing << " elements differ";
    return problem.str();
}

// The arguments of a row, less the option of an array row (its last word
// accurate, ACCURATE, plain or PLAIN), which sine_power_tail_array.m takes
// off and passes to its compiled part as the mode, an eighth argument: 0
// for plain, 1 otherwise (the default, the accurate entry), in *mode; for a
// row of cosine_power_tail_array, accurate or ACCURATE, and the mode 1.
std::vector<std::string> without_option(const Case &c, double *mode = nullptr) {
    std::vector<std::string> words = c.arguments;
    const std::string last = words.empty() ? "" : words.back();
    const bool plain = c.kind == "array" && (last == "plain" || last == "PLAIN");
    if (function_row(c) && (plain || last == "accurate" || last == "ACCURATE")) words.pop_back();
    if (mode != nullptr) *mode = plain ? 0.0 : 1.0;
    return words;
}

// Runs one case; returns an empty string when it behaves as expected,
// otherwise what went wrong. With print_values, prints a value case's
// results.
std::string run_case(const Entries &entries, const Table &table, const Case &c,
                     bool print_values) {
    double mode = 1.0;
    const std::vector<std::string> words = without_option(c, &mode);
    std::vector<mxArray *> arguments;
    std::vector<std::vector<size_t>> dims(words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        // sine_power_tail_array.m passes a sparse S, EPS or A as full.
        arguments.push_back(make_argument(table, words[k], &dims[k], function_row(c) && k < 3));
    }
    mex_host_function entry = entries.scalar;
    int nlhs = c.results;
    // THREADS: the fourth argument of an array row and of the compiled
    // part's short form (5 arguments), the seventh of its full form.
    size_t threads_at = kernel_row(c) && words.size() >= 7 ? 6 : 3;
    std::string threads_word = threads_at < words.size() ? words[threads_at] : "empty";
    const mex_host_function kernel = cosine_row(c) ? entries.cosine_kernel : entries.kernel;
    if (function_row(c)) {
        // What sine_power_tail_array.m (cosine_power_tail_array.m) passes:
        // S, EPS, A, their sizes, THREADS or [], the mode.
        entry = kernel;
        nlhs = 3;
        if (arguments.size() == 3) arguments.push_back(make_argument(table, "empty"));
        arguments.resize(7, nullptr);
        arguments[6] = arguments[3];
        for (int k = 0; k < 3; ++k) {
            arguments[3 + k] = make_row(std::vector<double>(dims[k].begin(), dims[k].end()));
        }
        arguments.push_back(make_row({mode}));
        threads_at = 6;
    } else if (kernel_row(c)) {
        entry = kernel;
    }
    const long arrays_before = mex_host_live_arrays();

    // Result slots start with a marker, so a write after an error shows.
    mxArray *const untouched = reinterpret_cast<mxArray *>(&arguments);
    std::vector<mxArray *> results(nlhs + 1, untouched);
    mex_host_error error = {};
    const long threads_before = entries.threads_started ? entries.threads_started() : 0;
    const long queries_before = entries.affinity_queries ? entries.affinity_queries() : 0;
    int raised = mex_host_call(entry, nlhs, results.data(), static_cast<int>(arguments.size()),
                               const_cast<const mxArray **>(arguments.data()), &error);
    const long new_threads = entries.threads_started ? entries.threads_started() - threads_before : 0;
    const long queries = entries.affinity_queries ? entries.affinity_queries() - queries_before : 0;
    if (raised && function_row(c) && std::strcmp(error.identifier, "mex_host:outOfMemory") == 0) {
        // What the .m function does: the size, from the compiled part with
        // one result, into its own error.
        mxArray *size = nullptr;
        raised = mex_host_call(entry, 1, &size, static_cast<int>(arguments.size()),
                               const_cast<const mxArray **>(arguments.data()), &error);
        if (!raised) {
            std::string text;
            for (size_t d = 0; d < mxGetNumberOfElements(size); ++d) {
                text += (d == 0 ? "" : "x") + std::to_string(static_cast<size_t>(mxGetPr(size)[d]));
            }
            mex_host_destroy_array(size);
            const auto known = table.errors.find(mnemonic_of(c, "outOfMemory"));
            const std::string message =
                known == table.errors.end() ? "" : expected_message(known->second.message, {text});
            std::snprintf(error.identifier, sizeof error.identifier, "%s:array:outOfMemory",
                          cosine_row(c) ? "cosine_power_tail" : "sine_power_tail");
            std::snprintf(error.message, sizeof error.message, "%s", message.c_str());
            raised = 1;
        }
    }

    std::ostringstream problem;
    if (c.expected != "value" && c.expected != "exactly" && c.expected != "result" &&
        c.expected != "same" && c.expected != "plain") {
        const auto known = table.errors.find(mnemonic_of(c, c.expected));
        const std::string message =
            known == table.errors.end() ? "" : expected_message(known->second.message, c.words);
        if (known == table.errors.end()) {
            problem << "no error " << mnemonic_of(c, c.expected) << " in the table";
        } else if (!raised) {
            problem << "returned normally, expected error " << known->second.identifier;
        } else if (known->second.identifier != error.identifier || message != error.message) {
            problem << "raised " << error.identifier << " \"" << error.message << "\", expected "
                    << known->second.identifier << " \"" << message << "\"";
        }
        for (mxArray *slot : results) {
            if (slot != untouched) problem << "; a result slot was written";
        }
        if (mex_host_live_arrays() != arrays_before) problem << "; arrays were left behind";
    } else if (raised) {
        problem << "raised " << error.identifier << " \"" << error.message << "\"";
    } else if (c.expected == "same" || c.expected == "plain") {
        if (results[0] == untouched || results[1] == untouched || (nlhs == 3 && results[2] == untouched)) {
            problem << "returned without setting its " << nlhs << " results";
        } else {
            // The elements of S, EPS and A as full arrays.
            std::vector<mxArray *> inputs;
            for (int k = 0; k < 3; ++k) inputs.push_back(make_argument(table, words.at(k), nullptr, true));
            problem << check_same(entries.scalar, c, nlhs, results.data(), inputs.data(), dims);
            for (mxArray *array : inputs) mex_host_destroy_array(array);
            if (entries.threads_started != nullptr) {
                const size_t count = mex_host_rows(results[0]) * mex_host_columns(results[0]);
                const size_t possible = threads_before_cores(count, arguments[threads_at], c.expected == "plain");
                const size_t expected = std::min(possible, entries.cores) - 1;
                if (static_cast<size_t>(new_threads) != expected) {
                    problem << "; started " << new_threads << " threads, the rule gives " << expected
                            << " (" << count << " elements, THREADS " << threads_word << ", "
                            << entries.cores << " usable cores)";
                }
                // The cores are asked for only when a second thread could be used.
                if (possible == 1 && queries != 0) {
                    problem << "; asked for the CPU affinity mask " << queries
                            << " times, with no second thread possible";
                }
            }
            for (int i = 0; i < nlhs; ++i) mex_host_destroy_array(results[i]);
        }
        if (results[nlhs] != untouched) problem << "; a result slot past the " << nlhs << " asked for was written";
    } else if (results[0] == untouched || results[1] == untouched) {
        problem << "returned without setting both results";
    } else {
        for (int i = 0; i < 2; ++i) {
            if (mex_host_rows(results[i]) != 1 || mex_host_columns(results[i]) != 1 ||
                !mxIsDouble(results[i]) || mxIsComplex(results[i])) {
                problem << "result " << i + 1 << " is not a real 1-by-1 double; ";
            }
        }
        const double integral = *mxGetPr(results[0]);
        const double estimate = *mxGetPr(results[1]);
        if (print_values) {
            std::printf("value %s %016" PRIx64 " %016" PRIx64 "\n", c.name.c_str(),
                        bits_of(integral), bits_of(estimate));
        }
        if (c.expected == "value") {
            const double relative = std::fabs(integral - c.reference) / std::fabs(c.reference);
            if (!(relative <= 2e-15)) problem << "integral " << integral << " off by " << relative;
            if (!(estimate > 0.0 && estimate < 1e-13)) problem << " estimate " << estimate;
        }
        if (c.expected == "exactly") {
            // The two results to the bit ("nan": any NaN).
            const double returned[2] = {integral, estimate};
            for (int i = 0; i < 2; ++i) {
                const std::string word = i < static_cast<int>(c.words.size()) ? c.words[i] : "";
                const double expected = std::strtod(word.c_str(), nullptr);
                const bool same = word == "nan" ? std::isnan(returned[i])
                                                : std::memcmp(&returned[i], &expected, sizeof expected) == 0;
                if (!same || word.empty()) {
                    problem << "result " << i + 1 << " is " << returned[i] << ", expected " << word << "; ";
                }
            }
        }
        // The module computes what the core computes for the same inputs.
        double core_integral, core_estimate;
        const double s = mxGetScalar(arguments[0]);
        const double eps = mxGetScalar(arguments[1]);
        const double a = mxGetScalar(arguments[2]);
        sine_power_tail_integral(a, s, 1.0, eps, &core_integral, &core_estimate);
        if (print_values) {
            // The core's accurate entry on the same inputs, to compare builds.
            double accurate_integral, accurate_estimate;
            sine_power_tail_integral_accurate(a, s, eps, &accurate_integral, &accurate_estimate);
            std::printf("accurate %s %016" PRIx64 " %016" PRIx64 "\n", c.name.c_str(),
                        bits_of(accurate_integral), bits_of(accurate_estimate));
            double cosine, cosine_estimate;
            cosine_power_tail_integral(a, s, eps, &cosine, &cosine_estimate);
            std::printf("cosine %s %016" PRIx64 " %016" PRIx64 "\n", c.name.c_str(), bits_of(cosine),
                        bits_of(cosine_estimate));
        }
        if (std::memcmp(&integral, &core_integral, sizeof integral) != 0 ||
            std::memcmp(&estimate, &core_estimate, sizeof estimate) != 0) {
            problem << " differs from the core's " << core_integral << ", " << core_estimate;
        }
        for (int i = 0; i < 2; ++i) mex_host_destroy_array(results[i]);
        if (results[2] != untouched) problem << "; a third result slot was written";
    }
    for (mxArray *array : arguments) mex_host_destroy_array(array);
    return problem.str();
}

}  // namespace

int main(int argc, char **argv) {
    bool print_values = false;
    const char *kernel_path = nullptr;
    const char *cosine_path = nullptr;
    bool usage = argc < 3;
    for (int i = 3; i < argc && !usage; ++i) {
        if (std::strcmp(argv[i], "--values") == 0) {
            print_values = true;
        } else if (std::strcmp(argv[i], "--array") == 0 && i + 1 < argc) {
            kernel_path = argv[++i];
        } else if (std::strcmp(argv[i], "--cosine") == 0 && i + 1 < argc) {
            cosine_path = argv[++i];
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::fprintf(stderr, "usage: %s MODULE CASES [--array KERNEL] [--cosine KERNEL] [--values]\n", argv[0]);
        return 2;
    }
    Entries entries;
    entries.scalar = load_entry(argv[1]);
    if (entries.scalar == nullptr) {
        std::fprintf(stderr, "%s has no mexFunction\n", argv[1]);
        return 2;
    }
    for (const auto &[path, kernel] : {std::pair{kernel_path, &entries.kernel},
                                       std::pair{cosine_path, &entries.cosine_kernel}}) {
        if (path == nullptr) continue;
        *kernel = load_entry(path);
        if (*kernel == nullptr) {
            std::fprintf(stderr, "%s has no mexFunction\n", path);
            return 2;
        }
    }
#ifdef __linux__
#ifdef GATEWAY_HOST_COUNTS_THREADS
    entries.threads_started = thread_count_started;
    entries.affinity_queries = thread_count_affinity_queries;
#endif
    cpu_set_t mask;
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) entries.cores = static_cast<size_t>(CPU_COUNT(&mask));
    if (entries.threads_started != nullptr) {
        const long before = entries.threads_started();
        std::thread([] {}).join();
        if (entries.threads_started() != before + 1) {
            std::printf("FAIL the thread counter did not see a thread start\n");
            return 1;
        }
    }
#endif
    if (entries.threads_started == nullptr) {
        std::printf("SKIPPED: threads started per call not counted (no thread counter on this system)\n");
    }
    const Table table = read_table(argv[2]);
    if (table.cases.empty()) {
        std::fprintf(stderr, "no cases in %s\n", argv[2]);
        return 2;
    }
    int passed = 0, failed = 0, skipped = 0, array_rows_left = 0, cosine_rows_left = 0;
    for (const Case &c : table.cases) {
        if (!c.kind.empty() && (cosine_row(c) ? entries.cosine_kernel : entries.kernel) == nullptr) {
            ++(cosine_row(c) ? cosine_rows_left : array_rows_left);
            continue;
        }
        // Rows marked for another host, and sine_power_tail_array rows whose
        // argument count only the .m function checks, are not run here.
        bool expressible = c.only.empty() || c.only == "stand_in";
        const std::vector<std::string> words = without_option(c);
        if (function_row(c)) expressible = expressible && (words.size() == 3 || words.size() == 4);
        if (!expressible) {
            ++skipped;
            continue;
        }
        std::string unknown;
        for (const std::string &word : words) {
            mxArray *array = make_argument(table, word);
            if (array == nullptr && unknown.empty()) unknown = word;
            mex_host_destroy_array(array);
        }
        if (!unknown.empty()) {
            ++failed;
            std::printf("FAIL %s%s%s: no argument \"%s\" in this host (mark the row only:HOST if "
                        "another host alone can make it)\n",
                        c.kind.c_str(), c.kind.empty() ? "" : " ", c.name.c_str(), unknown.c_str());
            continue;
        }
        const std::string problem = run_case(entries, table, c, print_values);
        if (problem.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL %s%s%s: %s\n", c.kind.c_str(), c.kind.empty() ? "" : " ", c.name.c_str(),
                        problem.c_str());
        }
    }
    if (mex_host_live_arrays() != 0) {
        ++failed;
        std::printf("FAIL %ld arrays still alive after all cases\n", mex_host_live_arrays());
    }
    std::printf("%d rows of the table not run here (marked for another host, or a call only "
                "the .m function makes)\n", skipped);
    if (array_rows_left > 0) {
        std::printf("%d rows of sine_power_tail_array not run (no --array KERNEL)\n", array_rows_left);
    }
    if (cosine_rows_left > 0) {
        std::printf("%d rows of cosine_power_tail_array not run (no --cosine KERNEL)\n", cosine_rows_left);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
