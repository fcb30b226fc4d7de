// The list of kits: every model found by its names, and each kit whole and consistent, so a
// model registered with a gap fails here rather than in a command that reaches for it.
#include "common_data/common_data_rules.h"
#include "kits/model_kits.h"
#include "kits/program_kits.h"
#include "models/band_plan.h"
#include "models/document.h"
#include "models/model_profile.h"

#include <QSet>
#include <QtTest>

class TestModelKits : public QObject {
    Q_OBJECT
private slots:
    void lookups();
    void eachKitIsWhole();
};

void TestModelKits::lookups() {
    QVERIFY(ModelKits::all().size() >= 2);
    QSet<QString> names, extensions;
    for (const ModelKit* kit : ModelKits::all()) {
        const ModelProfile& p = kit->profile;
        QCOMPARE(&ModelKits::of(p), kit);
        QCOMPARE(ModelKits::byCliName(p.cliName.toUpper()), kit);
        QCOMPARE(ModelKits::byExtension(p.fileExtension.toLower()), kit);
        names << p.cliName.toLower();
        extensions << p.fileExtension.toLower();
    }
    // Names and extensions tell the models apart.
    QCOMPARE(names.size(), ModelKits::all().size());
    QCOMPARE(extensions.size(), ModelKits::all().size());
    QVERIFY(!ModelKits::byCliName(QStringLiteral("nosuch")));
    QVERIFY(!ModelKits::byExtension(QString()));
}

void TestModelKits::eachKitIsWhole() {
    for (const ModelKit* kit : ModelKits::all()) {
        const QString model = kit->profile.cliName;
        QVERIFY2(kit->profile.bandPlan && kit->profile.bandPlan->bandCount() > 0, qPrintable(model));
        QVERIFY2(!kit->profile.channelDataCaption.isEmpty(), qPrintable(model));
        Document doc(kit->profile);
        QVERIFY(kit->commonDataRules(doc));
        const auto rules = kit->channelRules(doc);
        const QVector<ChannelColumn>& columns = rules->columns();
        QCOMPARE(rules->openedRow(0).size(), columns.size());

        // Every column of show is an editor's column or a record value; every control has a
        // name of its own; its record bits lie within the record.
        QSet<QString> keys, controls;
        for (const ChannelColumn& c : columns) {
            keys << QLatin1String(c.key);
            QVERIFY2(!controls.contains(QLatin1String(c.control)), c.control);
            controls << QLatin1String(c.control);
            QVERIFY2(c.bits.bytes >= 0 && c.bits.offset + c.bits.bytes <= 16, c.control);
        }
        for (const RecordValue& value : kit->recordValues)
            keys << QLatin1String(value.key);
        for (const QString& key : kit->showColumns)
            QVERIFY2(keys.contains(key), qPrintable(model + ": " + key));
        QVERIFY2(kit->tableLead < columns.size(), qPrintable(model));

        // The program has a common-data form and a channel editor.
        const EditorFactories editors = editorsOf(*kit);
        QVERIFY2(editors.commonData && editors.channelData, qPrintable(model));
    }
}

QTEST_APPLESS_MAIN(TestModelKits)
#include "tst_model_kits.moc"
