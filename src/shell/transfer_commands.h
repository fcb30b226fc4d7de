#pragma once

#include <QByteArray>
#include <functional>

class MainWindow;
struct ProgramParts;

// Adds the radio transfers to a program: "Send &Upload" writes the image to the radio,
// "Receive &Download" reads it. While one runs, the main window disables the commands that
// would use the port or replace the image, and closing the window asks before it stops it.
void addTransferCommands(ProgramParts& parts);

// A read of the radio through the window's transfers for another use than replacing the data
// (Compare with Radio): the cable question, messages, progress window and backup of "Receive
// &Download", and the same commands disabled while it runs, but the document stays as it is;
// after a good read (its success told) `read` gets the radio's 384 bytes.
void readRadioFor(MainWindow& window, std::function<void(const QByteArray&)> read);
