// The port and constellation panels on both families: the lines their controls compose, the
// replies they read (hexadecimal or decimal masks, presets), the replies they refuse, and the
// acknowledgements of a set.

#include "cfgreply.h"
#include "cfgtestkit.h"
#include "panels/cfg/cfgprtwidget.h"
#include "panels/cfg/cfgsyswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Holds one panel with the editor it writes to and a spy on its state signal. A test clicks boxes
// and reads the composed line back through editorWire(), or feeds bytes through query() or set()
// and looks at the flag the panel reports. Variant 0 is the family 5 face, variant 1 the family 4
// face.
template<typename Panel>
struct Bench
{
    explicit Bench(int variant) : panel(nullptr, &editor), states(&panel, &CfgBaseWidget1::pollAndCfgState)
    {
        panel.setVariant(variant);
    }
    // The name has to be the object name of a box in this panel: findChild gives null for an
    // unknown one, and the tests use the result directly.
    QCheckBox *box(const QString &name) const { return panel.template findChild<QCheckBox *>(name); }
    QComboBox *combo(const char *name) const { return panel.template findChild<QComboBox *>(QLatin1String(name)); }
    // A text document hands back its line breaks as a bare newline, while the expected lines end
    // in \r\n, so the text goes through toWireText before it is compared.
    QString editorWire() const { return CfgReply::toWireText(editor.toPlainText()); }
    // Gives object names, hidden and disabled boxes included, sorted so that the order of the
    // widget tree does not matter.
    QStringList checkedBoxes() const
    {
        QStringList names;
        const QList<QCheckBox *> boxes = panel.template findChildren<QCheckBox *>();
        for (const QCheckBox *b : boxes) {
            if (b->isChecked())
                names << b->objectName();
        }
        names.sort();
        return names;
    }
    // Gives the captions, not the object names, and keeps duplicates. The panel is never shown, so
    // isVisible() would be false for every box; isHidden() tells only whether the box itself was
    // hidden.
    QStringList visibleBoxes() const
    {
        QStringList names;
        const QList<QCheckBox *> boxes = panel.template findChildren<QCheckBox *>();
        for (const QCheckBox *b : boxes) {
            if (!b->isHidden())
                names << b->text().trimmed();
        }
        return names;
    }
    // Plays one poll: forgets earlier signals, marks a poll as pending and delivers the bytes in
    // one piece. Returns the flag from the last state signal, its second argument, or -1 if the
    // panel emitted none. pollPending is raised after resetRequest() so that the reset cannot undo
    // it.
    int query(const QByteArray &bytes)
    {
        states.clear();
        panel.resetRequest();
        panel.pollPending = true;
        panel.checkTimeout();
        panel.onUpdateBuffer(bytes);
        return states.isEmpty() ? -1 : states.last().at(1).toInt();
    }
    // Same as query(), but for a set that awaits its acknowledgement. The request text is taken
    // from the editor, so a click must have composed a line beforehand.
    int set(const QByteArray &bytes)
    {
        states.clear();
        panel.resetRequest();
        panel.cfgPending = true;
        panel.setRequestText(editor.toPlainText());
        panel.checkTimeout();
        panel.onUpdateBuffer(bytes);
        return states.isEmpty() ? -1 : states.last().at(1).toInt();
    }

