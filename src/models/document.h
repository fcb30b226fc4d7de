#pragma once

#include "image/programming_image.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

struct ModelProfile;

// Band-dependent values that several editors share (derived from the image or the settings).
struct BandVariables {
    int bandIndex = 0;
    int bandRefDivider = 0; // analog only: divider written by new frequency entries
    int ifMHz = 0;          // analog only: first-IF magnitude, 45, 48 or 70
    int ifOffsetMHz = 0;    // analog only: receive LO minus receive frequency
    float bandLowMHz = 0.0f;
    float bandHighMHz = 0.0f;

    bool operator==(const BandVariables& o) const {
        return bandIndex == o.bandIndex && bandRefDivider == o.bandRefDivider && ifMHz == o.ifMHz &&
               ifOffsetMHz == o.ifOffsetMHz && bandLowMHz == o.bandLowMHz &&
               bandHighMHz == o.bandHighMHz;
    }
};

// What the channel rules keep beside each record while their editor is open (whether a P25
// row's narrow-band box is editable after a mode switch); 0: the row shows as the editor opens it.
using RowStates = std::array<uint8_t, ImageOffset::RecordCount>;

// Everything an edit can change: the image and the variables derived from it. An undo step
// puts back a whole state.
struct DocumentState {
    ProgrammingImage image;
    BandVariables band;
    bool fullDuplex = false;
    int channelCount = 0;
    // Whether the data counted as saved in this state, and how the channel editor showed its
    // rows. Both come back with the state, but two states that hold the same data are the same
    // state.
    bool dataSaved = true;
    RowStates rowStates{};

    bool operator==(const DocumentState& o) const {
        return image == o.image && band == o.band && fullDuplex == o.fullDuplex &&
               channelCount == o.channelCount;
    }
    bool operator!=(const DocumentState& o) const { return !(*this == o); }
};

// Told of every accepted edit (the undo history listens here). Whole-image replacements (Open,
// Read, start-up) are not edits: they call cleared().
class EditJournal {
public:
    virtual ~EditJournal() = default;
    // label names the edit for the Edit menu ("Ch 3 Rx Frequency"); before is the state it
    // changed.
    virtual void recorded(const QString& label, const DocumentState& before) = 0;
    virtual void cleared() = 0;
    // The data was saved as image (Open and start-up clear the history first).
    virtual void saved(const ProgrammingImage& /*image*/) {}
};

// The one configuration the program works on: the image and the program-wide variables.
// The main window owns it for the whole run; forms get it by reference and keep no copies.
class Document {
public:
    explicit Document(const ModelProfile& profile) : profile_(profile) {}

    const ModelProfile& profile() const { return profile_; }

    ProgrammingImage image;
    bool dataSaved = true;    // image unchanged since start-up, the last Open or the last Save
    bool formLoading = false; // an editor is copying the image into its controls
    QString helpTopic;        // key of the current help topic, "~" included
    BandVariables band;
    bool fullDuplex = false; // analog only: copy of opFlags bit 5
    int channelCount = 0;    // copy of numChannels
    QString filePath;        // the file last opened or saved; empty after start-up or a Read
    RowStates rowStates{};   // the channel rules' own state of each row (see RowStates)

    // Rows the channel editors show: the channel count, or all 20 records when the stored count
    // is not a channel count at all (erased or empty memory), so such data can still be seen.
    int shownRowCount() const {
        return channelCount >= 1 && channelCount <= ImageOffset::RecordCount
                   ? channelCount
                   : ImageOffset::RecordCount;
    }

    // Every common-data edit ends here: the data now differs from the file, and the
    // checksum byte follows the image.
    void markImageChanged() {
        dataSaved = false;
        image.storeChecksum();
    }

    // Start-up, a successful Open and a successful Save: the data is the file's (or the default)
    // again. States kept for undo that hold this image now count as saved, and the others not.
    void markSaved() {
        dataSaved = true;
        savedBytes_ = image.radioBytes();
        if (journal_.to)
            journal_.to->saved(image);
        notifyChanged();
    }
    // The data is no longer what the last Open or Save left in the file, by its bytes (opening
    // an editor alone clears DataSaved but changes nothing).
    bool differsFromSaved() const { return image.radioBytes() != savedBytes_; }

