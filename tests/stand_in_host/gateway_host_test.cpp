// Loads the built module the way a host does (by file name, then its
// mexFunction entry) and runs the calls of gateway_cases.txt through the
// stand-in host, checking each against its expected error or value.
//
// Usage: gateway_host_test MODULE CASES [--values]
// Prints a line per failure and "N passed, M failed"; exits non-zero on any
// failure. The same program runs on Linux and, cross-built, on Windows.
// --values also prints "value NAME INTEGRAL ESTIMATE" for each value case,
// the two results as the hexadecimal bits of the doubles, to compare the
// results of two builds.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "mex_host.h"
#include "quadrature/sine_power_tail_integral.h"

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
    std::string name;
    int results = 0;
    std::vector<std::string> arguments;
    std::string expected;  // error mnemonic, "value" or "result"
    double reference = 0.0;
    std::string only;      // the one host that can run it, or empty
};

struct HostError {
    std::string identifier, message;
};

struct Table {
    std::map<std::string, HostError> errors;  // by mnemonic
    std::vector<Case> cases;
};

Table read_table(const char *path) {
    Table table;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "error") {
            std::string mnemonic;
            HostError error;
            words >> mnemonic >> error.identifier >> std::ws;
            std::getline(words, error.message);
            table.errors[mnemonic] = error;
            continue;
        }
        Case c;
        c.name = first;
        words >> c.results;
        std::string word;
        while (words >> word && word != "->") c.arguments.push_back(word);
        words >> c.expected;
        if (c.expected == "value") words >> c.reference;
        while (words >> word) {
            if (word.rfind("only:", 0) == 0) c.only = word.substr(5);
        }
        table.cases.push_back(c);
    }
    return table;
}

// The argument a word of the table stands for (see the table's header), or
// nullptr for a word this host cannot express.
mxArray *make_argument(const std::string &word) {
    struct Shape {
        const char *word;
        mex_host_class array_class;
        std::vector<size_t> dims;
        bool complex, sparse;
        double real, imag;
    };
    static const Shape shapes[] = {
        {"pair", MEX_HOST_DOUBLE, {1, 2}, false, false, 1.0, 0.0},
        {"column", MEX_HOST_DOUBLE, {2, 1}, false, false, 1.0, 0.0},
        {"empty", MEX_HOST_DOUBLE, {0, 0}, false, false, 0.0, 0.0},
        {"empty_row", MEX_HOST_DOUBLE, {1, 0}, false, false, 0.0, 0.0},
        {"nd", MEX_HOST_DOUBLE, {1, 1, 2}, false, false, 0.0, 0.0},
        {"nd_cube", MEX_HOST_DOUBLE, {2, 2, 2}, false, false, 1.0, 0.0},
        {"nd_empty", MEX_HOST_DOUBLE, {1, 1, 0}, false, false, 0.0, 0.0},
        {"nd_scalar", MEX_HOST_DOUBLE, {1, 1, 1}, false, false, 1.0, 0.0},
        {"complex", MEX_HOST_DOUBLE, {1, 1}, true, false, 1.0, 2.0},
        {"complex_0", MEX_HOST_DOUBLE, {1, 1}, true, false, 1.0, 0.0},
        {"sparse", MEX_HOST_DOUBLE, {1, 1}, false, true, 1.0, 0.0},
        {"sparse_0", MEX_HOST_DOUBLE, {1, 1}, false, true, 0.0, 0.0},
        {"sparse_pair", MEX_HOST_DOUBLE, {1, 2}, false, true, 1.0, 0.0},
        {"sparse_complex", MEX_HOST_DOUBLE, {1, 1}, true, true, 0.0, 1.0},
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
    mxArray *array = mex_host_create_array(shape->array_class, shape->dims.size(),
                                           shape->dims.data(), shape->complex, shape->sparse);
    const size_t elements = mex_host_rows(array) * mex_host_columns(array);
    for (size_t i = 0; i < elements; ++i) {
        mex_host_real(array)[i] = shape->real;
        if (shape->complex) mex_host_imag(array)[i] = shape->imag;
    }
    return array;
}

std::uint64_t bits_of(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Runs one case; returns an empty string when it behaves as expected,
// otherwise what went wrong. With print_values, prints a value case's
// results.
std::string run_case(mex_host_function entry, const Table &table, const Case &c,
                     bool print_values) {
    std::vector<mxArray *> arguments;
    for (const std::string &word : c.arguments) arguments.push_back(make_argument(word));
    const long arrays_before = mex_host_live_arrays();

    // Result slots start with a marker, so a write after an error shows.
    mxArray *const untouched = reinterpret_cast<mxArray *>(&arguments);
    std::vector<mxArray *> results(c.results + 1, untouched);
    mex_host_error error = {};
    const int raised =
        mex_host_call(entry, c.results, results.data(), static_cast<int>(arguments.size()),
                      const_cast<const mxArray **>(arguments.data()), &error);

    std::ostringstream problem;
    if (c.expected != "value" && c.expected != "result") {
        const auto known = table.errors.find(c.expected);
        if (known == table.errors.end()) {
            problem << "no error " << c.expected << " in the table";
        } else if (!raised) {
            problem << "returned normally, expected error " << known->second.identifier;
        } else if (known->second.identifier != error.identifier ||
                   known->second.message != error.message) {
            problem << "raised " << error.identifier << " \"" << error.message << "\", expected "
                    << known->second.identifier << " \"" << known->second.message << "\"";
        }
        for (mxArray *slot : results) {
            if (slot != untouched) problem << "; a result slot was written";
        }
        if (mex_host_live_arrays() != arrays_before) problem << "; arrays were left behind";
    } else if (raised) {
        problem << "raised " << error.identifier << " \"" << error.message << "\"";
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
        // The module computes what the core computes for the same inputs.
        double core_integral, core_estimate;
        const double s = mxGetScalar(arguments[0]);
        const double eps = mxGetScalar(arguments[1]);
        const double a = mxGetScalar(arguments[2]);
        sine_power_tail_integral(a, s, 1.0, eps, &core_integral, &core_estimate);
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
    const bool print_values = argc == 4 && std::strcmp(argv[3], "--values") == 0;
    if (argc != 3 && !print_values) {
        std::fprintf(stderr, "usage: %s MODULE CASES [--values]\n", argv[0]);
        return 2;
    }
    const mex_host_function entry = load_entry(argv[1]);
    if (entry == nullptr) {
        std::fprintf(stderr, "%s has no mexFunction\n", argv[1]);
        return 2;
    }
    const Table table = read_table(argv[2]);
    if (table.cases.empty()) {
        std::fprintf(stderr, "no cases in %s\n", argv[2]);
        return 2;
    }
    int passed = 0, failed = 0, skipped = 0;
    for (const Case &c : table.cases) {
        bool expressible = c.only.empty();
        for (const std::string &word : c.arguments) {
            mxArray *array = make_argument(word);
            expressible = expressible && array != nullptr;
            mex_host_destroy_array(array);
        }
        if (!expressible) {
            ++skipped;
            continue;
        }
        const std::string problem = run_case(entry, table, c, print_values);
        if (problem.empty()) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL %s: %s\n", c.name.c_str(), problem.c_str());
        }
    }
    if (mex_host_live_arrays() != 0) {
        ++failed;
        std::printf("FAIL %ld arrays still alive after all cases\n", mex_host_live_arrays());
    }
    std::printf("%d rows of the table not run here (arguments this host cannot express)\n", skipped);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
