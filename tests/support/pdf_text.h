/*
 * Runs poppler's pdftotext twice on one PDF: once with -bbox, whose HTML is parsed by regular
 * expressions into pages of words with their boxes, and once with -layout, whose text is split at
 * form feeds and attached to those pages by index. A failed run leaves its message in error, and
 * read then returns no pages. flatText and flat collapse blanks within each line so tests can
 * search for plain strings.
 */
#pragma once

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

// What poppler's pdftotext finds in a PDF: the text of each page as laid out (-layout) and every
// word with its box in points from the page's top left (-bbox). Empty when pdftotext fails.
struct PdfText {
    struct Word {
        QString text;
        QRectF box;
    };
    struct Page {
        QSizeF size; // points
        QVector<Word> words;
        QString layout; // the page's text with -layout
    };
    QVector<Page> pages;
    QString error;

    static PdfText read(const QString& path) {
        PdfText pdf;
        // Both runs always happen; either one failing stops parsing, and a second failure replaces
        // the first message.
        const QString layout = run({QStringLiteral("-layout"), path, QStringLiteral("-")}, &pdf);
        const QString boxes = run({QStringLiteral("-bbox"), path, QStringLiteral("-")}, &pdf);
        if (!pdf.error.isEmpty())
            return pdf;
        static const QRegularExpression pageRe(
            QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
        static const QRegularExpression wordRe(
            QStringLiteral("<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" "
                           "yMax=\"([0-9.-]+)\">([^<]*)</word>"));
        // Splitting at the closing tag leaves text after the last page, which has no page opening
        // tag and is skipped below.
        const QStringList pageTexts = boxes.split(QStringLiteral("</page>"));
        for (const QString& text : pageTexts) {
            const QRegularExpressionMatch p = pageRe.match(text);
            if (!p.hasMatch())
                continue;
            Page page;
            page.size = QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble());
            auto it = wordRe.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch w = it.next();
                const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
                const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
                // The -bbox output escapes word text as HTML, so it is unescaped before it is
                // stored.
                page.words.append({unescape(w.captured(5)), QRectF(topLeft, bottomRight)});
            }
            pdf.pages.append(page);
        }
        const QStringList layouts = layout.split(QLatin1Char('\f'));
        // The bound on pdf.pages drops the extra piece after a trailing form feed; a page with no
        // matching piece keeps an empty layout.
        for (int i = 0; i < pdf.pages.size() && i < layouts.size(); ++i)
            pdf.pages[i].layout = layouts[i];
        return pdf;
    }

    // All text, with every run of blanks as one blank, so a test can look for "Label value".
    QString flatText() const {
        QString all;
        for (const Page& p : pages)
            all += flat(p.layout) + QLatin1Char('\n');
        return all;
    }
    // Lines are simplified one at a time, so line breaks stay and a match never spans two lines: "
    // Freq    460.1 " becomes "Freq 460.1".
    static QString flat(const QString& text) {
        QStringList lines;
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines << line.simplified();
        return lines.join(QLatin1Char('\n'));
    }

private:
    static QString run(const QStringList& args, PdfText* pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), args);
        // A run counts as failed when it does not finish within 30 seconds, crashes, or exits with
        // a non-zero code.
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            pdf->error = QStringLiteral("pdftotext %1 failed: %2")
                             .arg(args.join(QLatin1Char(' ')),
                                  QString::fromLocal8Bit(p.readAllStandardError()));
            return {};
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString unescape(QString s) {
        s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        // &amp; is replaced last so that "&amp;lt;" ends as "&lt;", not "<".
        s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        return s;
    }
};
