#pragma once

#include "models/document.h"

#include <QObject>
#include <QString>
#include <deque>

// The undo and redo history of the one document. Each accepted edit is one step that holds the
// whole state before it; undoing a step puts that state back and keeps the state it replaced
// for redo. A new edit drops what could be redone; Open, Read and start-up clear everything.
class EditHistory : public QObject, public EditJournal {
    Q_OBJECT
public:
    // Steps kept back; the oldest go first. A state is about 400 bytes.
    static constexpr int DefaultLimit = 1000;

    explicit EditHistory(int limit = DefaultLimit, QObject* parent = nullptr);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The name of the step an undo or redo would take ("Ch 3 Rx Frequency"); empty: none.
    QString undoLabel() const { return undo_.empty() ? QString() : undo_.back().label; }
    QString redoLabel() const { return redo_.empty() ? QString() : redo_.back().label; }
    int undoCount() const { return static_cast<int>(undo_.size()); }
    int redoCount() const { return static_cast<int>(redo_.size()); }

    // Puts back the state before the last edit (or after the last undone one), DataSaved
    // included: as it was in that state, unless a Save came since, after which a state counts as
    // saved when it holds the saved image. False, changing nothing, when there is no such step
    // or an edit is under way.
    bool undo(Document& doc);
    bool redo(Document& doc);

    // EditJournal
    void recorded(const QString& label, const DocumentState& before) override;
    void cleared() override;
    void saved(const ProgrammingImage& image) override;

signals:
    // A step was added, taken or dropped: the Edit menu's texts may have changed.
    void changed();

private:
    struct Step {
        QString label;
        DocumentState state;
    };
    bool move(Document& doc, std::deque<Step>& from, std::deque<Step>& to);

    int limit_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
};
