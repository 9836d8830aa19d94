// The example program's one application object; main() is the layer's.
#include "tests/example/Hello.h"

CHelloApp theApp;
