// The nodes of the rule (fourier_tail_method.h): the map from the rule's
// variable tau to the points x, the weights dx/dtau, their stepping along a
// branch and the blocks the rule takes them in. One implementation of each,
// which single nodes, blocks and the node table (fourier_tail_node_table.h)
// all use, so that every way of reaching a node gives the same bits.
//
// The map (P = pi/|omega|, F = 2/P):
//
//     x(tau) = a + (P/2) * (tau + w(tau)),   w(tau) = sqrt(tau^2 + F x_w(tau)),
//     x_w(tau) = exp(gamma - e+ - e-),   e+ = q exp(2 beta tau),
//                                        e- = q exp(-2 beta tau),   q = pi/4.
//
// x_w is even in tau and vanishes double-exponentially as |tau| grows, so
// the map has two branches. For tau -> -inf, x - a = (P/2)(w - |tau|) =
// x_w / (w + |tau|) (the code's x_a) falls double-exponentially to 0: the
// near branch, whose points a + x_a crowd towards the lower limit and tame
// an endpoint singularity of f there. For tau -> +inf, x - a = x_a + P tau:
// the far branch, whose points settle double-exponentially fast onto the
// mesh a + P tau. The code takes each tau > 0 once for both branches: the
// near point a + x_a and the far point a + x_a + P tau. Their weights are
// the derivatives of the map,
//
//     w' = (beta x_w (e+ - e-) + x_a) / w     (near branch, |dx/dtau| at -tau)
//     P - w'                                  (far branch, dx/dtau at tau),
//
// and the centre node tau = 0 has the point a + sqrt((P/2) x_w(0)) and the
// weight P/2.
//
// Along the main branch e+ and e- are stepped by the factors rho = exp(2 beta)
// and 1/rho, so only x_w needs a fresh exp per node; the branch ends at the
// first node with e+ >= L, where x_w < exp(gamma - L) and the far weight
// equals P to working precision. Beyond it the near branch may be
// continued, near point alone, with x_a and w' in the same limit (w = tau
// to working precision): x_a = x_w / (2 tau) and w' = x_a (1/tau +
// 2 beta (e+ - e-)).
#ifndef QUADRATURE_FOURIER_TAIL_NODES_H
#define QUADRATURE_FOURIER_TAIL_NODES_H

#include <cmath>

#include "fourier_tail_method.h"

namespace quadrature_detail {

// A node at tau: x_w, the near offset x_a and the near weight w' (the far
// weight of a main-branch node is P - w').
struct TailNode {
    double tau, x_w, x_a, w_near;
};

// The growth terms e+ and e- at tau, stepped node by node.
struct BranchState {
    double e_plus, e_minus, tau;
};

// The first node of an offset: the one exp of its growth terms.
inline BranchState branch_start(const NodeConstants &c, double offset) {
    const double u = std::exp(2.0 * c.beta * offset);
    return BranchState{c.q * u, c.q / u, offset};
}

// b moved on to the next tau.
inline void step(const NodeConstants &c, BranchState &b) {
    b.e_plus *= c.rho;
    b.e_minus *= c.rho_inv;
    b.tau += 1.0;
}

// Whether the main branch goes on at b (its growth term still below L).
inline bool on_main_branch(const NodeConstants &c, const BranchState &b) { return b.e_plus < c.L; }

// x_w at b.
inline double x_w_at(const NodeConstants &c, const BranchState &b) {
    return std::exp(c.gamma - b.e_plus - b.e_minus);
}

// The main-branch node at b.
inline TailNode main_node(const NodeConstants &c, const BranchState &b) {
    TailNode node;
    node.tau = b.tau;
    node.x_w = x_w_at(c, b);
    const double w = std::sqrt(b.tau * b.tau + c.F * node.x_w);
    node.x_a = node.x_w / (w + b.tau);
    node.w_near = (c.beta * node.x_w * (b.e_plus - b.e_minus) + node.x_a) / w;
    return node;
}

// The continuation's node at b: the near point alone.
inline TailNode continuation_node(const NodeConstants &c, const BranchState &b) {
    TailNode node;
    node.tau = b.tau;
    node.x_w = x_w_at(c, b);
    node.x_a = (node.x_w / b.tau) * 0.5;
    node.w_near = node.x_a * (1.0 / b.tau + 2.0 * c.beta * (b.e_plus - b.e_minus));
    return node;
}

// A block of main-branch nodes as the rule takes them: the points of each
// node in turn, near (x_a, 0) then far (x_a, tau) (the pairs of
// fourier_tail_integrand.h), and each node's x_w and w'.
struct MainBlock {
    double x[kBlockPoints];
    double x_tau[kBlockPoints];
    double x_w[kBlockNodes];
    double w_near[kBlockNodes];
};

// The node as the j-th of a block.
inline void put_in_block(MainBlock &block, int j, const TailNode &node) {
    block.x_w[j] = node.x_w;
    block.w_near[j] = node.w_near;
    block.x[2 * j] = node.x_a;
    block.x_tau[2 * j] = 0.0;
    block.x[2 * j + 1] = node.x_a;
    block.x_tau[2 * j + 1] = node.tau;
}

// Up to kBlockNodes main-branch nodes from b into block, and b moved on
// past them; *more says whether the branch goes on. The constants and the
// state are copied into locals: the stores to the block could otherwise
// alias them, and they would be reloaded after every store.
inline int main_block_from(const NodeConstants &constants, BranchState &b, MainBlock &block,
                           bool *more) {
    const NodeConstants c = constants;
    BranchState at = b;
    int count = 0;
    bool on;
    do {
        put_in_block(block, count, main_node(c, at));
        ++count;
        step(c, at);
        on = on_main_branch(c, at);
    } while (on && count < kBlockNodes);
    b = at;
    *more = on;
    return count;
}

}  // namespace quadrature_detail

#endif  // QUADRATURE_FOURIER_TAIL_NODES_H
