// The exported entry of the CALCORE library.
extern "C" __attribute__((visibility("default"))) void FORTDLL() {}
