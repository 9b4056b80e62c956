/*
 * Turns position records into the script calls the map page runs and the texts the overlay shows.
 * MapTrackState keeps a reduced header for each receiver index and passes the whole set to
 * markerUpdate, which decides between drawing, removing and doing nothing. No function here
 * touches a page: every event returns a Reply, and the caller has to run its calls in the order
 * given. The shown index, the stored headers and the chosen colours are the only state.
 */
#include "mappagecalls.h"

#include "positiontexts.h"

#include <cmath>

namespace {

bool isSet(double value)
{
    return value != kUnsetDouble;
}

QString fixed4(double value)
{
    return QString::asprintf("%.4f", value);
}

// The leading comma lets a group follow the quoted texts or another group: sequence 2 at 116.5,
// 39.9 gives ",2, 116.50000000, 39.90000000". asprintf writes a decimal point in any locale, which
// the script needs.
QString group(int sequence, double lon, double lat)
{
    return QString::asprintf(",%d, %.8f, %.8f", sequence, lon, lat);
}

} // namespace

MapPosHeader MapPosHeader::of(const PosResultInfo &r)
{
    MapPosHeader h;
    h.hour = r.hour;
    h.minute = r.minute;
    h.second = r.second;
    h.millisecond = r.millisecond;
    h.ggaQuality = r.ggaQuality;
    h.rmcValid = r.rmcValid;
    h.posTypeIndex = r.posTypeIndex;
    h.insStatus = r.insStatus;
    h.satsUsed = r.satsUsed;
    h.lon = r.lon;
    h.lat = r.lat;
    h.height = r.height;
    h.horSpeed = r.horSpeed;
    h.velE = r.velE;
    h.velN = r.velN;
    h.latSigma = r.latSigma;
    h.lonSigma = r.lonSigma;
    h.heightSigma = r.heightSigma;
    return h;
}

namespace MapPageCalls {

QString removeMarker()
{
    return QStringLiteral("RemoveMarker()");
}

QString clearPolyLine()
{
    return QStringLiteral("ClearPolyLine()");
}

QString setCurIndex(int sequence)
{
    return QStringLiteral("setCurIndex(%1)").arg(sequence);
}

QString setLineColor(int sequence, const QString &colour)
{
    return QStringLiteral("SetLineColor('%1','%2')").arg(sequence).arg(colour);
}

QString heightText(const MapPosHeader &h)
{
    return isSet(h.height) ? fixed4(h.height) : QStringLiteral("-");
}

QString speedText(const MapPosHeader &h)
{
    // A reported speed wins. Otherwise it is the length of the east and north velocities: 3 and 4
    // give "5.0000".
    if (isSet(h.horSpeed))
        return fixed4(h.horSpeed);
    if (isSet(h.velE) && isSet(h.velN))
        return fixed4(std::sqrt(h.velE * h.velE + h.velN * h.velN));
    return QStringLiteral("-");
}

QString utcText(const MapPosHeader &h)
{
    // One missing part voids the whole time, so no half-filled clock is shown.
    if (h.hour == -1 || h.minute == -1 || h.second == -1 || h.millisecond == -1)
        return QStringLiteral("-");
    // Zero padding keeps the width fixed: 9, 5, 7 and 45 give "09:05:07.045".
    return QStringLiteral("%1:%2:%3.%4")
        .arg(h.hour, 2, 10, QLatin1Char('0'))
        .arg(h.minute, 2, 10, QLatin1Char('0'))
        .arg(h.second, 2, 10, QLatin1Char('0'))
        .arg(h.millisecond, 3, 10, QLatin1Char('0'));
}

QString acc2DText(const MapPosHeader &h)
{
    if (!isSet(h.latSigma) || !isSet(h.lonSigma))
        return QStringLiteral("-");
    // Root of the summed squares: sigmas 0.3 and 0.4 give "0.5000". acc3DText adds the height in
    // the same way.
    return fixed4(std::sqrt(h.latSigma * h.latSigma + h.lonSigma * h.lonSigma));
}

QString acc3DText(const MapPosHeader &h)
{
    if (!isSet(h.latSigma) || !isSet(h.lonSigma) || !isSet(h.heightSigma))
        return QStringLiteral("-");
    return fixed4(std::sqrt(h.latSigma * h.latSigma + h.lonSigma * h.lonSigma + h.heightSigma * h.heightSigma));
}

QString fixTypeName(const MapPosHeader &h)
{
    // The first source with a usable value names the fix. Quality 0 already counts as usable here,
    // while a position type must be at least 1; an unset -1 falls through to the next source.
    if (h.ggaQuality >= 0 && h.ggaQuality < kGgaQualityNameCount)
        return QString::fromLatin1(ggaQualityNames[h.ggaQuality]);
    if (h.posTypeIndex >= 1 && h.posTypeIndex < kPosTypeNameCount)
        return QString::fromLatin1(posTypeNames[h.posTypeIndex]);
    if (h.rmcValid == 1)
        return QStringLiteral("Single");
    switch (h.insStatus) {
    case 2:
    case 3:
    case 6:
    case 7:
        return QStringLiteral("Ins Pos");
    default:
        return QStringLiteral("NONE");
    }
}

bool isPlaceable(double lon, double lat)
{
    // Also false for NaN.
    return lon >= -180.0 && lon <= 180.0 && lat >= -90.0 && lat <= 90.0;
}

MarkerUpdate markerUpdate(const MapPosHeaders &headers, int current, int channelMode)
{
    MarkerUpdate update;
    // The current index is -1 until a receiver is shown; this check also guards the array access
    // below.
    if (current < 0 || current >= kMapHeaderCount)
        return update;
    const MapPosHeader &h = headers[current];
    // Both sources must report exactly 0. One of them alone, or an unset -1, does not remove the
    // marker.
    if (h.ggaQuality == 0 && h.posTypeIndex == 0) {
        update.kind = MarkerUpdate::Remove;
        update.script = removeMarker();
        return update;
    }

    LocateTexts &t = update.texts;
    t.lon = h.lon;
    t.lat = h.lat;
    t.height = heightText(h);
    t.speed = speedText(h);
    t.fixType = fixTypeName(h);
    t.utc = utcText(h);
    t.acc3D = acc3DText(h);
    t.acc2D = acc2DText(h);
    t.sats = static_cast<uint>(h.satsUsed);

    // Longitude goes before latitude. The call stays open: six quoted texts, then the groups, then
    // the closing parenthesis.
    QString call = QString::asprintf("AddMarker(%.8f, %.8f,", h.lon, h.lat);
    call += QStringLiteral("'%1','%2','%3','%4','%5','%6'")
                .arg(t.height, t.speed, t.fixType, t.utc, t.acc3D, t.acc2D);
    const bool replay = current == kMapHeaderCount - 1;
    if (!replay && channelMode != 0) {
        // A slot whose position is not whole (a longitude without latitude) would be drawn at
        // the unset latitude, i.e. at the pole: it gets no group.
        for (int slot = 0; slot < kMapHeaderCount - 1; ++slot) {
            const MapPosHeader &s = headers[slot];
            if (isSet(s.lon) && isSet(s.lat) && isPlaceable(s.lon, s.lat))
                call += group(slot, s.lon, s.lat);
        }
    } else {
        // The replay sits in slot 4 but is drawn as sequence 0; a single receiver keeps its own
        // number.
        call += group(replay ? 0 : current, h.lon, h.lat);
    }
    call += QLatin1Char(')');
    update.kind = MarkerUpdate::Add;
    update.script = call;
    return update;
}

} // namespace MapPageCalls

