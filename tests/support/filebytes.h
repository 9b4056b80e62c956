#pragma once
// The whole content of a file a test wrote or had written (a record, a log): empty when it cannot
// be read.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
