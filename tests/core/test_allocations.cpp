/*
 * Counts the calls to operator new made while an envelope is solved and ties them to how often the
 * solver's table doubles. The replaced global operators feed one process-wide counter; a helper
 * sets up a solver state, reads the counter on both sides of the solve and hands back the
 * difference with the table's final highest column.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/lift/gaslaw.h"
#include "core/solver/solver.h"

// Every allocation of the process goes through here, so a test can count
// what a stretch of code allocates.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be thrown as bad_alloc, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

long allocationsDuringSolve(double step, bool variable, int* finalColumns) {
    SolverState s;
    s.in.PayloadWeight = 1800;
    s.in.SpecificLift = 20.0 / LbPer1000Ft3PerLbPerIn3;
    s.in.StepLength = step;
    s.in.VariableLift = variable;
    s.in.Lift = {14.695833, AirMolecularWeight, GasDensity(14.695833, AirMolecularWeight, 63), 63, 250};
    // The first table is created before the counter is read, so its own allocation stays out of
    // the result.
    s.Table.Recreate(1000);
    std::atomic<bool> stop{false};
    SolverHooks hooks;
    hooks.letEventsRun = [](void*) {};
    hooks.stopRequested = &stop;
    const long before = allocations.load();
    const bool converged = !SolveEnvelope(s, hooks);
    const long during = allocations.load() - before;
    // Checked after the difference is taken, so whatever the test framework allocates is not
    // counted.
    EXPECT_TRUE(converged);
    *finalColumns = s.Table.HighestColumn();
    return during;
}

} // namespace

TEST(SolveAllocations, OnlyWhenTheTableDoubles) {
    struct Case {
        const char* name;
        double step;
        bool variable;
        int columns; // highest column index at the end
        long allocations;
    };
    // Each doubling costs one allocation: 1000 to 2000 is one, 1000 to 2000 to 4000 to 8000 is
    // three.
    const Case cases[] = {
        {"reference_fits_the_first_table", 6, false, 1000, 0},
        {"variable_profile_several_searches", 6, true, 1000, 0},
        {"one_doubling", 1, false, 2000, 1},
        // 0.25 in: about 4300 elements; the second search reuses the grown table.
        {"three_doublings_over_several_searches", 0.25, true, 8000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int columns = 0;
        EXPECT_EQ(allocationsDuringSolve(c.step, c.variable, &columns), c.allocations);
        EXPECT_EQ(columns, c.columns);
    }
}
