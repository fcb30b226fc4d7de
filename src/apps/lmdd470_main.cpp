#include "kits/program_kits.h"
#include "p25/p25_kit.h"

// LMDD470CPS: programming software for the P25-capable LMD-D470.
int main(int argc, char** argv) {
    return runModelProgram(argc, argv, p25Kit());
}
