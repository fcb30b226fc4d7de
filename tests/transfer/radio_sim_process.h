#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>

// tools/radiosim (lmd470-radiosim) on its own pseudo-terminal for one test; stopped when the test
// ends.
class RadioSimProcess {
public:
    explicit RadioSimProcess(const QStringList& args) {
        const QString bin =
            qEnvironmentVariable("LMD_BIN_DIR") + QStringLiteral("/lmd470-radiosim");
        process_.setProgram(bin);
        // The idle limit is a second guard: the radio also ends with its parent.
        process_.setArguments(args +
                              QStringList{QStringLiteral("--idle-timeout"), QStringLiteral("30")});
        process_.start();
        if (!process_.waitForStarted(5000))
            return;
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    ~RadioSimProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(3000))
                process_.kill();
            process_.waitForFinished(1000);
        }
    }

    QString device() const { return device_; }
    // True when the radio ended by itself, with status 0, within ms.
    bool endsWithin(int ms) {
        return process_.waitForFinished(ms) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }
    // What the radio logged so far (one line per command it handled).
    QString log() {
        log_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return log_;
    }

private:
    QProcess process_;
    QString device_;
    QString log_;
};
