#pragma once
// The four page registries: per tree group, which page class is created under which tree name
// and for which receiver family. Their order is the order of the tree items and of the pages.

#include "tamberly_global.h"

#include <QMetaObject>
#include <QString>

struct TAMBERLY_EXPORT MessageViewMetaObjCtx
{
    QMetaObject meta; // the page class, created through its invokable constructor
    QString name;     // tree label, handed to the constructor as introStr
    int mode;         // 0: every family that fills the group; otherwise only this family
};

struct MessageRegistry
{
    const MessageViewMetaObjCtx *entries;
    int count;
};

TAMBERLY_EXPORT MessageRegistry nmeaMetaCtxList();
TAMBERLY_EXPORT MessageRegistry logMetaCtxList();
TAMBERLY_EXPORT MessageRegistry rtcmMetaCtxList();
TAMBERLY_EXPORT MessageRegistry timingMetaCtxList();
