// The soak run: a long stream of random inputs through one view's handlers (the same inputs
// and checks as the view fuzz target), ending with the view's destruction. After every input
// the live heap may exceed what it was before the first input by no more than the current
// tree (its nodes and record) and a little slack; after the destruction it must be back. The
// leak sanitizer checks at exit that nothing leaked.
//
//   view_soak [INPUTS [SEED]]    (default: 1000000 inputs, seed 1)
//
// Drive A: is a fresh temporary folder (VELTROM_DRIVE_A); the key file is generated there by
// the first load and read by every later one.
#include <sanitizer/allocator_interface.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/ViewNode.h"
#include "app/Visualizer.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/view_driver.h"
#include "tests/support/view_state.h"

namespace {

// Room for what the driver's own surfaces keep between inputs (the last texts they saw).
constexpr size_t kSlack = 4096;

}  // namespace

int main(int argc, char** argv) {
  const long inputs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
  const unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
  std::printf("soak: %ld inputs, seed %lu\n", inputs, seed);

  const std::string folder = MakeTempFolder("veltrom-soak");
  FUZZ_CHECK(!folder.empty(), "no temporary folder");
  setenv("VELTROM_DRIVE_A", folder.c_str(), 1);

  std::mt19937_64 random(seed);
  long counts[int(Input::Count)] = {};
  ResetDemonstrationState();
  const size_t baseline = __sanitizer_get_current_allocated_bytes();
  size_t peak = 0;
  int peakNodes = 0;
  int largestTree = 0;
  {
    ViewDriver driver;
    for (long n = 0; n < inputs; ++n) {
      uint8_t bytes[16];
      for (uint8_t& b : bytes) b = uint8_t(random());
      FuzzInput in(bytes, sizeof bytes);
      counts[int(driver.Step(in))]++;

      const int nodes = NodeCount(g_tree);
      const size_t live = __sanitizer_get_current_allocated_bytes();
      const size_t tree = g_tree ? sizeof(Tree) + size_t(nodes) * sizeof(ViewNode) : 0;
      FUZZ_CHECK(live <= baseline + tree + kSlack,
                 "input %ld: live heap %zu bytes, %zu at the start, the tree %zu", n, live,
                 baseline, tree);
      if (live > peak) {
        peak = live;
        peakNodes = nodes;
      }
      if (nodes > largestTree) largestTree = nodes;
    }
    driver.Destroy();
  }
  const size_t after = __sanitizer_get_current_allocated_bytes();
  FUZZ_CHECK(after <= baseline + kSlack, "after the view's destruction %zu bytes live, %zu before",
             after, baseline);
  unlink((folder + "/avl.txt").c_str());
  rmdir(folder.c_str());

  for (int i = 0; i < int(Input::Count); ++i)
    std::printf("  %-9s %ld\n", InputName(Input(i)), counts[i]);
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  std::printf("live heap: %zu bytes before the view, peak %zu (tree of %d nodes then; largest "
              "tree %d nodes), %zu after its destruction\n",
              baseline, peak, peakNodes, largestTree, after);
  std::printf("max resident set: %ld KiB (sanitizer shadow and quarantine included)\n",
              usage.ru_maxrss);
  std::printf("soak: passed\n");
  return 0;
}
