#pragma once
// The file and directory choosers of the AGNSS windows, behind one seam so that tests can answer
// them without a modal dialog.

#include <QFileDialog>
#include <QString>

class QWidget;

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                      QFileDialog::Options options);
};
