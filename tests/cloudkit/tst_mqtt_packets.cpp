// The cloud-chip message channel without a broker: MQTT packets as the builder writes them and as
// the reader cuts them, the signed "~" request (signed by a simulated receiver, recsim family
// "cloud"), and the replies the reader finds in what a broker sends: decoded, verified by the
// receiver, handed to the registry, or dropped.

#include "cloudbridge.h"
#include "jx_context.h"
#include "jx_mqtt.h"
#include "jx_mqtt_proto.h"
#include "jx_sdk.h"
#include "linecapture.h"
#include "recsim/cloudauth.h"
#include "recsim/families/cloudfamily.h"
#include "recsim/simulator.h"

#include <QtTest>

#include <memory>
#include <mutex>

namespace {

LineCapture g_log;
const QString kProduct = QStringLiteral("UM980");
const QString kSerial = QStringLiteral("2310415000001");

// The simulated receiver is created with the same serial number, so signatures made with this key
// are the ones it accepts.
QByteArray receiverKey()
{
    return cloudauth::receiverKey(kSerial.toLatin1());
}

// Where the builder writes in these tests.
struct Sink
{
    QByteArray bytes;
    int take = -1; // bytes a write takes; -1: all
    static int32_t write(void *user, const uint8_t *bytes, int32_t length)
    {
        // All bytes are recorded even when take reports fewer, so a failure in shortWritesFail()
        // comes from the returned count alone.
        auto *sink = static_cast<Sink *>(user);
        sink->bytes.append(reinterpret_cast<const char *>(bytes), length);
        return sink->take < 0 ? length : sink->take;
    }
};

QByteArray le16(int value)
{
    // Low byte first, as the "~" frame has it: 1007 is 0x03EF and becomes ef 03. The lengths
    // inside MQTT packets go the other way round, high byte first.
    QByteArray bytes(2, 0);
    bytes[0] = char(value & 0xFF);
    bytes[1] = char(value >> 8 & 0xFF);
    return bytes;
}

QByteArray remainingLength(int value)
{
    // Seven bits per byte, lowest group first, with the top bit set while more bytes follow. For
    // 200 the first digit is 72, which becomes 0xC8 with the top bit, and then comes 0x01. The
    // loop runs at least once, so 0 still gives one byte.
    QByteArray bytes;
    do {
        char digit = char(value % 128);
        value /= 128;
        if (value > 0)
            digit = char(digit | 0x80);
        bytes.append(digit);
    } while (value > 0);
    return bytes;
}

// A "~" reply frame. With a key it carries the service's signature over its first 32 bytes.
QByteArray tildeFrame(int type, const QByteArray &json, const QByteArray &key, int lengthField = -1)
{
    // The header has 8 bytes, and its length field counts the two bytes after it plus the JSON: 24
    // bytes of JSON give 26. The signature covers the hex text of the first 32 bytes, so anything
    // in the JSON past its 24th byte is outside it. An empty key leaves out both the signature and
    // its length byte.
    QByteArray frame;
    frame.append(char(0x7E));
    frame.append(char(1));
    frame += le16(type);
    frame += le16(lengthField >= 0 ? lengthField : json.size() + 2);
    frame += le16(1);
    frame += json;
    if (!key.isEmpty()) {
        const QByteArray signature = cloudauth::signature(key, frame.left(32).toHex());
        frame.append(char(signature.size()));
        frame += signature;
    }
    return frame;
}

QByteArray publish(const QByteArray &topic, const QByteArray &payload)
{
    // A QoS 0 PUBLISH: topic length in two bytes with the high one first, the topic, then the
    // payload directly, with no packet id between them.
    const QByteArray body = QByteArray(1, char(topic.size() >> 8)) + char(topic.size() & 0xFF) + topic + payload;
    return QByteArray(1, char(0x30)) + remainingLength(body.size()) + body;
}

// Its 29 characters enter the length sum in replies_data(). Frames of types 1006 and 1007 are
// published on it as well, so the type in the frame decides and not the end of the topic.
const QByteArray kTopic = "edge2/down/2310415000001/1008";

// A JSON text of exactly size bytes (padded in its "msg").
QByteArray paddedJson(const QByteArray &head, int size)
{
    // The head comes without its closing brace, and the 2 stands for the quote and brace added at
    // the end. The head used here makes a start of 17 bytes, so a size of 40 is filled with 21
    // letters. The size must not be below the start plus 2.
    const QByteArray start = head + ",\"msg\":\"";
    return start + QByteArray(size - start.size() - 2, 'p') + "\"}";
}

struct Dispatched
{
    // Guards both lists, which grow together: the id and the message at one index belong to the
    // same call.
    std::mutex mutex;
    QList<int> ids;
    QList<St_mqtt_message_t> messages;
    static void take(void *user, int32_t id, const void *data, int32_t length)
    {
        auto *self = static_cast<Dispatched *>(user);
        std::lock_guard<std::mutex> locker(self->mutex);
        self->ids << id;
        // Zeroed first and copied by the smaller of the two sizes, so a short message leaves the
        // rest at zero and a long one cannot write past the struct.
        St_mqtt_message_t message{};
        memcpy(&message, data, size_t(qMin<int32_t>(length, sizeof message)));
        self->messages << message;
    }
};

} // namespace

