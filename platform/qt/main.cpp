// The program's entry point, as the platform provides it: the application object is the
// program's own static instance; this only runs it.
#include "platform/qt/QtAppHost.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