    // The order of these members matters: the panel is built with the editor's address and the spy
    // with the panel's, and destruction runs the other way round.
    ManualClock clock;
    QTextBrowser editor;
    Panel panel;
    QSignalSpy states;
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Qt Test runs a test once for each row of the _data function that shares its name. Every test
// builds its own Bench, so no ticks, editor text or signals pass from one row to the next.
class CfgPortSysTest : public QObject
{
    Q_OBJECT

private slots:
    void portLines_data();
    void portLines();
    void portFaces_data();
    void portFaces();
    void portReplies_data();
    void portReplies();
    void portRefusedReplies_data();
    void portRefusedReplies();
    void signalMaskLines_data();
    void signalMaskLines();
    void signalMaskReplies_data();
    void signalMaskReplies();
    void presets();
    void presetReplies_data();
    void presetReplies();
    void acknowledgements();
};

void CfgPortSysTest::portLines_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("line");
    // The masks are sums of bits: 128 for InRTCM32Check plus 1 for InNrvCheck, which starts
    // ticked, gives 129; OutNrvCheck 1 and OutNMEACheck 2 give 3.
    QTest::newRow("COM1") << 0 << 1 << "115200" << QStringList{"InRTCM32Check", "OutNrvCheck", "OutNMEACheck"}
                          << "$CFGPRT,1,h0,115200,129,3\r\n";
    // List index 3 is written as port 0 with address field h46, and the chosen 9600 is dropped,
    // leaving the baud field empty.
    QTest::newRow("I2C ignores the baud rate") << 0 << 3 << "9600" << QStringList{"OutNMEACheck"}
                                               << "$CFGPRT,0,h46,,1,2\r\n";
    QTest::newRow("COM2 without native input") << 0 << 2 << "" << QStringList{"InNrvCheck"} << "$CFGPRT,2,h0,,0,0\r\n";
    // Index 0 leaves the port field empty. The click on InNrvCheck has no lasting effect here, so
    // bit 0 stays: 1536 for the map and odometer boxes plus 1 gives 1537.
    QTest::newRow("current port keeps native input")
        << 0 << 0 << "9600" << QStringList{"InNrvCheck", "InMapCheckF1", "InODOCheck"} << "$CFGPRT,,h0,9600,1537,0\r\n";
    QTest::newRow("SPI") << 0 << 4 << "460800" << QStringList{} << "$CFGPRT,4,h0,460800,1,0\r\n";
    // On this face InMapCheck adds 1024 to the native bit, giving 1025. The four output boxes add
    // up to 420: 4 for OutRTCMCheck and 416 for the other three together.
    QTest::newRow("family 4 outputs")
        << 1 << 1 << "921600"
        << QStringList{"InMapCheck", "OutReserveCheck", "OutRTCMCheck_dr", "OutRTCMCheck_pvt", "OutRTCMCheck"}
        << "$CFGPRT,1,h0,921600,1025,420\r\n";
}

void CfgPortSysTest::portLines()
{
    QFETCH(int, variant);
    QFETCH(int, port);
    QFETCH(QString, baud);
    QFETCH(QStringList, clicks);
    QFETCH(QString, line);
    Bench<CFGPrtWidget> b(variant);
    QVERIFY(b.editorWire().isEmpty());   // building writes nothing
    QVERIFY(b.box("InNrvCheck")->isChecked());
    // The baud rate is chosen before the port, so the I2C row starts from a real rate and shows
    // that the port choice overrides it.
    b.combo("BaudRateCombo")->setCurrentText(baud);
    b.combo("PortCombo")->setCurrentIndex(port);
    for (const QString &name : clicks)
        b.box(name)->click();
    // A row without clicks has nothing to trigger the composing, so it asks for the line directly.
    if (clicks.isEmpty())
        b.panel.onSetConfig();
    QCOMPARE(b.editorWire(), line);
    // Indexes 0 and 1 must keep native input ticked even where the row clicked it; on the other
    // ports it may be cleared.
    if (port <= 1)
        QVERIFY(b.box("InNrvCheck")->isChecked());
}

void CfgPortSysTest::portFaces_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("visible");
    QTest::newRow("family 5") << 0
                              << QStringList{"Norvane", "RTCM2.3", "RTCM3.2", "MAP", "ODODATA", "Norvane", "NMEA",
                                             "命令回显", "RTCM3.2"};
    QTest::newRow("family 4") << 1
                              << QStringList{"Norvane", "RTCM3.3", "MAPFB和ODODATA", "Norvane", "NMEA", "维测消息",
                                             "RTCM3.3", "RTCM扩展协议4074_DR", "RTCM扩展协议4074_PVT"};
}

void CfgPortSysTest::portFaces()
{
    QFETCH(int, variant);
    QFETCH(QStringList, visible);
    Bench<CFGPrtWidget> b(variant);
    // Both lists are sorted with duplicates kept, so a caption used on the input and the output
    // side, such as Norvane, has to appear twice.
    QCOMPARE(sorted(b.visibleBoxes()), sorted(visible));
    QCOMPARE(b.combo("PortCombo")->count(), 5);
    // The first baud entry is blank; it is what an empty baud field in a reply selects.
    QCOMPARE(b.combo("BaudRateCombo")->itemText(0), QString());
}

