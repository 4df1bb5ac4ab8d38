// What the fuzz targets share: the reader of libFuzzer's bytes (past their
// end it reads zeros, so that every input decodes to a whole call) and the
// comparison of doubles bit for bit.
#ifndef TESTS_FUZZ_FUZZ_BYTES_H
#define TESTS_FUZZ_FUZZ_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>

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

}  // namespace fuzz

#endif  // TESTS_FUZZ_FUZZ_BYTES_H
