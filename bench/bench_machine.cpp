// Cost of the machine's polling reads, which every busy wait runs through.
#include <benchmark/benchmark.h>

#include "platform/machine/machine.h"

static void BM_SimulatedTickPoll(benchmark::State& state) {
    platform::Machine m;
    m.set_simulated(true);
    for (auto _ : state) benchmark::DoNotOptimize(m.ticks());
}
BENCHMARK(BM_SimulatedTickPoll);
