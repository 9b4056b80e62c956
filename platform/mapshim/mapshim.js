// Stand-in for the two map JavaScript APIs the map pages load (tests and demos; no network).
// It offers the subset of google.maps and BMap that the pages call, calls the page back through
// "callback=" of its own address as the real APIs do, draws lines and markers on a plain canvas
// (for screenshots) and keeps what it drew for tests in window.mapshim:
//
//   mapshim.state() -> {maps: [{centre: [lat, lng], zoom}], lines: [{path: [[lat, lng]...], colour,
//                       opacity, weight, onMap}], markers: [{title, position, onMap}],
//                       pans: [[lat, lng]...], conversions: n}
//
// Extra query keys of its address steer it: "rejectKey=K" rejects the key K as the Google API
// does (console error "InvalidKeyMapError"); "noCallback=1" loads without starting the map.
// The Baidu convertor moves WGS-84 points by a fixed +0.0065 deg longitude, +0.0060 deg latitude,
// so a test can tell converted points from raw ones.
(function (global) {
    'use strict';

    var src = document.currentScript ? document.currentScript.src : '';
    var params = new URL(src, global.location.href).searchParams;

    var record = {maps: [], lines: [], markers: [], pans: [], conversions: 0};

    function latLngOf(p) {
        if (!p)
            return null;
        if (typeof p.lat === 'function')
            return {lat: p.lat(), lng: p.lng()};
        return {lat: Number(p.lat), lng: Number(p.lng)};
    }

    // --- drawing ---------------------------------------------------------------------------
    function ShimMap(element, centre, zoom, maxZoom) {
        this.element = typeof element === 'string' ? document.getElementById(element) : element;
        this.centre = centre;
        this.zoom = zoom;
        this.maxZoom = maxZoom;
        this.canvas = document.createElement('canvas');
        this.canvas.style.cssText = 'display:block;width:100%;height:100%;';
        this.element.appendChild(this.canvas);
        this.pending = false;
        var self = this;
        this.canvas.addEventListener('wheel', function (e) {
            e.preventDefault();
            self.setZoomLevel(self.zoom + (e.deltaY < 0 ? 1 : -1));
        });
        global.addEventListener('resize', function () { self.redraw(); });
        record.maps.push(this);
        this.redraw();
    }

    ShimMap.prototype.setZoomLevel = function (zoom) {
        this.zoom = Math.max(1, Math.min(this.maxZoom, zoom));
        this.redraw();
    };

    ShimMap.prototype.pan = function (p) {
        this.centre = latLngOf(p);
        record.pans.push([this.centre.lat, this.centre.lng]);
        this.redraw();
    };

    ShimMap.prototype.redraw = function () {
        if (this.pending)
            return;
        this.pending = true;
        var self = this;
        global.requestAnimationFrame(function () { self.pending = false; self.paint(); });
    };

    // Web Mercator pixels of the whole world at the map's zoom.
    ShimMap.prototype.project = function (p) {
        var size = 256 * Math.pow(2, this.zoom);
        var s = Math.sin(p.lat * Math.PI / 180);
        return {x: (p.lng + 180) / 360 * size, y: (0.5 - Math.log((1 + s) / (1 - s)) / (4 * Math.PI)) * size};
    };

    ShimMap.prototype.toScreen = function (p, origin, w, h) {
        var q = this.project(p);
        return {x: q.x - origin.x + w / 2, y: q.y - origin.y + h / 2};
    };

    ShimMap.prototype.paint = function () {
        var w = this.element.clientWidth || 300;
        var h = this.element.clientHeight || 300;
        var ratio = global.devicePixelRatio || 1;
        this.canvas.width = Math.round(w * ratio);
        this.canvas.height = Math.round(h * ratio);
        var g = this.canvas.getContext('2d');
        g.setTransform(ratio, 0, 0, ratio, 0, 0);
        g.fillStyle = '#eef0e6';
        g.fillRect(0, 0, w, h);
        var origin = this.project(this.centre);
        // Tile edges, so a pan shows.
        g.strokeStyle = '#d7dbcc';
        g.lineWidth = 1;
        var x0 = (w / 2 - origin.x) % 256, y0 = (h / 2 - origin.y) % 256;
        for (var x = x0; x < w; x += 256) { g.beginPath(); g.moveTo(x, 0); g.lineTo(x, h); g.stroke(); }
        for (var y = y0; y < h; y += 256) { g.beginPath(); g.moveTo(0, y); g.lineTo(w, y); g.stroke(); }
        g.fillStyle = '#9aa08c';
        g.font = '12px sans-serif';
        g.fillText('map stand-in  zoom ' + this.zoom + '  centre ' + this.centre.lat.toFixed(6) + ', ' +
                   this.centre.lng.toFixed(6), 8, h - 8);

        var self = this;
        record.lines.forEach(function (line) {
            if (line.map !== self || line.points.length === 0)
                return;
            g.strokeStyle = line.colour;
            g.globalAlpha = line.opacity;
            g.lineWidth = line.weight;
            g.beginPath();
            line.points.forEach(function (p, i) {
                var s = self.toScreen(p, origin, w, h);
                if (i === 0) g.moveTo(s.x, s.y); else g.lineTo(s.x, s.y);
            });
            g.stroke();
            g.globalAlpha = 1;
        });
        record.markers.forEach(function (marker) {
            if (marker.map !== self || !marker.position)
                return;
            var s = self.toScreen(marker.position, origin, w, h);
            g.fillStyle = '#1a3c8c';
            g.beginPath();
            g.arc(s.x, s.y - 14, 8, 0, 2 * Math.PI);
            g.moveTo(s.x - 6, s.y - 10);
            g.lineTo(s.x, s.y);
            g.lineTo(s.x + 6, s.y - 10);
            g.fill();
            g.fillStyle = '#ffffff';
            g.beginPath();
            g.arc(s.x, s.y - 14, 3, 0, 2 * Math.PI);
            g.fill();
            g.fillStyle = '#333333';
            g.fillText(marker.title || '', s.x + 10, s.y - 16);
        });
    };

    function ShimLine(points, colour, opacity, weight) {
        this.points = points.map(latLngOf);
        this.colour = colour || '#000000';
        this.opacity = opacity === undefined ? 1 : opacity;
        this.weight = weight || 2;
        this.map = null;
        record.lines.push(this);
    }
    ShimLine.prototype.changed = function () { if (this.map) this.map.redraw(); };

    function ShimMarker(title, position) {
        this.title = title || '';
        this.position = latLngOf(position);
        this.map = null;
        record.markers.push(this);
    }
    ShimMarker.prototype.changed = function () { if (this.map) this.map.redraw(); };

    function attach(item, map) {
        var old = item.map;
        item.map = map || null;
        if (old) old.redraw();
        if (item.map) item.map.redraw();
    }

    // --- google.maps -----------------------------------------------------------------------
    function LatLng(lat, lng) {
        if (typeof lat === 'object') { lng = lat.lng; lat = lat.lat; }
        this._lat = Number(lat);
        this._lng = Number(lng);
    }
    LatLng.prototype.lat = function () { return this._lat; };
    LatLng.prototype.lng = function () { return this._lng; };
    LatLng.prototype.equals = function (o) { return !!o && o.lat() === this._lat && o.lng() === this._lng; };

    function GMap(element, options) {
        options = options || {};
        this.options = options;
        this.shim = new ShimMap(element, latLngOf(options.center || {lat: 0, lng: 0}), options.zoom || 1,
                                options.maxZoom || 22);
    }
    GMap.prototype.panTo = function (p) { this.shim.pan(p); };
    GMap.prototype.setZoom = function (z) { this.shim.setZoomLevel(z); };
    GMap.prototype.getZoom = function () { return this.shim.zoom; };
    GMap.prototype.getCenter = function () { return new LatLng(this.shim.centre.lat, this.shim.centre.lng); };

    // The path of a polyline: changes go straight to the drawn line.
    function MVCArray(line) { this.line = line; }
    MVCArray.prototype.getLength = function () { return this.line.points.length; };
    MVCArray.prototype.getAt = function (i) { var p = this.line.points[i]; return new LatLng(p.lat, p.lng); };
    MVCArray.prototype.push = function (p) { this.line.points.push(latLngOf(p)); this.line.changed(); return this.line.points.length; };
    MVCArray.prototype.removeAt = function (i) { var p = this.line.points.splice(i, 1)[0]; this.line.changed(); return p ? new LatLng(p.lat, p.lng) : undefined; };
    MVCArray.prototype.clear = function () { this.line.points = []; this.line.changed(); };
    MVCArray.prototype.getArray = function () { var self = this; return this.line.points.map(function (p, i) { return self.getAt(i); }); };

    function Polyline(options) {
        options = options || {};
        this.shim = new ShimLine((options.path || []).map(function (p) { return p instanceof LatLng ? p : new LatLng(p); }),
                                 options.strokeColor, options.strokeOpacity, options.strokeWeight);
        this.path = new MVCArray(this.shim);
        if (options.map) this.setMap(options.map);
    }
    Polyline.prototype.getPath = function () { return this.path; };
    Polyline.prototype.setMap = function (map) { attach(this.shim, map ? map.shim : null); this.gmap = map || null; };
    Polyline.prototype.getMap = function () { return this.gmap || null; };
    Polyline.prototype.setOptions = function (o) {
        if (o.strokeColor !== undefined) this.shim.colour = o.strokeColor;
        if (o.strokeOpacity !== undefined) this.shim.opacity = o.strokeOpacity;
        if (o.strokeWeight !== undefined) this.shim.weight = o.strokeWeight;
        this.shim.changed();
    };

    function Marker(options) {
        options = options || {};
        this.shim = new ShimMarker(options.title, options.position);
        if (options.map) this.setMap(options.map);
    }
    Marker.prototype.setPosition = function (p) { this.shim.position = latLngOf(p); this.shim.changed(); };
    Marker.prototype.getPosition = function () { var p = this.shim.position; return p ? new LatLng(p.lat, p.lng) : null; };
    Marker.prototype.setMap = function (map) { attach(this.shim, map ? map.shim : null); this.gmap = map || null; };
    Marker.prototype.getMap = function () { return this.gmap || null; };
    Marker.prototype.getTitle = function () { return this.shim.title; };

    global.google = global.google || {};
    global.google.maps = {
        Map: GMap, LatLng: LatLng, Polyline: Polyline, Marker: Marker, MVCArray: MVCArray,
        ControlPosition: {TOP_LEFT: 1, TOP_CENTER: 2, TOP_RIGHT: 3, LEFT_CENTER: 4, RIGHT_CENTER: 8,
                          BOTTOM_LEFT: 10, BOTTOM_CENTER: 11, BOTTOM_RIGHT: 12}
    };

    // --- BMap ------------------------------------------------------------------------------
    function Point(lng, lat) { this.lng = Number(lng); this.lat = Number(lat); }
    Point.prototype.equals = function (o) { return !!o && o.lng === this.lng && o.lat === this.lat; };

    function BMapMap(element) { this.shim = new ShimMap(element, {lat: 0, lng: 0}, 12, 19); }
    BMapMap.prototype.centerAndZoom = function (p, zoom) { this.shim.centre = latLngOf(p); this.shim.setZoomLevel(zoom); };
    BMapMap.prototype.enableScrollWheelZoom = function () {};
    BMapMap.prototype.addControl = function () {};
    BMapMap.prototype.addOverlay = function (o) { attach(o.shim, this.shim); };
    BMapMap.prototype.removeOverlay = function (o) { if (o.shim.map === this.shim) attach(o.shim, null); };
    BMapMap.prototype.panTo = function (p) { this.shim.pan(p); };
    BMapMap.prototype.setZoom = function (z) { this.shim.setZoomLevel(z); };
    BMapMap.prototype.getZoom = function () { return this.shim.zoom; };
    BMapMap.prototype.getCenter = function () { return new Point(this.shim.centre.lng, this.shim.centre.lat); };

    function BPolyline(points, options) {
        options = options || {};
        this.shim = new ShimLine(points || [], options.strokeColor, options.strokeOpacity, options.strokeWeight);
    }
    BPolyline.prototype.getPath = function () { return this.shim.points.map(function (p) { return new Point(p.lng, p.lat); }); };
    BPolyline.prototype.setPath = function (points) { this.shim.points = (points || []).map(latLngOf); this.shim.changed(); };
    BPolyline.prototype.setStrokeColor = function (c) { this.shim.colour = c; this.shim.changed(); };
    BPolyline.prototype.setStrokeOpacity = function (o) { this.shim.opacity = o; this.shim.changed(); };
    BPolyline.prototype.setStrokeWeight = function (w) { this.shim.weight = w; this.shim.changed(); };
    BPolyline.prototype.getStrokeColor = function () { return this.shim.colour; };

    function BMarker(point, options) { this.shim = new ShimMarker((options || {}).title, point); }
    BMarker.prototype.setPosition = function (p) { this.shim.position = latLngOf(p); this.shim.changed(); };
    BMarker.prototype.getPosition = function () { var p = this.shim.position; return new Point(p.lng, p.lat); };

    function Convertor() {}
    // Answers later, as the web service does (a microtask: timers would be throttled when calls
    // come one after another).
    Convertor.prototype.translate = function (points, from, to, callback) {
        Promise.resolve().then(function () {
            if (!points || points.length === 0 || points.length > 10)
                return callback({status: 25, points: []});
            if (from !== 1 || to !== 5)
                return callback({status: 21, points: []});
            record.conversions += 1;
            callback({status: 0, points: points.map(function (p) { return new Point(p.lng + 0.0065, p.lat + 0.006); })});
        });
    };

    function Control() {}
    global.BMap = {Map: BMapMap, Point: Point, Polyline: BPolyline, Marker: BMarker, Convertor: Convertor,
                   NavigationControl: Control, MapTypeControl: Control};
    global.BMAP_ANCHOR_TOP_LEFT = 0;
    global.BMAP_ANCHOR_TOP_RIGHT = 1;

    // --- what the tests read ---------------------------------------------------------------
    global.mapshim = {
        record: record,
        state: function () {
            return {
                maps: record.maps.map(function (m) { return {centre: [m.centre.lat, m.centre.lng], zoom: m.zoom}; }),
                lines: record.lines.map(function (l) {
                    return {path: l.points.map(function (p) { return [p.lat, p.lng]; }), colour: l.colour,
                            opacity: l.opacity, weight: l.weight, onMap: l.map !== null};
                }),
                markers: record.markers.map(function (m) {
                    return {title: m.title, position: m.position ? [m.position.lat, m.position.lng] : null,
                            onMap: m.map !== null};
                }),
                pans: record.pans.slice(),
                conversions: record.conversions
            };
        },
        setZoom: function (zoom) { record.maps.forEach(function (m) { m.setZoomLevel(zoom); }); }
    };

    // --- start, as the real loaders do -----------------------------------------------------
    var key = params.get('key') || params.get('ak') || '';
    var callback = params.get('callback');
    var rejected = params.has('rejectKey') && params.get('rejectKey') === key;
    if (params.get('noCallback') !== '1' && callback) {
        global.setTimeout(function () {
            if (typeof global[callback] === 'function')
                global[callback]();
            if (rejected)
                console.error('Google Maps JavaScript API error: InvalidKeyMapError');
        }, 0);
    }
})(window);
