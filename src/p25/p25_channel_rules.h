#pragma once

#include "image/message.h"
#include "image/programming_image.h"
#include "p25/p25_channel_rows.h"

#include <QList>
#include <array>
#include <deque>
#include <optional>

class Document;
struct DocumentState;

// What one edit of a P25 channel row asks of whoever shows the row: the messages to show (each
// with an OK button), whether the focus may leave the control, where the focus goes, the text
// the edited box shows afterwards, and which cells of the row to show again.
struct P25Edit {
    QList<Message> messages;
    // False: the leave (Tab, click, close) does not happen; the focus stays in the control, or
    // goes to `focus` when a rule names another control.
    bool accepted = true;
    std::optional<P25Column::Id> focus;
    QString text; // frequency boxes: the normalised text
    QList<P25Column::Id> reshow;
};

// The editing rules of the LMD-D470 channel editor, over the document and the row index. Every
// edit writes the record at once, read-modify-write of its own bits. The editor wires its
// controls to these calls; an import can run the cells of a row through the same calls.
//
// The rules also keep the one control state that the record does not decide: whether narrow
// band is editable. Opening computes it from the band and the transmit frequency (see p25Row);
// a mode switch and a transmit entry in band 3 set it by their own rules, and that state holds
// until the editor is opened again.
class P25ChannelRules {
public:
    explicit P25ChannelRules(Document& doc);

    Document& document() { return doc_; }

    // Opening the editor: the fill's writes (applyP25EditorOpening) and the opened states.
    void open();
    // After an edit: the image and the narrow-band states it is shown with, so an undo or redo
    // back to this image shows the row as it was.
    void remember();
    // The document was put back to another state (undo, redo); previous is the one replaced.
    // An image remembered from this editor comes back with its narrow-band states. Otherwise a
    // row whose mode or transmit frequency changed, or every row when the band did, is shown
    // as the editor opens it, with the opening's write to its record. True when that write
    // changed a record.
    bool restored(const DocumentState& previous);
    // What row k shows now.
    P25Row row(int k) const;

    // --- Choices (list picks, check-box clicks). Each sets DataSaved to False, also when it
    // changes nothing, except where it does nothing at all: the squelch, key, power and mode
    // handlers while FormLoading is set, the squelch handler in a P25 row, and a list with no
    // selection (index -1).
    P25Edit chooseSquelch(int k, int index);
    // list: Rx1Code, Rx2Code or TxCode.
    P25Edit chooseCode(int k, P25Column::Id list, int index);
    P25Edit chooseLockTone(int k, int index);
    P25Edit chooseKey(int k, int index);
    P25Edit choosePower(int k, int index);
    // The mode switch: to P25 (on) or to analog, in the radio's step order.
    P25Edit setApco(int k, bool on);
    P25Edit setEncrypt(int k, bool on);
    P25Edit setPlEncode(int k, bool on);
    P25Edit setEmergency(int k, bool on);
    P25Edit setNarrow(int k, bool on);
    P25Edit setCourtesy(int k, bool on);

    // --- Leave checks: run when the focus is about to leave the control.
    // Code lists of an analog row; they store nothing (the pick did).
    P25Edit leaveCodeList(int k, P25Column::Id list) const;
    // NAC boxes (Rx1Nac, Rx2Nac, TxNac): the checks, and on acceptance the store of the text.
    P25Edit leaveNac(int k, P25Column::Id box, const QString& text);
    // The same, where the row's other NAC boxes hold texts not stored yet (a row entered box by
    // box and then left, as an import enters it): the checks compare with the texts of shown.
    P25Edit leaveNac(int k, P25Column::Id box, const P25Row& shown);
    // Frequency boxes (RxFreq, TxFreq): normalise, range-check, the band-3 narrow-band rule of
    // the transmit frequency, and on acceptance the store.
    P25Edit leaveFrequency(int k, P25Column::Id box, const QString& text);
    // PL encode and emergency check boxes, while checked: code comparisons that may send the
    // focus to a code.
    P25Edit leavePlEncode(int k) const;
    P25Edit leaveEmergency(int k) const;

    // True when text is a NAC: three upper-case hex digits.
    static bool isNacText(const QString& text);

private:
    P25Edit click(P25Edit edit = {});
    void switchToP25(int k);
    void switchToAnalog(int k);

    Document& doc_;
    using NarrowStates = std::array<std::optional<bool>, 20>;
    struct Shown {
        ProgrammingImage image;
        NarrowStates narrowEditable;
    };
    // Narrow band's editability as a switch or a band-3 transmit entry left it; none: as opened.
    NarrowStates narrowEditable_{};
    std::deque<Shown> shown_; // what the editor showed after its edits, newest last
};