void CfgPortSysTest::portReplies_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QStringList>("checked");
    const QStringList usual = {"InNrvCheck", "InRTCM32Check", "OutNMEACheck", "OutNrvCheck"};
    // H81 is 8 * 16 + 1 = 129, so this row and the decimal one must tick the same boxes.
    QTest::newRow("hexadecimal") << 0 << withChecksum("CFGPRT,2,H0,115200,H81,H3") << 2 << "115200" << usual;
    QTest::newRow("decimal") << 0 << withChecksum("CFGPRT,2,H0,115200,129,3") << 2 << "115200" << usual;
    QTest::newRow("lower-case h") << 0 << withChecksum("CFGPRT,2,h0,115200,h81,h3") << 2 << "115200" << usual;
    // The masks are applied after the port change, so bit 0 stays as read.
    QTest::newRow("COM1 without native input") << 0 << withChecksum("CFGPRT,1,h0,9600,128,2") << 1 << "9600"
                                               << QStringList{"InRTCM32Check", "OutNMEACheck"};
    QTest::newRow("empty baud") << 0 << withChecksum("CFGPRT,3,h46,,1,2") << 3 << ""
                                << QStringList{"InNrvCheck", "OutNMEACheck"};
    QTest::newRow("family 5 map and odometer") << 0 << withChecksum("CFGPRT,2,h0,460800,1536,0") << 2 << "460800"
                                               << QStringList{"InMapCheckF1", "InODOCheck"};
    // The same input mask 1536 that ticks two boxes on family 5 ticks only InMapCheck here. 416
    // leaves out the 4 of OutRTCMCheck, which therefore stays clear.
    QTest::newRow("family 4 map") << 1 << withChecksum("CFGPRT,2,h0,460800,1536,416") << 2 << "460800"
                                  << QStringList{"InMapCheck", "OutRTCMCheck_dr", "OutRTCMCheck_pvt", "OutReserveCheck"};
    // A hidden box a reply ticks still counts.
    QTest::newRow("family 4 hidden RTCM2.3") << 1 << withChecksum("CFGPRT,2,h0,9600,32,0") << 2 << "9600"
                                             << QStringList{"InRTCM23Check"};
}

void CfgPortSysTest::portReplies()
{
    QFETCH(int, variant);
    QFETCH(QByteArray, reply);
    QFETCH(int, port);
    QFETCH(QString, baud);
    QFETCH(QStringList, checked);
    Bench<CFGPrtWidget> b(variant);
    // An unrelated sentence precedes the reply, so the panel has to skip it and go on to the next
    // one in the buffer.
    QCOMPARE(b.query("$GPGGA,1*00\r\n" + reply), int(CfgReplySuccess));
    QCOMPARE(b.combo("PortCombo")->currentIndex(), port);
    QCOMPARE(b.combo("BaudRateCombo")->currentText(), baud);
    QCOMPARE(b.checkedBoxes(), sorted(checked));
    // The third signal argument carries the matching reply alone, without the sentence before it.
    QCOMPARE(b.states.last().at(2).toString(), QString::fromLatin1(reply));
    // The hidden box was ticked by the reply, so the line composed by the next click must still
    // carry its 32 in the input mask.
    if (variant == 1 && checked.contains(QStringLiteral("InRTCM23Check"))) {
        b.box("OutNMEACheck")->click();
        QCOMPARE(b.editorWire(), QStringLiteral("$CFGPRT,2,h0,9600,32,2\r\n"));
    }
}

// Each row spoils one thing in an otherwise readable reply. In the prefix row the input mask is
// H81, so a bare 3 after it is refused: both masks have to use the same notation.
void CfgPortSysTest::portRefusedReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("port outside the list") << withChecksum("CFGPRT,7,h0,115200,129,3");
    QTest::newRow("port no number") << withChecksum("CFGPRT,x,h0,115200,129,3");
    QTest::newRow("baud not offered") << withChecksum("CFGPRT,2,h0,57600,129,3");
    QTest::newRow("output mask without its prefix") << withChecksum("CFGPRT,2,h0,115200,H81,3");
    QTest::newRow("mask no number") << withChecksum("CFGPRT,2,h0,115200,12x,3");
    QTest::newRow("one field short") << withChecksum("CFGPRT,2,h0,115200,129");
    QTest::newRow("no checksum") << QByteArray("$CFGPRT,2,h0,115200,129,3\r\n");
    QTest::newRow("bad checksum") << QByteArray("$CFGPRT,2,h0,115200,129,3*00\r\n");
}

// A refused reply reports failure, not silence, and changes nothing. Several rows carry a valid
// port 2 ahead of the bad field, so the unchanged port list shows that no field is applied before
// the whole reply has been accepted.
void CfgPortSysTest::portRefusedReplies()
{
    QFETCH(QByteArray, reply);
    Bench<CFGPrtWidget> b(0);
    const QStringList before = b.checkedBoxes();
    QCOMPARE(b.query(reply), int(CfgReplyFailure));
    QCOMPARE(b.combo("PortCombo")->currentIndex(), 0);
    QCOMPARE(b.combo("BaudRateCombo")->currentIndex(), 0);
    QCOMPARE(b.checkedBoxes(), before);
    QVERIFY(b.editorWire().isEmpty());
}

