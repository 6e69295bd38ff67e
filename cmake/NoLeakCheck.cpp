// Linked into test programs that render through Mesa's software GL (vt_test NO_LEAK_CHECK): the leak checker
// cannot name what the driver keeps until it is unloaded at exit. The sanitizers read this before main.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
