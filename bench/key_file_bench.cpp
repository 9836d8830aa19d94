// The key file's two helpers that run once per key of a load or a paint: KeyToText, which a
// paint calls for every box and a load step for every line it writes, and GenerateKeys, which
// a load step calls when the key file cannot be read. They show what a faster way of making
// digits or of testing a key against the keys made so far could buy a user.
//   key_file_bench [Google Benchmark options]
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "app/KeyFile.h"

namespace {

// The keys of a load step: 256 addresses of 40-byte blocks, as GenerateKeys makes them.
void KeysOfALoad(int32_t keys[kKeyCount]) {
  GenerateKeys(keys, {std::malloc, std::free});
}

// One key's text, over the 256 keys of a load in turn (ns per key).
void BM_KeyToText(benchmark::State& state) {
  int32_t keys[kKeyCount];
  KeysOfALoad(keys);
  char text[kKeyTextSize];
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(KeyToText(keys[n], text));
    benchmark::ClobberMemory();
    n = (n + 1) % kKeyCount;
  }
}
BENCHMARK(BM_KeyToText);

// The 256 keys of one load (blocks from malloc, all given back), in microseconds.
void BM_GenerateKeys(benchmark::State& state) {
  int32_t keys[kKeyCount];
  for (auto _ : state) {
    GenerateKeys(keys, {std::malloc, std::free});
    benchmark::DoNotOptimize(keys);
  }
}
BENCHMARK(BM_GenerateKeys)->Unit(benchmark::kMicrosecond);

// The same when no block can be had: every key is a stand-in, each tested against all the
// keys made before it.
void BM_GenerateStandIns(benchmark::State& state) {
  int32_t keys[kKeyCount];
  for (auto _ : state) {
    GenerateKeys(keys, {[](size_t) -> void* { return nullptr; }, std::free});
    benchmark::DoNotOptimize(keys);
  }
}
BENCHMARK(BM_GenerateStandIns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