void CfgPortSysTest::signalMaskLines_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("line");
    // Eleven boxes give eleven bits: h155157 has bits 0, 1, 2, 4, 6, 8, 12, 14, 16, 18 and 20 set.
    QTest::newRow("eleven signals")
        << QStringList{"GPSCheck_L1CA", "GPSCheck_L2", "GPSCheck_L5", "BD2Check_B1I", "BD2Check_B2a", "GLOCheck_NASSL1",
                       "GALCheck_E1", "GALCheck_E5a", "QZSSCheck_L1CA", "QZSSCheck_L5", "SBABCheck"}
        << "$CFGSYS,h155157\r\n";
    // Two clicks tick the box and clear it again. That composes a line with an empty mask, whereas
    // no click at all would leave the editor empty.
    QTest::newRow("nothing") << QStringList{"NAVIC_L5", "NAVIC_L5"} << "$CFGSYS,h0\r\n";
    // h1020000 is bit 24 plus bit 17.
    QTest::newRow("NavIC and QZSS L2") << QStringList{"NAVIC_L5", "QZSSCheck_L2"} << "$CFGSYS,h1020000\r\n";
}

void CfgPortSysTest::signalMaskLines()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, line);
    Bench<CFGSysWidget> b(1);
    for (const char *preset : {"GPSCheck", "BDSCheck", "GLOCheck", "GALCheck"})
        QVERIFY(b.box(QLatin1String(preset))->isHidden());
    for (const char *disabled : {"GPSCheck_L1C", "BD2Check_B2b", "BD2Check_B1C", "GLOCheck_NASSL2", "GALCheck_E5b"})
        QVERIFY(!b.box(QLatin1String(disabled))->isEnabled());
    for (const QString &name : clicks)
        b.box(name)->click();
    QCOMPARE(b.editorWire(), line);
}

void CfgPortSysTest::signalMaskReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("ticked");
    // 1F7 is binary 1 1111 0111, which has eight bits set, hence eight ticked boxes.
    QTest::newRow("H1F7") << withChecksum("CFGSYS,H1F7") << int(CfgReplySuccess) << 8;
    QTest::newRow("without h") << withChecksum("CFGSYS,1f7") << int(CfgReplySuccess) << 8;
    QTest::newRow("h0") << withChecksum("CFGSYS,h0") << int(CfgReplySuccess) << 0;
    QTest::newRow("no number") << withChecksum("CFGSYS,hxyz") << int(CfgReplyFailure) << 1;
    QTest::newRow("two values") << withChecksum("CFGSYS,h1,h2") << int(CfgReplyFailure) << 1;
    QTest::newRow("no checksum") << QByteArray("$CFGSYS,h1f7\r\n") << int(CfgReplyFailure) << 1;
}

void CfgPortSysTest::signalMaskReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, flag);
    QFETCH(int, ticked);
    Bench<CFGSysWidget> b(1);
    // This tick is the marker: an accepted mask replaces it, so h0 leaves no box ticked, while a
    // refused reply leaves exactly this one.
    b.box("NAVIC_L5")->click();
    QCOMPARE(b.query(reply), flag);
    QCOMPARE(b.checkedBoxes().size(), ticked);
    if (ticked == 8) {
        QCOMPARE(b.checkedBoxes(), sorted({"GPSCheck_L1CA", "GPSCheck_L2", "GPSCheck_L5", "BD2Check_B1I", "BD2Check_B2b",
                                           "BD2Check_B2a", "BD2Check_B1C", "GLOCheck_NASSL1"}));
        // The disabled boxes a reply ticked keep their bits in the next line.
        b.box("GPSCheck_L1CA")->click();
        // Unticking bit 0 turns 1f7 into 1f6. The whole editor text is compared, so the line
        // written by the earlier NAVIC_L5 click must have been replaced, not added to.
        QCOMPARE(b.editorWire(), QStringLiteral("$CFGSYS,h1f6\r\n"));
    }
}

