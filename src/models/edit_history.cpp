/*
 * Keeps undo and redo stacks of whole document states; the document's journal calls feed them, and
 * cleared() empties them.
 */
#include "models/edit_history.h"

// A limit below 1 is raised to 1, so the last edit can always be undone.
EditHistory::EditHistory(int limit, QObject* parent) : QObject(parent), limit_(qMax(1, limit)) {}

bool EditHistory::undo(Document& doc) {
    return move(doc, undo_, redo_);
}

bool EditHistory::redo(Document& doc) {
    return move(doc, redo_, undo_);
}

bool EditHistory::move(Document& doc, std::deque<Step>& from, std::deque<Step>& to) {
    if (from.empty() || doc.editing())
        return false;
    Step step = std::move(from.back());
    from.pop_back();
    // The state being replaced goes onto the other stack under the same label, so a redo after an
    // undo brings it back.
    to.push_back({step.label, doc.state()});
    doc.restore(step.state);
    emit changed();
    return true;
}

void EditHistory::recorded(const QString& label, const DocumentState& before) {
    undo_.push_back({label, before});
    // Once the limit is passed, the oldest steps are dropped from the front.
    while (static_cast<int>(undo_.size()) > limit_)
        undo_.pop_front();
    redo_.clear();
    emit changed();
}

void EditHistory::cleared() {
    // No signal is sent when nothing was held.
    if (undo_.empty() && redo_.empty())
        return;
    undo_.clear();
    redo_.clear();
    emit changed();
}

void EditHistory::saved(const ProgrammingImage& image) {
    for (std::deque<Step>* steps : {&undo_, &redo_}) {
        for (Step& step : *steps)
            step.state.dataSaved = step.state.image == image;
    }
}