// The kit is initialised once for all tests here and never connected to a service. Packets reach
// it through direct calls, and only signing and verifying go out to the simulated receiver.
class CloudKitMqttPacketsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void connectPacket_data();
    void connectPacket();
    void publishPacket_data();
    void publishPacket();
    void subscribeAndPing();
    void shortWritesFail();
    void remainingLength_data();
    void remainingLength();
    void packetReader_data();
    void packetReader();
    void signedRequest_data();
    void signedRequest();
    void replies_data();
    void replies();
    void upgradeReplyKeepsThreeUrls();

private:
    CloudBridge m_bridge;
    std::unique_ptr<recsim::Simulator> m_sim;
    // Registered with the kit by address, so cleanupTestCase() has to take it out of the registry
    // before this object goes away.
    Dispatched m_dispatched;
    Sink m_sink;
};

void CloudKitMqttPacketsTest::initTestCase()
{
    register_debug_callback(&g_log, 0, LineCapture::capture);
    St_device_info_t info{};
    QCOMPARE(register_device(&info, &m_bridge, CloudBridge::status, CloudBridge::read, CloudBridge::write, nullptr,
                             nullptr, nullptr),
             0);
    m_sim = std::make_unique<recsim::Simulator>(recsim::families::cloudReceiverOptions(kProduct, kSerial));
    const quint16 port = m_sim->startTcp();
    QVERIFY(port);
    // The receiver link is up before the kit is initialised, and requests and replies later use it
    // for their signatures.
    QVERIFY(m_bridge.connectTo(port));
    QVERIFY(m_sim->waitForClients(1, 5000));
    QCOMPARE(jx_sdk_init(nullptr, nullptr, nullptr, "RTCM33", 1, JX_AUTHTYPE_CLOUDCHIP), 0);
    // There is no entry for 1006, because messages of that type are handed on under 1012.
    for (const int id : {1008, 1010, 1012})
        QCOMPARE(jx_callbackmgr_register(&pstJxSDKContext->cloudReplies, &m_dispatched, id, Dispatched::take), 0);
}

void CloudKitMqttPacketsTest::cleanupTestCase()
{
    // Unregistering repeats the same user pointer, id and function as the registration, and comes
    // before the context is cleaned up.
    for (const int id : {1008, 1010, 1012})
        jx_callbackmgr_unregister(&pstJxSDKContext->cloudReplies, &m_dispatched, id, Dispatched::take);
    jx_sdk_stop();
    jx_sdk_cleanup();
    QCOMPARE(jx_task_count(), 0u);
    m_bridge.disconnect();
    m_sim.reset();
}

void CloudKitMqttPacketsTest::init()
{
    g_log.clear();
    // A new sink also puts take back to -1; otherwise the short writes of shortWritesFail() would
    // carry over into later tests.
    m_sink = Sink();
    std::lock_guard<std::mutex> locker(m_dispatched.mutex);
    m_dispatched.ids.clear();
    m_dispatched.messages.clear();
}

