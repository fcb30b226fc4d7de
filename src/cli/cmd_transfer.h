#pragma once

#include "cli/cli_common.h"

// lmdtool read / write: the programs' own read and write sessions on the serial port.
CliCommand readCommand();
CliCommand writeCommand();
