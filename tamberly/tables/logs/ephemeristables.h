/*
 * Declares the shared ephemeris page and its four constellation variants. The page owns the
 * parsing state and the table, while a variant adds only a constructor that chooses a Spec. Lines
 * enter through parseLine, and state carries over from one line to the next in m_burst.
 */
#pragma once
// Ephemeris tables: one row per satellite log of a burst; a new burst clears the previous rows.

#include "../../frame/msgbasewidget.h"
#include "../family/lineparsers.h"

class QTableWidget;

class TAMBERLY_EXPORT EphemerisPage : public MsgBaseWidget
{
    Q_OBJECT
public:
    struct Spec
    {
        const char *header;
        int columns;
        // Row count given to the burst parser, separate from tableRows, which sizes the widget.
        int satRows;
        int tableRows;
        bool gpsStyle; // the burst ends only on a line that holds the header nowhere
        // Must hold at least as many entries as columns says, since no terminator is looked for.
        const char *const *columnNames;
        int width;
        int height;
    };

    bool parseLine(QString line) override;
    // Byte input is declined; log values reach the table through parseLine.
    bool parseData(QByteArray) override { return false; }
    QTableWidget *table() const { return m_table; }

public slots:
    void onRetranslateUI() override;

protected:
    EphemerisPage(const Spec &spec, const char *className, QWidget *parent, const QString &introStr,
                  QTreeWidgetItem *treeParent);

private:
    // Held by reference, so the Spec must outlive the page; the derived constructors pass
    // constants with static storage.
    const Spec &m_spec;
    lineparse::EphemerisBurst m_burst;
    QTableWidget *m_table = nullptr;
};

class TAMBERLY_EXPORT GpsephemerisTable : public EphemerisPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GpsephemerisTable(QWidget *parent = nullptr, QString introStr = QString(),
                                           QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GloephemTable : public EphemerisPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GloephemTable(QWidget *parent = nullptr, QString introStr = QString(),
                                       QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT BdsephemTable : public EphemerisPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit BdsephemTable(QWidget *parent = nullptr, QString introStr = QString(),
                                       QTreeWidgetItem *treeParent = nullptr);
};

class TAMBERLY_EXPORT GalephemTable : public EphemerisPage
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit GalephemTable(QWidget *parent = nullptr, QString introStr = QString(),
                                       QTreeWidgetItem *treeParent = nullptr);
};