void CloudKitMqttPacketsTest::connectPacket_data()
{
    QTest::addColumn<QByteArray>("clientId");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("remaining");
    QTest::addColumn<int>("flags");
    // The remaining length is 10 bytes of fixed fields plus each text with its two length bytes:
    // 10 + 5 + 5 + 26 = 46. In the flags 0x80 announces a user, 0x40 a password and 0x02 a clean
    // session, together 0xC2.
    QTest::newRow("id, user and password") << QByteArray("abc") << QByteArray("usr") << QByteArray(24, 'P') << 46
                                           << 0xC2;
    QTest::newRow("no password") << QByteArray("abc") << QByteArray("usr") << QByteArray() << 20 << 0x82;
    QTest::newRow("id only") << QByteArray("2310415000001") << QByteArray() << QByteArray() << 25 << 0x02;
}

void CloudKitMqttPacketsTest::connectPacket()
{
    QFETCH(QByteArray, clientId);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(int, remaining);
    QFETCH(int, flags);
    // An empty user or password means that the field is left out along with its flag, not sent
    // with length zero.
    mqtt_set_params(clientId.constData(), user.constData(), password.constData());
    mqtt_set_send(Sink::write, &m_sink);
    QCOMPARE(mqtt_connect(), 1);
    QByteArray expected;
    expected.append(char(0x10)).append(char(remaining));
    // The protocol name "MQTT" with its length, level 4 (MQTT 3.1.1), the flags, and a keep-alive
    // of 10 seconds.
    expected += QByteArray::fromHex("00044d51545404") + char(flags) + QByteArray::fromHex("000a");
    expected += QByteArray(1, 0) + char(clientId.size()) + clientId;
    if (!user.isEmpty())
        expected += QByteArray(1, 0) + char(user.size()) + user;
    if (!password.isEmpty())
        expected += QByteArray(1, 0) + char(password.size()) + password;
    QCOMPARE(m_sink.bytes.toHex(), expected.toHex());
    QCOMPARE(m_sink.bytes.size(), remaining + 2);
}

void CloudKitMqttPacketsTest::publishPacket_data()
{
    QTest::addColumn<int>("topicLength");
    QTest::addColumn<int>("payloadLength");
    QTest::addColumn<int>("qos");
    QTest::addColumn<int>("retain");
    QTest::addColumn<QByteArray>("head");
    // The second byte is 2 + 20 + 77 = 99, or 0x63. The next row reaches 200 and needs two length
    // bytes, and the QoS 1 row adds two for the packet id: 2 + 20 + 2 + 10 = 34, or 0x22.
    QTest::newRow("77-byte request on a 20-character topic") << 20 << 77 << 0 << 0 << QByteArray::fromHex("3063");
    QTest::newRow("remaining length 200") << 20 << 178 << 0 << 0 << QByteArray::fromHex("30c801");
    QTest::newRow("QoS 1 with packet id") << 20 << 10 << 1 << 0 << QByteArray::fromHex("3222");
    QTest::newRow("retained") << 20 << 10 << 0 << 1 << QByteArray::fromHex("3120");
}

void CloudKitMqttPacketsTest::publishPacket()
{
    QFETCH(int, topicLength);
    QFETCH(int, payloadLength);
    QFETCH(int, qos);
    QFETCH(int, retain);
    QFETCH(QByteArray, head);
    // Setting up again also starts the packet ids over: the "retained" row expects 1 although the
    // QoS 1 row before it has moved the counter to 2.
    mqtt_set_params("abc", "", "");
    mqtt_set_send(Sink::write, &m_sink);
    const QByteArray topic(topicLength, 't');
    QByteArray payload(payloadLength, 0);
    // The payload starts with a zero byte and runs through many values, so a builder that treated
    // it as text would send too little.
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    uint16_t id = 0;
    QCOMPARE(mqtt_publish_with_qos(topic.constData(), reinterpret_cast<const uint8_t *>(payload.constData()),
                                   payload.size(), retain, qos, &id),
             1);
    QByteArray expected = head + QByteArray::fromHex("0014") + topic;
    if (qos > 0) {
        expected += QByteArray::fromHex("0001");
        QCOMPARE(id, uint16_t(1));
        QCOMPARE(mqtt_broker()->packetId, uint16_t(2));
    } else {
        // QoS 0 carries no packet id, so the counter must stay where it was.
        QCOMPARE(mqtt_broker()->packetId, uint16_t(1));
    }
    QCOMPARE(m_sink.bytes.toHex(), (expected + payload).toHex());
}

