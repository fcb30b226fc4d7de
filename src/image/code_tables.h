#pragma once

#include <QStringList>

// The radio's fixed vocabularies. A list position is what the image stores.
namespace CodeTables {

const QStringList& ctcss();                    // 39 tones, "67.0" .. "250.3"
const QStringList& dcs();                      // 83 codes, "023" .. "754"
const QStringList& sampleTimes();              // "0.25 Sec" .. "2.50 Sec"
const QStringList& timeOuts();                 // " 30 Sec" .. "240 Sec"
const QStringList& channelCounts();            // " 1" .. "20"
const QStringList& lockTonesAnalog();          // "682.5", "757.5", "832.5", "847.5"
const QStringList& lockTonesP25();             // "682", "757", "832", "847"
const QStringList& encryptionKeys();           // " 1" .. "16"
const QStringList& powerLevels(bool lowPower); // ".25W" .. for a low-power radio, else "0.5W" ..
const QStringList& squelchTypesAnalog();       // "CTCSS", "DCS", "INV DCS"

} // namespace CodeTables
