// A copy into a buffer whose size the compiler knows, of a length it cannot bound: built with
// _FORTIFY_SOURCE the copy is the checked __memcpy_chk, without it the plain memcpy. Built with
// the program's flags, so fortify_test.sh can tell whether the build fortifies; never run.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    char buffer[16] = {};
    const char* text = argc > 1 ? argv[1] : "";
    std::memcpy(buffer, text, std::strlen(text));
    std::puts(buffer);
    return 0;
}
