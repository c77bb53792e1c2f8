#pragma once

#include "core/lift/gaslaw.h"

// The lifting gases of the calculator, by the index of their option
// (OptGas0 to OptGas4).
enum class LiftGas { HotAir, Helium, Hydrogen, Ammonia, Other };

// Each gas once: its name in a design file and to gorecraft-batch's --gas,
// the caption of its option, and its molecular weight. "Other" has none of
// its own: the calculator's TxtMW gives it.
struct LiftGasInfo {
    LiftGas gas;
    const char* name;
    const char* caption;
    double molecularWeight; // 0 for Other
};
inline constexpr LiftGasInfo LiftGases[] = {
    {LiftGas::HotAir, "hot-air", "Hot Air", AirMolecularWeight},
    {LiftGas::Helium, "helium", "Helium", 4.003},
    {LiftGas::Hydrogen, "hydrogen", "Hydrogen", 2.016},
    {LiftGas::Ammonia, "ammonia", "Ammonia", 17.031},
    {LiftGas::Other, "other", "Other -- Enter Molecular Weight", 0},
};
inline constexpr int LiftGasCount = static_cast<int>(sizeof LiftGases / sizeof LiftGases[0]);

constexpr const LiftGasInfo& LiftGasRow(LiftGas gas) { return LiftGases[static_cast<int>(gas)]; }
constexpr const char* LiftGasName(LiftGas gas) { return LiftGasRow(gas).name; }

// The rows are indexed by the enum.
static_assert(LiftGasRow(LiftGas::Ammonia).gas == LiftGas::Ammonia && LiftGasCount == 5 &&
              LiftGasRow(LiftGas::Other).gas == LiftGas::Other);

// The gas a fresh calculator has chosen, which a design file without one
// stands for.
inline constexpr LiftGas StartGas = LiftGas::HotAir;
