#pragma once

#include "channels/analog_channel_rules.h"
#include "forms/document_form.h"
#include "forms/form_context.h"

#include <QSet>
#include <QWidget>
#include <array>
#include <functional>

class ChannelGrid;
class Document;
class FormKit;
class LeaveChecks;
class Prompter;
class QComboBox;
class QPushButton;

// frmChanData of the LMD-470 ("LMD-470 Channel Data"): one row of controls per channel record.
// Opening writes the editor's repairs into the image (applyAnalogEditorOpening) and shows the
// rows as the core's row model gives them; every edit runs a rule of AnalogRules and shows the
// cells it changed again from the row model. The image is edited live; OK only closes. Each
// accepted edit is one undo step named by its row and column ("Ch 3 Rx Frequency").
class AnalogChannelForm : public QWidget, public DocumentForm {
    Q_OBJECT
public:
    static constexpr int Rows = 20;
    // The child window is 1905 + 360 N twips high, OK's top at 785 + 360 N (N rows shown).
    static constexpr int HeightTwips = 1905;
    static constexpr int OkTopTwips = 785;

    AnalogChannelForm(Document& doc, Prompter& prompter, QWidget* parent = nullptr);
    ~AnalogChannelForm() override;
    // The program's factory for Data > Frequencies.
    static QWidget* create(FormContext& context);

    QWidget* control(int k, AnalogColumn::Id column) const;
    QSize sizeHint() const override;

    // DocumentForm: the frequency boxes' entries not in their records yet are validated.
    bool storeTypedEntries() override;
    void reload(const DocumentState& previous) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Reply = AnalogRules::Reply;

    void buildRow(int k);
    QFont ownFont() const;
    int listWidth(QComboBox* list, AnalogColumn::Id column);
    void fitHeadings();
    void fill();
    // Every cell of every row from the row model, no handler running.
    void showAllRows();
    void placeControls();
    // Every change of the image runs through here, named as the user would ("Ch 3 Tx Code").
    Reply edit(int k, AnalogColumn::Id column, const std::function<Reply()>& change);
    // Shows what a rule replied: the boxes' texts, the changed cells, the message, the focus.
    void apply(int k, const Reply& reply);
    void showCells(int k, quint32 cells);
    bool leaveControl(int k, AnalogColumn::Id column);
    bool leaveFrequency(int k, AnalogColumn::Id box);
    int shownRows() const;
    static int cellIndex(int k, AnalogColumn::Id column);

    Document& doc_;
    Prompter& prompter_;
    FormKit* kit_;
    LeaveChecks* checks_;
    ChannelGrid* grid_;
    QPushButton* ok_;
    std::array<std::array<QWidget*, AnalogColumn::Count>, Rows> controls_{};
    // The frequency boxes whose text is not in the record yet (by cellIndex): edited, or shown
    // re-snapped by a refused entry. Leaving one, or closing the form, validates it.
    QSet<int> pending_;
    std::array<int, AnalogColumn::Count> listWidths_{};
    bool focusedOnce_ = false;
};