void CloudKitMqttPacketsTest::subscribeAndPing()
{
    mqtt_set_params("abc", "", "");
    mqtt_set_send(Sink::write, &m_sink);
    const QByteArray topic(30, 's');
    uint16_t id = 0;
    QCOMPARE(mqtt_subscribe(topic.constData(), &id), 1);
    QCOMPARE(id, uint16_t(1));
    // Remaining length 0x23 is 35: two bytes of packet id, two of topic length, 30 of topic and
    // one for the requested QoS, which is 0.
    QCOMPARE(m_sink.bytes.toHex(), (QByteArray::fromHex("8223" "0001" "001e") + topic + QByteArray(1, 0)).toHex());
    m_sink.bytes.clear();
    QCOMPARE(mqtt_subscribe(topic.constData(), &id), 1);
    QCOMPARE(id, uint16_t(2)); // one more per SUBSCRIBE
    QCOMPARE(m_sink.bytes.mid(2, 2).toHex(), QByteArray("0002"));
    m_sink.bytes.clear();
    QCOMPARE(mqtt_ping(), 1);
    QCOMPARE(m_sink.bytes.toHex(), QByteArray("c000"));
}

void CloudKitMqttPacketsTest::shortWritesFail()
{
    mqtt_set_params("abc", "usr", "pw");
    mqtt_set_send(Sink::write, &m_sink);
    // Each packet here is longer than 3 bytes, so the writer reports less than it was given, and
    // the builder must return failure and not carry on.
    m_sink.take = 3;
    QCOMPARE(mqtt_connect(), -1);
    QCOMPARE(mqtt_publish_qos0("t", reinterpret_cast<const uint8_t *>("xy"), 2), -1);
    // Without a write function there is nothing to send through: the call fails and leaves a log
    // line.
    mqtt_set_send(nullptr, nullptr);
    QCOMPARE(mqtt_ping(), -1);
    QVERIFY(g_log.contains("mqtt broker didn't init"));
}

void CloudKitMqttPacketsTest::remainingLength_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("0") << 0 << QByteArray::fromHex("00");
    QTest::newRow("127") << 127 << QByteArray::fromHex("7f");
    QTest::newRow("128") << 128 << QByteArray::fromHex("8001");
    QTest::newRow("200") << 200 << QByteArray::fromHex("c801");
    // 16383 is 127 * 128 + 127, the largest value that fits in two bytes; the next row is the
    // first to need three.
    QTest::newRow("16383") << 16383 << QByteArray::fromHex("ff7f");
    QTest::newRow("16384") << 16384 << QByteArray::fromHex("808001");
    // 268435456 is 128 to the fourth power, the first value that would take a fifth byte. MQTT
    // allows four, and the output buffer has no more.
    QTest::newRow("over the limit") << 268435456 << QByteArray();
}

void CloudKitMqttPacketsTest::remainingLength()
{
    QFETCH(int, value);
    QFETCH(QByteArray, encoded);
    uint8_t out[4] = {};
    const int32_t used = jx_mqtt_encode_length(value, out);
    if (encoded.isEmpty()) {
        QCOMPARE(used, -1);
        return;
    }
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), used), encoded);
}