MapTrackState::Reply MapTrackState::takeRecord(int index, const PosResultInfo &record, int channelMode)
{
    if (index < 0 || index >= kMapHeaderCount)
        return Reply();
    m_headers[index] = MapPosHeader::of(record);
    // Records of other receivers are only stored. In multi-channel mode they reach the page with
    // the shown receiver's next redraw.
    if (index == m_curIndex || index == kMapHeaderCount - 1)
        return redraw(channelMode);
    return Reply();
}

MapTrackState::Reply MapTrackState::redraw(int channelMode) const
{
    const MarkerUpdate update = MapPageCalls::markerUpdate(m_headers, m_curIndex, channelMode);
    Reply reply;
    // A removal gives a page call but no overlay texts.
    if (update.kind == MarkerUpdate::Add) {
        reply.tellsOverlay = true;
        reply.texts = update.texts;
    }
    if (!update.script.isEmpty())
        reply.calls.append(update.script);
    return reply;
}

MapTrackState::Reply MapTrackState::showReceiver(int index)
{
    if (index == m_curIndex)
        return Reply();
    m_curIndex = index;
    Reply reply = clear();
    // Prepended, so the page learns the new index before its tracks are emptied. Indexes outside 0
    // to 3 become 0, which matches the sequence markerUpdate uses for the replay.
    reply.calls.prepend(MapPageCalls::setCurIndex(index >= 0 && index <= 3 ? index : 0));
    return reply;
}

MapTrackState::Reply MapTrackState::clear()
{
    // Only positions are reset; m_colours and m_curIndex stay, so the next record draws with the
    // chosen colours.
    m_headers.fill(MapPosHeader());
    Reply reply;
    reply.calls.append(MapPageCalls::clearPolyLine());
    return reply;
}

MapTrackState::Reply MapTrackState::lineColour(int index, const QString &colour)
{
    Reply reply;
    if (index >= 0 && index < kMapHeaderCount) {
        // Kept so that pageLoaded can repeat the choice to a page loaded later.
        m_colours[index] = colour;
        reply.calls.append(MapPageCalls::setLineColor(index, colour));
    }
    return reply;
}

MapTrackState::Reply MapTrackState::pageLoaded() const
{
    Reply reply;
    if (m_curIndex >= 0 && m_curIndex < kMapHeaderCount)
        reply.calls.append(MapPageCalls::setCurIndex(m_curIndex <= 3 ? m_curIndex : 0));
    for (int index = 0; index < kMapHeaderCount; ++index) {
        // A colour that was never chosen is skipped, which leaves the page's own default in place.
        if (!m_colours[index].isEmpty())
            reply.calls.append(MapPageCalls::setLineColor(index, m_colours[index]));
    }
    return reply;
}
