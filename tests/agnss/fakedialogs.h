#pragma once
// Answers the AGNSS windows' file choosers without a dialog and keeps what they were asked.

#include "filedialogs.h"

#include <QStringList>

struct FakeDialogs : FileDialogs
{
    QString answer;       // the chosen path; empty: cancelled
    QStringList captions; // every caption asked, in order
    QStringList filters;
    QStringList directories;

    QString openFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter) override
    {
        return record(caption, dir, filter);
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter) override
    {
        return record(caption, dir, filter);
    }
    QString existingDirectory(QWidget *, const QString &caption, const QString &dir, QFileDialog::Options) override
    {
        return record(caption, dir, QString());
    }

private:
    QString record(const QString &caption, const QString &dir, const QString &filter)
    {
        captions << caption;
        filters << filter;
        directories << dir;
        return answer;
    }
};
