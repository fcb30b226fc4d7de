#include "analog/analog_kit.h"
#include "kits/program_kits.h"

// LMD470CPS: programming software for the analog LMD-470 and its full-duplex build LMD-472.
int main(int argc, char** argv) {
    return runModelProgram(argc, argv, analogKit());
}
