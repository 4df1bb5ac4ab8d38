// The rule's nodes for one eps and omega, kept between calls.
//
// Everything the rule computes before it evaluates the integrand depends on
// eps and omega alone: the constants (fourier_tail_method.h), the
// extrapolation's weights, the centre node, and per offset of a pass the
// main-branch nodes (tau, x_w, x_a, w': one exp, one sqrt and two divisions
// each) and the continuation's nodes (how many of these a call uses depends
// on its integrand's terms, the nodes themselves do not). Every call of the
// rule takes them from a FourierTailNodeTable. The table of a single call
// stores none (FourierTailNodeTable::kOneCall): the rule computes each as
// it reaches it. A caller that runs many calls with one eps and omega (each
// worker of the array function) keeps one table and passes it to all of
// them:
//
//     FourierTailNodeTable nodes;                            // allocates nothing yet
//     fourier_tail_rule(f, a, omega, eps, nodes, &integral, &error);
//
// Every use names its eps and omega, and the rule prepares the table for
// them (nodes.prepare(eps, omega): nothing happens where it holds them
// already, the same bits; the nodes are reached only through what prepare
// returns, so no table is used unprepared). The results are the same bits
// either way: the table holds the doubles the computation gives, made by
// the same functions in the same order (fourier_tail_nodes.h), and the rule
// takes them in the same blocks. The table is an object its owner keeps,
// never shared state: one per thread (the rule writes to it), rebuilt by
// prepare when eps or omega changes. It fills lazily: an offset's nodes
// when a call first reaches that offset (so a call that stops after three
// passes builds only those), its continuation nodes when a call first
// needs them, up to kStoredContinuation per offset; beyond those the rule
// computes them from the stored state, as a call without storage does.
// Its storage is allocated by prepare alone, only when the eps asks for
// more than it holds, without exceptions (operator new nothrow); where
// that fails, the table stays empty and the rule computes every node. Its
// size: 128 offsets times (the main-branch nodes at offset 0, plus one for
// the rounding, plus kStoredContinuation) nodes of 32 bytes, and 128
// offset records of 64 bytes; the main branch has at most 883 nodes
// (TERMINATION in fourier_tail_method.h), so at most 128 * 892 * 32 + 8192
// bytes = 3.66 MB, at eps = 1e-15 about 0.15 MB. The object itself holds
// the constants (about 5 kB), so a call can keep one on its stack.
#ifndef QUADRATURE_FOURIER_TAIL_NODE_TABLE_H
#define QUADRATURE_FOURIER_TAIL_NODE_TABLE_H

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

#include "fourier_tail_method.h"
#include "fourier_tail_nodes.h"

// Not copyable: it owns its storage.
class FourierTailNodeTable {
    struct Record;

public:
    // Continuation nodes kept per offset; the rule computes any further ones.
    static constexpr int kStoredContinuation = 8;

    // What a table is for: many calls, whose nodes it stores (allocating
    // when prepare first needs storage), or one call, for which it stores
    // none and allocates nothing.
    enum Use { kManyCalls, kOneCall };

    explicit FourierTailNodeTable(Use use = kManyCalls) noexcept : stores_(use == kManyCalls) {}
    FourierTailNodeTable(const FourierTailNodeTable &) = delete;
    FourierTailNodeTable &operator=(const FourierTailNodeTable &) = delete;
    ~FourierTailNodeTable() {
        delete[] storage_;
        delete[] records_;
    }

    // Where the rule is in an offset's nodes.
    struct Cursor {
        int record;  // the offset's record, or -1: every node computed
        int main_next, continuation_next;
        quadrature_detail::BranchState b;  // where the computed nodes go on
        double tau_end;
    };

    // The nodes of the table prepared for one eps and omega: what the rule
    // reads, valid until the table is prepared again.
    class Prepared {
    public:
        const quadrature_detail::RuleConstants &constants() const { return t_.k_; }

        // The offset of the given index (0 .. kOffsets - 1) and value.
        Cursor begin_offset(int index, double offset) {
            const quadrature_detail::NodeConstants &c = t_.k_.node;
            if (t_.capacity_ == 0) {
                return Cursor{-1, 0, 0, quadrature_detail::branch_start(c, offset), 0.0};
            }
            Record &r = t_.records_[index];
            if (!r.built && !t_.build(r, offset)) {
                return Cursor{-1, 0, 0, quadrature_detail::branch_start(c, offset), 0.0};
            }
            return Cursor{index, 0, 0, r.main_end, r.main_end.tau};
        }

        // The next block of main-branch nodes (at most kBlockNodes; the same
        // blocks either way); returns their number.
        int main_block(Cursor &c, quadrature_detail::MainBlock &block, bool *more) {
            if (c.record < 0) {
                const int count = quadrature_detail::main_block_from(t_.k_.node, c.b, block, more);
                if (!*more) c.tau_end = c.b.tau;
                return count;
            }
            const Record &r = t_.records_[c.record];
            const int left = r.main_count - c.main_next;
            const int count =
                left < quadrature_detail::kBlockNodes ? left : quadrature_detail::kBlockNodes;
            const quadrature_detail::TailNode *node = t_.storage_ + r.begin + c.main_next;
            for (int j = 0; j < count; ++j) quadrature_detail::put_in_block(block, j, node[j]);
            c.main_next += count;
            *more = c.main_next < r.main_count;
            return count;
        }

