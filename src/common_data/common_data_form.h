#pragma once

#include "common_data/common_data_rules.h"

#include "forms/document_form.h"
#include "forms/focus_check_box.h"
#include "forms/form_kit.h"
#include "models/document.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Prompter;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class MaskedEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The common-data form ("Common Data"): the controls both radios share, their wiring to the
// rules, and the form load. Each radio's form adds its own controls and places everything.
// The form edits the image live; OK only closes it. Each edit is one undo step named by its
// control's caption ("Band").
class CommonDataForm : public QWidget, public DocumentForm {
    Q_OBJECT
public:
    ~CommonDataForm() override;

    // Copies the image into the controls with FormLoading set, so no handler writes back.
    void load();

    // DocumentForm: the name (and unit ID) box's entry goes back to the stored text; the form
    // shows the restored document as it would when opened on it.
    QString typedEntryLabel() const override;
    bool revertTypedEntries() override;
    void reload(const DocumentState& previous) override;

protected:
    CommonDataForm(std::unique_ptr<CommonDataRules> rules, Document& doc, Prompter& prompter,
                   QWidget* parent);

    CommonDataRules& rules() { return *rules_; }
    Document& document() { return doc_; }
    Prompter& prompter() { return prompter_; }

    // An option group of the model's table in its frame; the buttons are named control_0, ...
    QGroupBox* addOptionGroup(OptionGroup group, Qt::Orientation orientation);
    QRadioButton* optionButton(OptionGroup group, int index) const;
    // The channel count and the power-up channel with its list, the same in both forms.
    void addChannelRows(QVBoxLayout* column);
    // Radio type, COR polarity and on-air polarity, the same in both forms, into a column.
    void addMobileRadioGroups(QVBoxLayout* column);
    // A check box of the model's table.
    FocusCheckBox* addCheck(CheckOption check);
    // A label beside its list, in one row.
    QWidget* labelledRow(const QString& labelName, const QString& caption, QWidget* field) {
        return FormKit::labelledRow(this, labelName, caption, field);
    }
    FormKit& kit() { return kit_; }
    // Every change of the image runs through here: one undo step named label, when the image
    // changed.
    template <typename Change> auto edit(const QString& label, Change&& change) {
        EditScope scope(doc_, label);
        return change();
    }

    // Form load steps of the model, after the name and firmware and before the band list.
    virtual void loadModelSpecifics() {}
    // Enabling (and for the P25 radio, checking) of the controls that follow other controls.
    virtual void syncDependentControls();
    virtual void optionSelected(OptionGroup group, int index);
    // The channel table was reset after a band or build change.
    virtual void channelTableReset() {}
    // Edits that end when a box is left are stored before the form goes away.
    virtual void commitPendingEdits();
    // A box whose entry is stored when it is left (after the box's own editDone handler): the
    // Edit menu names it by label while it holds an entry, and Escape or an undo puts back
    // stored(), the text the form shows for the document.
    void watchTypedEntry(MaskedEdit* box, const QString& label, std::function<QString()> stored);

    void hideEvent(QHideEvent* event) override;

    // Shared controls, placed by the model's form.
    MaskedEdit* nameBox_ = nullptr;
    QGroupBox* nameFrame_ = nullptr;
    QLabel* firmwareLabel_ = nullptr;
    QComboBox* numChansBox_ = nullptr;
    QComboBox* homeBox_ = nullptr;
    QComboBox* sampleBox_ = nullptr;
    QComboBox* bandBox_ = nullptr;
    QComboBox* timeOutBox_ = nullptr;
    QPushButton* okButton_ = nullptr;

    // The form's three columns between the name row and the OK button.
    QVBoxLayout* leftColumn_ = nullptr;
    QVBoxLayout* middleColumn_ = nullptr;
    QVBoxLayout* rightColumn_ = nullptr;

private:
    void commitName();
    void fillHomeList(const HomeChannelList& list);
    void bandChosen(int index);
    void closeForm();
    bool revertTypedEntry(MaskedEdit* box);

    std::unique_ptr<CommonDataRules> rules_;
    Document& doc_;
    Prompter& prompter_;
    FormKit& kit_;
    std::map<OptionGroup, QButtonGroup*> optionGroups_;
    std::map<CheckOption, FocusCheckBox*> checks_;
    struct TypedEntryBox {
        MaskedEdit* box;
        QString label;
        std::function<QString()> stored;
    };
    std::vector<TypedEntryBox> typedEntryBoxes_;
};
