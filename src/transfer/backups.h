#pragma once

#include "image/message.h"
#include "image/result.h"
#include "transfer/transfer_messages.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct ModelProfile;

// Every image read from a radio and every image written to one is kept as a configuration file
// (the model's extension, the bytes a Save of that image would write) in the user's data folder,
// so no radio's data is ever lost to a slip. Both programs and lmdtool keep them in the same
// folder per model.
namespace Backups {

// <user data>/<the program's settings name>/backups, on Linux ~/.local/share/LMD470/backups or
// ~/.local/share/LMDD470/backups (XDG_DATA_HOME moves it). Built from the profile, so lmdtool
// finds the programs' folder whatever its own application name.
QString folder(const ModelProfile& profile);

// "2026-05-04 14-07-12 read NORTH RIDGE 2.L47": date and time, direction, the radio name of
// the data made safe for a file name.
QString fileName(const ModelProfile& profile, TransferDirection direction, const QByteArray& bytes,
                 const QDateTime& when);

// Writes the 384 image bytes as a new file in folder (made when missing) and gives its path. An
// existing file is never replaced: a second backup of the same second and name gets " (2)",
// " (3)", ...
Result<QString> save(const QString& folder, const ModelProfile& profile,
                     TransferDirection direction, const QByteArray& bytes,
                     const QDateTime& when = QDateTime::currentDateTime());

// The one message of a backup that could not be written; the transfer itself succeeded.
Message notSaved(const QString& error);

} // namespace Backups
