#pragma once

#include <QString>
#include <functional>

struct DocumentState;

// A child form that shows the document and edits it in place. Undo and redo change the
// document under an open form: the main window first has every such form put back what its
// boxes showed before an entry still being typed, then has it show the document again.
class DocumentForm {
public:
    virtual ~DocumentForm() = default;

    // The box holding an entry that is not in the document yet, named as its edit would be
    // ("Ch 3 Rx Frequency"); empty when there is none.
    virtual QString typedEntryLabel() const = 0;
    // Puts back what the document holds into every box with such an entry, as Escape in the box
    // does; false when there was none. The focus stays where it is.
    virtual bool revertTypedEntries() = 0;
    // Shows the document again after it was put back to another state; previous is the state
    // the form showed until then. The focus stays where it is.
    virtual void reload(const DocumentState& previous) = 0;

    // Told whenever a box may have got or lost an entry (the Edit menu names it).
    void watchTypedEntries(std::function<void()> changed) {
        typedEntriesChanged_ = std::move(changed);
    }

protected:
    void typedEntriesChanged() const {
        if (typedEntriesChanged_)
            typedEntriesChanged_();
    }

private:
    std::function<void()> typedEntriesChanged_;
};