void CfgPortSysTest::presets()
{
    Bench<CFGSysWidget> b(0);
    QStringList visible = b.visibleBoxes();
    QCOMPARE(sorted(visible), sorted({"GPS +SBAS+QZSS", "BDS", "GPS+GLONASS+GALILEO+SBAS+QZSS",
                                      "GPS+BDS+GALILEO+SBAS+QZSS"}));
    const QList<QLabel *> labels = b.panel.findChildren<QLabel *>();
    // Only label_4 remains on this face; every other label has to be hidden.
    for (const QLabel *label : labels)
        QCOMPARE(label->isHidden(), label->objectName() != QLatin1String("label_4"));

    const struct { const char *box; const char *line; } cases[] = {
        {"GPSCheck", "$CFGSYS,h01\r\n"}, {"BDSCheck", "$CFGSYS,h10\r\n"},
        {"GLOCheck", "$CFGSYS,h101\r\n"}, {"GALCheck", "$CFGSYS,h11\r\n"},
    };
    // The clicks follow one another on the same panel, so each has to untick the preset before it
    // and replace its line in the editor.
    for (const auto &c : cases) {
        b.box(QLatin1String(c.box))->click();
        QCOMPARE(b.editorWire(), QString::fromLatin1(c.line));
        QCOMPARE(b.checkedBoxes(), QStringList{QLatin1String(c.box)});
    }
    // Unticking the preset leaves nothing to send.
    b.box("GALCheck")->click();
    QCOMPARE(b.editor.toPlainText(), QString());
    QVERIFY(b.checkedBoxes().isEmpty());
}

void CfgPortSysTest::presetReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("h01") << withChecksum("CFGSYS,h01") << int(CfgReplySuccess) << QStringList{"GPSCheck"};
    QTest::newRow("h10") << withChecksum("CFGSYS,h10") << int(CfgReplySuccess) << QStringList{"BDSCheck"};
    QTest::newRow("h101") << withChecksum("CFGSYS,h101") << int(CfgReplySuccess) << QStringList{"GLOCheck"};
    QTest::newRow("H11") << withChecksum("CFGSYS,H11") << int(CfgReplySuccess) << QStringList{"GALCheck"};
    // Presets are matched by their digits as text, not by value: h001 and h1 equal h01 as numbers
    // and are still refused. Only the case of the prefix is free, as the H11 row shows.
    QTest::newRow("h001") << withChecksum("CFGSYS,h001") << int(CfgReplyFailure) << QStringList{"BDSCheck"};
    QTest::newRow("h1") << withChecksum("CFGSYS,h1") << int(CfgReplyFailure) << QStringList{"BDSCheck"};
    QTest::newRow("bad checksum") << QByteArray("$CFGSYS,h01*00\r\n") << int(CfgReplyFailure) << QStringList{"BDSCheck"};
}

void CfgPortSysTest::presetReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, flag);
    QFETCH(QStringList, checked);
    Bench<CFGSysWidget> b(0);
    // A ticked preset to start from shows whether a refused reply leaves the choice alone. Its
    // click also wrote a line, which is cleared so that the final check sees only what the reply
    // causes.
    b.box("BDSCheck")->click();
    b.editor.clear();
    QCOMPARE(b.query(reply), flag);
    QCOMPARE(b.checkedBoxes(), checked);
    QVERIFY(b.editor.toPlainText().isEmpty());   // ticking by program writes nothing
}

void CfgPortSysTest::acknowledgements()
{
    Bench<CFGSysWidget> sys(1);
    sys.box("GPSCheck_L1CA")->click();
    // An acknowledgement naming another sentence is passed over without a signal, hence -1. In the
    // next step the same one comes first and must not keep the panel from finding its own.
    QCOMPARE(sys.set(withChecksum("OK,CFGPRT")), -1);
    QCOMPARE(sys.set(withChecksum("OK,CFGPRT") + withChecksum("OK,CFGSYS")), int(CfgReplySuccess));
    QCOMPARE(sys.set(withChecksum("FAIL,CFGSYS")), int(CfgReplyFailure));

    Bench<CFGPrtWidget> port(0);
    port.box("OutNMEACheck")->click();
    // The acknowledgement arrives in two pieces. "$OK,CFGPRT" is its first 10 characters and gives
    // no signal yet; mid(10) is the rest. The rest goes straight to onUpdateBuffer, because set()
    // would reset the request and lose the first half.
    QCOMPARE(port.set("$OK,CFGPRT"), -1);
    port.panel.onUpdateBuffer(withChecksum("OK,CFGPRT").mid(10));
    QCOMPARE(port.states.size(), 1);
    QCOMPARE(port.states.last().at(1).toInt(), int(CfgReplySuccess));
}

// The test class is declared in this source file, so its moc output has to be included here.
// QTEST_MAIN supplies the application object the widgets need.
QTEST_MAIN(CfgPortSysTest)
#include "tst_cfg_portsys.moc"
