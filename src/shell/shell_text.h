#pragma once

#include "image/message.h"

class Document;

// The texts of the shell's own commands (files, quitting, help, support), so every message
// is written once and tests compare against the same words.
namespace FileText {
Message notFound();                       // "File Not Found!"
Message wrongType();                      // "Wrong File Type!"
Message notLoaded(const QString& reason); // the file could not be read or is too short
Message notSaved(const QString& reason);  // the file could not be written
Message loadAnyway();                     // unsaved data before Open (Yes/No)
Message overwrite();                      // the chosen file exists (Yes/No/Cancel)
Message recentGone(const QString& path);  // a recent-files entry whose file is gone
// A second start could not hand its file to the running copy of program ("LMD-470").
Message notHandedOver(const QString& path, const QString& program);
} // namespace FileText

namespace QuitText {
Message quitAnyway(); // unsaved data before the end (Yes/No)
Message areYouSure(); // saved data, any close (Yes/No)
} // namespace QuitText

// The main window's status bar.
namespace StatusText {
// The name of the file the data was last opened from or saved to, or "No file" (new data, or
// data read from a radio).
QString file(const Document& doc);
// The radio the data is for and its band, as the common data shows them: "LMD-472, UHF:
// 450-470 MHz" (the full-duplex build's name for duplex data).
QString modelAndBand(const Document& doc);
// While the data differs from the file (DataSaved is False).
QString modified();
} // namespace StatusText

namespace SupportText {
Message wrongPassword();
} // namespace SupportText
