#pragma once

#include "forms/document_form.h"
#include "forms/form_context.h"

#include <QWidget>

class Document;
class Prompter;
class QComboBox;
class QPushButton;

// frmOffset ("Transmitter Offset"): the service dialog that sets the transmit offset of all 20
// records. Modeless; a choice is stored at once unless it is below the band's minimum offset.
// OK closes it only while the chosen entry is large enough. A stored choice is one undo step.
class TxOffsetDialog : public QWidget, public DocumentForm {
    Q_OBJECT
public:
    TxOffsetDialog(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
    // The program's factory for Ctrl + click on the service spot.
    static QWidget* create(FormContext& context);

    // DocumentForm: a choice is stored when it is made; nothing waits in the dialog.
    QString typedEntryLabel() const override { return {}; }
    bool revertTypedEntries() override { return false; }
    void reload(const DocumentState& previous) override;

private:
    // The list for record 0's step with the stored offset selected, no handler running.
    void fill();
    void chosen(int position);
    void okClicked();

    Document& doc_;
    Prompter& prompter_;
    QComboBox* list_;
    QPushButton* ok_;
};
