#pragma once
// The views fed by the decoders' position records, as their owner (the main window) holds them,
// and how each is wired: to the owner (close report, main-receiver announcement) and to a decoder.
// A view that lands later adds its pointer here and its lines to these functions; the owner
// keeps calling the same few functions.

#include <QObject>
#include <QString>

class AttitudeView;
class DecoderObject;
class LocateView;
class MapTrackView;
class QCustomWindow;
class QTranslator;
class RecTrajView;
class SatDistView;
class SatTrackView;

struct PositionViews
{
    SatDistView *satDist = nullptr;
    SatTrackView *satTrack = nullptr;
    RecTrajView *trajectory = nullptr; // made on first use
    AttitudeView *attitude = nullptr;  // made on first use
    MapTrackView *map = nullptr;
    // The map's position overlay: no window id, not fed by a decoder.
    LocateView *locate = nullptr;

    // Connects the records of `decoder` to every existing view. A receiver slot's decoder also
    // follows the sky plot's antenna choice; the playback decoder does not. Connections are unique,
    // so calling it again for a decoder connects nothing twice: a view made later is connected by
    // calling it again for every decoder.
    void connectDecoder(DecoderObject *decoder, bool followsAntennaChoice) const;
    // The playback decoder: connected as above, and the trajectory and attitude windows that exist
    // switch to the replay's index 4.
    void connectPlaybackDecoder(DecoderObject *decoder) const;

    // The clearing step of every existing view (the satellite windows' stored records stay).
    void initPosInfo() const;

    // The window of a window id among these views, else null.
    QCustomWindow *window(int windowId) const;
};

// A view's close report to its owner's button bar, and its owner's main-receiver announcement to
// the view. Owner: the main window (onSubWindowClosed(int), sendMainRecIndex(int)).
template<class Owner, class View>
void connectPositionView(Owner *owner, View *view)
{
    if (!owner || !view)
        return;
    QObject::connect(view, &View::windowHided, owner, &Owner::onSubWindowClosed);
    QObject::connect(owner, &Owner::sendMainRecIndex, view, &View::onGetCurRecIndex);
}

// Installs the views' translations ("EN" English, otherwise Chinese) for the life of `owner`; once
// per owner, however often it is called.
QTranslator *installPositionViewTranslator(QObject *owner, const QString &language);

// The map window's positions to its overlay.
void connectLocateView(MapTrackView *map, LocateView *locate);
