#pragma once
// The message-view module: builds the message tree and the pages of the main receiver's family,
// cuts the receiver's bytes into lines and RTCM 3 frames and hands them to the pages.

#include "tamberly_global.h"

#include "msgregistry.h"
#include "streamcutter.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>

class BasicWidget;
class MsgBaseWidget;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TAMBERLY_EXPORT Tamberly : public QObject
{
    Q_OBJECT
public:
    Tamberly(QStackedWidget *stack, QString lang);
    ~Tamberly() override;

    // Rebuilds tree and pages for a receiver family; returns the connection hint (0, 1 or 2).
    int addItemToTree(int recType);
    QTreeWidget *getTreeWidget() const { return m_tree; }
    void setTreeForeground();

    // Read-only views for the host and for tests.
    const QList<MsgBaseWidget *> &pages() const { return m_pages; }
    BasicWidget *decoderPage() const { return m_decoderPage; }
    int family() const { return m_family; }

public slots:
    void onUpdateBuffer(QByteArray ba);

signals:
    void messageViewTitleShow(QString nTitle);

private:
    void addItemToTree_IDLE();
    void addItemToTree_ZVK();
    void addItemToTree_KDW();
    void addItemToTree_Timeing();
    void addItembyMeta(const MessageViewMetaObjCtx *const entries, int count, QTreeWidgetItem *parent);
    void changeStack(QTreeWidgetItem *item);
    void clearMesWidgetList();
    void initTreeWidget();
    void dispatch(const QByteArray &ba);
    void onDecodedMessageList(const QStringList &names);
    // The decoder-driven page of families 4 and 5, its NMEA names under the NMEA group and the
    // family's names under the decoder group.
    BasicWidget *createDecoderPage();

    QMutex m_mutex; // guards the family and the decoder page against a feed from the host's worker
    BasicWidget *m_decoderPage = nullptr;
    bool m_chinese = true;
    QStackedWidget *m_stack = nullptr;
    QList<MsgBaseWidget *> m_pages;
    MsgBaseWidget *m_rtcmPage = nullptr; // the only page that takes frames
    QTreeWidget *m_tree = nullptr;
    QTreeWidgetItem *m_currentItem = nullptr;
    QTreeWidgetItem *m_nmeaGroup = nullptr;
    QTreeWidgetItem *m_logGroup = nullptr;
    QTreeWidgetItem *m_rtcmGroup = nullptr;
    QTreeWidgetItem *m_decoderGroup = nullptr;
    QTreeWidgetItem *m_timingGroup = nullptr;
    int m_family = -1;
    StreamCutter m_cutter;
    QTranslator m_translator;
};
