#pragma once

struct ProgramParts;

// Adds the radio transfers to a program: "Send &Upload" writes the image to the radio,
// "Receive &Download" reads it. While one runs, the main window disables the commands that
// would use the port or replace the image, and closing the window asks before it stops it.
void addTransferCommands(ProgramParts& parts);
