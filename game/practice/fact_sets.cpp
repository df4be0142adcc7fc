#include "practice/fact_sets.hpp"

#include <algorithm>

namespace practice {
namespace {

constexpr int kNoSumLimit = 1 << 20;

struct Bounds {
    int lo, hi;  // each of the two numbers
    int sumMax;  // their largest sum: 10 for + and - within 10
};

Bounds boundsOf(int op, state::FactSet set) {
    const bool times = op == 3 || op == 4;
    const int lo = times ? 1 : 0;
    switch (set) {
        case state::FactSet::Within10: return times ? Bounds{1, 5, kNoSumLimit} : Bounds{0, 10, 10};
        case state::FactSet::To12: return {lo, 12, kNoSumLimit};
        case state::FactSet::To9: break;
    }
    return {lo, 9, kNoSumLimit};
}

}  // namespace

Parts partsOf(const learning::Fact& f) {
    int a = f.x, b = f.y;
    if (f.op == 2) a = f.x - f.y;
    if (f.op == 4) a = f.y != 0 ? f.x / f.y : 0;
    return {std::min(a, b), std::max(a, b)};
}

bool inSet(const learning::Fact& f, state::FactSet set) {
    if (f.op < 1 || f.op > 4) return false;
    if (f.op == 4 && (f.y == 0 || f.x % f.y != 0)) return false;
    if (f.op == 2 && f.x < f.y) return false;
    const Bounds b = boundsOf(f.op, set);
    const Parts p = partsOf(f);
    return p.small >= b.lo && p.large <= b.hi && p.small + p.large <= b.sumMax;
}

std::vector<learning::Fact> factsOf(int op, state::FactSet set) {
    if (op < 1 || op > 4) return {};
    const Bounds b = boundsOf(op, set);
    std::vector<learning::Fact> out;
    for (int large = b.lo; large <= b.hi; ++large) {
        for (int small = b.lo; small <= large && small + large <= b.sumMax; ++small) {
            switch (op) {
                case 1:
                case 3: out.push_back({op, small, large}); break;
                case 2:
                    out.push_back({2, small + large, small});
                    if (small != large) out.push_back({2, small + large, large});
                    break;
                default:
                    out.push_back({4, small * large, small});
                    if (small != large) out.push_back({4, small * large, large});
                    break;
            }
        }
    }
    return out;
}

}  // namespace practice
