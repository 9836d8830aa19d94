// The command line as veltrom-lab's main() runs it first, without the window.
#include "lab/app/cli.h"

int main(int argc, char **argv) { return lab::RunCommandLine(argc, argv).status; }
