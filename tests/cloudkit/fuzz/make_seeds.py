#!/usr/bin/env python3
"""Makes the seed corpora of the cloud kit's reader fuzz targets from real replies.

Usage: tests/cloudkit/fuzz/make_seeds.py RECSIM [FUZZ_DIR]

Talks on loopback to the real peers on this machine and records what they send: str2str as an
NTRIP caster (a stream from the RTKLIB capture, a refused login, a source table), Python's
http.server (a JSON document, 404, 501 to a POST), mosquitto (CONNACK, SUBACKs, PUBLISHes of
"~" frames published with mosquitto_pub, PINGRESP) and the simulated receiver RECSIM of family
"cloud" (identity, "#VERSIONA", "$JXAUTH," replies). The private protocol's seeds are the test
service's frames around pieces of the RTCM capture, and chunked variants are made from the
recorded bodies. Each seed starts with three control bytes the targets read before the stream.
"""
import base64
import hashlib
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
# The real captures the project carries.
DATA = os.path.join(ROOT, 'tests', 'data', 'captures')


def free_port():
    s = socket.socket()
    s.bind(('127.0.0.1', 0))
    port = s.getsockname()[1]
    s.close()
    return port


def wait_accepting(port):
    for _ in range(100):
        try:
            socket.create_connection(('127.0.0.1', port), timeout=1).close()
            return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError('nothing listens on %d' % port)


def drain(sock, wait=0.5):
    sock.settimeout(wait)
    got = b''
    while True:
        try:
            data = sock.recv(65536)
        except socket.timeout:
            return got
        if not data:
            return got
        got += data


def save(directory, name, control, body):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), 'wb') as f:
        f.write(control + body)


def rtcm_capture():
    with open(os.path.join(DATA, 'rtcm3', 'rtklib-GMSD7_20121014.rtcm3'), 'rb') as f:
        return f.read()


def chunked(head, body, cuts):
    out = head
    start = 0
    for end in cuts + [len(body)]:
        out += b'%x\r\n' % (end - start) + body[start:end] + b'\r\n'
        start = end
    return out + b'0\r\n\r\n'