void CloudKitMqttPacketsTest::packetReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A positive result is the number of bytes the packet took, 0 means that more bytes are
    // needed, and -1 that the data can never become a packet.
    QTest::addColumn<qint64>("result");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("payload");
    // The 3 stands for the two topic length bytes and the one-letter topic, so 123 bytes of
    // payload fill up 126. The two header bytes make 128 in all, and cutting one off turns the
    // result into 0.
    const QByteArray publish126 = publish("t", QByteArray(126 - 3, 'x'));
    QTest::newRow("PUBLISH of remaining length 126") << publish126 << qint64(128) << 3 << QByteArray(123, 'x');
    QTest::newRow("PUBLISH, one byte missing") << publish126.left(127) << qint64(0) << 3 << QByteArray();
    QTest::newRow("length field incomplete") << QByteArray::fromHex("30c8") << qint64(0) << 3 << QByteArray();
    QTest::newRow("CONNACK refused") << QByteArray::fromHex("20020005") << qint64(4) << 2 << QByteArray();
    // The remaining length of 7 is made of 2 for the topic length, 1 for the topic, 2 for the
    // packet id and 2 for the payload. Only "xy" may come out as payload, without the id in front.
    QTest::newRow("QoS 1 PUBLISH skips the packet id")
        << QByteArray::fromHex("3207000174abcd7879") << qint64(9) << 3 << QByteArray("xy");
    // The fourth length byte still announces another, which no valid packet does, so waiting for
    // more data would be pointless.
    QTest::newRow("five-byte length field") << QByteArray::fromHex("30ffffffff01") << qint64(-1) << 3 << QByteArray();
    // The topic claims 5 bytes while the packet has 1 left. All of its bytes are there, so the
    // answer is malformed and not incomplete.
    QTest::newRow("topic past the packet") << QByteArray::fromHex("3003000574") << qint64(-1) << 3 << QByteArray();
    QTest::newRow("QoS 1 PUBLISH, packet id past the packet")
        << QByteArray::fromHex("3203000174") << qint64(-1) << 3 << QByteArray();
    QTest::newRow("type 0") << QByteArray::fromHex("0000") << qint64(-1) << 0 << QByteArray();
}

void CloudKitMqttPacketsTest::packetReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, result);
    QFETCH(int, type);
    QFETCH(QByteArray, payload);
    St_mqtt_packet_t packet{};
    QCOMPARE(qint64(jx_mqtt_packet_parse(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size(), &packet)),
             result);
    // Without a complete packet there are no fields to compare, so the type given in those rows is
    // not checked.
    if (result <= 0)
        return;
    QCOMPARE(packet.type, type);
    if (type == JX_MQTT_CONNACK)
        QCOMPARE(packet.returnCode, 5);
    else
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(packet.payload), packet.payloadLength), payload);
}

void CloudKitMqttPacketsTest::signedRequest_data()
{
    QTest::addColumn<int>("jsonLength");
    QTest::addColumn<int>("signedBytes");
    // The signature covers the frame from its first byte, header included, up to 32 bytes: 8 + 20
    // = 28 here, exactly 32 with 24 bytes of JSON, and still 32 with 100.
    QTest::newRow("20-byte JSON") << 20 << 28;
    QTest::newRow("24-byte JSON") << 24 << 32;
    QTest::newRow("100-byte JSON") << 100 << 32;
}

void CloudKitMqttPacketsTest::signedRequest()
{
    QFETCH(int, jsonLength);
    QFETCH(int, signedBytes);
    // The 9 is the text around the padding: seven characters before it and two after.
    const QByteArray json = "{\"pn\":\"" + QByteArray(jsonLength - 9, 'x') + "\"}";
    QCOMPARE(json.size(), jsonLength);
    const St_mqtt_request_t request{1, 1007, uint16_t(json.size()), 1, json.constData()};
    uint8_t frame[JX_MQTT_REQUEST_BUFFER] = {};
    int32_t length = sizeof frame;
    m_bridge.clearWritten();
    QCOMPARE(createMqttRequest(&request, frame, &length), 0);
    const QByteArray bytes(reinterpret_cast<const char *>(frame), length);
    // Header, JSON, one signature length byte and 48 bytes of signature. For 20 bytes of JSON that
    // is 77, the payload size used in publishPacket_data().
    QCOMPARE(length, 8 + jsonLength + 1 + 48);
    QCOMPARE(bytes.left(8).toHex(), (QByteArray::fromHex("7e01ef03") + le16(jsonLength + 2) + le16(1)).toHex());
    QCOMPARE(bytes.mid(8, jsonLength), json);
    QCOMPARE(uint8_t(bytes[8 + jsonLength]), uint8_t(48));
    const QByteArray signedText = bytes.left(signedBytes).toHex();
    QCOMPARE(bytes.mid(9 + jsonLength), cloudauth::signature(receiverKey(), signedText));
    // The receiver does the signing, so the request must have gone out over the bridge with the
    // hex text and its length in characters: 28 signed bytes are sent as 56.
    QVERIFY(m_bridge.written().contains("$JXAuth,1.0,10,0," + QByteArray::number(signedText.size()) + ','
                                        + signedText + "\r\n"));

    // The buffer size goes in and the frame length comes out through the same argument. With one
    // byte too few the call has to fail.
    int32_t small = 8 + jsonLength + 48; // one byte short
    QCOMPARE(createMqttRequest(&request, frame, &small), -1);
}

