#pragma once
// What a process that shows web pages (the main program, and every test that builds the main
// window) sets before it makes its application object.

// How the web views draw. A web view's surface is a Qt Quick widget: drawn with OpenGL, it makes
// Qt compose the whole top-level window with OpenGL on every flush while the view is visible, so
// each repaint of any other sub-window costs a full-window draw, which without a graphics driver
// is software OpenGL on the CPU. Drawn by Qt Quick's software adaptation, the page is rendered on
// the CPU once per change of the page and the window stays a plain raster window.
enum class WebRendering {
    Software, // the program's choice, with or without a graphics driver
    OpenGL,   // the toolkit's default, kept for the benchmark's comparison
};

// Chooses the web views' rendering and shares OpenGL contexts between the web views and the
// widgets. The engine's sandbox cannot run as root (the first page load would end the process), so
// only then is it switched off; web security stays on.
void prepareWebEngine(WebRendering rendering = WebRendering::Software);
