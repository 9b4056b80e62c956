// Drawing of the track page on the Baidu Maps JavaScript API (BMap), for maptrack.js. The API
// draws in its own coordinate system: WGS-84 positions go through its convertor first.
var baiduMapAdapter = {
    createMap: function (element) {
        var map = new BMap.Map(element);
        map.centerAndZoom(new BMap.Point(116.404, 39.915), 15);
        map.enableScrollWheelZoom(true);
        map.addControl(new BMap.NavigationControl());
        map.addControl(new BMap.MapTypeControl({anchor: BMAP_ANCHOR_TOP_RIGHT}));
        return map;
    },
    // WGS-84 (1) to the API's own coordinates (5); at most 10 points a request, a call has 4.
    convert: function (lonLats, done) {
        var points = lonLats.map(function (p) { return new BMap.Point(p[0], p[1]); });
        new BMap.Convertor().translate(points, 1, 5, function (data) {
            done(data && data.status === 0 ? data.points : null);
        });
    },
    createLine: function (colour) {
        return new BMap.Polyline([], {strokeColor: colour, strokeWeight: 2, strokeOpacity: 1.0});
    },
    showLine: function (map, line) { map.addOverlay(line); },
    appendPoint: function (line, point, limit) {
        var path = line.getPath() || [];
        if (path.length > limit)
            path.shift();
        path.push(point);
        line.setPath(path);
    },
    clearLine: function (line) { line.setPath([]); },
    styleLine: function (line, colour) {
        line.setStrokeColor(colour);
        line.setStrokeOpacity(1.0);
        line.setStrokeWeight(2);
    },
    // A marker of this API needs a position: it is made with its first point.
    createMarker: function (title) { return {title: title, overlay: null, map: null}; },
    placeMarker: function (marker, point) {
        if (marker.overlay) {
            marker.overlay.setPosition(point);
            return;
        }
        marker.overlay = new BMap.Marker(point, {title: marker.title});
        if (marker.map)
            marker.map.addOverlay(marker.overlay);
    },
    showMarker: function (map, marker) {
        marker.map = map;
        if (marker.overlay)
            map.addOverlay(marker.overlay);
    },
    hideMarker: function (map, marker) {
        if (marker.overlay && marker.map)
            marker.map.removeOverlay(marker.overlay);
        marker.map = null;
    },
    panTo: function (map, point) { map.panTo(point); },
    samePoint: function (a, b) { return a.lng === b.lng && a.lat === b.lat; }
};