        // The first tau past the main branch (once main_block has said no more).
        double tau_end(const Cursor &c) const { return c.tau_end; }

        // The next node of the near branch's continuation.
        quadrature_detail::TailNode continuation(Cursor &c) {
            if (c.record < 0) return t_.next_continuation(c.b);
            Record &r = t_.records_[c.record];
            quadrature_detail::TailNode *stored = t_.storage_ + r.begin + r.main_count;
            const int j = c.continuation_next++;
            if (j < r.continuation_count) return stored[j];
            if (j < kStoredContinuation) {  // j == r.continuation_count: the next one
                stored[j] = t_.next_continuation(r.after);
                ++r.continuation_count;
                return stored[j];
            }
            if (j == kStoredContinuation) c.b = r.after;
            return t_.next_continuation(c.b);
        }

    private:
        friend class FourierTailNodeTable;
        explicit Prepared(FourierTailNodeTable &table) : t_(table) {}
        FourierTailNodeTable &t_;
    };

    // Makes the table hold the nodes of (eps, omega), empty until calls
    // fill it; nothing happens where it already does (the same bits).
    Prepared prepare(double eps, double omega) noexcept {
        if (!(prepared_ && same_bits(eps, k_.eps) && same_bits(omega, k_.omega))) {
            rebuild(eps, omega);
        }
        return Prepared(*this);
    }

    // The storage it holds, in bytes (for the owner's accounting).
    std::size_t bytes() const {
        return capacity_ * sizeof(quadrature_detail::TailNode) +
               (records_ == nullptr ? 0 : quadrature_detail::kOffsets * sizeof(Record));
    }

private:
    // An offset's nodes: read only where the table has storage (rebuild
    // then clears every `built`).
    struct Record {
        bool built;
        int begin, main_count, continuation_count;
        quadrature_detail::BranchState main_end, after;
    };

    static bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

    void rebuild(double eps, double omega) noexcept {
        quadrature_detail::compute_rule_constants(k_, eps, omega);
        prepared_ = true;
        used_ = 0;
        // L = +inf: the rule answers at once, no node is needed.
        if (!stores_ || k_.node.L == std::numeric_limits<double>::infinity()) {
            per_offset_ = 0;
            return;
        }
        // The main branch is longest at offset 0 (tau is smallest there);
        // 1000 is above its bound of 883 nodes.
        quadrature_detail::BranchState b = quadrature_detail::branch_start(k_.node, 0.0);
        int count = 0;
        do {
            quadrature_detail::step(k_.node, b);
            ++count;
        } while (quadrature_detail::on_main_branch(k_.node, b) && count < 1000);
        per_offset_ = count + 1 + kStoredContinuation;
        const std::size_t needed = static_cast<std::size_t>(quadrature_detail::kOffsets) *
                                   static_cast<std::size_t>(per_offset_);
        if (records_ == nullptr) records_ = new (std::nothrow) Record[quadrature_detail::kOffsets];
        if (needed > capacity_ && records_ != nullptr) {
            delete[] storage_;
            storage_ = new (std::nothrow) quadrature_detail::TailNode[needed];
            capacity_ = storage_ == nullptr ? 0 : needed;
        }
        for (std::size_t i = 0; i < quadrature_detail::kOffsets && capacity_ != 0; ++i) {
            records_[i].built = false;
        }
    }

    // The main-branch nodes of an offset into the storage; false where they
    // do not fit (the rule then computes this offset's nodes).
    bool build(Record &r, double offset) {
        if (used_ + static_cast<std::size_t>(per_offset_) > capacity_) {
            return false;
        }
        quadrature_detail::TailNode *node = storage_ + used_;
        quadrature_detail::BranchState b = quadrature_detail::branch_start(k_.node, offset);
        const int room = per_offset_ - kStoredContinuation;
        int count = 0;
        do {
            if (count == room) return false;
            node[count] = quadrature_detail::main_node(k_.node, b);
            ++count;
            quadrature_detail::step(k_.node, b);
        } while (quadrature_detail::on_main_branch(k_.node, b));
        r.begin = static_cast<int>(used_);
        r.main_count = count;
        r.continuation_count = 0;
        r.main_end = b;
        r.after = b;
        r.built = true;
        used_ += static_cast<std::size_t>(per_offset_);
        return true;
    }

    // The continuation's node at b, and b moved on.
    quadrature_detail::TailNode next_continuation(quadrature_detail::BranchState &b) const {
        const quadrature_detail::TailNode node = quadrature_detail::continuation_node(k_.node, b);
        quadrature_detail::step(k_.node, b);
        return node;
    }

    quadrature_detail::RuleConstants k_;  // set by rebuild, read only after it
    bool prepared_ = false;
    bool stores_;
    int per_offset_ = 0;
    Record *records_ = nullptr;  // kOffsets of them, with the storage
    quadrature_detail::TailNode *storage_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

#endif  // QUADRATURE_FOURIER_TAIL_NODE_TABLE_H
