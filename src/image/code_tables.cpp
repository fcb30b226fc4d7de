/*
 * Builds each of the radio's fixed lists on its first call, keeps it in a function-local static
 * and returns a reference to it, so callers can index it without copying. Order matters, because a
 * list position is the value the image stores.
 */
#include "image/code_tables.h"

namespace CodeTables {

const QStringList& ctcss() {
    static const QStringList list = {
        "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
        "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
        "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9",
        "186.2", "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};
    return list;
}

const QStringList& dcs() {
    static const QStringList list = {
        "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072",
        "073", "074", "114", "115", "116", "125", "131", "132", "134", "143", "152", "155",
        "156", "162", "165", "172", "174", "205", "223", "226", "243", "244", "245", "251",
        "261", "263", "265", "271", "306", "311", "315", "331", "343", "346", "351", "364",
        "365", "371", "411", "412", "413", "423", "431", "432", "445", "464", "465", "466",
        "503", "506", "516", "532", "546", "565", "606", "612", "624", "627", "631", "632",
        "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};
    return list;
}

const QStringList& sampleTimes() {
    static const QStringList list = {"0.25 Sec", "0.50 Sec", "0.75 Sec", "1.00 Sec", "1.25 Sec",
                                     "1.50 Sec", "1.75 Sec", "2.00 Sec", "2.25 Sec", "2.50 Sec"};
    return list;
}

const QStringList& timeOuts() {
    // The lambda runs only once, when the static is first initialised.
    static const QStringList list = [] {
        QStringList l;
        // The loop runs from 30 to 240 in steps of 5, which gives 43 entries. A field width of 3
        // pads the short ones, so 30 gives " 30 Sec" and lines up with "240 Sec".
        for (int seconds = 30; seconds <= 240; seconds += 5)
            l << QStringLiteral("%1 Sec").arg(seconds, 3);
        return l;
    }();
    return list;
}

namespace {
// " 1" .. " 9", "10" .. last: the one-digit numbers carry a leading blank.
QStringList paddedNumbers(int last) {
    QStringList l;
    for (int n = 1; n <= last; ++n)
        l << QStringLiteral("%1").arg(n, 2);
    return l;
}
} // namespace

const QStringList& channelCounts() {
    // There are 20 entries, so position 0 holds " 1" and position 19 holds "20".
    static const QStringList list = paddedNumbers(20);
    return list;
}

const QStringList& encryptionKeys() {
    static const QStringList list = paddedNumbers(16);
    return list;
}

const QStringList& lockTonesAnalog() {
    static const QStringList list = {"682.5", "757.5", "832.5", "847.5"};
    return list;
}

const QStringList& lockTonesP25() {
    static const QStringList list = {"682", "757", "832", "847"};
    return list;
}

const QStringList& powerLevels(bool lowPower) {
    // The two lists line up position by position, so the same stored index means the same slot in
    // both. For example, index 2 shows "1.0W" on a low-power radio and "2.0W" on any other.
    static const QStringList low = {".25W", ".50W", "1.0W"};
    static const QStringList others = {"0.5W", "1.0W", "2.0W"};
    return lowPower ? low : others;
}

const QStringList& squelchTypesAnalog() {
    // Positions 0, 1 and 2 match the Ctcss, Dcs and InvDcs values of AnalogChannelRecord::Squelch.
    static const QStringList list = {"CTCSS", "DCS", "INV DCS"};
    return list;
}

} // namespace CodeTables