    DocumentState state() const {
        return {image, band, fullDuplex, channelCount, dataSaved, rowStates};
    }
    // An undo or redo that brings another band back has settled on it (bandSettled()).
    void restore(const DocumentState& s) {
        const int bandBefore = band.bandIndex;
        image = s.image;
        band = s.band;
        fullDuplex = s.fullDuplex;
        channelCount = s.channelCount;
        dataSaved = s.dataSaved;
        rowStates = s.rowStates;
        if (band.bandIndex != bandBefore)
            bandSettled();
        notifyChanged();
    }

    // Where accepted edits are reported (none: nobody keeps a history).
    void setJournal(EditJournal* journal) { journal_.to = journal; }
    // An accepted edit named label has changed the state that was before; an edit that changed
    // nothing is not reported.
    void recordEdit(const QString& label, const DocumentState& before) {
        if (journal_.to && state() != before)
            journal_.to->recorded(label, before);
    }
    // The image was replaced as a whole: no earlier state can come back.
    void clearEdits() {
        if (journal_.to)
            journal_.to->cleared();
        notifyChanged();
    }
    // An edit is under way (an EditScope is open): its state is not whole yet.
    bool editing() const { return editDepth_ > 0; }

    // Told when the document may look different to a view that shows its state (the status
    // bar): after each edit (accepted or not), a Save, an Open or Read (which clear the edits)
    // and an undo or redo. Changes made around these calls (opening an editor clears DataSaved)
    // are for their caller to announce with notifyChanged().
    // A copy of the document (a scratch copy for an import or a printout) starts without one.
    void setChangeListener(std::function<void()> listener) {
        changeListener_.call = std::move(listener);
    }
    void notifyChanged() const {
        if (changeListener_.call)
            changeListener_.call();
    }

    // Told the band each time the data settles on one: an image put in whole (Open, Read), a
    // band chosen in the common data, an undo or redo that brings another band back. Start-up
    // takes its band from the settings and tells none. The program keeps the band for its next
    // start (AppSettings::keepBandOf); a copy of the document starts without a listener.
    void setBandListener(std::function<void(int band)> listener) {
        bandListener_.call = std::move(listener);
    }
    void bandSettled() const {
        if (bandListener_.call)
            bandListener_.call(band.bandIndex);
    }

private:
    friend class EditScope;

    // A listener stays with its document: copies start without one.
    template <typename Call> struct Listener {
        Listener() = default;
        Listener(const Listener&) {}
        Listener& operator=(const Listener&) { return *this; }
        Call call;
    };

    const ModelProfile& profile_;
    // The history stays with its document too: a scratch copy that the rules edit (an import,
    // a printout, a check) must never report steps of its own to the real document's history.
    struct Journal {
        Journal() = default;
        Journal(const Journal&) {}
        Journal& operator=(const Journal&) { return *this; }
        EditJournal* to = nullptr;
    };
    Journal journal_;
    QByteArray savedBytes_; // image bytes 0 to 383 at the last markSaved()
    Listener<std::function<void()>> changeListener_;
    Listener<std::function<void(int)>> bandListener_;
    int editDepth_ = 0;
};

// Records one accepted edit: takes the state when it begins and reports the edit when it ends,
// if the state changed. Editors wrap each store in one. A scope inside another (an import that
// runs the editors' rules, a handler that a handler sets off) belongs to the outer one: only the
// outermost scope reports, so one import is one step.
class EditScope {
public:
    EditScope(Document& doc, QString label)
        : doc_(doc), label_(std::move(label)), outermost_(doc.editDepth_++ == 0) {
        if (outermost_)
            before_ = doc.state();
    }
    ~EditScope() {
        --doc_.editDepth_;
        if (!outermost_)
            return;
        // A refused entry can still have stored the good half of a frequency pair: then it is
        // a step like any other, so that undo puts back every byte.
        if (!refused_ || doc_.image != before_.image)
            doc_.recordEdit(label_, before_);
        doc_.notifyChanged();
    }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

    // The rule refused the entry: it is no step unless it changed the image (a band variable
    // stored on the way is none).
    void refuse() { refused_ = true; }

private:
    Document& doc_;
    QString label_;
    bool outermost_;
    bool refused_ = false;
    DocumentState before_;
};
