/*
 * Builds the texts shown for serial reads and writes as Message values of text, title and icon.
 * Most take the model profile and put its radio name into the text. Through appMessage they also
 * take the profile's application title as their title. The cable prompt, the progress caption and
 * the two success messages set their own titles. Longer texts are put together line by line with
 * joinLines, and some reuse others: connectionLost embeds errorSending's text, and both
 * running-transfer questions share one sentence. Nothing is kept between calls, so every call
 * builds fresh strings.
 */
#include "transfer/transfer_messages.h"

#include "models/model_profile.h"

namespace TransferText {

namespace {
// Gives a Message whose title is the profile's appTitle; the icon is None unless the caller asks
// for another.
Message appMessage(const ModelProfile& profile, const QString& text,
                   MessageIcon icon = MessageIcon::None) {
    return {text, profile.appTitle, icon};
}
} // namespace

// The text is the same for both directions; only the title follows the direction.
Message cablePrompt(const ModelProfile& profile, TransferDirection direction) {
    const QString text =
        QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On ") +
        profile.radioName;
    // A read gets a fixed title without the model name, while a write names it: a radio name of
    // "R1" gives "Send Data To R1".
    const QString title = direction == TransferDirection::Read
                              ? QStringLiteral("Receive Data")
                              : QStringLiteral("Send Data To ") + profile.radioName;
    return {text, title, MessageIcon::None};
}

// The caption is "Receiving Data from " or "Sending Data to " followed by the radio name, picked
// by direction.
QString progressCaption(const ModelProfile& profile, TransferDirection direction) {
    return (direction == TransferDirection::Read ? QStringLiteral("Receiving Data from ")
                                                 : QStringLiteral("Sending Data to ")) +
           profile.radioName;
}

QString progressDesignCaption() {
    return QStringLiteral("Tranfer Progress"); // sic: the program's own caption
}

Message notResponding(const ModelProfile& profile) {
    return appMessage(profile, profile.radioName + QStringLiteral(" Not Responding!"));
}

Message timeOut(const ModelProfile& profile) {
    return appMessage(profile, profile.radioName + QStringLiteral(" Time Out!"));
}

Message timeOutError(const ModelProfile& profile) {
    return appMessage(profile, profile.radioName + QStringLiteral(" Time Out Error!"));
}

Message errorSending(const ModelProfile& profile) {
    return appMessage(profile, QStringLiteral("Error Sending Data To ") + profile.radioName +
                                   QLatin1Char('!'));
}

// The text does not name the radio; the profile only supplies the title. It is the only message
// here with the Critical icon.
Message checksumError(const ModelProfile& profile) {
    return appMessage(profile, QStringLiteral("Check Sum Error!"), MessageIcon::Critical);
}

Message receiveSuccessful() {
    return {QStringLiteral("Receive Data Successful"), QStringLiteral("Receive Data"),
            MessageIcon::None};
}

Message sendSuccessful() {
    return {QStringLiteral("Send Data Successful"), QStringLiteral("Send Data"), MessageIcon::None};
}

Message connectionLost(const ModelProfile& profile, TransferDirection direction) {
    const QString lost =
        QStringLiteral("Connection to ") + profile.radioName + QStringLiteral(" Lost!");
    // A write keeps the message of every failed write first: the radio may hold part of the data.
    if (direction == TransferDirection::Write)
        return appMessage(profile, joinLines({errorSending(profile).text, lost}));
    // A read shows only the single lost-connection line.
    return appMessage(profile, lost);
}

// Both branches give four lines that differ only in the model name and the mode word. The
// full-duplex text names radioName, and the simplex text names duplexRadioName.
Message modeRefusal(const ModelProfile& profile, bool fullDuplex) {
    if (fullDuplex)
        return appMessage(profile, joinLines({QStringLiteral("You are attempting to Program"),
                                              QStringLiteral("an ") + profile.radioName +
                                                  QStringLiteral(" as Full Duplex!"),
                                              QStringLiteral("Duplex Operation Requires Different"),
                                              QStringLiteral("Firmware and Hardware")}));
    return appMessage(profile, joinLines({QStringLiteral("You are attempting to Program"),
                                          QStringLiteral("an ") + profile.duplexRadioName +
                                              QStringLiteral(" as Simplex!"),
                                          QStringLiteral("Simplex Operation Requires Different"),
                                          QStringLiteral("Firmware and Hardware")}));
}

namespace {
// The shared opening line of both running-transfer questions, so the two read alike.
QString transferRunning(const ModelProfile& profile) {
    return QStringLiteral("A transfer with the ") + profile.radioName +
           QStringLiteral(" is running.");
}
} // namespace

// When dataSaved is false, "Current data not saved!" is put first, giving three lines instead of
// two; either way the Exclamation icon is used.
Message closeWhileRunning(const ModelProfile& profile, bool dataSaved) {
    const QString running = transferRunning(profile);
    const QString stop = QStringLiteral("Stop it and quit anyway?");
    return appMessage(profile,
                      dataSaved
                          ? joinLines({running, stop})
                          : joinLines({QStringLiteral("Current data not saved!"), running, stop}),
                      MessageIcon::Exclamation);
}

Message stopWhileRunning(const ModelProfile& profile) {
    return appMessage(profile, joinLines({transferRunning(profile), QStringLiteral("Stop it?")}),
                      MessageIcon::Exclamation);
}

} // namespace TransferText
