// decodelog over real captures gives the checked-in JSON, byte for byte.
//
// The golden files in tests/data/decoder/ were made once by decodelog and are never regenerated to
// make a failure pass. These epochs were checked by hand against the raw sentences (handChecked):
//  - zed-f9p, epoch 1 (00:39:56.00): GGA 4552.65403,S / 17030.00668,E -> -45.877567167, 170.500111333;
//    altitude 14.2 + separation 1.8 = 16.000; RMC 0.025 kn = 0.0129 m/s; GSA 8+3+3+6 = 20 used;
//    GST sigmas 2.3/3.5/4.0; GPS 27: L1 (id 1) 31 dB-Hz, L2 (id 6, filed as 5) 29 dB-Hz;
//    GLONASS 82: ids 1 and 3, 33 and 34 dB-Hz.
//  - nmea-rtk, epoch 1 (13:28:19.60): 4134.49795459,N / 09345.03431408,W -> 41.574965910,
//    -93.750571901; 278.161 - 31.442 = 246.719 m; quality 2, 10 satellites; 0.148 kn = 0.0761 m/s.
//  - nmea-rtk, first epoch at 13:39:00.00: quality 4 (RTK fixed), 19 satellites.
//  - quectel-l76k, epoch 2 (05:52:34.200): GGA 76.5 - 21.6 = 54.900 m, 14 in use, GSA 8+3+3 = 14;
//    GPS 8 with empty elevation and azimuth -> -1.0/-1.0, 15 dB-Hz under signal 0; BDS 13
//    at 19/43 with 17 dB-Hz.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// Guards the decoder's output in two linked steps. One test runs decodelog on each capture and
// compares its output with the golden file; the other looks up single epochs and satellites in the
// golden files and compares them with values worked out by hand. The second never runs the tool,
// so it says something about the decoder only together with the first. The lookup helpers return
// empty results when nothing is found, and the tests turn these into failures.
const QString kDecodelog = QStringLiteral(TESSAROX_BINARY_DIR "/bin/decodelog");
const QString kCaptures = QStringLiteral(TESSAROX_SHARED_DATA_DIR "/nmea/");
const QString kGoldens = QStringLiteral(TESSAROX_TEST_DATA_DIR "/decoder/");

