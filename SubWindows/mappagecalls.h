#pragma once
// What the map window says to its page, as plain code: the script texts of the page calls and the
// turn of the main receiver's last position into the overlay's texts and the page's AddMarker
// call (or RemoveMarker when there is no fix at all).

#include "posresultinfo.h"

#include <QString>
#include <QStringList>
#include <array>

// The header fields of a position record that the map window keeps per receiver index.
struct MapPosHeader
{
    int hour = -1;
    int minute = -1;
    int second = -1;
    int millisecond = -1;
    int ggaQuality = -1;
    int rmcValid = -1;
    int posTypeIndex = -1;
    int insStatus = -1;
    int satsUsed = -1;
    double lon = kUnsetDouble;
    double lat = kUnsetDouble;
    double height = kUnsetDouble;
    double horSpeed = kUnsetDouble;
    double velE = kUnsetDouble;
    double velN = kUnsetDouble;
    double latSigma = kUnsetDouble;
    double lonSigma = kUnsetDouble;
    double heightSigma = kUnsetDouble;

    static MapPosHeader of(const PosResultInfo &record);
};

// Receiver slots 0 to 3 and the replay (4).
constexpr int kMapHeaderCount = 5;
using MapPosHeaders = std::array<MapPosHeader, kMapHeaderCount>;

// The overlay's view of one position.
struct LocateTexts
{
    double lon = kUnsetDouble;
    double lat = kUnsetDouble;
    QString height;
    QString speed;
    QString fixType;
    QString utc;
    QString acc3D;
    QString acc2D;
    uint sats = 0;
};

struct MarkerUpdate
{
    enum Kind { Nothing, Remove, Add };
    Kind kind = Nothing;
    LocateTexts texts; // for Add
    QString script;    // the page call; empty for Nothing
};

namespace MapPageCalls {

QString removeMarker();
QString clearPolyLine();
QString setCurIndex(int sequence);
QString setLineColor(int sequence, const QString &colour);

// The header's texts; an unset value reads "-".
QString heightText(const MapPosHeader &h);
QString speedText(const MapPosHeader &h);
QString utcText(const MapPosHeader &h);
QString acc2DText(const MapPosHeader &h);
QString acc3DText(const MapPosHeader &h);
QString fixTypeName(const MapPosHeader &h);

// True for a longitude and latitude that can stand on a map.
bool isPlaceable(double lon, double lat);

// The page call for the header of receiver index `current` (0 to 3, or 4 while replaying). In
// multi-channel mode (channelMode != 0, not while replaying) the call carries a group for every
// receiver slot with a placeable position; otherwise one group with the shown receiver's
// sequence (0 for the replay).
MarkerUpdate markerUpdate(const MapPosHeaders &headers, int current, int channelMode);

} // namespace MapPageCalls

// The map window's own state as plain code: the last header of each receiver index, the shown
// receiver, and the page calls each event makes (run in the page in the order given).
class MapTrackState
{
public:
    struct Reply
    {
        QStringList calls;
        bool tellsOverlay = false; // the overlay gets `texts`
        LocateTexts texts;
    };

    // A record of receiver index `index` (0 to 3, 4 replay; others ignored): stored; drawn when
    // it is the shown receiver's or the replay's.
    Reply takeRecord(int index, const PosResultInfo &record, int channelMode);
    // The shown receiver changes: the page follows it and the tracks are cleared. The same index
    // again changes nothing.
    Reply showReceiver(int index);
    // Every stored position unset and the page's tracks emptied (the shown receiver stays).
    Reply clear();
    // The line colour of a receiver (0 to 4; others ignored).
    Reply lineColour(int index, const QString &colour);
    // The shown receiver's last position drawn again (nothing while no receiver is shown).
    Reply redraw(int channelMode) const;
    // A page has (re)loaded with its own defaults: it is told the shown receiver and the colours
    // chosen so far.
    Reply pageLoaded() const;

    int currentIndex() const { return m_curIndex; }
    const MapPosHeaders &headers() const { return m_headers; }

private:
    MapPosHeaders m_headers;
    int m_curIndex = -1;
    QString m_colours[kMapHeaderCount]; // empty: never chosen
};
