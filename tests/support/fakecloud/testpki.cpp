/*
 * Makes the certificates by writing two extension files into the temporary directory and then
 * running the openssl program there, one process per step. create() drives the work through run(),
 * which blocks until its process ends and leaves the reason in m_error when it fails. The steps
 * form one && chain, so the first failure ends the work and its message is the one kept. The test
 * CA has to come before the server and client certificates, because signing them reads ca.pem and
 * ca.key.
 */
#include "fakecloud/testpki.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

TestPki::TestPki() = default;

bool TestPki::run(const QStringList &arguments)
{
    QProcess openssl;
    // Lets the arguments name files without a path, such as ca.pem.
    openssl.setWorkingDirectory(m_dir.path());
    // Brings the error output into the text that readAll() returns for the failure message.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForStarted(10000) || !openssl.waitForFinished(30000)) {
        m_error = QStringLiteral("openssl did not run: ") + arguments.join(QLatin1Char(' '));
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1 failed: %2")
                      .arg(arguments.value(0), QString::fromLocal8Bit(openssl.readAll()));
        return false;
    }
    return true;
}

bool TestPki::create()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary directory");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
        m_error = QStringLiteral("openssl is not installed");
        return false;
    }
    auto writeFile = [this](const QString &name, const QByteArray &text) {
        QFile out(file(name));
        // A short write counts as a failure too, so openssl is not started on a cut-off extension
        // file.
        return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
    };
    if (!writeFile(QStringLiteral("server.ext"), "subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n"
                                                 "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n")
        || !writeFile(QStringLiteral("client.ext"),
                      "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=clientAuth\n")) {
        m_error = QStringLiteral("cannot write the extension files");
        return false;
    }
    // With -nodes the key is written unencrypted, so openssl does not stop to ask for a
    // passphrase.
    const QStringList newKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes")};
    auto selfSigned = [&](const QString &name, const QString &subject) {
        return run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + newKey
                   + QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                                 name + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("2"),
                                 QStringLiteral("-subj"), subject});
    };
    // Takes two runs: the first makes a key and a signing request, the second has the CA turn that
    // request into a certificate. "server" thus leaves server.key, server.csr and server.pem. The
    // extensions are given in the signing run.
    auto signedBy = [&](const QString &name, const QString &subject, const QString &extensions) {
        return run(QStringList{QStringLiteral("req")} + newKey
                   + QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                                 name + QStringLiteral(".csr"), QStringLiteral("-subj"), subject})
            && run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                    QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), name + QStringLiteral(".pem"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), extensions});
    };
    return selfSigned(QStringLiteral("ca"), QStringLiteral("/CN=Tessarox Test CA"))
        && selfSigned(QStringLiteral("otherca"), QStringLiteral("/CN=Other Test CA"))
        && signedBy(QStringLiteral("server"), QStringLiteral("/CN=localhost"), QStringLiteral("server.ext"))
        && signedBy(QStringLiteral("client"), QStringLiteral("/CN=tessarox-client"), QStringLiteral("client.ext"));
}
