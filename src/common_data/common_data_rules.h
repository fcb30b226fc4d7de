#pragma once

#include "image/message.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

class Document;
class ProgrammingImage;

// The firmware version the radio reported, as "1.23"; empty when it reported none (byte 14 is 0).
QString firmwareVersion(const ProgrammingImage& image);

// The option groups of the common-data forms. A model's form has a subset of them.
enum class OptionGroup {
    Cor,
    OnAir,
    RxAudio,
    TxAudio,
    EmgFormat,
    PriorityFormat,
    EmgIo,
    RadioType,
    PowerUpChannel,
    Outputs,
    Duplex,
};

// The check boxes of the common-data forms.
enum class CheckOption { LocalMicRepeat, PrioritySampling, TqsInstalled, BeaconAudible, CaiEmg };

// An option group or check box that is exactly one image bit. For an option group,
// optionWhenSet is the option the set bit stands for (the other option clears it); for a check
// box it is 1 (checked = set).
struct BitControl {
    int offset;
    int bit;
    int optionWhenSet;
};

// An option group of a model's form: its texts, and its bit where it is a single bit.
struct OptionGroupInfo {
    OptionGroup group;
    const char* control; // "optCOR"; the buttons are "optCOR_0", "optCOR_1", ...
    const char* frame;   // "fraCOR"
    const char* caption; // "COR Polarity"
    QStringList options; // "High", "Low"
    const char* helpKey;
    const char* key; // the name lmdtool and the printout use: "corPolarity"
    BitControl bit;  // offset -1: not a single bit (radio type, outputs, the build)
};

// A check box of a model's form.
struct CheckInfo {
    CheckOption check;
    const char* control;
    const char* caption;
    const char* helpKey; // empty: the box sets no help topic
    const char* key;
    BitControl bit;
};

// The option groups and check boxes both models' forms have alike, for the models' tables.
namespace SharedControls {
OptionGroupInfo cor();
OptionGroupInfo radioType();
OptionGroupInfo powerUpChannel();
OptionGroupInfo onAir();
OptionGroupInfo priorityFormat();
CheckInfo localMicRepeat();
CheckInfo prioritySampling();
} // namespace SharedControls

// One line of what the common-data form shows, for the printout, lmdtool and comparisons.
struct CommonDataLine {
    QString key;          // "timeOut"
    QString label;        // "Time Out Timer"
    QString value;        // " 30 Sec"; a check box: its caption's state as "Yes" / "No"
    bool enabled = true;  // false: the form shows the control disabled
    bool caption = false; // a label of the form: the value is its whole text ("IF Freq:+45 MHz")
    QString control = {}; // the object name of the form's control that shows it; empty: none
};

// The captions of the lists and boxes the forms share, as the forms and the summary show them.
// The Edit menu names an edit by its control's caption ("Undo Band"); option groups and check
// boxes have theirs in their tables.
namespace CommonDataCaption {
inline const QString FileName = QStringLiteral("File Name");
inline const QString NumChannels = QStringLiteral("Num of Channels");
inline const QString HomeChannel = QStringLiteral("Home Ch");
inline const QString Band = QStringLiteral("Band");
inline const QString TimeOut = QStringLiteral("Time Out Timer");
inline const QString Interval = QStringLiteral("Interval");
inline const QString UnitId = QStringLiteral("Radio Unit ID");
} // namespace CommonDataCaption

// What a confirmation box answered: true for OK.
using Confirm = std::function<bool(const Message&)>;

// The home-channel list after a change of the channel count.
struct HomeChannelList {
    int entries; // "1" .. entries
    int index;   // the entry to select; -1 when the stored home channel is not in the list
};

// The rules of a common-data form: what each control shows for the image and exactly which
// bits each edit changes. The widgets only wire their controls to these calls.
//
// Every edit follows the editing contract: while FormLoading is set it does nothing (except the
// channel count, the band and the name, which have their own guards); otherwise it changes only
// its own bits and then marks the image changed.
class CommonDataRules {
public:
    CommonDataRules(Document& doc, std::vector<OptionGroupInfo> groups,
                    std::vector<CheckInfo> checks);
    virtual ~CommonDataRules() = default;

    Document& document() { return doc_; }
    const Document& document() const { return doc_; }

    static const QString& bandWarningTitle();
    static Message bandWarning();

    // The model's option groups and check boxes, in the order the form loads them.
    const std::vector<OptionGroupInfo>& optionGroups() const { return groups_; }
    const std::vector<CheckInfo>& checks() const { return checks_; }
    const OptionGroupInfo* optionGroup(OptionGroup group) const;
    const CheckInfo* check(CheckOption check) const;

    // Everything the form shows, line by line, in the form's reading order.
    virtual QVector<CommonDataLine> summary() const;

    // --- Form load
    void beginLoad();
    void endLoad();

    // The name the box shows: the stored 15 characters when every byte is in 30..96, else the
    // banner. The stored bytes stay as they are.
    QString nameBoxText() const;
    // "Firmware Version: 1.23", or empty when the radio reported no version (byte 14 is 0).
    QString firmwareText() const;

    // The option shown for the stored bits; -1 when the model's form has no such group.
    virtual int optionIndex(OptionGroup group) const;
    bool isChecked(CheckOption check) const;

    // List positions for the stored values; -1 when a value lies outside its list.
    int channelCountIndex() const;
    HomeChannelList homeChannelList() const;
    int sampleTimeIndex() const;
    int timeOutIndex() const;
    int bandIndex() const;

    // Dependent controls: the home-channel list follows "Home Ch", the interval list follows
    // "Priority Sampling".
    bool homeChannelEnabled() const;
    bool sampleTimeEnabled() const;

    // --- Edits. An index outside its list changes nothing.
    virtual void selectOption(OptionGroup group, int index);
    void setChecked(CheckOption check, bool checked);
    void chooseHomeChannel(int index);
    void chooseSampleTime(int index);
    void chooseTimeOut(int index);
    // Only a count that differs from the stored one changes anything; the home channel falls
    // back to 1 when it would lie past the last channel. Returns the new home-channel list, or
    // nothing when the count did not change.
    std::optional<HomeChannelList> chooseChannelCount(int index);
    // The name box was left after an edit: an empty box becomes the banner; the 15 characters
    // of the box go into the image. Returns the text the box shows.
    QString leaveName(const QString& boxText);
    // A band chosen in the list. A different band is confirmed first; on OK the channel table is
    // reset for it and the checksum refreshed; the caller stores the band in the settings.
    // Returns the band the list shows afterwards (the old one after Cancel).
    int chooseBand(int index, const Confirm& confirm);

    // The characters a radio name may hold: what the radio's display shows.
    static bool isDisplayableNameCode(int code) { return code >= 30 && code <= 96; }

protected:
    const BitControl* optionBit(OptionGroup group) const;
    const BitControl* checkBit(CheckOption check) const;
    // The summary lines of the model's own controls, after the shared ones.
    virtual void addModelLines(QVector<CommonDataLine>& lines) const;
    // The channel table was rewritten for the current band and build.
    void resetChannelTable();

    Document& doc_;

private:
    std::vector<OptionGroupInfo> groups_;
    std::vector<CheckInfo> checks_;
};
