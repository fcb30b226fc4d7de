// Counts the keys and message boxes of one technician's task in the real LMD-470 main window,
// driven by real key events: "8 repeater channels with one tone pair, different frequencies,
// typed by keyboard" (UHF 450-470 MHz; Num of Channels 8 set in Common Data first). Two ways:
//
//   typed:  every row typed, Tab by Tab, as before the grid's commands;
//   copied: row 1 typed, copied (Ctrl+Insert) into rows 2 to 8 (Down, Shift+Down, Shift+Insert),
//           and the frequencies typed along their columns with Up and Down.
//
// A key is one key press, a chord with its modifiers (Ctrl+Insert) counting as one; closing a
// message box (Return) and answering a question count as one key each. Prints both counts and
// checks that both ways leave the same eight channels.
//
//   channel_keys_bench        (QT_QPA_PLATFORM=offscreen runs it headless)
#include "analog/analog_channel_record.h"
#include "kits/program_kits.h"
#include "models/app_settings.h"
#include "models/document.h"
#include "shell/child_forms.h"
#include "shell/main_window.h"

#include "support/kits.h"
#include "support/scripted_prompter.h"
#include "support/shell_fixture.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <cstdio>

namespace {

// The program, with every key and message box counted.
class Session {
public:
    Session() : profile_(profileOf(Model::Lmd470)) {
        parts_.editors = editorsOf(kitOf(Model::Lmd470));
        TestEnvironment::clearSettings(profile_);
        AppSettings(profile_).setBand(3); // UHF 450-470 MHz
        window_ = std::make_unique<MainWindow>(profile_, parts_, prompter_, portOpensEnvironment());
        window_->show();
        window_->startUp();
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get()))
            std::printf("the window did not become active\n");
        prompter_.clear(); // no help file beside the bench
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
        for (int i = 0; i < times; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : window_.get(), k, modifiers);
            ++keys_;
            settle();
        }
    }
    void type(const QString& text) {
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            ++keys_;
        }
        settle();
    }
    // Each box asks for one key (Return, or the answer's letter).
    void settle() {
        while (answered_ < prompter_.messages.size()) {
            ++answered_;
            ++keys_;
        }
    }
    // Tab until the control named name has the focus.
    void tabTo(const QString& name) {
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != name; ++i)
            key(Qt::Key_Tab);
    }

    int keys() const { return keys_; }
    int boxes() const { return int(prompter_.messages.size()); }
    QStringList boxTexts() const { return prompter_.texts(); }
    Document& doc() { return window_->document(); }
    ScriptedPrompter& prompter() { return prompter_; }

    // Common Data: Num of Channels 8, then the channel editor.
    void eightChannels() {
        key(Qt::Key_C, Qt::ControlModifier);
        tabTo(QStringLiteral("cmbNumChans"));
        type(QStringLiteral("8"));
        key(Qt::Key_F, Qt::ControlModifier);
    }

private:
    const ModelProfile& profile_;
    ProgramParts parts_;
    ScriptedPrompter prompter_;
    std::unique_ptr<MainWindow> window_;
    int keys_ = 0;
    int answered_ = 0;
};

QString rxOf(int channel) {
    return QString::number(460.0 + 0.025 * channel, 'g', 10);
}
QString txOf(int channel) {
    return QString::number(465.0 + 0.025 * channel, 'g', 10);
}

void typedWay(Session& s) {
    s.eightChannels();
    for (int ch = 1; ch <= 8; ++ch) {
        s.type(rxOf(ch));
        s.key(Qt::Key_Tab);
        s.type(txOf(ch));
        s.key(Qt::Key_Tab, Qt::NoModifier, 2); // to the receive code
        s.type(QStringLiteral("100"));
        s.key(Qt::Key_Tab, Qt::NoModifier, 2); // past the lock tone to PL encode
        s.key(Qt::Key_Space);
        s.key(Qt::Key_Tab, Qt::ShiftModifier, 2); // back to the transmit code
        s.type(QStringLiteral("100"));
        if (ch < 8)
            s.tabTo(QStringLiteral("mbRxChan_%1").arg(ch));
        else
            s.key(Qt::Key_Tab);
    }
}

void copiedWay(Session& s) {
    s.eightChannels();
    s.type(rxOf(1));
    s.key(Qt::Key_Tab);
    s.type(txOf(1));
    s.key(Qt::Key_Tab, Qt::NoModifier, 4); // past squelch, receive code and lock tone
    s.key(Qt::Key_Space);                  // PL encode
    s.key(Qt::Key_Tab, Qt::ShiftModifier, 2);
    s.type(QStringLiteral("100")); // the transmit code
    s.key(Qt::Key_Tab, Qt::ShiftModifier);
    s.type(QStringLiteral("100"));              // the receive code
    s.key(Qt::Key_Insert, Qt::ControlModifier); // Copy Channels (row 1)
    s.key(Qt::Key_Tab, Qt::ShiftModifier, 3);   // back to row 1's receive frequency
    s.key(Qt::Key_Down);                        // row 2
    s.key(Qt::Key_Down, Qt::ShiftModifier, 6);  // rows 2 to 8 selected
    s.key(Qt::Key_Insert, Qt::ShiftModifier);   // Paste Channels
    // The frequencies up the receive column from row 8, and down the transmit column.
    for (int ch = 8; ch >= 2; --ch) {
        s.type(rxOf(ch));
        s.key(ch > 2 ? Qt::Key_Up : Qt::Key_Tab);
    }
    for (int ch = 2; ch <= 8; ++ch) {
        s.type(txOf(ch));
        s.key(ch < 8 ? Qt::Key_Down : Qt::Key_Tab);
    }
}

// The eight channels as both ways must leave them.
bool check(Session& s, const char* way) {
    bool ok = s.doc().channelCount == 8;
    for (int k = 0; k < 8; ++k) {
        const AnalogChannelRecord rec(s.doc().image, k);
        const double rx = rec.rxMHz(s.doc().band.ifOffsetMHz);
        const double tx = rec.txMHz();
        const bool row = qAbs(rx - rxOf(k + 1).toDouble()) < 1e-6 &&
                         qAbs(tx - txOf(k + 1).toDouble()) < 1e-6 && rec.rx1Code() == 12 &&
                         rec.txCode() == 12 && rec.plEncode();
        if (!row)
            std::printf("%s: channel %d holds rx %.5f tx %.5f codes %d/%d PL %d\n", way, k + 1, rx,
                        tx, rec.rx1Code(), rec.txCode(), int(rec.plEncode()));
        ok = ok && row;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestEnvironment env;
    int failures = 0;
    for (const char* way : {"typed", "copied"}) {
        Session s;
        if (qstrcmp(way, "typed") == 0)
            typedWay(s);
        else
            copiedWay(s);
        const bool ok = check(s, way);
        failures += ok ? 0 : 1;
        std::printf("%-7s %3d keys, %2d message boxes%s\n", way, s.keys(), s.boxes(),
                    ok ? "" : "  (the channels are not as typed)");
        for (const QString& text : s.boxTexts())
            std::printf("          box: %s\n", qPrintable(QString(text).replace("\r\n", " / ")));
    }
    return failures;
}
