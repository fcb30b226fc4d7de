/*
 * Builds the shell's messages and status-bar strings. Most messages have an empty second field and
 * no icon, and multi-line texts are put together with joinLines. StatusText derives its strings
 * from the document and its model profile.
 */
#include "shell/shell_text.h"

#include "models/band_plan.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QFileInfo>

namespace FileText {

Message notFound() {
    return {QStringLiteral("File Not Found!"), {}, MessageIcon::None};
}

Message wrongType() {
    return {QStringLiteral("Wrong File Type!"), {}, MessageIcon::None};
}

// The reason goes on a second line: the stated message alone would not say what went wrong.
Message notLoaded(const QString& reason) {
    // "File Not Loaded!" is the first line and the reason the second; notHandedOver reuses this
    // form.
    return {joinLines({QStringLiteral("File Not Loaded!"), reason}), {}, MessageIcon::None};
}

Message notSaved(const QString& reason) {
    return {joinLines({QStringLiteral("File Not Saved!"), reason}), {}, MessageIcon::None};
}

// The only message here with the Exclamation icon besides quitAnyway.
Message loadAnyway() {
    return {joinLines({QStringLiteral("Current Data Not Saved!"),
                       QStringLiteral("Load New Data Anyway?")}),
            QStringLiteral("Data Not Saved"), MessageIcon::Exclamation};
}

Message overwrite() {
    return {QStringLiteral("File Exists...Overwrite it?"), QStringLiteral("File Warning"),
            MessageIcon::Question};
}

// The stated "File Not Found!" first, then which file and what became of the entry.
Message recentGone(const QString& path) {
    return {joinLines({QStringLiteral("File Not Found!"), path,
                       QStringLiteral("It has been removed from the list of recent files.")}),
            {},
            MessageIcon::None};
}

// Built on notLoaded, so the text reads "File Not Loaded!" followed by, for example, "RADIO.L47:
// the LMD-470 program that is already running did not take it."
Message notHandedOver(const QString& path, const QString& program) {
    return notLoaded(QStringLiteral("%1: the %2 program that is already running did not take it.")
                         .arg(path, program));
}

} // namespace FileText

namespace QuitText {

Message quitAnyway() {
    return {joinLines({QStringLiteral("Current data not saved!"),
                       QStringLiteral("Quit program anyway?")}),
            QStringLiteral("Data Not Saved"), MessageIcon::Exclamation};
}

Message areYouSure() {
    // The two blanks on each side are part of the text itself.
    return {QStringLiteral("  Are you sure you want to Quit?  "), {}, MessageIcon::None};
}

} // namespace QuitText

namespace StatusText {

// Only the name is kept and the folder is dropped: "/x/RADIO.L47" gives "RADIO.L47".
QString file(const Document& doc) {
    return doc.filePath.isEmpty() ? QStringLiteral("No file") : QFileInfo(doc.filePath).fileName();
}

QString modelAndBand(const Document& doc) {
    const ModelProfile& profile = doc.profile();
    // The duplex name is used only when the data is full duplex and the profile has a non-empty
    // duplex name; otherwise the plain radio name is used.
    const QString radio = doc.fullDuplex && !profile.duplexRadioName.isEmpty()
                              ? profile.duplexRadioName
                              : profile.radioName;
    // The list entry without the blanks that align it in the list ("800:  806-824 MHz").
    QString band = profile.bandPlan->bandListEntries().value(doc.band.bandIndex).simplified();
    // value gives an empty string for an index outside the list, so an unknown index 7 reads "band
    // 7".
    if (band.isEmpty())
        band = QStringLiteral("band %1").arg(doc.band.bandIndex);
    return radio + QStringLiteral(", ") + band;
}

QString modified() {
    return QStringLiteral("Modified");
}

} // namespace StatusText

namespace SupportText {

Message wrongPassword() {
    return {QStringLiteral("Wrong password. Please call technical support for assistance."),
            {},
            MessageIcon::None};
}

} // namespace SupportText
