// The channel-rules contract as every path but the form uses it: a cell's text entered as a
// technician enters it (typed, picked or clicked, then left), for both models, without widgets.
#include "analog/analog_channel_rules.h"
#include "models/channel_rules.h"
#include "models/document.h"
#include "models/model_profile.h"
#include "models/startup_image.h"
#include "p25/p25_channel_rules.h"
#include "support/kits.h"
#include "support/test_names.h"

#include <QtTest>
#include <memory>

namespace {

// The only row entered into; every other row must stay as it was opened.
constexpr int Row = 3;

struct Entry {
    int column;
    QString text;
};

// What a cell shows, as a table writes it.
QString shownText(const ShownCell& cell) {
    // Check cells compare as Y or N and text is trimmed, so padding does not count.
    if (cell.kind == ShownCell::Kind::Check)
        return cell.checked ? QStringLiteral("Y") : QStringLiteral("N");
    return cell.text.trimmed();
}

} // namespace

// Lets QList<Entry> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Entry>)

class TestChannelRules : public QObject {
    Q_OBJECT
private slots:
    void enter_data();
    void enter();
    void listPositions();
};

void TestChannelRules::enter_data() {
    QTest::addColumn<bool>("p25");
    QTest::addColumn<int>("band");
    QTest::addColumn<QList<Entry>>("before"); // entered first, each accepted
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QString>("message"); // the first message; empty: none
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("shown"); // what the cell shows afterwards

    using namespace AnalogColumn;
    // A refused text leaves the cell showing its start-up value for the band, such as 682.5 or
    // 460.61250. A focus of -1 means no cell takes the focus, and messages are compared exactly,
    // spaces and CRLF included.
    const auto accepted = Verdict::Accepted;
    const auto refused = Verdict::Refused;
    QTest::newRow("analog list entry in any case")
        << false << 3 << QList<Entry>{} << int(Squelch) << "dcs" << accepted << "" << -1 << "DCS";
    // 67 finds the entry 67.0 by value, not by text.
    QTest::newRow("analog code by its number")
        << false << 3 << QList<Entry>{} << int(Rx1Code) << "67" << accepted << "" << -1 << "67.0";
    QTest::newRow("analog text no entry has")
        << false << 3 << QList<Entry>{} << int(LockTone) << "999" << refused
        << "\"999\" is not in the list" << int(LockTone) << "682.5";
    QTest::newRow("analog check box")
        << false << 3 << QList<Entry>{} << int(Courtesy) << "y" << accepted << "" << -1 << "Y";
    QTest::newRow("analog check box neither Y nor N")
        << false << 3 << QList<Entry>{} << int(Courtesy) << "maybe" << refused
        << "\"maybe\" is not Y or N" << int(Courtesy) << "N";
    // 460.01 is snapped to 460.00000 and shown with five decimals.
    QTest::newRow("analog frequency snapped to the step")
        << false << 3 << QList<Entry>{} << int(RxFreq) << "460.01" << accepted << "" << -1
        << "460.00000";
    // 500 lies outside the 450–490 range of band 3, so it is refused with that range in the
    // message.
    QTest::newRow("analog frequency out of band")
        << false << 3 << QList<Entry>{} << int(RxFreq) << "500" << refused
        << "Data must be in the range of  450- 490" << int(RxFreq) << "460.61250";
    // Set, then left: dual tone turns PL encode on and sends the focus to the code to mend.
    QTest::newRow("analog option and its leave check")
        << false << 3 << QList<Entry>{} << int(DualTone) << "Y" << accepted
        << "RX2 and TX codes must be the same\r\nIf Dual Tone is Enabled!" << int(Rx2Code) << "Y";

    // The NAC rows first set APCO to Y, an entry that must itself be let through.
    const int apco = P25Column::Apco;
    QTest::newRow("P25 NAC with a letter beyond F")
        << true << 2 << QList<Entry>{{apco, "Y"}} << int(P25Column::TxNac) << "G00" << refused
        << "Illegal NAC Code...Must be 0-9,A-F   " << int(P25Column::TxNac) << "296";
    // A warning is no refusal: the text is stored and the focus stays -1.
    QTest::newRow("P25 NAC the same as the transmit NAC: a warning")
        << true << 2 << QList<Entry>{{apco, "Y"}} << int(P25Column::Rx1Nac) << "296" << accepted
        << "RX1 and TX codes should not be the same!" << -1 << "296";
    QTest::newRow("P25 frequency out of band")
        << true << 2 << QList<Entry>{} << int(P25Column::RxFreq) << "500" << refused
        << "Data must be in the range of  400- 470" << int(P25Column::RxFreq) << "410.61250";
    QTest::newRow("P25 power by its text") << true << 2 << QList<Entry>{} << int(P25Column::Power)
                                           << "1.0w" << accepted << "" << -1 << "1.0W";
}

void TestChannelRules::enter() {
    QFETCH(bool, p25);
    QFETCH(int, band);
    QFETCH(QList<Entry>, before);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(Verdict, verdict);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(QString, shown);

    Document doc(p25 ? p25Kit().profile : analogKit().profile);
    // The start-up image for the band gives every cell its first value, and open must run before
    // any entry.
    buildStartupImage(doc, band);
    std::unique_ptr<ChannelRules> rules;
    if (p25)
        rules = std::make_unique<P25ChannelRules>(doc);
    else
        rules = std::make_unique<AnalogChannelRules>(doc);
    rules->open();
    for (const Entry& e : before)
        QVERIFY(rules->enter(Row, e.column, e.text).letsGo());

    // Copied before the entry so that a refusal can be shown to store nothing.
    const ProgrammingImage image = doc.image;
    const ChannelReply reply = rules->enter(Row, column, text);
    QCOMPARE(reply.refused, verdict == Verdict::Refused);
    QCOMPARE(reply.messages.isEmpty() ? QString() : reply.messages.first().text, message);
    QCOMPARE(reply.focus, focus);
    QCOMPARE(shownText(rules->row(Row)[column]), shown);
    if (reply.refused)
        QCOMPARE(doc.image, image); // a refused text stores nothing
    // Every other row is as it was.
    for (int k = 0; k < ImageOffset::RecordCount; ++k) {
        if (k != Row)
            QCOMPARE(rules->row(k), rules->openedRow(k));
    }
}

void TestChannelRules::listPositions() {
    const QStringList tones = {"67.0", "71.9", "100.0"};
    // Matching trims spaces and compares plain decimals by value, so 100 and 100.00 find 100.0 and
    // 23 finds 023. Text matches ignore case, and an empty text finds nothing.
    QCOMPARE(listPosition(tones, " 71.9 "), 1);
    QCOMPARE(listPosition(tones, "100"), 2);
    QCOMPARE(listPosition(tones, "100.00"), 2);
    QCOMPARE(listPosition(tones, "1E2"), -1); // only a plain decimal is read as a number
    QCOMPARE(listPosition({"023", "025"}, "23"), 0);
    QCOMPARE(listPosition({"CTCSS", "DCS", "INV DCS"}, "inv dcs"), 2);
    QCOMPARE(listPosition({"CTCSS", "DCS"}, ""), -1);
}

QTEST_APPLESS_MAIN(TestChannelRules)
#include "tst_channel_rules.moc"
