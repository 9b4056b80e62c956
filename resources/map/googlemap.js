// Drawing of the track page on the Google Maps JavaScript API (google.maps), for maptrack.js.
var googleMapAdapter = {
    createMap: function (element) {
        return new google.maps.Map(element, {
            zoom: 15,
            maxZoom: 20,
            center: {lat: 41.85, lng: -87.65},
            gestureHandling: 'greedy',
            mapTypeControl: true,
            mapTypeControlOptions: {position: google.maps.ControlPosition.TOP_RIGHT},
            fullscreenControl: false,
            streetViewControl: false
        });
    },
    // The API draws WGS-84 positions as they are.
    convert: function (lonLats, done) {
        done(lonLats.map(function (p) { return new google.maps.LatLng(p[1], p[0]); }));
    },
    createLine: function (colour) {
        return new google.maps.Polyline({path: [], strokeColor: colour, strokeOpacity: 1.0, strokeWeight: 2});
    },
    showLine: function (map, line) { line.setMap(map); },
    appendPoint: function (line, point, limit) {
        var path = line.getPath();
        if (path.getLength() > limit)
            path.removeAt(0);
        path.push(point);
    },
    clearLine: function (line) { line.getPath().clear(); },
    styleLine: function (line, colour) {
        line.setOptions({strokeColor: colour, strokeOpacity: 1.0, strokeWeight: 2});
    },
    createMarker: function (title) { return new google.maps.Marker({title: title}); },
    placeMarker: function (marker, point) { marker.setPosition(point); },
    showMarker: function (map, marker) { marker.setMap(map); },
    hideMarker: function (map, marker) { marker.setMap(null); },
    panTo: function (map, point) { map.panTo(point); },
    samePoint: function (a, b) { return a.equals(b); }
};