void CloudKitMqttPacketsTest::replies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("dispatchedAs"); // 0: dropped
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("verified");
    const QByteArray key = receiverKey();
    const QByteArray version = "{\"code\":0,\"msg\":\"ok\",\"data\":{\"fwversion\":\"R1.02Build3300\"}}";
    QTest::newRow("signed version reply") << publish(kTopic, tildeFrame(1008, version, key)) << 1008 << 0 << true;
    // A PUBLISH whose length byte is 0x7E: the frame is found by reading the packet, not by the byte.
    const int jsonFor126 = 126 - 2 - kTopic.size() - 8 - 49;
    // For a packet of 126 the JSON gets 126 - 2 - 29 - 8 - 49 = 38 bytes: the topic length field,
    // the topic, the frame header, and the signature with its length byte are taken off.
    const QByteArray json126 = paddedJson("{\"code\":0", jsonFor126);
    const QByteArray publish126 = publish(kTopic, tildeFrame(1008, json126, key));
    QVERIFY(publish126[1] == char(0x7E));
    QTest::newRow("remaining length 126") << publish126 << 1008 << 0 << true;
    QTest::newRow("code 5, not verified") << publish(kTopic, tildeFrame(1008, "{\"code\":5,\"msg\":\"no\"}", QByteArray()))
                                         << 1008 << 5 << false;
    // One bit of the last signature byte is flipped. The frame is still well formed, so the
    // receiver is asked, and its answer is what drops the message.
    QByteArray forged = tildeFrame(1008, version, key);
    forged[forged.size() - 1] = char(forged[forged.size() - 1] ^ 1);
    QTest::newRow("bad signature") << publish(kTopic, forged) << 0 << 0 << true;
    // The PUBLISH itself is complete, but the frame in it stops after 40 bytes while its length
    // field still announces the full 59 bytes of JSON. It is dropped before the receiver is asked.
    QTest::newRow("L past the read") << publish(kTopic, tildeFrame(1008, version, key).left(40)) << 0 << 0 << false;
    // 2047 bytes of JSON plus the two counted bytes make 2049, one over the limit.
    QTest::newRow("L over 2,048") << publish(kTopic, tildeFrame(1008, paddedJson("{\"code\":0", 2047), key)) << 0
                                  << 0 << false;
    // Built without a key and given a signature by hand, so that the length byte matches the bytes
    // that follow and only the size itself is unacceptable.
    QByteArray longSignature = tildeFrame(1008, version, QByteArray());
    longSignature.append(char(53)).append(QByteArray(53, 's'));
    QTest::newRow("signature of 53") << publish(kTopic, longSignature) << 0 << 0 << false;
    QTest::newRow("request type 1007") << publish(kTopic, tildeFrame(1007, version, key)) << 0 << 0 << false;
    QTest::newRow("log configuration 1006 passed as 1012")
        << publish(kTopic, tildeFrame(1006, "{\"level\":3}", QByteArray())) << 1012 << 0 << false;
    // Changing the closing brace spoils the JSON before the frame is signed, so the signature
    // still fits. The message is passed on with code 0.
    QTest::newRow("invalid JSON is verified and passed on")
        << publish(kTopic, tildeFrame(1008, paddedJson("{\"code\":0", 40).replace('}', ']'), key)) << 1008 << 0
        << true;
    // All three packets arrive in one read, so the reader must step over the first two by their
    // own lengths to find the reply.
    QTest::newRow("SUBACK and PINGRESP before the reply")
        << QByteArray::fromHex("9003000100d000") + publish(kTopic, tildeFrame(1008, version, key)) << 1008 << 0
        << true;
}

