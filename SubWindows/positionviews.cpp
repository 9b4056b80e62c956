/*
 * Connects the position records of a decoder to whichever views exist, and passes clearing and
 * window lookup on to the same set. View pointers may be null and are tested one by one, so the
 * functions can run before the windows made on first use exist. Installing the translations is
 * separate and keeps its state as a named child of the owner.
 */
#include "positionviews.h"

#include "attitudeview.h"
#include "decoderobject.h"
#include "locateview.h"
#include "maptrackview.h"
#include "rectrajview.h"
#include "satdistview.h"
#include "sattrackview.h"
#include "satviewresources.h"

#include <QCoreApplication>
#include <QTranslator>

void PositionViews::connectDecoder(DecoderObject *decoder, bool followsAntennaChoice) const
{
    if (!decoder)
        return;
    if (satDist) {
        // The duplicate check of Qt::UniqueConnection works on member-function pointers; with a
        // lambda as the slot, a repeated call would deliver every record twice.
        QObject::connect(decoder, &DecoderObject::sendPosResultInfo, satDist, &SatDistView::onGetPosResult,
                         Qt::UniqueConnection);
        // This one runs the other way, from the view to the decoder.
        if (followsAntennaChoice)
            QObject::connect(satDist, &SatDistView::sendCurAnt, decoder, &DecoderObject::onGetCurAntIndex,
                             Qt::UniqueConnection);
    }
    if (satTrack)
        QObject::connect(decoder, &DecoderObject::sendPosResultInfo, satTrack, &SatTrackView::onGetPosResult,
                         Qt::UniqueConnection);
    if (map)
        QObject::connect(decoder, &DecoderObject::sendPosResultInfo, map, &MapTrackView::onGetPosResult,
                         Qt::UniqueConnection);
    if (trajectory)
        QObject::connect(decoder, &DecoderObject::sendPosResultInfo, trajectory, &RecTrajView::onGetPosResult,
                         Qt::UniqueConnection);
    if (attitude)
        QObject::connect(decoder, &DecoderObject::sendPosResultInfo, attitude, &AttitudeView::onGetPosResult,
                         Qt::UniqueConnection);
}

void PositionViews::connectPlaybackDecoder(DecoderObject *decoder) const
{
    if (!decoder)
        return;
    connectDecoder(decoder, false);
    // RecTrajView accepts index 4 whatever is selected, so the switch is what stops a receiver's
    // points from mixing with the replay's. If it is already on 4, the call returns early and
    // keeps the track.
    if (trajectory)
        trajectory->onGetCurRecIndex(4);
    if (attitude)
        attitude->onGetCurRecIndex(4);
}

void PositionViews::initPosInfo() const
{
    if (satDist)
        satDist->initPosInfo();
    if (satTrack)
        satTrack->initPosInfo();
    if (trajectory)
        trajectory->initPosInfo();
    if (attitude)
        attitude->initPosInfo();
    if (map)
        map->initPosInfo();
}

QCustomWindow *PositionViews::window(int windowId) const
{
    switch (windowId) {
    case SatDistView::WindowId:
        return satDist;
    case SatTrackView::WindowId:
        return satTrack;
    case RecTrajView::WindowId:
        return trajectory;
    case AttitudeView::WindowId:
        return attitude;
    case MapTrackView::WindowId:
        return map;
    default:
        return nullptr;
    }
}

void connectLocateView(MapTrackView *map, LocateView *locate)
{
    if (map && locate)
        QObject::connect(map, &MapTrackView::locateInformation, locate, &LocateView::locateInformation,
                         Qt::UniqueConnection);
}

QTranslator *installPositionViewTranslator(QObject *owner, const QString &language)
{
    static const QString name = QStringLiteral("positionViewTranslator");
    // The first call decides the language: a later one with another language gets the installed
    // translator back unchanged.
    if (auto *installed = owner->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return installed;
    initSatViewResources();
    auto *translator = new QTranslator(owner);
    // Named before loading, so a translator whose file failed to load is found as well and the
    // load is not tried again.
    translator->setObjectName(name);
    const QString file = language == QLatin1String("EN") ? QStringLiteral(":/translations/views_en.qm")
                                                         : QStringLiteral(":/translations/views_zh.qm");
    if (translator->load(file))
        QCoreApplication::installTranslator(translator);
    return translator;
}
