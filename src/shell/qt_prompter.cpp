/*
 * Turns the prompter's requests into modal Qt dialogs, each parented to parent_. Every method
 * blocks in exec until the user answers, then maps Qt's result back to the program's own types. A
 * cancel comes back as Cancel, nullopt, an empty path or false. The caller never touches a Qt type
 * except the QPrinter that printerSetup fills in.
 */
#include "shell/qt_prompter.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// Exclamation becomes Qt's Warning icon; None, and any value the switch does not list, gives no
// icon at all.
QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The NoButton fallback is reached only for a value outside the four listed answers.
QMessageBox::StandardButton toQtButton(Answer answer) {
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}
} // namespace

// exec returns the standard button that closed the box. Only Ok, Yes and No map to themselves; any
// other result, Cancel included, is reported as Cancel.
Answer QtPrompter::ask(const MessageRequest& request) {
    QMessageBox box(parent_);
    box.setWindowTitle(request.title);
    // Texts carry CR LF between lines; the box breaks lines on LF only.
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    // Plain text, so a "<" or "&" in a file name or reason is shown as typed rather than read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(toQtIcon(request.icon));
    // Only a non-empty detail is set, because setting detailed text adds a details button to the
    // box.
    if (!request.detail.isEmpty())
        box.setDetailedText(request.detail);
    switch (request.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // Without a default answer, the box picks its own default button.
    if (request.defaultAnswer)
        box.setDefaultButton(toQtButton(*request.defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// secret switches the line edit to password echo. ok stays false on Cancel, so nullopt tells a
// cancel apart from an accepted empty entry.
std::optional<QString> QtPrompter::inputText(const QString& title, const QString& prompt,
                                             bool secret) {
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent_, title, prompt, secret ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

// Returns an empty string when the user cancels.
QString QtPrompter::openFileName(const QString& title, const QString& initialPath,
                                 const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, title, initialPath, filter);
}

// Uses a dialog object rather than the static helper, so the overwrite confirmation can be
// switched off and a default suffix set.
QString QtPrompter::saveFileName(const QString& title, const QString& initialPath,
                                 const QString& filter, const QString& defaultSuffix) {
    // The program asks its own overwrite question, so the dialog must not ask too.
    QFileDialog dialog(parent_, title, initialPath, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The suffix is added when the typed name has none: "RADIO" becomes "RADIO.L47" for the suffix
    // "L47".
    dialog.setDefaultSuffix(defaultSuffix);
    // Preselecting initialPath fills in its name, so accepting at once keeps the current file
    // name.
    if (!initialPath.isEmpty())
        dialog.selectFile(initialPath);
    // An empty string means no file was chosen, either from a cancel or from an empty selection.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The dialog writes the user's choices straight into printer; the result is true only when the
// user accepts.
bool QtPrompter::printerSetup(QPrinter& printer) {
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}
