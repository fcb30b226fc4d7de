#pragma once

#include "cli/cli_common.h"

// lmdtool read / write / compare: the programs' own read and write sessions on the serial port.
CliCommand readCommand();
CliCommand writeCommand();
CliCommand compareCommand();