// Returns the tool's standard output. error is written only on failure, so the caller must pass an
// empty string and test it afterwards; an empty return value alone does not tell why.
QByteArray runDecodelog(const QString &capture, QString *error)
{
    QProcess process;
    process.start(kDecodelog, {kCaptures + capture});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QString("decodelog failed: %1 %2").arg(process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

QByteArray golden(const QString &name)
{
    QFile file(kGoldens + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the first epoch with this time, or an empty object. The empty piece after the last line
// feed parses to an object without "utc" and so matches no real time.
QJsonObject epoch(const QString &goldenName, const QString &utc)
{
    const QList<QByteArray> lines = golden(goldenName).split('\n');
    for (const QByteArray &line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value("utc").toString() == utc)
            return o;
    }
    return QJsonObject();
}

// A missing system or satellite ends in an empty object rather than an error. Its numbers then
// read as 0, which is why the values expected below are never 0.
QJsonObject satellite(const QJsonObject &epoch, const QString &system, int prn)
{
    const QJsonArray sats = epoch.value("gsvSats").toObject().value(system).toArray();
    for (const QJsonValue &sat : sats) {
        if (sat.toObject().value("prn").toInt() == prn)
            return sat.toObject();
    }
    return QJsonObject();
}

} // namespace

class DecoderGoldenTest : public QObject
{
    Q_OBJECT

private slots:
    void capturesMatchGoldens_data();
    void capturesMatchGoldens();
    void handChecked();
};

void DecoderGoldenTest::capturesMatchGoldens_data()
{
    QTest::addColumn<QString>("capture");
    QTest::addColumn<QString>("goldenName");
    for (const char *name : {"gpsd-ublox-zed-f9p-nmea", "gpsd-quectel-l76k-nmea", "gpsd-nmea-rtk", "gpsd-nmea-fuzzy-cases"})
        QTest::newRow(name) << QString(name) + ".log" << QString(name) + ".jsonl";
}

void DecoderGoldenTest::capturesMatchGoldens()
{
    QFETCH(QString, capture);
    QFETCH(QString, goldenName);
    QVERIFY2(QFile::exists(kCaptures + capture), qPrintable("missing capture " + kCaptures + capture));
    const QByteArray expected = golden(goldenName);
    // Without this, a missing golden file would be reported as a difference in the decoder's
    // output.
    QVERIFY2(!expected.isEmpty(), qPrintable("missing golden " + goldenName));
    QString error;
    const QByteArray actual = runDecodelog(capture, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The byte comparison decides; splitting into lines only serves to name the first epoch that
    // differs. QFAIL leaves the function, so later differences are not listed.
    if (actual != expected) {
        const QList<QByteArray> a = actual.split('\n');
        const QList<QByteArray> e = expected.split('\n');
        for (int i = 0; i < qMin(a.size(), e.size()); ++i) {
            if (a.at(i) != e.at(i))
                QFAIL(qPrintable(QString("epoch %1 differs:\n got %2\nwant %3").arg(i + 1)
                                     .arg(QString::fromUtf8(a.at(i).left(400)), QString::fromUtf8(e.at(i).left(400)))));
        }
        // Reached when one output is just the beginning of the other. Splitting text that ends in
        // a line feed gives one empty item extra, hence the - 1: two epochs split into three
        // items.
        QFAIL(qPrintable(QString("%1 epochs, expected %2").arg(a.size() - 1).arg(e.size() - 1)));
    }
}

void DecoderGoldenTest::handChecked()
{
    const QJsonObject f9p = epoch("gpsd-ublox-zed-f9p-nmea.jsonl", "00:39:56.000");
    // Tells a missing epoch apart from wrong values, since every field of an empty object would
    // read as a default.
    QVERIFY(!f9p.isEmpty());
    // 4552.65403 is degrees and minutes: 45 + 52.65403 / 60 = 45.877567167, negative for south.
    // QCOMPARE allows doubles a relative difference of only about 1e-12, so the golden value must
    // be rounded to the same nine decimals.
    QCOMPARE(f9p.value("lat").toDouble(), -45.877567167);
    QCOMPARE(f9p.value("lon").toDouble(), 170.500111333);
    QCOMPARE(f9p.value("height").toDouble(), 16.0);
    QCOMPARE(f9p.value("speed").toDouble(), 0.0129);
    // The two counts come from different sentences and need not agree: GSA lists 20 satellites
    // here while GGA reports 12.
    QCOMPARE(f9p.value("satsUsed").toInt(), 20);
    QCOMPARE(f9p.value("satsInUse").toInt(), 12);
    QCOMPARE(f9p.value("quality").toInt(), 1);
    QCOMPARE(f9p.value("sigma").toArray(), QJsonArray({2.3, 3.5, 4.0}));
    const QJsonObject g27 = satellite(f9p, "GPS", 27);
    QCOMPARE(g27.value("el").toDouble(), 15.0);
    QCOMPARE(g27.value("az").toDouble(), 218.0);
    // Whole objects are compared, so an additional signal fails as well as a missing one. The keys
    // are strings because JSON has no other kind.
    QCOMPARE(g27.value("cn0").toObject(), QJsonObject({{"1", 31.0}, {"5", 29.0}}));
    QCOMPARE(satellite(f9p, "GLONASS", 82).value("cn0").toObject(), QJsonObject({{"1", 33.0}, {"3", 34.0}}));

    const QJsonObject rtk = epoch("gpsd-nmea-rtk.jsonl", "13:28:19.600");
    QCOMPARE(rtk.value("lat").toDouble(), 41.574965910);
    // 93 + 45.03431408 / 60 = 93.750571901, negative for west.
    QCOMPARE(rtk.value("lon").toDouble(), -93.750571901);
    QCOMPARE(rtk.value("height").toDouble(), 246.719);
    QCOMPARE(rtk.value("quality").toInt(), 2);
    QCOMPARE(rtk.value("satsInUse").toInt(), 10);
    QCOMPARE(rtk.value("speed").toDouble(), 0.0761);
    const QJsonObject fixed = epoch("gpsd-nmea-rtk.jsonl", "13:39:00.000");
    QCOMPARE(fixed.value("quality").toInt(), 4);
    QCOMPARE(fixed.value("satsInUse").toInt(), 19);

    const QJsonObject l76k = epoch("gpsd-quectel-l76k-nmea.jsonl", "05:52:34.200");
    QCOMPARE(l76k.value("height").toDouble(), 54.9);
    QCOMPARE(l76k.value("satsInUse").toInt(), 14);
    QCOMPARE(l76k.value("satsUsed").toInt(), 14);
    const QJsonObject g8 = satellite(l76k, "GPS", 8);
    // An empty field has to stay apart from 0, which is a real elevation at the horizon and a real
    // azimuth to the north.
    QCOMPARE(g8.value("el").toDouble(), -1.0);
    QCOMPARE(g8.value("az").toDouble(), -1.0);
    QCOMPARE(g8.value("cn0").toObject(), QJsonObject({{"0", 15.0}}));
    const QJsonObject c13 = satellite(l76k, "BDS", 13);
    QCOMPARE(c13.value("el").toDouble(), 19.0);
    QCOMPARE(c13.value("az").toDouble(), 43.0);
    QCOMPARE(c13.value("cn0").toObject(), QJsonObject({{"0", 17.0}}));
}

// Needs no display: the test uses processes and files, for which a QCoreApplication is enough.
QTEST_GUILESS_MAIN(DecoderGoldenTest)
#include "tst_decodergolden.moc"