def ntrip_seeds(out):
    rtcm = rtcm_capture()
    into, port = free_port(), free_port()
    caster = subprocess.Popen(['str2str', '-in', 'tcpsvr://:%d' % into, '-out', 'ntripc://u:p@:%d/MP' % port],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_accepting(port)
        feed = socket.create_connection(('127.0.0.1', into))

        def ask(request, served=None):
            client = socket.create_connection(('127.0.0.1', port))
            client.sendall(request)
            if served:
                time.sleep(0.3)
                feed.sendall(served)
            return drain(client, 1.0)

        auth = base64.b64encode(b'u:p').decode()
        stream = ask(('GET /MP HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: NTRIP x/1\r\nAuthorization: Basic %s\r\n\r\n'
                      % auth).encode(), rtcm[:1500])
        refused = ask(('GET /MP HTTP/1.0\r\nUser-Agent: NTRIP x/1\r\nAuthorization: Basic %s\r\n\r\n'
                       % base64.b64encode(b'u:x').decode()).encode())
        table = ask(b'GET / HTTP/1.0\r\nUser-Agent: NTRIP x/1\r\n\r\n')
    finally:
        caster.kill()
        caster.wait()
    save(out, 'str2str-icy-stream', b'\x40\x12\x34', stream[:2000])
    save(out, 'str2str-401', b'\x07\x01\x02', refused)
    save(out, 'str2str-sourcetable', b'\x11\x03\x04', table[:1500])
    head = b'HTTP/1.1 200 OK\r\nContent-Type: gnss/data\r\nTransfer-Encoding: chunked\r\n\r\n'
    save(out, 'chunked-stream', b'\x21\x05\x06', chunked(head, rtcm[:600], [200, 201]))
    save(out, 'icy-blank-line', b'\x02\x07\x08', b'ICY 200 OK\r\n\r\n' + rtcm[:300])


def http_seeds(out):
    root = tempfile.mkdtemp()
    with open(os.path.join(root, 'fw.json'), 'w') as f:
        f.write('{"code":0,"msg":"ok","data":{"fwversion":"R3.4.12","fw_url":[{"protocol":1,'
                '"fw_file_size":5242880,"url":"https://example.invalid/fw.pkg"}]}}')
    port = free_port()
    server = subprocess.Popen([sys.executable, '-m', 'http.server', str(port), '--bind', '127.0.0.1',
                               '--directory', root], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_accepting(port)

        def ask(request):
            client = socket.create_connection(('127.0.0.1', port))
            client.sendall(request)
            return drain(client, 2.0)

        got = ask(b'GET /fw.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n')
        missing = ask(b'GET /none.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n')
        posted = ask(b'POST /fw.json HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json;charset=UTF-8\r\n'
                     b'Content-Length: 2\r\nConnection: close\r\n\r\n{}')
    finally:
        server.kill()
        server.wait()
    save(out, 'http-server-get', b'\x00\x01\x02', got)
    save(out, 'http-server-get-small-buffer', b'\x4a\x01\x02', got)
    save(out, 'http-server-404', b'\x01\x03\x04', missing)
    save(out, 'http-server-post-501', b'\x03\x05\x06', posted)
    body = got.split(b'\r\n\r\n', 1)[1]
    head = b'HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n'
    save(out, 'chunked-get', b'\x80\x07\x08', chunked(head, body, [40]))
    save(out, 'search', b'\x04\x00\x00', b'\r\n\r\nHTTP/1.1 200 OK\r\nHost: x\r\n\r\nbody')


def tilde(message_type, json, signature=bytes(range(48))):
    return (bytes([0x7E, 1]) + struct.pack('<HHH', message_type, len(json) + 2, 1) + json + bytes([len(signature)])
            + signature)


def mqtt_seeds(out):
    def remaining(n):
        encoded = b''
        while True:
            digit, n = n % 128, n // 128
            encoded += bytes([digit | (0x80 if n else 0)])
            if not n:
                return encoded

    def text(t):
        return struct.pack('>H', len(t)) + t

    serial = b'2310415000001'
    port = free_port()
    conf_dir = tempfile.mkdtemp()
    conf = os.path.join(conf_dir, 'broker.conf')
    with open(conf, 'w') as f:
        f.write('listener %d 127.0.0.1\nallow_anonymous true\npersistence false\n' % port)
    broker = subprocess.Popen(['mosquitto', '-c', conf], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_accepting(port)
        client = socket.create_connection(('127.0.0.1', port))
        connect = text(b'MQTT') + bytes([4, 0x02]) + struct.pack('>H', 10) + text(serial)
        client.sendall(b'\x10' + remaining(len(connect)) + connect)
        for packet_id, reply_type in enumerate((1006, 1008, 1010, 1012), 1):
            body = struct.pack('>H', packet_id) + text(b'edge2/down/' + serial + b'/%d' % reply_type) + b'\x00'
            client.sendall(b'\x82' + remaining(len(body)) + body)
        time.sleep(0.3)

        def publish(reply_type, payload):
            subprocess.run(['mosquitto_pub', '-h', '127.0.0.1', '-p', str(port), '-s', '-t',
                            'edge2/down/%s/%d' % (serial.decode(), reply_type)], input=payload, check=True)

        publish(1008, tilde(1008, b'{"code":0,"msg":"ok","data":{"fwversion":"R3.4.12"}}'))
        publish(1010, tilde(1010, b'{"code":0,"msg":"ok","data":{"fw_url":[{"protocol":1,"fw_file_size":5242880,'
                                  b'"fw_file_md5":"0123456789abcdef0123456789abcdef",'
                                  b'"url":"https://example.invalid/fw.pkg","expiration":1735689600}]}}'))
        publish(1008, tilde(1008, b'{"code":5,"msg":"no such product"}', b''))
        publish(1012, tilde(1012, b'{"log":{"level":3}}'))
        publish(1006, b'~' * 5000)
        client.sendall(b'\xc0\x00')
        got = drain(client, 1.0)
    finally:
        broker.kill()
        broker.wait()
    save(out, 'mosquitto-session', b'\x00\x01\x02', got[:4000])
    save(out, 'mosquitto-replies-only', b'\x00\x03\x04', got[:1200])
    save(out, 'mosquitto-long-publish', b'\x00\x05\x06', got)
    save(out, 'connack-refused', b'\x00\x07\x08', b'\x20\x02\x00\x05')


def private_seeds(out):
    rtcm = rtcm_capture()

    def frame(frame_type, body):
        return bytes([0x7E, 0]) + struct.pack('<HH', frame_type, len(body)) + body

    key = hashlib.sha256(b'sdp0000001').digest()

    def scramble(field):
        return bytes(byte ^ key[i % 32] for i, byte in enumerate(field))

    def redirect(*fields):
        return bytes(len(f) for f in fields[:4]) + b''.join(scramble(f) for f in fields)

    accepted = frame(102, struct.pack('<i', 200))
    greeting = frame(101, b'Ab3dE5gH')
    save(out, 'login-and-corrections', b'\x80\x01\x02',
         greeting + accepted + frame(3, rtcm[:300]) + frame(3, rtcm[300:1400]))
    save(out, 'corrections-small-buffer', b'\x20\x03\x04', greeting + accepted + frame(3, rtcm[:700]))
    save(out, 'greeting-16', b'\x80\x05\x06', frame(101, b'q7Z!x2$k\x01\x02') + accepted + frame(3, rtcm[:200]))
    save(out, 'greeting-63', b'\x80\x07\x08', frame(101, b'Ab3dE5gH' + b'z' * 49) + accepted + frame(3, rtcm[:100]))
    save(out, 'refused-401', b'\x80\x09\x0a', greeting + frame(102, struct.pack('<i', 401)))
    save(out, 'redirect', b'\x80\x0b\x0c', greeting + accepted + frame(3, rtcm[:120])
         + frame(104, redirect(b'nrp0000002', b'pw2', b'MP2', b'10.0.0.9', b'DEV2')) + frame(3, rtcm[120:200]))
    save(out, 'redirect-too-long', b'\x10\x0d\x0e', greeting + accepted
         + frame(104, redirect(b'sdn0000009', b'Secret-9', b'MP9', b'192.0.2.7', b'DEV9')) + frame(3, rtcm[:60]))


def receiver_seeds(out, recsim):
    def run(options, commands):
        port = free_port()
        receiver = subprocess.Popen([recsim, '--tcp', str(port), '--product', 'UM980', '--duration', '20',
                                     '--family', 'cloud', '--set', 'cloud.serial=2310415000001',
                                     '--set', 'serial=UM980-2310415000001'] + options,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_accepting(port)
            link = socket.create_connection(('127.0.0.1', port))
            got = b''
            for command in commands:
                link.sendall(command)
                time.sleep(0.4)
                got += drain(link, 0.3)
            return got[:4000]
        finally:
            receiver.kill()
            receiver.wait()

    save(out, 'recsim-identity', b'\x00\x01\x02',
         run([], [b'\r\nPDTINFO\r\n$PDTINFO\r\n', b'\r\nVERSIONA\r\n', b'$JXAuth,1.0,10,0,8,TSXPROBE\r\n']))
    save(out, 'recsim-challenge-replies', b'\x00\x03\x04',
         run([], [b'\r\n$JXAuth,1.0,10,0,8,q7Z!x2$k\r\n', b'$JXAuth,1.0,10,0,24,0123456789ABCDEF01234567\r\n',
                  b'$JXAuth,1.0,9,0,4,abcd\r\n']))
    save(out, 'recsim-pdtinfo-checksum-gga', b'\x00\x05\x06',
         run(['--set', 'cloud.pdtinfo=checksum', '--set', 'cloud.gga=5'], [b'\r\nPDTINFO\r\n$PDTINFO\r\n']))
    save(out, 'recsim-auth-len64', b'\x00\x07\x08', run(['--set', 'cloud.auth=len64'], [b'$JXAuth,1.0,10,0,8,TSXPROBE\r\n']))
    save(out, 'recsim-auth-badstatus', b'\x00\x09\x0a',
         run(['--set', 'cloud.auth=badstatus'], [b'$JXAuth,1.0,10,0,8,TSXPROBE\r\n']))


def main():
    if len(sys.argv) < 2 or not DATA:
        sys.exit(__doc__)
    fuzz = sys.argv[2] if len(sys.argv) > 2 else HERE
    ntrip_seeds(os.path.join(fuzz, 'ntrip_corpus'))
    http_seeds(os.path.join(fuzz, 'http_corpus'))
    mqtt_seeds(os.path.join(fuzz, 'mqtt_corpus'))
    private_seeds(os.path.join(fuzz, 'private_corpus'))
    receiver_seeds(os.path.join(fuzz, 'auth_corpus'), sys.argv[1])


if __name__ == '__main__':
    main()
