/*
 * Shared base of the common-data forms. The constructor builds the controls every model has (name
 * box, channel count, home channel, sample time, band, time-out and OK) plus three empty column
 * layouts that a model's form fills before calling load. Every user change goes through edit with
 * its caption to a CommonDataRules object, which writes the image and returns what the controls
 * should show. load reads every control back from the rules between beginLoad and endLoad. Models
 * hook in through loadModelSpecifics, optionSelected and channelTableReset, and typed entry boxes
 * are tracked so an unstored edit can be named or reverted.
 */
#include "common_data/common_data_form.h"

#include "forms/choice_keys.h"
#include "forms/field_colour_list.h"
#include "forms/masked_edit.h"
#include "forms/prompter.h"
#include "models/band_plan.h"
#include "image/code_tables.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CommonDataForm::CommonDataForm(std::unique_ptr<CommonDataRules> rules, Document& doc,
                               Prompter& prompter, QWidget* parent)
    : QWidget(parent), rules_(std::move(rules)), doc_(doc), prompter_(prompter),
      kit_(*new FormKit(*this, doc, prompter)) {
    setObjectName(QStringLiteral("frmSysData"));
    setWindowTitle(QStringLiteral("Common Data"));

    nameFrame_ = new QGroupBox(CommonDataCaption::FileName, this);
    nameFrame_->setObjectName(QStringLiteral("fraFile"));
    // Fifteen upper-case characters, only those the radio's display can show.
    nameBox_ = new MaskedEdit(QStringLiteral(">") + QString(ImageOffset::RadioNameLength, '&'),
                              QLatin1Char(' '), nameFrame_);
    nameBox_->setObjectName(QStringLiteral("MB_File"));
    nameBox_->setCharFilter(
        [](QChar c) { return CommonDataRules::isDisplayableNameCode(c.unicode()); });
    // Wide enough for seventeen W characters, so the fifteen-character name fits even in the
    // widest letters.
    nameBox_->setMinimumWidth(
        nameBox_->fontMetrics().horizontalAdvance(QString(17, QLatin1Char('W'))));
    kit_.setHelpKey(nameBox_, QStringLiteral("~FILE NAME"));
    auto* nameLayout = new QHBoxLayout(nameFrame_);
    nameLayout->addWidget(nameBox_);

    firmwareLabel_ = new QLabel(this);
    firmwareLabel_->setObjectName(QStringLiteral("lblFirmware"));

    numChansBox_ = new QComboBox(this);
    numChansBox_->setObjectName(QStringLiteral("cmbNumChans"));
    numChansBox_->addItems(CodeTables::channelCounts());
    kit_.setHelpKey(numChansBox_, QStringLiteral("~NUMBER OF CHANNELS"));

    // The two dependent lists show the menu colour while disabled.
    homeBox_ = new FieldColourList(this);
    homeBox_->setObjectName(QStringLiteral("cmbHome"));
    kit_.setHelpKey(homeBox_, QStringLiteral("~HOME CHANNEL"));
    kit_.paintDisabledInMenuColour(homeBox_);

    sampleBox_ = new FieldColourList(this);
    sampleBox_->setObjectName(QStringLiteral("cmbSample"));
    sampleBox_->addItems(CodeTables::sampleTimes());
    kit_.setHelpKey(sampleBox_, QStringLiteral("~INTERVAL"));
    kit_.paintDisabledInMenuColour(sampleBox_);

    bandBox_ = new QComboBox(this);
    bandBox_->setObjectName(QStringLiteral("cmbBand"));
    bandBox_->addItems(doc_.profile().bandPlan->bandListEntries());
    kit_.setHelpKey(bandBox_, QStringLiteral("~BAND"));

    timeOutBox_ = new QComboBox(this);
    timeOutBox_->setObjectName(QStringLiteral("cmbTOT"));
    timeOutBox_->addItems(CodeTables::timeOuts());
    kit_.setHelpKey(timeOutBox_, QStringLiteral("~TIME OUT TIMER"));

    // Typing picks an entry whatever blanks pad it (" 8", " 60 Sec"). The band is chosen from
    // the open list only: a key on the closed list opens it, as each change of band asks to
    // reset every channel.
    for (QComboBox* list : {numChansBox_, homeBox_, sampleBox_, timeOutBox_})
        ChoiceKeys::install(list);
    ChoiceKeys::install(bandBox_, ChoiceKeys::Closed::OpensList);
    // Names for a screen reader, as the captions beside the controls read.
    nameBox_->setAccessibleName(CommonDataCaption::FileName);
    numChansBox_->setAccessibleName(CommonDataCaption::NumChannels);
    homeBox_->setAccessibleName(CommonDataCaption::HomeChannel);
    sampleBox_->setAccessibleName(CommonDataCaption::Interval);
    bandBox_->setAccessibleName(CommonDataCaption::Band);
    timeOutBox_->setAccessibleName(CommonDataCaption::TimeOut);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("btnOK"));
    okButton_->setAutoDefault(false);
    kit_.setHelpKey(okButton_, QStringLiteral("~ABOUT"));

    auto* top = new QHBoxLayout;
    top->addWidget(nameFrame_);
    top->addStretch();
    top->addWidget(firmwareLabel_);

    leftColumn_ = new QVBoxLayout;
    middleColumn_ = new QVBoxLayout;
    rightColumn_ = new QVBoxLayout;
    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    for (QVBoxLayout* column : {leftColumn_, middleColumn_, rightColumn_})
        columns->addLayout(column, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(okButton_);

    auto* form = new QVBoxLayout(this);
    form->addLayout(top);
    form->addLayout(columns, 1);
    form->addLayout(bottom);

    connect(nameBox_, &MaskedEdit::editDone, this, &CommonDataForm::commitName);
    watchTypedEntry(nameBox_, CommonDataCaption::FileName,
                    [this] { return rules_->nameBoxText(); });
    // A new channel count may move the home channel. When the rules return a home list, the home
    // box is refilled to match.
    connect(numChansBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (const auto list = edit(CommonDataCaption::NumChannels,
                                   [&] { return rules_->chooseChannelCount(index); }))
            fillHomeList(*list);
    });
    connect(homeBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        edit(CommonDataCaption::HomeChannel, [&] { rules_->chooseHomeChannel(index); });
    });
    connect(sampleBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        edit(CommonDataCaption::Interval, [&] { rules_->chooseSampleTime(index); });
    });
    connect(timeOutBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        edit(CommonDataCaption::TimeOut, [&] { rules_->chooseTimeOut(index); });
    });
    connect(bandBox_, &QComboBox::currentIndexChanged, this, &CommonDataForm::bandChosen);
    connect(okButton_, &QPushButton::clicked, this, &CommonDataForm::closeForm);
}

