#pragma once
// Base class of every message page: owns the page's item in the message tree and answers the
// module's two calls, one for a receiver line and one for raw bytes.

#include "tamberly_global.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class QTableWidgetItem;
class QTextDocument;
class QTreeWidgetItem;

class TAMBERLY_EXPORT MsgBaseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MsgBaseWidget(QWidget *parent = nullptr, QString introStr = QString(),
                           QTreeWidgetItem *treeParent = nullptr);
    ~MsgBaseWidget() override;

    // One whole receiver line, CR LF included. True when the page takes it (shown or not).
    virtual bool parseLine(QString line) = 0;
    // Raw bytes (whole RTCM 3 frames for the frame page); false on pages that take no bytes.
    virtual bool parseData(QByteArray data) = 0;

    // The page's tree item; null when the page was created with a name of at most one character.
    QTreeWidgetItem *treeItem() const { return m_treeItem; }
    QTextDocument *textDocument() const { return m_textDocument; }

    // Explain a position type or a solution status in a table cell. A value matching no known
    // name empties the cell, so an old explanation never stands beside a new, unknown value.
    static void setPosTypeText(QTableWidgetItem *item, const QString &value);
    static void setSolStatusText(QTableWidgetItem *item, const QString &value);
    // The explanation texts themselves (translated); empty for an unknown value.
    static QString posTypeText(const QString &value);
    static QString solStatusText(const QString &value);

public slots:
    virtual void onRetranslateUI();

private:
    QTreeWidgetItem *m_treeItem = nullptr;
    QTextDocument *m_textDocument = nullptr;
};
