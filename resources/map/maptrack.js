// Receiver tracks on a map page. The program runs five calls in the page (AddMarker,
// RemoveMarker, ClearPolyLine, setCurIndex, SetLineColor) and the page may call the program back
// through the web-channel object "bridge". This file keeps the tracks and runs the calls whatever
// map API draws them; a page starts it with an adapter for its API:
//
//   startMapTrack(adapter, {single: 'Single Channel', multi: 'Multi Channel', reportsFailures: true});
//
// The map API's script address comes in the page's own query ("api"); it calls back "initMap".
// The calls run one after another in the order they came: an API that converts positions through
// a web service (Baidu) finishes one call before the next one starts.
(function (global) {
    'use strict';

    var SEQUENCES = 4;
    var TRACK_LIMIT = 3000;       // a path holds at most TRACK_LIMIT + 1 points
    var PAN_INTERVAL_MS = 30000;  // the map follows the shown receiver this often, not with every point
    var CONVERT_WAIT_MS = 10000;  // a conversion that never answers drops its call, not the ones after it
    var INITIAL_COLOURS = ['#F60000', '#0006f6', '#d800ff', '#66cc00'];

    function placeable(lon, lat) {
        return typeof lon === 'number' && typeof lat === 'number' &&
            lon >= -180 && lon <= 180 && lat >= -90 && lat <= 90;
    }

    function isSequence(seq) {
        return typeof seq === 'number' && seq >= 0 && seq < SEQUENCES && Math.floor(seq) === seq;
    }

    function MapTrack(adapter, options) {
        this.adapter = adapter;
        this.options = options;
        this.map = null;
        this.lines = null;
        this.markers = null;
        this.lineShown = [false, false, false, false];
        this.markerShown = [false, false, false, false];
        this.lastPoint = [null, null, null, null];
        this.currentColours = INITIAL_COLOURS.slice();
        this.requestedColours = INITIAL_COLOURS.slice();
        this.curIndex = 0;
        this.single = true;
        this.network = false;
        this.keyValid = true;
        this.panPoint = null;
        this.queue = [];
        this.busy = false;
    }

    MapTrack.prototype.report = function (state) {
        if (this.options.reportsFailures && global.bridge)
            global.bridge.accessMapState(state);
    };

    // Runs the queued calls in order; a call ends by calling its done().
    MapTrack.prototype.enqueue = function (call) {
        this.queue.push(call);
        this.drain();
    };

    MapTrack.prototype.drain = function () {
        var self = this;
        while (!this.busy && this.queue.length > 0) {
            var call = this.queue.shift();
            var synchronous = true;
            var finished = false;
            this.busy = true;
            call(function () {
                if (finished)
                    return;
                finished = true;
                self.busy = false;
                if (!synchronous)
                    self.drain();
            });
            synchronous = false;
        }
    };

    MapTrack.prototype.startMap = function () {
        var a = this.adapter;
        this.map = a.createMap(document.getElementById('map'));
        this.lines = [];
        this.markers = [];
        for (var s = 0; s < SEQUENCES; ++s) {
            this.lines.push(a.createLine(this.currentColours[s]));
            this.markers.push(a.createMarker('#' + (s + 1)));
        }
        a.showLine(this.map, this.lines[0]);
        this.lineShown[0] = true;
        a.showMarker(this.map, this.markers[0]);
        this.markerShown[0] = true;
        var self = this;
        global.setInterval(function () { self.follow(); }, PAN_INTERVAL_MS);
    };

    MapTrack.prototype.follow = function () {
        var point = this.lastPoint[this.curIndex];
        if (this.map && point && !(this.panPoint && this.adapter.samePoint(point, this.panPoint))) {
            this.adapter.panTo(this.map, point);
            this.panPoint = point;
        }
    };

    MapTrack.prototype.centre = function () {
        var point = this.lastPoint[this.curIndex];
        if (this.map && point)
            this.adapter.panTo(this.map, point);
    };

    MapTrack.prototype.addMarker = function (args, done) {
        if (!placeable(args[0], args[1]))
            return done();
        if (!this.network)
            return done();
        if (!this.lines) {
            if (this.keyValid) {
                this.keyValid = false;
                this.report(2);
            }
            return done();
        }
        var groups = [];
        for (var i = 8; i + 2 < args.length; i += 3) {
            var group = {seq: args[i], lon: args[i + 1], lat: args[i + 2]};
            if (!isSequence(group.seq) || (this.single && group.seq !== this.curIndex))
                continue;
            // A group without a whole position would draw at a pole.
            if (!placeable(group.lon, group.lat))
                continue;
            groups.push(group);
        }
        if (groups.length === 0)
            return done();

        var self = this;
        var answered = false;
        var timer = global.setTimeout(function () {
            if (answered)
                return;
            answered = true;
            console.log('position conversion did not answer');
            done();
        }, CONVERT_WAIT_MS);
        this.adapter.convert(groups.map(function (g) { return [g.lon, g.lat]; }), function (points) {
            if (answered)
                return;
            answered = true;
            global.clearTimeout(timer);
            if (points && points.length === groups.length)
                self.draw(groups, points);
            else
                console.log('position conversion failed');
            done();
        });
    };

    MapTrack.prototype.draw = function (groups, points) {
        var a = this.adapter;
        for (var k = 0; k < groups.length; ++k) {
            var seq = groups[k].seq;
            var point = points[k];
            this.lastPoint[seq] = point;
            a.appendPoint(this.lines[seq], point, TRACK_LIMIT);
            a.placeMarker(this.markers[seq], point);
            if (!this.markerShown[seq]) {
                a.showMarker(this.map, this.markers[seq]);
                this.markerShown[seq] = true;
            }
            if (!this.lineShown[seq]) {
                a.showLine(this.map, this.lines[seq]);
                this.lineShown[seq] = true;
            }
            if (this.requestedColours[seq] !== this.currentColours[seq]) {
                a.styleLine(this.lines[seq], this.requestedColours[seq]);
                this.currentColours[seq] = this.requestedColours[seq];
            }
        }
    };

    MapTrack.prototype.removeMarker = function () {
        if (!this.markers)
            return;
        for (var s = 0; s < SEQUENCES; ++s) {
            this.adapter.hideMarker(this.map, this.markers[s]);
            this.markerShown[s] = false;
        }
    };

    MapTrack.prototype.clearPolyLine = function () {
        if (!this.lines)
            return;
        for (var s = 0; s < SEQUENCES; ++s)
            this.adapter.clearLine(this.lines[s]);
    };

    MapTrack.prototype.setCurIndex = function (n) {
        if (isSequence(n))
            this.curIndex = n;
    };

    MapTrack.prototype.setLineColor = function (seq, colour) {
        var s = parseInt(seq, 10);
        if (isSequence(s))
            this.requestedColours[s] = String(colour);
    };

    MapTrack.prototype.setSingle = function (single) {
        this.single = single;
        if (global.bridge)
            global.bridge.channelSet(single ? 0 : 1);
    };

    function addControls(track, options) {
        var box = document.createElement('div');
        box.id = 'channelMode';
        box.style.cssText = 'position:fixed;top:50px;left:40px;z-index:10;padding:4px 8px;border-radius:4px;' +
            'background:rgba(255,255,255,0.75);font:13px sans-serif;color:#333;';
        [[0, options.single], [1, options.multi]].forEach(function (mode) {
            var label = document.createElement('label');
            label.style.marginRight = '8px';
            var radio = document.createElement('input');
            radio.type = 'radio';
            radio.name = 'channelMode';
            radio.value = String(mode[0]);
            radio.checked = mode[0] === 0;
            radio.addEventListener('click', function () { track.setSingle(mode[0] === 0); });
            label.appendChild(radio);
            label.appendChild(document.createTextNode(mode[1]));
            box.appendChild(label);
        });
        document.body.appendChild(box);

        var centre = document.createElement('button');
        centre.id = 'centreButton';
        centre.style.cssText = 'position:fixed;right:30px;bottom:30px;width:55px;height:55px;z-index:10;' +
            'border:none;padding:0;cursor:pointer;background:url(qrc:///imagesSub/icon2.png) center/contain no-repeat;';
        centre.addEventListener('click', function () { track.centre(); });
        document.body.appendChild(centre);
    }

    function loadApi(track) {
        var api = new URLSearchParams(global.location.search).get('api');
        var script = document.createElement('script');
        script.async = true;
        script.onload = function () {
            console.log('network is true!');
            track.network = true;
        };
        script.onerror = function () {
            track.network = false;
            console.log('network is error!');
            track.report(1);
        };
        if (!api) {
            script.onerror();
            return;
        }
        script.src = api;
        document.head.appendChild(script);
    }

    global.startMapTrack = function (adapter, options) {
        var track = new MapTrack(adapter, options);
        global.mapTrack = track;
        global.AddMarker = function () {
            var args = Array.prototype.slice.call(arguments);
            track.enqueue(function (done) { track.addMarker(args, done); });
        };
        global.RemoveMarker = function () {
            track.enqueue(function (done) { track.removeMarker(); done(); });
        };
        global.ClearPolyLine = function () {
            track.enqueue(function (done) { track.clearPolyLine(); done(); });
        };
        global.setCurIndex = function (n) {
            track.enqueue(function (done) { track.setCurIndex(n); done(); });
        };
        global.SetLineColor = function (seq, colour) {
            track.enqueue(function (done) { track.setLineColor(seq, colour); done(); });
        };
        // The API's callback.
        global.initMap = function () { track.startMap(); };

        addControls(track, options);
        // The bridge first, then the map API, so a failure can always be reported.
        if (global.qt && global.qt.webChannelTransport && typeof global.QWebChannel === 'function') {
            new global.QWebChannel(global.qt.webChannelTransport, function (channel) {
                global.bridge = channel.objects.bridge;
                loadApi(track);
            });
        } else {
            loadApi(track);
        }
    };
})(window);
