// What the fuzz targets share: the reader of libFuzzer's bytes (past their
// end it reads zeros, so that every input decodes to a whole call), the
// comparison of doubles bit for bit, and the case table's errors.
#ifndef TESTS_FUZZ_FUZZ_SUPPORT_H
#define TESTS_FUZZ_FUZZ_SUPPORT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>

namespace fuzz {

struct Reader {
    const std::uint8_t *data;
    std::size_t size;

    std::uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    double number() {
        std::uint8_t bytes[8] = {};
        for (std::uint8_t &b : bytes) b = byte();
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
};

inline bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The errors by mnemonic, {identifier, message}, from the "error" lines of
// the case table at path; aborts, naming it, if one of the required
// mnemonics is missing (a target would then check nothing).
inline std::map<std::string, std::array<std::string, 2>> read_case_table_errors(
    const char *path, std::initializer_list<std::string> required) {
    std::map<std::string, std::array<std::string, 2>> errors;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, mnemonic, identifier, message;
        words >> first >> mnemonic >> identifier >> std::ws;
        std::getline(words, message);
        if (first == "error") errors[mnemonic] = {identifier, message};
    }
    for (const std::string &mnemonic : required) {
        if (errors.count(mnemonic) == 0) {
            std::fprintf(stderr, "no error %s in %s\n", mnemonic.c_str(), path);
            std::abort();
        }
    }
    return errors;
}

}  // namespace fuzz

#endif  // TESTS_FUZZ_FUZZ_SUPPORT_H
