// The benchmarks time StepElement against an unguarded twin, the probe; the
// comparison only means something while the two compute the same bits.

#include <gtest/gtest.h>

#include "designs.h"
#include "probewalk.h"

TEST(Probe, AgreesWithTheElementStepBitForBit) {
    const struct {
        const char* name;
        SolverInputs inputs;
    } designs[] = {
        {"reference_constant_lift", referenceInputs(false)},
        {"reference_variable_profile", referenceInputs(true)},
        {"heavy_design", heavyInputs()},
    };
    for (const auto& design : designs) {
        SCOPED_TRACE(design.name);
        const std::optional<SolverState> start = MeridianStart(design.inputs);
        ASSERT_TRUE(start.has_value());
        const ProbeWalk walk = WalkWithProbe(*start);
        EXPECT_EQ(walk.disagreement, "");
        EXPECT_GT(walk.elements, 100); // a whole meridian, not one element
    }
}
