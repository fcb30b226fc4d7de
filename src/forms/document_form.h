#pragma once

struct DocumentState;

// A child form that shows the document and edits it in place. Undo and redo change the
// document under an open form: the main window first has every such form store what its boxes
// hold (as a command that closes it would), then has it show the document again.
class DocumentForm {
public:
    virtual ~DocumentForm() = default;

    // Stores the entries typed into the form's boxes that are not in the document yet, as
    // leaving them would. A choice already stored is left alone (its check waits for the focus
    // to leave it, so a conflicting pick can still be undone). False when an entry is refused:
    // its box has the focus and the command stops.
    virtual bool storeTypedEntries() = 0;
    // Shows the document again after it was put back to another state; previous is the state
    // the form showed until then. The focus stays where it is.
    virtual void reload(const DocumentState& previous) = 0;
};
