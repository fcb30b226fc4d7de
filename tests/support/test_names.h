#pragma once

#include <QMetaType>

// Names for the two-way columns of the data tables, so a row reads as what it means instead of
// a run of true and false.
enum class Build { Simplex, Duplex };
enum class Verdict { Accepted, Refused };
enum class Via { CloseBox, Exit };
enum class Data { Saved, Changed };
enum class Outcome { StaysOpen, Closes };
enum class Direction { Read, Write };
enum class Shown { No, Yes };
enum class Transfer { Idle, Running };
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(Via)
Q_DECLARE_METATYPE(Data)
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(Shown)
Q_DECLARE_METATYPE(Transfer)