void CloudKitMqttPacketsTest::replies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, dispatchedAs);
    QFETCH(int, code);
    QFETCH(bool, verified);
    m_bridge.clearWritten();
    // Static, so what one row left in it is still there when the next row hands it over.
    static St_mqtt_message_t message;
    // The whole read counts as used even when the reply inside is dropped, so a bad frame is not
    // offered again.
    QCOMPARE(jx_mqtt_handle_packets(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size(), &message),
             int32_t(bytes.size()));
    // The command seen on the bridge tells whether the receiver was asked to verify, whatever
    // became of the message afterwards.
    QCOMPARE(m_bridge.written().contains("$JXAuth,1.0,9,0,160,"), verified);
    std::lock_guard<std::mutex> locker(m_dispatched.mutex);
    if (!dispatchedAs) {
        QVERIFY(m_dispatched.ids.isEmpty());
        return;
    }
    // Comparing the whole list also rules out a second call for the same reply.
    QCOMPARE(m_dispatched.ids, QList<int>{dispatchedAs});
    const St_mqtt_message_t &got = m_dispatched.messages.first();
    QCOMPARE(got.reply.code, code);
    if (QTest::currentDataTag() == QByteArray("signed version reply")) {
        QCOMPARE(QByteArray(got.reply.fwversion), QByteArray("R1.02Build3300"));
        QCOMPARE(QByteArray(got.reply.msg), QByteArray("ok"));
        QCOMPARE(got.reply.count, 0);
        QCOMPARE(got.signatureLength, 48);
    }
    if (dispatchedAs == 1012)
        QCOMPARE(got.type, 1006); // passed on undecoded under 1012
}

void CloudKitMqttPacketsTest::upgradeReplyKeepsThreeUrls()
{
    QByteArray urls;
    // Four entries for a reply that keeps three, each with its own values, so a mix-up between
    // entries would show. The third has an address of 319 characters.
    for (int i = 0; i < 4; ++i) {
        const QByteArray url = i == 2 ? "https://fw.example/" + QByteArray(300, 'u') // longer than its field
                                      : "https://fw.example/pkg" + QByteArray::number(i) + ".bin";
        urls += (i ? "," : "") + QByteArray("{\"protocol\":") + QByteArray::number(i + 1) + ",\"fw_file_size\":"
            + QByteArray::number(1000 + i) + ",\"fw_file_md5\":\"" + QByteArray(32, char('a' + i)) + "\",\"url\":\""
            + url + "\",\"expiration\":" + QByteArray::number(1720000000000LL + i) + "}";
    }
    const QByteArray json = "{\"code\":0,\"msg\":\"ok\",\"data\":{\"fw_url\":[" + urls + "]}}";
    const QByteArray bytes = publish("edge2/down/2310415000001/1010", tildeFrame(1010, json, receiverKey()));
    static St_mqtt_message_t message;
    QCOMPARE(jx_mqtt_handle_packets(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size(), &message),
             int32_t(bytes.size()));
    std::lock_guard<std::mutex> locker(m_dispatched.mutex);
    QCOMPARE(m_dispatched.ids, QList<int>{1010});
    const St_fw_reply_t &reply = m_dispatched.messages.first().reply;
    QCOMPARE(reply.count, 4); // the array's length; three entries are kept
    // The loop stops at the three kept entries and does not follow count, which is 4 here. The
    // third entry's other fields must be filled even though its address did not fit.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(reply.urls[i].protocol, i + 1);
        QCOMPARE(reply.urls[i].fwFileSize, 1000 + i);
        QCOMPARE(QByteArray(reply.urls[i].fwFileMd5), QByteArray(32, char('a' + i)));
        QCOMPARE(reply.urls[i].expiration, qint64(1720000000000LL + i));
    }
    QCOMPARE(QByteArray(reply.urls[0].url), QByteArray("https://fw.example/pkg0.bin"));
    QCOMPARE(QByteArray(reply.urls[2].url), QByteArray()); // too long for 256 bytes: left empty
}

QTEST_GUILESS_MAIN(CloudKitMqttPacketsTest)
#include "tst_mqtt_packets.moc"