CommonDataForm::~CommonDataForm() {
    // Tearing down a visible form moves the focus out of the entry boxes; their handlers must
    // not run on a half-destroyed form.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QGroupBox* CommonDataForm::addOptionGroup(OptionGroup group, Qt::Orientation orientation) {
    const OptionGroupInfo& def = *rules_->optionGroup(group);
    auto* frame = new QGroupBox(QString::fromUtf8(def.caption), this);
    frame->setObjectName(QLatin1String(def.frame));
    QBoxLayout* layout = orientation == Qt::Horizontal
                             ? static_cast<QBoxLayout*>(new QHBoxLayout(frame))
                             : static_cast<QBoxLayout*>(new QVBoxLayout(frame));
    auto* buttons = new QButtonGroup(frame);
    for (int i = 0; i < def.options.size(); ++i) {
        auto* button = new QRadioButton(def.options.at(i), frame);
        button->setObjectName(QLatin1String(def.control) + QLatin1Char('_') + QString::number(i));
        kit_.setHelpKey(button, QLatin1String(def.helpKey));
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    // The stretch keeps a horizontal group's buttons together at the left, and addChannelRows
    // relies on it being the last item.
    if (orientation == Qt::Horizontal)
        layout->addStretch();
    optionGroups_[group] = buttons;
    const QString label = QString::fromUtf8(def.caption);
    // An exclusive group also emits a toggle for the button losing its check, so only the newly
    // checked button counts as a choice. Button ids are the option indexes, so id is passed on as
    // the index.
    connect(buttons, &QButtonGroup::idToggled, this, [this, group, label](int id, bool checked) {
        if (checked)
            edit(label, [&] { optionSelected(group, id); });
    });
    return frame;
}

QRadioButton* CommonDataForm::optionButton(OptionGroup group, int index) const {
    const auto it = optionGroups_.find(group);
    // Null when the group was never added to this form, which lets load skip groups a model does
    // not show.
    return it == optionGroups_.end() ? nullptr
                                     : static_cast<QRadioButton*>(it->second->button(index));
}

void CommonDataForm::addChannelRows(QVBoxLayout* column) {
    column->addWidget(
        labelledRow(QStringLiteral("lblNumChans"), CommonDataCaption::NumChannels, numChansBox_));
    QGroupBox* home = addOptionGroup(OptionGroup::PowerUpChannel, Qt::Horizontal);
    auto* homeLayout = static_cast<QBoxLayout*>(home->layout());
    // count() - 1 places the home list before the trailing stretch, right after the radio buttons.
    homeLayout->insertWidget(homeLayout->count() - 1, homeBox_);
    column->addWidget(home);
}

void CommonDataForm::addMobileRadioGroups(QVBoxLayout* column) {
    column->addWidget(addOptionGroup(OptionGroup::RadioType, Qt::Vertical));
    column->addWidget(addOptionGroup(OptionGroup::Cor, Qt::Horizontal));
    column->addWidget(addOptionGroup(OptionGroup::OnAir, Qt::Horizontal));
}

FocusCheckBox* CommonDataForm::addCheck(CheckOption check) {
    const CheckInfo& def = *rules_->check(check);
    auto* box = new FocusCheckBox(QLatin1String(def.caption), this);
    box->setObjectName(QLatin1String(def.control));
    // An empty help key leaves the box without one.
    if (*def.helpKey)
        kit_.setHelpKey(box, QLatin1String(def.helpKey));
    checks_[check] = box;
    const QString label = QLatin1String(def.caption);
    connect(box, &QCheckBox::toggled, this, [this, check, label](bool checked) {
        edit(label, [&] { rules_->setChecked(check, checked); });
        // A check may enable or disable the home and sample lists, so they are synced after every
        // toggle.
        syncDependentControls();
    });
    return box;
}

void CommonDataForm::load() {
    // Everything the controls emit while being set runs between beginLoad and endLoad, so the
    // rules can tell loading from a user's choice.
    rules_->beginLoad();

    nameBox_->setMaskedText(rules_->nameBoxText());

    const QString firmware = rules_->firmwareText();
    firmwareLabel_->setText(firmware);
    firmwareLabel_->setVisible(!firmware.isEmpty());

    // Model specifics come before the band index, because the analog form derives the IF that its
    // labels show here.
    loadModelSpecifics();

    bandBox_->setCurrentIndex(rules_->bandIndex());

    for (const OptionGroupInfo& g : rules_->optionGroups()) {
        if (QRadioButton* button = optionButton(g.group, rules_->optionIndex(g.group)))
            button->setChecked(true);
    }
    for (const CheckInfo& c : rules_->checks()) {
        const auto it = checks_.find(c.check);
        if (it != checks_.end())
            it->second->setChecked(rules_->isChecked(c.check));
    }

    sampleBox_->setCurrentIndex(rules_->sampleTimeIndex());
    timeOutBox_->setCurrentIndex(rules_->timeOutIndex());
    // The channel count is set before the home list is filled from it.
    numChansBox_->setCurrentIndex(rules_->channelCountIndex());
    fillHomeList(rules_->homeChannelList());

    // Synced once every value is in, since enabling depends on the options and checks set above.
    syncDependentControls();
    rules_->endLoad();
}

void CommonDataForm::fillHomeList(const HomeChannelList& list) {
    // Refilling is not a choice of the user: the rules already settled the home channel.
    const QSignalBlocker blocker(homeBox_);
    homeBox_->clear();
    // The entries are the numbers 1..entries: 8 entries give "1" to "8", and index 0 selects "1".
    for (int n = 1; n <= list.entries; ++n)
        homeBox_->addItem(QString::number(n));
    homeBox_->setCurrentIndex(list.index);
}

void CommonDataForm::syncDependentControls() {
    homeBox_->setEnabled(rules_->homeChannelEnabled());
    sampleBox_->setEnabled(rules_->sampleTimeEnabled());
}

void CommonDataForm::optionSelected(OptionGroup group, int index) {
    rules_->selectOption(group, index);
    syncDependentControls();
}

void CommonDataForm::bandChosen(int index) {
    // The band before the choice, used to tell a real change from one that was not taken.
    const int before = doc_.band.bandIndex;
    const int shown = edit(CommonDataCaption::Band, [&] {
        return rules_->chooseBand(index, [this](const Message& m) { return kit_.confirm(m); });
    });
    // When the rules keep a band other than the one picked, the list is set back with its signals
    // blocked, so this handler does not run again.
    if (shown != index) {
        const QSignalBlocker blocker(bandBox_);
        bandBox_->setCurrentIndex(shown);
    } else if (shown != before) {
        // A new band is settled in the document, and the model's form redoes what depends on the
        // channel table.
        doc_.bandSettled();
        channelTableReset();
    }
}

void CommonDataForm::commitName() {
    // Only an edit is stored: tabbing through keeps a stored name that the box shows as the
    // banner.
    if (!nameBox_->isModified())
        return;
    // The box shows the text the rules stored from what was typed, which may differ from the typed
    // text.
    nameBox_->setMaskedText(
        edit(CommonDataCaption::FileName, [&] { return rules_->leaveName(nameBox_->text()); }));
}

// The name is the only value here that is stored when its edit ends rather than at once, so it is
// the only one to commit.
void CommonDataForm::commitPendingEdits() {
    commitName();
}

// Registers a box with its caption and a function giving its stored text. Edits and finished edits
// report through typedEntriesChanged, and the box's own revert goes through revertTypedEntry.
void CommonDataForm::watchTypedEntry(MaskedEdit* box, const QString& label,
                                     std::function<QString()> stored) {
    typedEntryBoxes_.push_back({box, label, std::move(stored)});
    connect(box, &QLineEdit::textEdited, this, [this] { typedEntriesChanged(); });
    connect(box, &MaskedEdit::editDone, this, [this] { typedEntriesChanged(); });
    box->setRevertHandler([this, box] { return revertTypedEntry(box); });
}

// The caption of the first box holding an unstored edit, or empty when none does.
QString CommonDataForm::typedEntryLabel() const {
    for (const TypedEntryBox& entry : typedEntryBoxes_) {
        if (entry.box->isModified())
            return entry.label;
    }
    return {};
}

// Restores a modified box to its stored text and reports the change; returns false for an
// unmodified or unregistered box. Selecting all leaves a focused box ready for retyping.
bool CommonDataForm::revertTypedEntry(MaskedEdit* box) {
    for (const TypedEntryBox& entry : typedEntryBoxes_) {
        if (entry.box == box && box->isModified()) {
            box->setMaskedText(entry.stored());
            if (box->hasFocus())
                box->selectAll();
            typedEntriesChanged();
            return true;
        }
    }
    return false;
}

bool CommonDataForm::revertTypedEntries() {
    bool reverted = false;
    for (const TypedEntryBox& entry : typedEntryBoxes_)
        reverted = revertTypedEntry(entry.box) || reverted;
    return reverted;
}

// The document state is ignored, and every control is reread from the image.
void CommonDataForm::reload(const DocumentState&) {
    load();
}

void CommonDataForm::hideEvent(QHideEvent* event) {
    // A typed name is stored before the form disappears, whatever hides it.
    commitPendingEdits();
    QWidget::hideEvent(event);
}

void CommonDataForm::closeForm() {
    commitPendingEdits();
    // The help topic goes back to the one the OK button carries.
    doc_.helpTopic = QStringLiteral("~ABOUT");
    close();
}
